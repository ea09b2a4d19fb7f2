#include "simulated_project.h"

#include <main/project/archive_meta_data.h>
#include <main/project/database_init_properties.h>
#include <main/project/halcyte_project.h>
#include <main/project/project_database_declaration.h>
#include <main/project/project_database_initialisation.h>
#include <main/project/project_file_format.h>
#include <main/project/project_validation.h>

#include <halcyte_objects/data_model/archive_version.h>

#include <archive/archive_database.h>
#include <archive/database_registry.h>
#include <archive/open_initialiser.h>

#include <QDataStream>
#include <QFile>

#include <exception>
#include <utility>

#include <sys/stat.h>

// The application's project file handling with the working folders kept
// below the simulator's projects folder instead of the user's data folder.
class SimulatedProjectFolder : public HalcyteProject
{
public:
    explicit SimulatedProjectFolder(QString parent)
        : m_parent(std::move(parent))
    {
    }

    QString getWorkingFolderParentPath() const override { return m_parent; }

private:
    QString m_parent;
};

namespace {

QString simulatedProjectDatabasePath(SimulatedProjectFolder const& folder)
{
    return folder.workingFolder() + QLatin1Char('/') + QLatin1String(Halcyte::archiveFolderName);
}

} // namespace

SimulatedProject::SimulatedProject(QString const& path, QString const& workingParent)
    : m_path(path)
    , m_folder(std::make_unique<SimulatedProjectFolder>(workingParent))
{
}

SimulatedProject::~SimulatedProject()
{
    QObject::disconnect(m_changeCounter);
    if (m_database == 0xFFFFFFFFu)
        return;
    try {
        if (Archive::getDb(m_database)->contextExists())
            Archive::getDb(m_database)->cancelContext();
        Archive::closeDatabase(m_database);
        Archive::cleanupDatabase(m_database);
    } catch (std::exception const&) {
        // Closing what was open cannot be undone either way.
    }
    // The working folder goes with m_folder.
}

std::unique_ptr<SimulatedProject> SimulatedProject::open(QString const& path, QString const& workingParent,
                                                         std::shared_ptr<PlatformDefinition const> const& definition,
                                                         QString& error)
{
    std::unique_ptr<SimulatedProject> project(new SimulatedProject(path, workingParent));
    int const expanded = project->m_folder->expandProjectToWorkingFolder(
        path, [] { return ProjectWorkingFolder::Replace; }, nullptr);
    if (expanded != 0) {
        error = project->m_folder->lastError();
        if (error.isEmpty())
            error = expanded == 2 ? QStringLiteral("the project is open elsewhere")
                                  : QStringLiteral("the file cannot be expanded");
        return nullptr;
    }
    if (!project->openDatabase(true, nullptr, definition, error))
        return nullptr;
    // Opened as the file holds it unless opening itself changed something.
    if (!Archive::isDatabaseModified(project->m_database)) {
        project->m_fileWrittenAt = project->m_changes->load();
        project->m_openedAt = project->m_fileWrittenAt;
        project->m_openedFile = stampOf(path);
        project->m_definition = definition;
    }
    return project;
}

bool SimulatedProject::reopen(std::shared_ptr<PlatformDefinition const> const& definition)
{
    // Unchanged since the open, the database holds what the file does once
    // the initialisation has run on it, and that initialisation (which
    // depends on the database and the platform alone, and changed nothing
    // then) would change nothing again.
    if (m_openedAt != m_changes->load() || m_fileWrittenAt != m_openedAt || !definition || definition != m_definition
        || Archive::isDatabaseModified(m_database) || !(stampOf(m_path) == m_openedFile))
        return false;
    Archive::setCurrentDatabase(m_database);
    return true;
}

SimulatedProject::FileStamp SimulatedProject::stampOf(QString const& path)
{
    FileStamp stamp;
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return stamp;
    stamp.device = quint64(status.st_dev);
    stamp.inode = quint64(status.st_ino);
    stamp.size = qint64(status.st_size);
    stamp.modified = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    stamp.statusChanged = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    return stamp;
}

