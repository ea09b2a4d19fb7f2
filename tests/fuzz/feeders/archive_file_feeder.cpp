#include "fuzz_feeders.h"
#include "scratch_folder.h"

#include <archive/archive_array.h>
#include <archive/archive_database.h>
#include <archive/archive_types.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/file_object.h>
#include <archive/pointer_base.h>

#include <QDir>
#include <QFile>

#include <map>
#include <set>
#include <stdexcept>

namespace {

constexpr unsigned int kArrayId = 0;

// An array file as a database finds it in its folder: one file for the whole
// array, in the form the bytes are in.
void loadArrayFile(std::uint8_t const* data, std::size_t size, bool binary)
{
    QDir const folder(ScratchFolder::path() + QStringLiteral("/database"));
    folder.mkpath(QStringLiteral("."));
    QFile::remove(folder.filePath(QStringLiteral("misc.hfb")));
    QFile::remove(folder.filePath(QStringLiteral("misc.hft")));
    QString const name = QStringLiteral("database/misc.") + (binary ? QStringLiteral("hfb") : QStringLiteral("hft"));
    ScratchFolder::writeFile(name.toLatin1().constData(), data, size);

    Archive::DatabaseInitialiser description;
    description.name = QStringLiteral("fuzz");
    description.binarySuffix = QStringLiteral("hfb");
    description.textSuffix = QStringLiteral("hft");
    description.markerFileName = QStringLiteral(".marker");
    description.version = 1;
    Archive::ArrayInitialiser const arrays[] = {
        {kArrayId, binary ? 0x80000000u : 0x40000000u, QStringLiteral("misc"), 1000},
        {0xFFFFFFFFu, 0, QString(), 0},
    };
    Archive::DatabaseId const id = Archive::initialiseDatabase(description, arrays, Archive::NoId);
    try {
        std::map<unsigned short, std::set<unsigned int>> versions;
        Archive::getDb(id)->findArray(kArrayId)->loadFromDirectory(folder, 0xFFFF, versions);
    } catch (std::runtime_error const&) {
        // The stream's or the array's error: what damaged data must end in.
    }
    Archive::cleanupDatabase(id);
}

} // namespace

bool feedArchiveFile(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    bool const objectFile = data[0] & 1;
    ++data;
    --size;
    bool const binary = startsWithBinaryMagic(data, size);
    if (!objectFile) {
        loadArrayFile(data, size, binary);
        return true;
    }
    QString const path = ScratchFolder::writeFile(binary ? "object.hfb" : "object.hft", data, size);
    // Damage of any kind reads as no object: the call itself must not throw.
    Archive::PointerBase const object = Archive::openFileObject(path, binary, 0xFFFF);
    return true;
}
