/*
 * Drives the application's project session through failed saves, crashes, awkward file names and a
 * second running copy, and checks that no edit gets lost. The evidence is mostly the layer count
 * before and after reopening, together with the bytes of the project file and the number of
 * working folders left. What the user is told or asked collects in the messages and prompts of
 * app, which tests clear before a step whose output they compare. Answers are queued in
 * promptAnswers before the call that asks, and deliverMessages has to run before messages that
 * arrive late are read.
 */
#include "project_operations_fixture.h"

#include <main/project/project_session.h>

#include <crafted_project_file.h>
#include <file_size_limit.h>
#include <modal_answer.h>

#include <comm/comm.h>

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>

namespace ProjectNoLostEditsTestCases {

// The system's own text for a write beyond the file size limit. The tests look for it in what the
// user is told, to prove that the real cause gets through.
QString const kTooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));

class ProjectNoLostEditsTest : public ProjectOperationsTest
{
protected:
    // Leaves the project's working folder behind as a crash would.
    void crash()
    {
        // Auto save goes off before the update, so that the last edits reach the working folder
        // but are not packed into the project file.
        app->projectSession().setAutoSaveEnabled(false);
        Archive::updateDatabase(0, false);
        Comm::disconnectDatabase(0);
        Comm::removeDatabase(0);
        Archive::closeDatabase(0);
        // The folder has to be marked as kept before the project is let go on the next line, or
        // there would be no leftover to recover.
        app->projectSession().currentProject()->setKeepWorkingFolder(true);
        app->projectSession().setCurrentProject(nullptr);
    }

