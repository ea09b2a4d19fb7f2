#pragma once

#include "project_working_folder.h"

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
    // The current database's UUID, so that the header always carries it.
    QUuid getProjectUuid() const override;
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

private:
    int m_databaseId = -1;
    QString m_projectPath;
};
