#pragma once

#include "database_init_properties.h"

#include <functional>
#include <memory>
#include <optional>

class NewProjectData;
class PlatformDefinition;
enum class Platform : unsigned int;

// The database initialisation properties of the remote application, which
// depend on whether a processor is connected. Connected, the processor's
// database is taken as it stands, with the current platform definition
// (none without a configuration and definition). Otherwise the platform is
// the new project's, or the one the current database names (its project
// properties; else the legacy properties of older projects; a project
// properties record naming no platform defers to the test-pattern
// properties), and a definition is made for it with `makeDefinition`;
// none when that gives none (an unknown or unsupported code). Reads the
// current database; GUI thread.
std::optional<DatabaseInitProperties> remoteDatabaseInitProperties(
    bool connected, bool hasConfiguration, std::shared_ptr<PlatformDefinition const> const& currentDefinition,
    bool newProject, NewProjectData const* data,
    std::function<std::shared_ptr<PlatformDefinition>(Platform)> const& makeDefinition);

// The platform code a stored project names, as above; 7 (none) when it names
// none. Reads the committed objects of the current database.
unsigned int storedProjectPlatformCode();
