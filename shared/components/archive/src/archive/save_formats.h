#pragma once

namespace Archive {

// The stream format a save writes. Any value other than 0 and 1 means text.
enum DiskFormat : int {
    KeepDiskFormat = 0,
    BinaryDiskFormat = 1,
    TextDiskFormat = 2,
};

// The storage form a save writes. Any value other than 0 and 1 means folder.
enum ArchiveFormat : int {
    KeepArchiveFormat = 0,
    SingleFileArchive = 1,
    FolderArchive = 2,
};

} // namespace Archive
