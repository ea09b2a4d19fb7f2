#pragma once

#include <memory>

class PlatformDefinition;

// How the application initialises a project database that it has just
// opened or created: what it hands the project initialiser, whether this
// process creates the project's live state, and the platform to fit the
// project to.
struct DatabaseInitProperties {
    // The platform definition was made from the project's own platform code
    // rather than taken from a connected processor.
    bool definitionFromProject = false;
    // This process owns the live-state objects: it creates them and runs the
    // project initialiser. False while a connected processor supplies them.
    bool ownsLiveState = true;
    // Shared, so that it lives at least as long as the initialisation.
    std::shared_ptr<PlatformDefinition const> definition;
};