    // The ASSERT macros need a function returning void, and a failure returns only from here: the
    // calling test goes on with the failure recorded.
    static void writeBytes(QString const& path, QByteArray const& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

TEST_F(ProjectNoLostEditsTest, OnAFullDiskSaveAsAndSaveCopyKeepTheChosenFileAndSayWhy)
{
    struct Case {
        char const* name;
        bool copy;
        bool ownPath;
        bool packOnly; // the working folder is written, the pack fails
    } const cases[] = {
        {"save as over another file, pack fails", false, false, true},
        {"save as over another file, nothing written", false, false, false},
        {"save as onto its own file, pack fails", false, true, true},
        {"save a copy over another file", true, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const source = filePath(QStringLiteral("a.hfb"));
        QString const target = c.ownPath ? source : filePath(QStringLiteral("b.hfb"));
        ASSERT_TRUE(create(source));
        // The user's chosen file already has content of its own, so a failed save that truncates
        // or half writes it is noticed.
        if (!c.ownPath)
            writeBytes(target, "a project the user chose to replace");
        addLayer();
        Archive::updateDatabase(0, false);
        int const layers = layerCount();
        QByteArray const previous = contents(target);
        // Measured on the packed source before the failing save, to scale the size limit for the
        // cases in which only the pack should fail.
        qint64 const packed = contents(source).size();
        app->messages.clear();

        QString boxText;
        // Starts as true, so that the false expected below must come from the save itself.
        bool saved = true;
        {
            // Room for the working folder's lock file, not for an array file.
            FileSizeLimit const full(c.packOnly ? packed / 2 + 1 : 512);
            // Without an active limit the save would simply succeed and the case would test
            // nothing.
            ASSERT_TRUE(full.isActive());
            if (c.copy) {
                // The answer has to be set up before saveCopy, because the message box is modal
                // and would hold up the call until it is dismissed.
                ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
                    boxText = box->text();
                    ModalAnswer::click(box, box->button(QMessageBox::Ok));
                });
                saved = app->projectSession().saveCopy(target);
            } else {
                saved = app->saveProjectAs(target);
            }
        }
        deliverMessages();
        EXPECT_FALSE(saved);
        EXPECT_EQ(contents(target), previous) << "the chosen file is whole and as it was";
        // A failed copy explains itself in the message box, a failed save as through the
        // application's messages.
        QString const told = c.copy ? boxText : app->messages.join('\n');
        EXPECT_TRUE(told.contains(kTooLarge)) << told.toStdString();

        // The edits are reachable: the project goes on and closing saves it.
        ASSERT_TRUE(app->projectSession().isOpen());
        // Read from the session rather than assumed, so the reopening below uses whichever path
        // the project has after the failed save.
        QString const current = app->currentProjectPath();
        app->projectSession().close();
        deliverMessages();
        ASSERT_TRUE(open(current));
        EXPECT_EQ(layerCount(), layers);
        app->projectSession().close();
        // The cases share these file names, so both are removed to let the next one start without
        // them.
        QFile::remove(source);
        QFile::remove(target);
    }
}

TEST_F(ProjectNoLostEditsTest, AnAutoSaveThatFailsIsToldAtOnceWithItsCauseAndOnceOnly)
{
    QString const path = filePath(QStringLiteral("auto.hfb"));
    ASSERT_TRUE(create(path));
    app->projectSession().setAutoSaveEnabled(true);
    QByteArray const saved = contents(path);
    app->messages.clear();
    {
        // Half the size of the saved file is too little for packing it again, so the auto saves in
        // this block fail.
        FileSizeLimit const full(saved.size() / 2 + 1);
        for (int edit = 0; edit < 3; ++edit) {
            addLayer();
            Archive::updateDatabase(0, false);
            // Waiting inside the block makes sure that the auto save runs while the limit still
            // holds, and that every edit has its own attempt before the next.
            QThreadPool::globalInstance()->waitForDone();
        }
    }
    deliverMessages();
    // Three edits failed to save but only one message may appear, as repeating it with each edit
    // would tell the user nothing new.
    ASSERT_EQ(app->messages.size(), 1) << app->messages.join('\n').toStdString();
    EXPECT_TRUE(app->messages.first().startsWith(QStringLiteral("Auto Save: ")));
    EXPECT_TRUE(app->messages.first().contains(kTooLarge));
    EXPECT_EQ(contents(path), saved) << "the project file keeps its previous content";
    EXPECT_FALSE(app->projectSession().autoSaveFailure().isEmpty());

    // The limit is gone by now, so this edit's auto save succeeds and has to clear the recorded
    // failure.
    addLayer();
    Archive::updateDatabase(0, false);
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(app->projectSession().autoSaveFailure().isEmpty()) << "a save that works ends the failure";
    int const layers = layerCount();
    app->projectSession().close();
    ASSERT_TRUE(open(path));
    EXPECT_EQ(layerCount(), layers);
}

TEST_F(ProjectNoLostEditsTest, ACrashedRunsEditsOutliveOtherProjectsAndAreOfferedAtStart)
{
    QString const crashed = filePath(QStringLiteral("crashed.hfb"));
    ASSERT_TRUE(create(crashed));
    int const saved = layerCount();
    addLayer();
    crash();

    // Other projects come and go; the leftover stays.
    ASSERT_TRUE(create(QStringLiteral("other.hfb")));
    app->projectSession().close();
    ASSERT_TRUE(create(QStringLiteral("third.hfb")));
    // One folder is the crashed run's leftover, the other belongs to the project now open. Closing
    // removes only the second, which leaves one.
    EXPECT_EQ(workingFolders().size(), 2);
    app->projectSession().close();
    EXPECT_EQ(workingFolders().size(), 1);

    // A start without a file: nothing answered, nothing lost.
    app->prompts.clear();
    // The first answer is for the recovery question and the second for the discard question that
    // follows it. With 0 to both, the folder has to stay where it is.
    app->promptAnswers = {0, 0};
    app->projectSession().offerLeftoverRecovery();
    EXPECT_EQ(app->prompts, QStringList({QStringLiteral("Recover Project (0 ms)"),
                                         QStringLiteral("Discard Recovered Edits (0 ms)")}));
    EXPECT_FALSE(app->projectSession().isOpen());
    EXPECT_EQ(workingFolders().size(), 1);

    app->prompts.clear();
    // Answer 1 accepts the recovery, so the discard question must not appear.
    app->promptAnswers = {1};
    app->projectSession().offerLeftoverRecovery();
    EXPECT_EQ(app->prompts, QStringList{QStringLiteral("Recover Project (0 ms)")});
    ASSERT_TRUE(app->projectSession().isOpen());
    EXPECT_EQ(app->currentProjectPath(), crashed);
    // The extra layer was never packed into the project file before the crash, so it can only come
    // from the working folder.
    EXPECT_EQ(layerCount(), saved + 1);
    app->projectSession().close();
    EXPECT_TRUE(workingFolders().isEmpty());
    ASSERT_TRUE(open(crashed));
    EXPECT_EQ(layerCount(), saved + 1) << "closing packed the recovered edit";
}

TEST_F(ProjectNoLostEditsTest, ARecoveredFolderThatDoesNotFitTogetherIsShownBeforeUse)
{
    QString const path = filePath(QStringLiteral("torn.hfb"));
    ASSERT_TRUE(create(path));
    app->projectSession().close();
    ASSERT_TRUE(open(path));
    {
        // A layer that lists a fixture that is not there, as a save
        // interrupted between two array files could leave it.
        Archive::EditContext context(false, Archive::CurrentDatabase);
        // Built directly in an edit context, since the layer has to name fixture 42 without such a
        // fixture being there.
        auto* const layer = new Layer;
        layer->addFixture(42);
        Archive::ObjectId id = Archive::NoId;
        Archive::addObject(Halcyte::LAYER_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(layer),
                           Archive::CurrentDatabase);
        context.commit();
    }
    int const layers = layerCount();
    crash();

    app->prompts.clear();
    // 1 accepts the recovery and 2 turns down the inconsistent project. The opening then fails,
    // yet the folder stays for another try.
    app->promptAnswers = {1, 2};
    EXPECT_FALSE(open(path));
    EXPECT_EQ(app->prompts, QStringList({QStringLiteral("Recover Project (0 ms)"),
                                         QStringLiteral("Recovered Project Is Inconsistent (0 ms)")}));
    EXPECT_EQ(workingFolders().size(), 1) << "kept for the user";

    // With 1 to both questions the project opens in spite of the inconsistency, and no layer is
    // dropped, not even the one with the missing fixture.
    app->promptAnswers = {1, 1};
    ASSERT_TRUE(open(path));
    EXPECT_EQ(layerCount(), layers);
}

TEST_F(ProjectNoLostEditsTest, NamesAtTheLengthLimitSaveAgainAndAgainAndLongerOnesSayWhy)
{
    // The extension takes 4 bytes, so 248 means 244 letters and ".hfb". The letters are ASCII, one
    // byte each, which makes characters and bytes the same here. 255 bytes is the usual limit for
    // one file name on Linux.
    for (int bytes : {248, 249, 255}) {
        SCOPED_TRACE(bytes);
        QString const path = filePath(QString(bytes - 4, QLatin1Char('n')) + QStringLiteral(".hfb"));
        ASSERT_TRUE(create(path)) << app->messages.join('\n').toStdString();
        // Saving over a file that exists may need other names than creating it, so closing and
        // reopening is repeated.
        for (int round = 0; round < 3; ++round) {
            addLayer();
            int const layers = layerCount();
            app->projectSession().close();
            deliverMessages();
            EXPECT_TRUE(app->messages.isEmpty()) << app->messages.join('\n').toStdString();
            ASSERT_TRUE(open(path)) << app->messages.join('\n').toStdString();
            EXPECT_EQ(layerCount(), layers);
        }
        app->projectSession().close();
    }

    // 252 letters and the 4 of the extension make 256 bytes, one more than the longest name tried
    // above.
    QString const tooLong = filePath(QString(252, QLatin1Char('n')) + QStringLiteral(".hfb"));
    EXPECT_FALSE(create(tooLong));
    ASSERT_EQ(app->messages.size(), 1);
    EXPECT_TRUE(app->messages.first().contains(QStringLiteral("too long"))) << app->messages.first().toStdString();

    app->messages.clear();
    ASSERT_TRUE(create(QStringLiteral("short.hfb")));
    // The refusal has to come with an open project as well, and the message names both the action
    // and the path.
    EXPECT_FALSE(app->saveProjectAs(tooLong));
    deliverMessages();
    EXPECT_EQ(app->messages, QStringList{QStringLiteral("Save As: The file name of %1 is too long").arg(tooLong)});
}

// Sets the process's current folder while it lives.
class CurrentFolder
{
public:
    // The initializer reads the current folder before the body changes it; the other way round
    // there would be nothing to go back to.
    explicit CurrentFolder(QString const& folder)
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(folder);
    }
    ~CurrentFolder() { QDir::setCurrent(m_previous); }
    // A copy would restore the folder a second time, at a moment unrelated to the scope of the
    // first.
    CurrentFolder(CurrentFolder const&) = delete;
    CurrentFolder& operator=(CurrentFolder const&) = delete;

private:
    QString m_previous;
};

