#include "remote_client_fixture.h"

#include <message_box_recorder.h>

#include <main/project/halcyte_project.h>
#include <main/project/project_file_format.h>
#include <main/project/project_session.h>

#include <QDir>
#include <QFile>
#include <QUuid>

#include <memory>

namespace RemoteStartUpRecoveryTestCases {

// Leaves what a crashed run leaves for a project file: the file (its header
// is all the offer reads before it asks) and, below the working folders, the
// file's folder with a database's marker, the record of the file's path and,
// for a run of the remote client, the mark of a replica.
bool leaveCrashedRunsFolder(QString const& file, bool replica)
{
    // The folders the application object will name, before it exists.
    QCoreApplication::setOrganizationName(ManagementApp::organisationName);
    QCoreApplication::setApplicationName(ManagementApp::halcyteApplicationName);
    QUuid const uuid = QUuid::createUuid();
    QFile project(file);
    if (!project.open(QIODevice::WriteOnly) || !Halcyte::writeProjectHeader(project, uuid))
        return false;
    project.close();
    QString const parent = HalcyteProject().getWorkingFolderParentPath();
    QString const folder = parent + ProjectWorkingFolder::workingFolderName(file, uuid);
    QString const database = folder + QLatin1Char('/') + QLatin1String(Halcyte::archiveFolderName);
    if (parent.isEmpty() || !QDir().mkpath(database))
        return false;
    auto const write = [](QString const& path, QByteArray const& bytes) {
        QFile entry(path);
        return entry.open(QIODevice::WriteOnly) && entry.write(bytes) == bytes.size();
    };
    return write(database + QLatin1Char('/') + QLatin1String(Halcyte::archiveHiddenFileName), QByteArray())
           && write(folder + QLatin1Char('/') + QLatin1String(HalcyteProject::projectPathFileName), file.toUtf8())
           && (!replica || write(folder + QLatin1Char('/') + QLatin1String(ProjectWorkingFolder::replicaMarkerName),
                                 QByteArray()));
}

class RemoteStartUpRecoveryTest : public RemoteClientFixture
{
};

// A start without a project file offers a crashed run's edits only to the
// mode that made them and can open them: the remote client never opens an
// offline editor's project (it would be a local one, with no way back to the
// processors), and nobody is offered a replica of a processor's project,
// which the processor keeps. What is not offered stays on disk.
TEST_F(RemoteStartUpRecoveryTest, AStartOffersOnlyTheEditsOfItsOwnMode)
{
    struct Case {
        char const* name;
        QByteArray mode;
        bool replica;
        bool offered;
    };
    Case const cases[] = {
        {"an offline editor's edits at a remote start", "--remote", false, false},
        {"a remote client's replica at an offline start", "--offline", true, false},
        {"an offline editor's edits at an offline start", "--offline", false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryHome const home;
        QString const file = m_dir.filePath(QStringLiteral("crashed.hfb"));
        ASSERT_TRUE(leaveCrashedRunsFolder(file, c.replica));
        EXPECT_EQ(HalcyteProject().leftoverWorkingFolders().size(), c.replica ? 0u : 1u)
            << "a replica is never a leftover";

        // Watched from before the launch: the offer comes at its end.
        std::unique_ptr<MessageBoxRecorder> boxes;
        RemoteClientTestApp* const app = launch({c.mode}, [&](RemoteClientTestApp&) {
            boxes = std::make_unique<MessageBoxRecorder>();
            boxes->start();
        });
        QCoreApplication::processEvents();
        boxes->stop();
        QStringList const shown = boxes->boxes();
        EXPECT_EQ(shown.isEmpty() ? QString() : shown.first().section(QLatin1Char('|'), 0, 0),
                  c.offered ? QStringLiteral("Recover Project") : QString())
            << shown.join(QLatin1Char('\n')).toStdString();
        if (!c.offered) {
            EXPECT_FALSE(app->projectSession().hasCurrentProject());
            EXPECT_TRUE(app->messages.isEmpty()) << app->messages.join(QLatin1Char('\n')).toStdString();
            if (!c.replica) {
                EXPECT_EQ(HalcyteProject().leftoverWorkingFolders().size(), 1u) << "kept for the offline editor";
            }
        }
        if (c.mode == "--remote") {
            EXPECT_EQ(app->state(), RemoteManagementApp::State::Idle);
        }
        boxes.reset();
        ManagementApp::destroy();
        m_app = nullptr;
        QFile::remove(file);
    }
}

} // namespace RemoteStartUpRecoveryTestCases
