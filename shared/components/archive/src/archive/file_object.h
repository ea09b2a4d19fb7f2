#pragma once

#include <QString>

namespace Archive {

class PointerBase;

// One stored object in a file of its own, outside any database, in the
// binary or text object stream format. The object keeps its class through
// its class tag; an empty handle is stored as such.

// Writes the file as a `version` stream. False on any failure, which leaves
// the previous file as it was.
bool saveFileObject(PointerBase const* object, QString const& path, bool binary, unsigned short version);
// A handle owning the object read (sequence number and edit time 0); a null
// handle for a file that is missing, damaged, of an unknown class, newer than
// maxVersion, or that holds no object.
PointerBase openFileObject(QString const& path, bool binary, unsigned short maxVersion);

} // namespace Archive
