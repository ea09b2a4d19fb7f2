/*
 * Runs a project session through Save As, saving a copy, auto-save and close, and checks the
 * project file, the working folders and the database identity after each. An edit starts in memory
 * with addLayer, Archive::updateDatabase writes it to the working folder, and a pack turns that
 * folder into the project file. The write gate's pack count shows whether a pack ran, and
 * folderNewerThanFile whether one is still due. Tests that care about content close the project
 * and open the file again, because only then does the layer count come from the file. Packs
 * started by auto-save run on the thread pool, so tests wait for them before they read exact
 * counts.
 */
#include "project_operations_fixture.h"

#include <main/project/project_session.h>

#include <appengine/halcyte_actions.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <os/durable_file.h>

#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace ProjectSaveCloseTestCases {

using ProjectSaveTest = ProjectOperationsTest;
using ProjectCloseTest = ProjectOperationsTest;

// Each case creates a.hfb anew and deletes its files at the end. Saving onto the project's own
// path still changes the identity, so the second case expects a new UUID in the same file.
TEST_F(ProjectSaveTest, SaveAsGivesTheProjectANewIdentityAndLeavesTheOldFileAlone)
{
    struct Case {
        char const* name;
        char const* target;
    };
    Case const cases[] = {{"another file", "b.hfb"}, {"its own file", "a.hfb"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const source = filePath(QStringLiteral("a.hfb"));
        QString const target = filePath(QString::fromLatin1(c.target));
        ASSERT_TRUE(create(source));
        addLayer();
        int const layers = layerCount();
        QUuid const before = Archive::getDatabaseUniqueId(0);
        // Read after the layer was added, so the later comparison also shows that Save As does not
        // put the unsaved layer into the old file.
        QByteArray const sourceBytes = contents(source);
        // The spy has to exist before the save, since it records only signals emitted during its
        // lifetime. One signal is expected even when the path stays the same.
        QSignalSpy renamed(app.get(), &ManagementApp::projectNameChanged);

        ASSERT_TRUE(app->saveProjectAs(target)) << app->messages.join('\n').toStdString();
        QUuid const after = Archive::getDatabaseUniqueId(0);
        EXPECT_NE(after, before);
        EXPECT_EQ(headerUuid(target), after);
        EXPECT_EQ(app->currentProjectPath(), target);
        ASSERT_EQ(renamed.count(), 1);
        EXPECT_EQ(renamed.first().first().toString(), target);
        // The folder name depends on both the path and the new UUID. Comparing with a list of one
        // entry also rules out any second folder.
        EXPECT_EQ(workingFolders(), QStringList{ProjectWorkingFolder::workingFolderName(target, after)})
            << "the previous folder is gone";
        // Skipped for the project's own file, whose bytes must change because its header now holds
        // the new UUID.
        if (source != target) {
            EXPECT_EQ(contents(source), sourceBytes) << "the old file stays as it was";
        }
        EXPECT_FALSE(app->projectSession().folderNewerThanFile());

        app->projectSession().close();
        ASSERT_TRUE(open(target));
        EXPECT_EQ(layerCount(), layers);
        EXPECT_EQ(Archive::getDatabaseUniqueId(0), after);
        app->projectSession().close();
        QFile::remove(source);
        QFile::remove(target);
    }
}

TEST_F(ProjectSaveTest, AFailedSaveAsGoesOnFromThePreviousFolderAndIdentity)
{
    QString const source = filePath(QStringLiteral("a.hfb"));
    ASSERT_TRUE(create(source));
    QUuid const before = Archive::getDatabaseUniqueId(0);
    {
        // A file where the target's folder should be: the pack cannot write.
        QFile blocker(filePath(QStringLiteral("blocker")));
        // Closing at the end of the block leaves an ordinary empty file behind, so blocker/b.hfb
        // has a parent that is no directory and cannot be created whatever the permissions are.
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    QString const target = filePath(QStringLiteral("blocker/b.hfb"));

    EXPECT_FALSE(app->saveProjectAs(target));
    deliverMessages();
    // Exactly one message: the failure is reported, and not a second time by the step that goes
    // back to the old folder.
    ASSERT_EQ(app->messages.size(), 1);
    EXPECT_TRUE(app->messages.first().startsWith(QStringLiteral("Save As: ")));
    EXPECT_EQ(app->currentProjectPath(), source);
    EXPECT_EQ(Archive::getDatabaseUniqueId(0), before) << "the database is back under its identity";
    // A newly created project's folder carries the UUID alone, without a part for the path, unlike
    // the name expected after a successful Save As.
    EXPECT_EQ(workingFolders(), QStringList{before.toString()}) << "and in its folder";

    // The edit after the failure shows that the database can still be written. Nothing saves it
    // explicitly, so the close has to pack it into the source file.
    addLayer();
    int const layers = layerCount();
    app->projectSession().close();
    ASSERT_TRUE(open(source));
    EXPECT_EQ(layerCount(), layers) << "the project stayed usable";
}

TEST_F(ProjectSaveTest, ACopyKeepsTheProjectWhereItIsAndCarriesItsIdentity)
{
    QString const source = filePath(QStringLiteral("a.hfb"));
    QString const copy = filePath(QStringLiteral("copy.hfb"));
    ASSERT_TRUE(create(source));
    addLayer();
    int const layers = layerCount();
    QUuid const uuid = Archive::getDatabaseUniqueId(0);
    QStringList const folders = workingFolders();

    // The layer is still only an unsaved edit here, so the layer count checked after opening the
    // copy shows that saveCopy takes in pending edits by itself.
    ASSERT_TRUE(app->projectSession().saveCopy(copy));
    EXPECT_EQ(app->currentProjectPath(), source);
    EXPECT_EQ(Archive::getDatabaseUniqueId(0), uuid);
    EXPECT_EQ(workingFolders(), folders);
    // Two files now share one UUID, which is why the UUID alone cannot name the working folder of
    // an opened file.
    EXPECT_EQ(headerUuid(copy), uuid);

    app->projectSession().close();
    ASSERT_TRUE(open(copy));
    EXPECT_EQ(Archive::getDatabaseUniqueId(0), uuid);
    EXPECT_EQ(layerCount(), layers);
    EXPECT_EQ(workingFolders(), QStringList{ProjectWorkingFolder::workingFolderName(copy, uuid)})
        << "opened from its own path, the copy gets its own folder";
}

// A link planted beside the target, at the name earlier versions wrote to,
// is neither written through nor made the target; what a killed save of the
// same target left there goes, and nothing else does.
TEST_F(ProjectSaveTest, SavesNeverFollowALinkBesideTheTargetAndRemoveWhatAKilledSaveLeft)
{
    QString const source = filePath(QStringLiteral("a.hfb"));
    ASSERT_TRUE(create(source));
    addLayer();
    QString const victim = filePath(QStringLiteral("victim"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("not to be touched") > 0);
    }
    // The copy comes first because it leaves the project at a.hfb, so Save As starts from the same
    // project. The function member lets both ways of saving go through the same checks.
    struct Case {
        char const* name;
        char const* target;
        std::function<bool(QString const&)> save;
    };
    Case const cases[] = {
        {"a copy", "copy.hfb", [this](QString const& path) { return app->projectSession().saveCopy(path); }},
        {"save as", "b.hfb", [this](QString const& path) { return app->saveProjectAs(path); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const target = filePath(QString::fromLatin1(c.target));
        QString const planted = target + QStringLiteral(".saving");
        QString const leftover = target + QStringLiteral(".Q1w2E3r4.saving");
        // Same middle part as the leftover but another target name. For copy.hfb,
        // copy.hfb.Q1w2E3r4.saving must go while other.hfb.Q1w2E3r4.saving stays, so a cleanup
        // that matched only the ending would fail here.
        QString const other = filePath(QStringLiteral("other.hfb.Q1w2E3r4.saving"));
        ASSERT_TRUE(QFile::link(victim, planted));
        for (QString const& path : {leftover, other}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("left by a kill") > 0);
        }

        ASSERT_TRUE(c.save(target)) << app->messages.join('\n').toStdString();
        EXPECT_EQ(contents(victim), QByteArray("not to be touched"));
        EXPECT_FALSE(QFileInfo(target).isSymLink());
        EXPECT_TRUE(contents(target).startsWith("QvPr"));
        EXPECT_TRUE(QFileInfo(planted).isSymLink()) << "a link that is not ours stays";
        EXPECT_FALSE(QFileInfo::exists(leftover));
        EXPECT_TRUE(QFileInfo::exists(other)) << "another target's";
        // QDir::Files also lists links that lead to files, so the planted link appears. The
        // default order is by name, which puts copy.hfb.saving, and likewise b.hfb.saving, before
        // other.hfb.Q1w2E3r4.saving, as the expected list has them.
        QStringList const beside = QDir(QFileInfo(target).absolutePath()).entryList({QStringLiteral("*.saving")},
                                                                QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ(beside, (QStringList{QFileInfo(planted).fileName(), QFileInfo(other).fileName()}))
            << "no partial file is left once the save is done";
        // Removes the link itself and not the victim it points to, which the next case needs
        // again.
        QFile::remove(planted);
        QFile::remove(other);
    }
}

TEST_F(ProjectSaveTest, EachWriteIsPackedOnceWithAutoSaveOnAndNeverWithItOff)
{
    QString const path = filePath(QStringLiteral("auto.hfb"));
    ASSERT_TRUE(create(path));
    ASSERT_FALSE(app->projectSession().autoSaveEnabled()) << "off until the mode switches it on";
    // Creating the project may have packed already, so later counts are compared with this one and
    // not with zero.
    int const packs = app->projectSession().writeGate().packCount();
    QByteArray const before = contents(path);

    addLayer();
    EXPECT_TRUE(Archive::updateDatabase(0, false));
    // Even with auto-save off the pool is drained first; otherwise a pack started by mistake could
    // finish after the count was read.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(app->projectSession().writeGate().packCount(), packs);
    EXPECT_EQ(contents(path), before);
    EXPECT_TRUE(app->projectSession().folderNewerThanFile());

    app->projectSession().setAutoSaveEnabled(true);
    // Waiting inside the loop makes the count exact after every write: from a starting count of 1
    // it must read 2, 3 and 4.
    for (int write = 1; write <= 3; ++write) {
        addLayer();
        EXPECT_TRUE(Archive::updateDatabase(0, false));
        QThreadPool::globalInstance()->waitForDone();
        EXPECT_EQ(app->projectSession().writeGate().packCount(), packs + write);
    }
    EXPECT_FALSE(app->projectSession().folderNewerThanFile());
    int const layers = layerCount();

    app->projectSession().close();
    EXPECT_EQ(app->projectSession().writeGate().packCount(), packs + 3) << "nothing left for the close to pack";
    EXPECT_FALSE(app->projectSession().autoSaveEnabled()) << "closing switches it off";
    ASSERT_TRUE(open(path));
    EXPECT_EQ(layerCount(), layers);
}

TEST_F(ProjectSaveTest, WritesAndAutoSavesUnderLoadLeaveAWholeProjectFile)
{
    QString const path = filePath(QStringLiteral("busy.hfb"));
    ASSERT_TRUE(create(path));
    app->projectSession().setAutoSaveEnabled(true);
    QString const copy = filePath(QStringLiteral("busy-copy.hfb"));
    // Nothing waits for the pool between rounds, so a pack from one round may still run while the
    // next edits and writes. Rounds 0, 4 and 8 add a copy on top of that.
    for (int round = 0; round < 12; ++round) {
        addLayer();
        Archive::updateDatabase(0, false);
        if (round % 4 == 0) {
            ASSERT_TRUE(app->projectSession().saveCopy(copy)) << round;
        }
        // Holds even while a pack is still running: each write must have reported its end to the
        // gate by the time the calls above return.
        EXPECT_EQ(app->projectSession().writeGate().writesInProgress(), 0);
    }
    int const layers = layerCount();
    QThreadPool::globalInstance()->waitForDone();
    app->projectSession().close();
    ASSERT_TRUE(open(path));
    EXPECT_EQ(layerCount(), layers);
}

TEST_F(ProjectSaveTest, ACopyOntoItsOwnFileSavesTheProject)
{
    struct Case {
        char const* name;
        char const* spelling; // the own file's path as the copy is given it
    };
    Case const cases[] = {{"the same path", "own.hfb"}, {"another spelling of it", "sub/../own.hfb"}};
    // The folder has to exist, because the system resolves sub/../own.hfb by going through sub.
    ASSERT_TRUE(QDir().mkpath(filePath(QStringLiteral("sub"))));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const path = filePath(QStringLiteral("own.hfb"));
        ASSERT_TRUE(create(path));
        addLayer();
        Archive::updateDatabase(0, false);
        int const layers = layerCount();
        // Without a folder that is newer than the file, the opposite check after the copy would
        // prove nothing.
        ASSERT_TRUE(app->projectSession().folderNewerThanFile());

        ASSERT_TRUE(app->projectSession().saveCopy(filePath(QString::fromLatin1(c.spelling))));
        EXPECT_FALSE(app->projectSession().folderNewerThanFile()) << "the file holds what the folder does";
        EXPECT_EQ(app->currentProjectPath(), path);
        // Counted after the copy, so the comparison below covers the close alone.
        int const packs = app->projectSession().writeGate().packCount();
        app->projectSession().close();
        EXPECT_EQ(app->projectSession().writeGate().packCount(), packs) << "nothing left for the close to pack";
        ASSERT_TRUE(open(path));
        EXPECT_EQ(layerCount(), layers);
        app->projectSession().close();
        QFile::remove(path);
    }
}

// An auto-save held at its last step holds the copy onto the same file back
// until it is done: the two never write the file at once, and the file that
// stays is the copy's, whole, with every edit.
namespace {
// Guards the commit count and both flags, which the test's thread shares with the thread that
// commits. The one condition variable serves both directions: held tells the test, released tells
// the hook, and each side waits with its own predicate.
std::mutex ownFileHookMutex;
std::condition_variable ownFileHookChanged;
QString ownFilePath;
// The project file's commits; the database's own files commit too.
int ownFileCommits = 0;
bool ownFileHeld = false;
bool ownFileReleased = false;

// The first commit of the watched file stops here until it is released; later ones are counted and
// pass at once. Waiting gives up the mutex, so the test can read the count and set the release
// flag meanwhile. The path is compared as text, so it must be spelled as the session spells it.
void holdFirstCommit(QString const& target)
{
    std::unique_lock<std::mutex> lock(ownFileHookMutex);
    if (target != ownFilePath)
        return;
    ++ownFileCommits;
    if (ownFileCommits != 1)
        return;
    ownFileHeld = true;
    ownFileHookChanged.notify_all();
    // Only a failure waits this long: the test releases it at once.
    ownFileHookChanged.wait_for(lock, std::chrono::seconds(60), [] { return ownFileReleased; });
}
} // namespace

TEST_F(ProjectSaveTest, ACopyOntoItsOwnFileWaitsForARunningAutoSave)
{
    QString const path = filePath(QStringLiteral("shared.hfb"));
    ASSERT_TRUE(create(path));
    app->projectSession().setAutoSaveEnabled(true);
    ownFilePath = path;
    // These variables outlive the test, so they are reset for a repeated run in the same process.
    ownFileCommits = 0;
    ownFileHeld = false;
    ownFileReleased = false;
    // Installed after the project is created and before the first write, so that the first commit
    // counted is the auto-save's.
    DurableFile::setCommitHook(&holdFirstCommit);

    addLayer();
    Archive::updateDatabase(0, false);
    {
        // The copy may start only once the auto-save is known to stand in the hook; otherwise the
        // two might not overlap at all.
        std::unique_lock<std::mutex> lock(ownFileHookMutex);
        ASSERT_TRUE(ownFileHookChanged.wait_for(lock, std::chrono::seconds(60), [] { return ownFileHeld; }));
    }
    // Added after the auto-save reached its last step, so this layer cannot be in the auto-save's
    // file. The final layer count therefore shows that the copy's version is the one that stayed.
    addLayer();
    int const layers = layerCount();

    // Runs while the copy waits, from the events it keeps processing.
    int commitsWhileHeld = -1;
    // The count is taken and the release given under one lock, so the held commit cannot go on in
    // between. If the timer never ran during the copy, the count would stay at -1 and fail the
    // check below.
    QTimer::singleShot(0, app.get(), [&commitsWhileHeld] {
        std::lock_guard<std::mutex> lock(ownFileHookMutex);
        commitsWhileHeld = ownFileCommits;
        ownFileReleased = true;
        ownFileHookChanged.notify_all();
    });
    bool const copied = app->projectSession().saveCopy(path);
    // Through the session's own count, which the auto-save lowers last:
    // ThreadSanitizer sees that hand-back, not the pool's own wait, and the
    // hook and its counts are read and changed below.
    app->projectSession().waitForAutoSaves();
    DurableFile::setCommitHook(nullptr);

    EXPECT_TRUE(copied);
    EXPECT_EQ(commitsWhileHeld, 1) << "the copy wrote nothing while the auto-save held the file";
    // A lower bound, since the path may be committed again after these two.
    EXPECT_GE(ownFileCommits, 2) << "the auto-save's and the copy's";
    deliverMessages();
    EXPECT_TRUE(app->messages.isEmpty()) << app->messages.join('\n').toStdString();
    app->projectSession().close();
    ASSERT_TRUE(open(path));
    EXPECT_EQ(layerCount(), layers);
}

TEST_F(ProjectCloseTest, WithoutAProjectClosingOnlyEnablesTheProcessorActions)
{
    ASSERT_NE(HalcyteActions::restoreFactorySettings, nullptr);
    // Disabled beforehand, so that finding them enabled afterwards can only be the work of the
    // close.
    HalcyteActions::restoreFactorySettings->setEnabled(false);
    HalcyteActions::formatInternalStorage->setEnabled(false);
    app->projectSession().close();
    EXPECT_TRUE(HalcyteActions::restoreFactorySettings->isEnabled());
    EXPECT_TRUE(HalcyteActions::formatInternalStorage->isEnabled());
    EXPECT_TRUE(app->hooks.isEmpty());
    EXPECT_TRUE(app->messages.isEmpty());
}

TEST_F(ProjectCloseTest, ClosingRewritesTheFileOnlyWhenItsFolderIsNewer)
{
    QString const path = filePath(QStringLiteral("c.hfb"));
    ASSERT_TRUE(create(path));
    EXPECT_FALSE(HalcyteActions::restoreFactorySettings->isEnabled()) << "disabled while a project is loaded";
    app->projectSession().close();
    QByteArray const saved = contents(path);

    ASSERT_TRUE(open(path));
    // Taken after opening. The close that follows must leave it alone, so it still serves as the
    // base for the last close: with 2 here, the counts are 2 and then 3.
    int const packs = app->projectSession().writeGate().packCount();
    app->projectSession().close();
    EXPECT_EQ(app->projectSession().writeGate().packCount(), packs);
    EXPECT_EQ(contents(path), saved) << "no changes, no rewrite";

    ASSERT_TRUE(open(path));
    // No updateDatabase follows, so the close itself has to bring the edit from memory to the
    // folder before it packs.
    addLayer();
    int const layers = layerCount();
    app->projectSession().close();
    EXPECT_EQ(app->projectSession().writeGate().packCount(), packs + 1);
    EXPECT_TRUE(workingFolders().isEmpty());
    EXPECT_FALSE(app->projectSession().isOpen());
    ASSERT_TRUE(open(path));
    EXPECT_EQ(layerCount(), layers);
}

TEST_F(ProjectCloseTest, AFailedPackAtCloseKeepsTheFolderForRecovery)
{
    QString const path = filePath(QStringLiteral("keep.hfb"));
    ASSERT_TRUE(create(path));
    addLayer();
    int const layers = layerCount();
    QString const aside = filePath(QStringLiteral("aside.hfb"));
    // The good file is kept, without the new layer, so that it can be put back for the recovery.
    ASSERT_TRUE(QFile::rename(path, aside));
    // A folder in the file's place: packing into it fails.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/in-the-way")));

    // The close returns no result to check here; its failure shows only in the message, and the
    // project is closed all the same.
    app->projectSession().close();
    deliverMessages();
    ASSERT_EQ(app->messages.size(), 1);
    EXPECT_TRUE(app->messages.first().startsWith(QStringLiteral("Close Project: ")));
    EXPECT_FALSE(app->projectSession().hasCurrentProject());
    EXPECT_EQ(workingFolders().size(), 1) << "the edits stay on disk";

    ASSERT_TRUE(QDir(path).removeRecursively());
    // The restored file lacks the layer, so the count after opening can match only if the kept
    // folder was used.
    ASSERT_TRUE(QFile::rename(aside, path));
    // Answer 1 accepts the recovery. It has to be set before opening, because the question is
    // asked during the open.
    app->promptAnswer = 1;
    ASSERT_TRUE(open(path));
    EXPECT_EQ(app->prompts.size(), 1);
    EXPECT_EQ(layerCount(), layers) << "recovered";
}

} // namespace ProjectSaveCloseTestCases
