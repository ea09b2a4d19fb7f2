/*
 * Composes the program's folder paths from Qt's standard locations and the executable's folder,
 * without checking that a folder exists or creating it. The data and cache locations depend on the
 * application name, which must be set first, and the executable's folder needs the application
 * object to exist.
 */
#include "file_management.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace {

QString firstLocation(QStandardPaths::StandardLocation location)
{
    QStringList const paths = QStandardPaths::standardLocations(location);
    // Qt lists the writable folder first; an empty list gives an empty string.
    return paths.isEmpty() ? QString() : paths.first();
}

} // namespace

QString FileManagement::userDataPath()
{
    return firstLocation(QStandardPaths::DataLocation);
}

QString FileManagement::systemDataPath()
{
    return firstLocation(QStandardPaths::DataLocation);
}

QString FileManagement::cachePath()
{
    return firstLocation(QStandardPaths::CacheLocation);
}

QString FileManagement::tempPath()
{
    return firstLocation(QStandardPaths::TempLocation);
}

// The argument is ignored, so true and false give the same folder.
QString FileManagement::resourcesPath(bool)
{
    // The build and the installation lay the resource folders beside the
    // program's own folder.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources");
}

void FileManagement::flushFiles()
{
}

QString FileManagement::_packsWorkingPath()
{
    return userDataPath() + QStringLiteral("/fixture_packs");
}

QString FileManagement::_builtinPacksPath()
{
    return resourcesPath(false) + QStringLiteral("/builtin_fixture_packs");
}

QString FileManagement::_factoryFwPath()
{
    return resourcesPath(false) + QStringLiteral("/factory_firmware");
}

QString FileManagement::_quibFwPath()
{
    return resourcesPath(true) + QStringLiteral("/quib_firmware");
}

QString FileManagement::_resourcesPath()
{
    return resourcesPath(false);
}
