#pragma once

// Class tags of the database's own streamable classes.
namespace Archive {

constexpr unsigned int _TAG_ArchiveDatabase = 50;
constexpr unsigned int _TAG_ArchiveArray = 51;
constexpr unsigned int _TAG_ObjectBase = 52;
// One slot of an array record, framed by the base class's tag.
constexpr unsigned int _TAG_ArchiveObject = _TAG_ObjectBase;
constexpr unsigned int _TAG_DirectoryBase = 53;
constexpr unsigned int _TAG_ArchiveFileObjectPtr = 54;
constexpr unsigned int _TAG_ObjectTag = 55;

} // namespace Archive
