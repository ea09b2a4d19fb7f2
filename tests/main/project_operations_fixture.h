#pragma once

#include "project_database_fixture.h"

#include <main/project/halcyte_project.h>
#include <main/project/project_database_declaration.h>
#include <main/project/project_session.h>

#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/new_project_data.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/archive_database.h>
#include <archive/database_registry.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The application object with its project operations as they are, and the
// answers a test chooses to every question they ask: the recovery prompt,
// the backup hook and the backup box. Hooks, notifications and posted
// messages are recorded.
class ProjectOperationsApp : public InitialisingApp
{
public:
    int prompt(QString const& title, QString const& text, int timeoutMs) override
    {
        prompts << QStringLiteral("%1 (%2 ms)").arg(title).arg(timeoutMs);
        promptTexts << text;
        return promptAnswers.isEmpty() ? promptAnswer : promptAnswers.takeFirst();
    }
    void showNotification(QUuid const& id, QString const&, int type) override
    {
        notifications.push_back({id, type});
    }
    bool backupOldProject(QString const& path, QString const& versionText) override
    {
        backups << path + QLatin1Char(' ') + versionText;
        return backupAnswer;
    }
    int askBackup(QString const&, QString const&) override { return backupBox; }
    void onProjectCreated(QString const&, ProgressHandler*) override { hooks << QStringLiteral("created"); }
    void onProjectOpened(ProgressHandler*) override { hooks << QStringLiteral("opened"); }
    void onProjectAboutToBeClosed() override { hooks << QStringLiteral("about to close"); }

    using ManagementApp::createRecentFiles;
    using ManagementApp::recentFiles;

    int promptAnswer = 0;
    // Answers to the next prompts in turn, before promptAnswer.
    QList<int> promptAnswers;
    bool backupAnswer = true;
    int backupBox = QMessageBox::Ignore;
    QStringList prompts;
    QStringList promptTexts;
    QStringList backups;
    QStringList hooks;
    std::vector<std::pair<QUuid, int>> notifications;
};

// A declared, current project database, the application above with a
// chosen platform, and a temporary home whose local data holds the working
// folders; projects are written into a temporary folder of their own.
class ProjectOperationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home = std::make_unique<TemporaryHome>();
        app = std::make_unique<ProjectOperationsApp>();
        // The database's callbacks reach the application through it.
        ManagementApp::setInstance(app.get());
        platform = std::make_shared<ChosenPlatform>();
        app->properties = DatabaseInitProperties{false, true, platform};
        ASSERT_EQ(Archive::getCurrentDatabase(), Archive::NoId) << "a previous test left a database behind";
        m_arrays = ProjectDatabaseDeclaration::arrays();
        m_dbId = Archive::initialiseDatabase(ProjectDatabaseDeclaration::declaration(), m_arrays.data(), Archive::NoId);
        ASSERT_TRUE(m_files.isValid());
    }

    void TearDown() override
    {
        app->projectSession().close();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        Archive::cleanupDatabase(m_dbId);
        app.reset();
        m_home.reset();
    }

    QString filePath(QString const& name) const { return m_files.filePath(name); }

    // Creates a project at path (a file in the test's folder when relative).
    bool create(QString const& path)
    {
        NewProjectData data;
        data.name = QDir::isAbsolutePath(path) ? path : filePath(path);
        bool const result = app->createProject(data);
        deliverMessages();
        return result;
    }

    bool open(QString const& path)
    {
        bool const result = app->openProject(QDir::isAbsolutePath(path) ? path : filePath(path), false);
        deliverMessages();
        return result;
    }

    void deliverMessages() { QCoreApplication::sendPostedEvents(app.get(), QEvent::MetaCall); }

public:
    // One committed edit: a new layer.
    static void addLayer()
    {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        Archive::ObjectId id = Archive::NoId;
        Archive::addObject(Halcyte::LAYER_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(new Layer),
                           Archive::CurrentDatabase);
        context.commit();
    }
    static int layerCount() { return Archive::getArrayObjectCount(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase); }

protected:
    static QByteArray contents(QString const& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The UUID in a project file's header.
    static QUuid headerUuid(QString const& path)
    {
        QByteArray const bytes = contents(path);
        return bytes.size() < 22 ? QUuid() : QUuid::fromRfc4122(bytes.mid(6, 16));
    }
    // The working folders below the application's local data.
    static QStringList workingFolders()
    {
        QString const parent = HalcyteProject().getWorkingFolderParentPath();
        return QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<ProjectOperationsApp> app;
    std::shared_ptr<ChosenPlatform> platform;

private:
    std::unique_ptr<TemporaryHome> m_home;
    QTemporaryDir m_files;
    std::vector<Archive::ArrayInitialiser> m_arrays;
    Archive::DatabaseId m_dbId = Archive::NoId;
};

// Packs the open project's database into a project file at path, after alter
// has changed the copy's database folder (the path it is given); false when
// the copy, alter or the packing fails.
inline bool packDatabaseCopy(QString const& path, std::function<bool(QString const& database)> const& alter)
{
    HalcyteProject copy;
    if (!copy.createWorkingFolder(QUuid::createUuid(), path, nullptr))
        return false;
    QString const database = copy.workingFolder() + QStringLiteral("/archive.hfb");
    Archive::saveDatabaseCopy(database, Halcyte::archiveVersion, Archive::BinaryDiskFormat, Archive::FolderArchive,
                              nullptr, 0);
    bool const packed = alter(database) && copy.compressWorkingFolder(path, nullptr);
    copy.removeWorkingFolder();
    return packed;
}