std::unique_ptr<SimulatedProject> SimulatedProject::create(NewProjectData const& settings, QString const& path,
                                                           QString const& workingParent,
                                                           std::shared_ptr<PlatformDefinition const> const& definition,
                                                           QString& error)
{
    std::unique_ptr<SimulatedProject> project(new SimulatedProject(path, workingParent));
    QUuid const uuid = QUuid::createUuid();
    if (!project->m_folder->createWorkingFolder(uuid, path, nullptr)) {
        error = project->m_folder->lastError();
        if (error.isEmpty())
            error = QStringLiteral("no working folder");
        return nullptr;
    }
    if (!project->openDatabase(false, &settings, definition, error))
        return nullptr;
    Archive::mutateDatabaseUniqueId(uuid, project->m_database);
    if (!project->save(error))
        return nullptr;
    return project;
}

bool SimulatedProject::openDatabase(bool existing, NewProjectData const* settings,
                                    std::shared_ptr<PlatformDefinition const> const& definition, QString& error)
{
    try {
        m_arrays = ProjectDatabaseDeclaration::arrays();
        m_database = Archive::initialiseDatabase(ProjectDatabaseDeclaration::declaration(), m_arrays.data(),
                                                 Archive::NoId);
        countChanges();
        // The application's project code works on the current database.
        Archive::setCurrentDatabase(m_database);
        Archive::OpenInitialiser opened;
        opened.path = simulatedProjectDatabasePath(*m_folder);
        opened.maxVersion = Halcyte::archiveVersion;
        opened.existing = existing;
        // A new database carries the version of the software that made it,
        // as the application's own do; an existing one keeps its own.
        if (!existing) {
            QDataStream out(&opened.metadata, QIODevice::WriteOnly);
            out << ArchiveMetaData::current();
        }
        Archive::openDatabase(opened, m_database);
        // The processor's own project: it owns the live state, and the
        // devices and fixture types in it are its own.
        DatabaseInitProperties const properties{false, true, definition};
        return ProjectDatabaseInitialisation::initialise(
            opened.versions, settings, properties,
            [](ProjectValidation::ArrayVersions const& versions, PlatformDefinition const& platform) {
                ProjectValidation::validateProject(versions, platform, true);
            },
            error);
    } catch (std::exception const& failure) {
        error = QString::fromLocal8Bit(failure.what());
        return false;
    }
}

QUuid SimulatedProject::uniqueId() const
{
    return Archive::getDatabaseUniqueId(m_database);
}

void SimulatedProject::countChanges()
{
    // Every change marks the database modified, which asks for this
    // signal; a save of the database alone clears the mark but leaves the
    // file behind, so the mark cannot tell whether the file is current.
    Archive::Database* const db = Archive::getDb(m_database);
    std::shared_ptr<std::atomic<std::uint64_t>> const changes = m_changes;
    m_changeCounter = QObject::connect(
        db, &Archive::Database::requestAutoSaveTimer, db, [changes] { ++*changes; }, Qt::DirectConnection);
}

bool SimulatedProject::save(QString& error)
{
    std::uint64_t const changes = m_changes->load();
    if (changes == m_fileWrittenAt)
        return true;
    try {
        Archive::updateDatabase(m_database, true);
    } catch (std::exception const& failure) {
        error = QString::fromLocal8Bit(failure.what());
        return false;
    }
    // The file's header carries the current database's id.
    Archive::setCurrentDatabase(m_database);
    if (!m_folder->compressWorkingFolder(m_path, nullptr)) {
        error = m_folder->lastError();
        if (error.isEmpty())
            error = QStringLiteral("the project file cannot be written");
        return false;
    }
    // Changes that came in while it was written are written next time.
    m_fileWrittenAt = changes;
    return true;
}

bool SimulatedProject::saveAs(QString const& path, QUuid& uniqueId, QString& error)
{
    QUuid const previous = Archive::getDatabaseUniqueId(m_database);
    QString const previousPath = m_path;
    uniqueId = QUuid::createUuid();
    Archive::mutateDatabaseUniqueId(uniqueId, m_database);
    m_path = path;
    // Its database is no longer what a file it was opened from holds.
    m_openedAt = ~std::uint64_t(0);
    if (save(error))
        return true;
    // Nothing was put in place at the new path.
    Archive::mutateDatabaseUniqueId(previous, m_database);
    m_path = previousPath;
    return false;
}
