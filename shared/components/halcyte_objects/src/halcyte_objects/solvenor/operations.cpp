/*
 * Keeps profile files and the stored objects that stand for them together. Database changes are
 * made inside an EditContext and count only once commit() is reached. The order of file and
 * database steps decides what a failure leaves behind: addProfile() writes and loads the file
 * before it adds the object, and removeProfile() deletes the file before it removes the object.
 */
#include "operations.h"

#include "cached_profile.h"

#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/archive_error.h>
#include <archive/archive_types.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryFile>

namespace Solvenor {
namespace Operations {

namespace {

constexpr unsigned int arrayId = Halcyte::SOLVENOR_PROFILES_ARRAY_ID;

} // namespace

void cacheProfiles(QString const& folder)
{
    try {
        Archive::EditContext context(true, Archive::CurrentDatabase);
        // Hidden files are tried as well, and without sorting the profiles are added in whatever
        // order the directory lists them.
        QFileInfoList const files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
        for (QFileInfo const& file : files) {
            Archive::ObjectPtr<CachedProfile> profile(new CachedProfile);
            if (!profile->loadFromDisk(file.filePath()))
                continue;
            // Starts again at NoId for each file, because addObject() puts the new object's number
            // here; addProfile() relies on that to fetch its object.
            unsigned int number = Archive::NoId;
            Archive::addObject(arrayId, number, profile, Archive::CurrentDatabase);
        }
        context.commit();
    } catch (Archive::archive_exception const&) {
        // The context goes without committing: none of this pass is added.
    }
}

Archive::ConstObjectPtr<CachedProfile> addProfile(QString const& folder, QByteArray const& data)
{
    // Removes the file on every early return, until the profile is added.
    QTemporaryFile file(folder + QStringLiteral("/profile-XXXXXX.svp"));
    if (!file.open())
        return {};
    // The flush pushes buffered bytes out, so that a full disk shows up here, and loadFromDisk(),
    // which opens the file anew by name, finds all of them.
    if (file.write(data) != data.size() || !file.flush())
        return {};
    file.close();

    Archive::ObjectPtr<CachedProfile> profile(new CachedProfile);
    if (!profile->loadFromDisk(file.fileName()))
        return {};

    unsigned int number = Archive::NoId;
    try {
        Archive::EditContext context(true, Archive::CurrentDatabase);
        Archive::addObject(arrayId, number, profile, Archive::CurrentDatabase);
        context.commit();
    } catch (Archive::archive_exception const&) {
        return {};
    }
    file.setAutoRemove(false);
    return Archive::get(arrayId, number, Archive::CurrentDatabase);
}

bool removeProfile(quint32 number)
{
    try {
        Archive::ConstObjectPtr<CachedProfile> const profile = Archive::get(arrayId, number, Archive::CurrentDatabase);
        if (!profile)
            return false;
        // The file goes first: with the object removed and the file still there, the next
        // cacheProfiles() on that folder would add the profile again.
        if (!QFile::remove(profile->filePath()))
            return false;
        Archive::EditContext context(true, Archive::CurrentDatabase);
        Archive::removeObject(arrayId, profile, Archive::CurrentDatabase);
        context.commit();
        return true;
    } catch (Archive::archive_exception const&) {
        return false;
    }
}

} // namespace Operations
} // namespace Solvenor
