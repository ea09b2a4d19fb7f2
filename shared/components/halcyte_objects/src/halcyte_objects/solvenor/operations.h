#pragma once

#include <archive/object_ptr.h>

#include <QtGlobal>

class QByteArray;
class QString;

namespace Solvenor {

class CachedProfile;

// Keeps the "solvenor_profiles" array of the current database in step with a
// folder of profile files. Nothing throws: failures give false or a null
// handle. Runs on the thread that owns the current database.
namespace Operations {

// Adds one profile per file directly in the folder that loads as a bundle
// (subfolders are not entered, other files skipped), all in one edit; a
// database failure adds none of them.
void cacheProfiles(QString const& folder);
// Stores the bytes as a new "profile-XXXXXX.svp" file in the folder and adds
// the profile. A null handle when the file cannot be written, does not load
// as a bundle or cannot be added; the file is then removed.
Archive::ConstObjectPtr<CachedProfile> addProfile(QString const& folder, QByteArray const& data);
// Deletes the profile's file, then removes its object. False when there is
// no such profile, the file cannot be deleted (the object then stays) or the
// database refuses (the file is already gone).
bool removeProfile(quint32 number);

} // namespace Operations

} // namespace Solvenor
