#pragma once

#include <QtGlobal>

class QIODevice;
class QUuid;

// The project file: a 22-byte header (magic, format version, project UUID)
// followed by the working folder packed as a gzip-compressed tar, and the
// names of what a working folder holds.
namespace Halcyte {

// The characters "QvPr", big-endian.
inline constexpr quint32 projectFileMagic = 0x51765072u;
// The only format version this program reads and writes.
inline constexpr qint16 projectFileVersion = 0;
inline constexpr int projectHeaderSize = 22;

// The database folder inside a working folder, its marker file and the
// optional folder of resources packed beside it.
inline constexpr char archiveFolderName[] = "archive.hfb";
inline constexpr char archiveHiddenFileName[] = ".quorvel_project";
inline constexpr char resourcesFolderName[] = "resources";

// Writes the header at the device's position; always true (the packing that
// follows reports a failing device).
bool writeProjectHeader(QIODevice& device, QUuid const& uuid);

} // namespace Halcyte
