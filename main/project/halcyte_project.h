#pragma once

#include "project_working_folder.h"

#include <QUuid>

#include <vector>

// The open project: its file path, the id of its database and its working
// folder below the application's local data, which goes with the object.
// The file starts with the 22-byte header (magic "QvPr", version 0, the
// database's UUID); the working folder's "archive.hfb" and, when present,
// "resources" follow as a gzip-compressed tar written without compression.
// Owned by the application object; packing may run on a worker thread.
class HalcyteProject : public ProjectWorkingFolder
{
public:
    HalcyteProject();

    // -1 until the project's database is open.
    int databaseId() const { return m_databaseId; }
    void setDatabaseId(int id) { m_databaseId = id; }
    QString projectPath() const { return m_projectPath; }
    void setProjectPath(QString const& path) { m_projectPath = path; }

    bool supportsLocking() const override;
    // The current database's UUID, so that the header always carries it;
    // on a thread inside a PackUuidScope, that scope's UUID instead.
    QUuid getProjectUuid() const override;

    // Fixes the UUID that packs on the calling thread write into the header,
    // so that a pack need not ask the database while it holds the write gate
    // (a write waiting at the gate holds the database).
    class PackUuidScope
    {
    public:
        explicit PackUuidScope(QUuid const& uuid);
        ~PackUuidScope();
        PackUuidScope(PackUuidScope const&) = delete;
        PackUuidScope& operator=(PackUuidScope const&) = delete;

    private:
        QUuid m_previous;
        bool m_previousSet;
    };
    // The application-local data folder followed by "/working_folder/";
    // empty when the platform gives no such folder.
    QString getWorkingFolderParentPath() const override;
    // When the database's marker file was last written.
    QDateTime getWorkingFolderTimestamp(QString const& folder) const override;
    // Removes the folder's database folder; the rest is overwritten by the
    // expansion.
    int cleanExistingWorkingFolder(QString const& folder, QString& error) override;
    bool writeHeader(QIODevice& device, QUuid const& uuid) const override;
    // 22, -1 with error set, or -2 when the device ends inside the header;
    // the device is left after the header.
    int readHeader(QIODevice& device, QUuid& uuid, QString& error) const override;
    bool compressProjectInternal(QIODevice& device, unsigned long long& size,
                                 ProgressHandler* progressHandler) const override;
    // Drops a save journal that the file brought: a journal is carried out
    // only in the working folder whose save wrote it.
    bool checkExpandedFolder(QString const& folder) override;
    // No more entries than the project's stored arrays can fill, and no
    // longer paths than a project holds.
    void limitExpansion(FileArchive& archive) const override;
    // The base's names and the record of the project file's path.
    QStringList ownEntryNames() const override;
    // Whether the last expansion found such a journal in the file.
    bool droppedSaveJournal() const { return m_droppedSaveJournal; }
    // A folder that holds a database (its marker file) may hold a crashed
    // run's edits.
    bool mayHoldUnsavedEdits(QString const& folder) const override;

    // The hidden file in a working folder that names its project file, so
    // that a folder left by a crash can be offered for recovery at start.
    static constexpr char projectPathFileName[] = ".project_path";
    // Records path, made absolute, in the working folder (nothing without a
    // folder or path): a recovery started from another current folder finds
    // the file all the same. Durably, unless the folder is a replica.
    bool recordProjectPath(QString const& path) const;

    // A working folder that no running instance holds and that holds a
    // database, with the project file it names (empty when unknown).
    struct Leftover {
        QString folder;
        QString projectPath;
    };
    // The leftovers below the parent folder, oldest database first.
    std::vector<Leftover> leftoverWorkingFolders() const;

private:
    int m_databaseId = -1;
    QString m_projectPath;
    bool m_droppedSaveJournal = false;
};
