#pragma once

class NewProjectData;
class PlatformDefinition;

// The well-known objects of a project and the settings of a new one. Both
// work through the calling thread's open edit context on the current
// database and report database failures as Archive::archive_exception.
namespace ProjectDefaults {

// Thrown by addMissingObjects where a well-known object's place holds an
// object of another class: the project is damaged, and nothing is added
// over what is there. Class tags as the type registry knows them.
struct MisplacedObject
{
    unsigned int arrayId = 0;
    unsigned int objectId = 0;
    unsigned int foundClass = 0;
    unsigned int expectedClass = 0;
};

// Creates every well-known object the project lacks, with its project
// defaults, and runs the conversions of older layouts in their place among
// them; objects that exist are left as they are. The live state (and the
// live-control values) only when this process owns it. Throws
// MisplacedObject for a place that holds an object of another class.
void addMissingObjects(bool ownsLiveState, PlatformDefinition const& definition);

// Writes the new-project settings into the default objects; after
// addMissingObjects.
void createDefaultProject(NewProjectData const& settings, PlatformDefinition const& definition);

} // namespace ProjectDefaults