// A file carrying the working folder's own names: the lock of a process that
// has ended, the lock's removal lock, a record naming another project file
// and the staging folder. Two running copies open it; neither loses the
// other's folder, and no name of the file's takes the folder's place.
TEST_F(ProjectNoLostEditsTest, TwoRunningCopiesOfAFileThatCarriesTheFoldersOwnNamesLoseNoEdit)
{
    QString const source = filePath(QStringLiteral("source.hfb"));
    ASSERT_TRUE(create(source));
    int const saved = layerCount();
    app->projectSession().close();
    QString const planted = filePath(QStringLiteral("planted.hfb"));
    QByteArray const crafted = craftedProjectFileWith(
        contents(source), {{".lock", "2147483646\nghost\n\n"},
                           {".lock.rmlock", "2147483646\nghost\n\n"},
                           {".project_path", filePath(QStringLiteral("elsewhere.hfb")).toUtf8()},
                           {".expanding/archive.hfb/stray.hfb", "stray"}});
    // An empty result means that the file could not be crafted, and the checks below would prove
    // nothing.
    ASSERT_FALSE(crafted.isEmpty());
    writeBytes(planted, crafted);

    {
        // The first copy holds the file's folder; the second is refused
        // without a question.
        HalcyteProject first;
        // A project object used directly, without the session, stands in for another running copy.
        // It returns 0 on success and holds the folder until the end of this block.
        ASSERT_EQ(first.expandProjectToWorkingFolder(planted, {}, nullptr), 0) << first.lastError().toStdString();
        // Hidden entries are included because the planted names start with a dot. The .lock that
        // remains is the one of the copy holding the folder.
        EXPECT_EQ(QDir(first.workingFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({QStringLiteral(".lock"), QStringLiteral("archive.hfb")}))
            << "the file's own names are dropped";
        EXPECT_TRUE(first.leftoverWorkingFolders().empty()) << "a held folder is no crashed run's";
        app->messages.clear();
        EXPECT_FALSE(open(planted));
        EXPECT_EQ(app->messages,
                  QStringList{QStringLiteral("Error: %1 failed to load\nThe project is open in another running copy "
                                             "of Quorvel.")
                                  .arg(planted)});
        EXPECT_TRUE(app->prompts.isEmpty());
    }

    // This copy opens it and edits; another copy neither takes the folder
    // nor is asked about it, and the auto-save keeps the edit.
    app->messages.clear();
    ASSERT_TRUE(open(planted)) << app->messages.join('\n').toStdString();
    app->projectSession().setAutoSaveEnabled(true);
    {
        // Now the roles are reversed: the session holds the folder and this object is the one
        // refused, with the result 2.
        HalcyteProject second;
        bool asked = false;
        EXPECT_EQ(second.expandProjectToWorkingFolder(planted,
                                                      [&asked] {
                                                          // Were the question asked, the answer would be to
                                                          // replace the folder, so a wrong question would put
                                                          // the session's edits at stake and also show in
                                                          // asked.
                                                          asked = true;
                                                          return ProjectWorkingFolder::Replace;
                                                      },
                                                      nullptr),
                  2);
        EXPECT_FALSE(asked);
        EXPECT_FALSE(second.hasOccupiedWorkingFolder(planted));
    }
    addLayer();
    Archive::updateDatabase(0, false);
    // The auto save runs in the background, so both its messages and the state of the file are
    // only final after this wait.
    app->projectSession().waitForAutoSaves();
    deliverMessages();
    EXPECT_TRUE(app->messages.isEmpty()) << app->messages.join('\n').toStdString();
    EXPECT_FALSE(app->projectSession().folderNewerThanFile()) << "the auto-save packed the edit";
    app->projectSession().close();
    ASSERT_TRUE(open(planted));
    // The planted file started out with the layers of the source, so one added layer makes saved +
    // 1.
    EXPECT_EQ(layerCount(), saved + 1);
}

// The record of a project opened by a relative path leads back to it from
// any current folder.
TEST_F(ProjectNoLostEditsTest, AProjectOpenedByARelativePathIsOfferedFromAnotherFolder)
{
    QString const path = filePath(QStringLiteral("relative.hfb"));
    ASSERT_TRUE(create(path));
    int const saved = layerCount();
    app->projectSession().close();
    {
        // The relative name below resolves against this folder. The crash happens inside the block
        // too, and only afterwards does the current folder change back.
        CurrentFolder const here(QFileInfo(path).absolutePath());
        ASSERT_TRUE(app->openProject(QStringLiteral("relative.hfb"), false));
        addLayer();
        crash();
    }
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    // Declared after the temporary folder, so it is destroyed first and the process leaves that
    // folder before it is deleted.
    CurrentFolder const there(elsewhere.path());
    app->prompts.clear();
    app->promptAnswers = {1};
    app->projectSession().offerLeftoverRecovery();
    deliverMessages();
    EXPECT_EQ(app->prompts, QStringList{QStringLiteral("Recover Project (0 ms)")})
        << app->messages.join('\n').toStdString();
    ASSERT_TRUE(app->projectSession().isOpen());
    // The recovered project has to report the absolute path although it was opened by a bare file
    // name, since that name means nothing in the folder that is current now.
    EXPECT_EQ(app->currentProjectPath(), path);
    EXPECT_EQ(layerCount(), saved + 1);
}

} // namespace ProjectNoLostEditsTestCases
