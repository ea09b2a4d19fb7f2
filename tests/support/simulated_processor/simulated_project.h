#pragma once

#include <archive/database_initialiser.h>

#include <QMetaObject>
#include <QString>
#include <QUuid>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class NewProjectData;
class PlatformDefinition;
class SimulatedProjectFolder;

// The simulator's open project: a packed project file expanded into a
// working folder below the projects folder and opened as the current
// project database, initialised for the simulator's platform by the
// application's own project code. The file is written back on save; the
// database and the working folder go with the object. Main thread.
class SimulatedProject
{
public:
    ~SimulatedProject();
    SimulatedProject(SimulatedProject const&) = delete;
    SimulatedProject& operator=(SimulatedProject const&) = delete;

    // Opens the project file at `path`; null with the reason in `error`.
    static std::unique_ptr<SimulatedProject> open(QString const& path, QString const& workingParent,
                                                  std::shared_ptr<PlatformDefinition const> const& definition,
                                                  QString& error);
    // Makes a new project from the create-project settings and writes its
    // file at `path`; null with the reason in `error` (no file is left).
    static std::unique_ptr<SimulatedProject> create(NewProjectData const& settings, QString const& path,
                                                    QString const& workingParent,
                                                    std::shared_ptr<PlatformDefinition const> const& definition,
                                                    QString& error);

    // Opens again, as open() would from its file, a project closed since it
    // was opened: only when neither its database nor its file has changed
    // since and the platform is the same, so that what it holds and what it
    // sends are what a fresh open gives. Makes its database current. False
    // when it cannot stand for a fresh open; the caller then drops it and
    // opens the file.
    bool reopen(std::shared_ptr<PlatformDefinition const> const& definition);

    unsigned int database() const { return m_database; }
    QString path() const { return m_path; }
    QUuid uniqueId() const;

    // Writes the database to the working folder and packs it into the file;
    // a project unchanged since it was opened or last written is left as it
    // is, as rewriting it would give the same project.
    bool save(QString& error);
    // Gives the database a fresh unique id (returned in `uniqueId`) and
    // writes it as the project file at `path`, which this project then is.
    // On failure the project keeps its file and id.
    bool saveAs(QString const& path, QUuid& uniqueId, QString& error);

private:
    SimulatedProject(QString const& path, QString const& workingParent);
    // Declares the project database, makes it current and opens it from
    // the working folder (a new one when `existing` is false), then
    // initialises it; false with a reason.
    bool openDatabase(bool existing, NewProjectData const* settings,
                      std::shared_ptr<PlatformDefinition const> const& definition, QString& error);

    // Counts the database's changes, from whichever thread commits them.
    void countChanges();

    // What tells a rewritten project file from the one opened.
    struct FileStamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        // Nanoseconds since the epoch.
        qint64 modified = 0;
        qint64 statusChanged = 0;
        bool operator==(FileStamp const& other) const
        {
            return device == other.device && inode == other.inode && size == other.size
                   && modified == other.modified && statusChanged == other.statusChanged;
        }
    };
    static FileStamp stampOf(QString const& path);

    QString m_path;
    std::unique_ptr<SimulatedProjectFolder> m_folder;
    std::shared_ptr<std::atomic<std::uint64_t>> m_changes = std::make_shared<std::atomic<std::uint64_t>>(0);
    QMetaObject::Connection m_changeCounter;
    // The count the file was written at (or opened from); none when it is
    // not known to hold the database.
    std::uint64_t m_fileWrittenAt = ~std::uint64_t(0);
    // The count the database was opened at, unchanged by its initialisation;
    // none when it was not opened from its file or opening changed it.
    std::uint64_t m_openedAt = ~std::uint64_t(0);
    FileStamp m_openedFile;
    // The platform it was opened for.
    std::shared_ptr<PlatformDefinition const> m_definition;
    std::vector<Archive::ArrayInitialiser> m_arrays;
    unsigned int m_database = 0xFFFFFFFFu;
};
