#include "crafted_save_journal.h"
#include "crafted_tar.h"
#include "legacy_project_file.h"
#include "project_operations_fixture.h"

#include <main/project/archive_meta_data.h>
#include <main/project/halcyte_project.h>
#include <main/project/project_session.h>

#include <archive/edit_clock.h>
#include <archive/folder_save.h>
#include <comm/comm.h>
#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_widgets/recent_files/persistent_recent_files.h>
#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/project/gui_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <os/durable_file.h>

#include <QBuffer>
#include <QDataStream>
#include <QDirIterator>
#include <QImage>

#include <map>
#include <mutex>

namespace ProjectOpenTestCases {

// What was synced to the disk while a test listened.
std::mutex syncedPathsMutex;
QStringList syncedPaths;

void recordSyncedPath(QString const& path)
{
    std::lock_guard<std::mutex> const lock(syncedPathsMutex);
    syncedPaths << path;
}

// An open writes its defaults into the database, and each commit stamps its
// objects with the second it ran in: two opens that fall in different seconds
// leave folders that differ in those stamps alone. Cases that compare the
// bytes of two opens run both in one fixed second.
unsigned int fixedEditSecond()
{
    return 1797400000u;
}

struct FixedEditClock {
    FixedEditClock() { Archive::setEditClock(&fixedEditSecond); }
    ~FixedEditClock() { Archive::setEditClock(nullptr); }
    FixedEditClock(FixedEditClock const&) = delete;
    FixedEditClock& operator=(FixedEditClock const&) = delete;
};

// Every file below folder, hidden ones included, by relative path.
std::map<QString, QByteArray> filesBelow(QString const& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString const path = it.next();
        QFile file(path);
        files[QDir(folder).relativeFilePath(path)] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return files;
}

using ProjectOpenTest = ProjectOperationsTest;

TEST_F(ProjectOpenTest, ACreatedProjectIsPackedUnderItsUuidAndOpensAgainAfterClosing)
{
    QString const path = filePath(QStringLiteral("sub/show.hfb"));
    ASSERT_TRUE(create(path)) << app->messages.join('\n').toStdString();
    EXPECT_TRUE(app->projectSession().isOpen());
    EXPECT_EQ(app->currentProjectPath(), path);
    EXPECT_EQ(app->hooks, QStringList{QStringLiteral("created")});
    QUuid const uuid = Archive::getDatabaseUniqueId(0);
    EXPECT_FALSE(uuid.isNull());
    EXPECT_TRUE(contents(path).startsWith("QvPr")) << "the missing folder is made and the file packed";
    EXPECT_EQ(headerUuid(path), uuid);
    EXPECT_EQ(workingFolders(), QStringList{uuid.toString()}) << "a new project's folder is named after its UUID alone";
    EXPECT_FALSE(app->projectSession().folderNewerThanFile());

    app->projectSession().close();
    EXPECT_FALSE(app->projectSession().hasCurrentProject());
    EXPECT_FALSE(app->projectSession().isOpen());
    EXPECT_TRUE(workingFolders().isEmpty());

    app->hooks.clear();
    ASSERT_TRUE(open(path)) << app->messages.join('\n').toStdString();
    EXPECT_EQ(app->hooks, QStringList{QStringLiteral("opened")});
    EXPECT_EQ(Archive::getDatabaseUniqueId(0), uuid);
    EXPECT_TRUE(app->messages.isEmpty()) << app->messages.join('\n').toStdString();
    EXPECT_TRUE(app->prompts.isEmpty());
    EXPECT_TRUE(app->backups.isEmpty()) << "all arrays are current";
    EXPECT_TRUE(app->notifications.empty()) << "saved by this software";
    EXPECT_EQ(app->projectSession().archiveMetaData().softwareVersion, SoftwareVersion::currentVersion);
}

TEST_F(ProjectOpenTest, OpeningTheOpenFileChangesNothingAndAnotherClosesItFirst)
{
    ASSERT_TRUE(create(QStringLiteral("a.hfb")));
    ASSERT_TRUE(create(QStringLiteral("b.hfb")));
    app->projectSession().close();
    ASSERT_TRUE(open(QStringLiteral("a.hfb")));
    QUuid const uuid = Archive::getDatabaseUniqueId(0);
    app->hooks.clear();
    EXPECT_TRUE(open(QStringLiteral("a.hfb")));
    EXPECT_TRUE(app->hooks.isEmpty()) << "already open";
    EXPECT_EQ(Archive::getDatabaseUniqueId(0), uuid);

    ASSERT_TRUE(open(QStringLiteral("b.hfb")));
    EXPECT_EQ(app->hooks, (QStringList{QStringLiteral("about to close"), QStringLiteral("opened")}));
    EXPECT_NE(Archive::getDatabaseUniqueId(0), uuid);
    EXPECT_EQ(workingFolders().size(), 1) << "the other project's folder went with it";

    // A failing open after a good one leaves nothing open.
    EXPECT_FALSE(open(QStringLiteral("missing.hfb")));
    EXPECT_FALSE(app->projectSession().hasCurrentProject());
    EXPECT_TRUE(workingFolders().isEmpty());
}

// A project file's folder packed as a gzip-compressed tar of one file of
// zeros: a few kilobytes that unpack to far more than their own size.
QByteArray projectOfZeros(int size)
{
    QByteArray bytes = QByteArrayLiteral("QvPr\0\0") + QByteArray(16, '\x11');
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly | QIODevice::Append);
    FileArchive archive;
    archive.open(FileArchive::Write, buffer, FileArchive::TarGz, FileArchive::DefaultCompression);
    archive.addEntry(QByteArray(size, '\0'), QStringLiteral("archive.hfb/Zeros.hfb"));
    archive.close();
    return bytes;
}

TEST_F(ProjectOpenTest, FailuresNameTheirCauseAndLeaveNoProjectOrFolder)
{
    QByteArray const header = QByteArrayLiteral("QvPr\0\0") + QByteArray(16, '\x11');
    QByteArray const truncatedProject = header + "not a tar";
    // The bytes of a project file whose well-known place holds an object of
    // another class, as a damaged file may.
    auto const misplaced = [&](QString const& name, Archive::ObjectTag const& tag, Archive::ObjectBase* other) {
        Archive::ObjectPtr<Archive::ObjectBase> const object(other);
        QString const crafted = filePath(name + QStringLiteral(".hfb"));
        if (!create(filePath(name + QStringLiteral("-source.hfb"))))
            return QByteArray();
        {
            Archive::EditContext context(false, Archive::CurrentDatabase);
            Archive::removeObject(tag.getArrayId(),
                                  Archive::get(tag.getArrayId(), tag.getObjId(), Archive::CurrentDatabase),
                                  Archive::CurrentDatabase);
            context.commit();
        }
        {
            Archive::EditContext context(false, Archive::CurrentDatabase);
            Archive::ObjectId id = tag.getObjId();
            Archive::addObject(tag.getArrayId(), id, object, Archive::CurrentDatabase);
            context.commit();
        }
        bool const packed = packDatabaseCopy(crafted, [](QString const&) { return true; });
        app->projectSession().close();
        return packed ? contents(crafted) : QByteArray();
    };
    struct Case {
        char const* name;
        QByteArray bytes;
        char const* message;
    };
    Case const cases[] = {
        {"not a project and not a database", "plain text", "Error: %1 failed to load\nThe file is not a project file"},
        {"a project file that does not expand", truncatedProject, "Error: %1 failed to load\n"},
        {"a project file of a newer format", QByteArrayLiteral("QvPr\0\1") + QByteArray(16, '\x11'),
         "Error: %1 failed to load\nFile format is too new"},
        // The header of the current format, then anything but a packed
        // folder: damage, not a newer format.
        {"the project header and then garbage",
         QByteArrayLiteral("QvPr\0\0") + QByteArray(16, '\x11') + QByteArray(4096, '\xA5'),
         "Error: %1 failed to load\nThe project file's contents could not be unpacked: "},
        {"the project header alone", QByteArrayLiteral("QvPr\0\0") + QByteArray(16, '\x11'),
         "Error: %1 failed to load\nThe project file's contents could not be unpacked: "},
        {"the project header cut short", QByteArrayLiteral("QvPr\0\0") + QByteArray(7, '\x11'),
         "Error: %1 failed to load\nThe project file is damaged: it ends within its header."},
        // Files that fill the disk from a few kilobytes are refused before
        // they do.
        {"a sparse file", craftedSparseTar("archive.hfb/Zeros.hfb", qint64(64) << 20, true, header),
         "Error: %1 failed to load\nThe project file's contents could not be unpacked: Refused entry "
         "'archive.hfb/Zeros.hfb': it is a sparse file, which is not accepted"},
        {"zeros far past the file's size", projectOfZeros(8 << 20),
         "Error: %1 failed to load\nThe project file's contents could not be unpacked: Refused entry "
         "'archive.hfb/Zeros.hfb': the archive unpacks to more than 200 times its own size"},
        // A link's body is never written, but it is unpacked to reach what
        // follows: the same bound holds for it.
        {"a link carrying zeros far past the file's size",
         header + craftedBodyTar("archive.hfb/Link.hfb", '1', qint64(16) << 20, true, "archive.hfb/Other.hfb"),
         "Error: %1 failed to load\nThe project file's contents could not be unpacked: Refused entry "
         "'archive.hfb/Link.hfb': the archive unpacks to more than 200 times its own size"},
        // A place that holds another class's object is damage, not a full project.
        {"the canvas background holding GUI state",
         misplaced(QStringLiteral("background"), Halcyte::canvasBackgroundTag, new GuiState),
         "Project cannot be loaded: The project file is damaged: in place of the canvas background (of class "
         "ArchiveImageData) it holds an object of class GuiState."},
        {"the video properties holding an image",
         misplaced(QStringLiteral("video"), Halcyte::videoPropertiesTag, new ArchiveImageData),
         "Project cannot be loaded: The project file is damaged: in place of the video properties (of class "
         "VideoProperties) it holds an object of class ArchiveImageData."},
        {"the GUI state holding video properties",
         misplaced(QStringLiteral("gui"), Halcyte::guiStateTag, new VideoProperties),
         "Project cannot be loaded: The project file is damaged: in place of the GUI state (of class GuiState) it "
         "holds an object of class VideoProperties."},
        {"the edit preset holding a layer", misplaced(QStringLiteral("preset"), Halcyte::editPresetTag, new Layer),
         "Project cannot be loaded: The project file is damaged: in place of the edit preset (of class Preset) it "
         "holds an object of class Layer."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty()) << "the file was made";
        app->messages.clear();
        QString const path = filePath(QStringLiteral("bad.hfb"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(c.bytes);
        }
        EXPECT_FALSE(open(path));
        ASSERT_EQ(app->messages.size(), 1);
        QString const message = QString::fromLatin1(c.message).replace(QStringLiteral("%1"), path);
        EXPECT_TRUE(app->messages.first().startsWith(message))
            << app->messages.first().toStdString();
        EXPECT_FALSE(app->messages.first().contains(QStringLiteral("Archive error")) && c.bytes.startsWith("QvPr"))
            << "a packed project is never taken for an old database";
        EXPECT_FALSE(app->projectSession().hasCurrentProject());
        EXPECT_TRUE(workingFolders().isEmpty());
        EXPECT_EQ(contents(path), c.bytes) << "the file is left as it was";
    }
}

TEST_F(ProjectOpenTest, AProjectOpenInAnotherRunningCopyIsRefusedWithItsCause)
{
    QString const path = filePath(QStringLiteral("shared.hfb"));
    ASSERT_TRUE(create(path));
    app->projectSession().close();
    HalcyteProject holder; // another running copy's hold on the working folder
    ASSERT_EQ(holder.expandProjectToWorkingFolder(path, {}, nullptr), 0);
    app->messages.clear();

    EXPECT_FALSE(open(path));
    EXPECT_EQ(app->messages,
              QStringList{QStringLiteral("Error: %1 failed to load\nThe project is open in another running copy of "
                                         "Quorvel.")
                              .arg(path)});
    EXPECT_FALSE(app->projectSession().hasCurrentProject());
    EXPECT_TRUE(app->prompts.isEmpty());
}

TEST_F(ProjectOpenTest, ANewProjectWhoseFileCannotBeReplacedIsRefusedAtOnce)
{
    QString const path = filePath(QStringLiteral("taken.hfb"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    NewProjectData data;
    data.name = path;
    EXPECT_FALSE(app->createProject(data));
    EXPECT_EQ(app->messages, QStringList{QStringLiteral("New Project: Failed to remove %1").arg(path)})
        << "shown at once, not posted";
    EXPECT_FALSE(app->projectSession().hasCurrentProject());
}

TEST_F(ProjectOpenTest, ADatabaseInTheEarlierSingleFileLayoutIsConvertedInPlace)
{
    QString const path = filePath(QStringLiteral("old.hfb"));
    ASSERT_TRUE(create(QStringLiteral("source.hfb")));
    addLayer();
    QUuid const sourceUuid = Archive::getDatabaseUniqueId(0);
    Archive::saveDatabaseCopy(path, Halcyte::archiveVersion, Archive::BinaryDiskFormat, Archive::SingleFileArchive,
                              nullptr, 0);
    int const layers = layerCount();
    app->projectSession().close();
    ASSERT_FALSE(contents(path).startsWith("QvPr"));

    ASSERT_TRUE(open(path)) << app->messages.join('\n').toStdString();
    EXPECT_EQ(layerCount(), layers);
    QUuid const uuid = Archive::getDatabaseUniqueId(0);
    EXPECT_NE(uuid, sourceUuid) << "a conversion gets a new identity";
    EXPECT_TRUE(contents(path).startsWith("QvPr")) << "the file is replaced by a packed project";
    EXPECT_EQ(headerUuid(path), uuid);
    app->projectSession().close();
    ASSERT_TRUE(open(path));
    EXPECT_EQ(Archive::getDatabaseUniqueId(0), uuid);
}

// Leaves the project's working folder behind as a crash would, with one
// layer more in it than in the file.
void leaveFolderAsACrashWould(ProjectOperationsApp& app)
{
    app.projectSession().setAutoSaveEnabled(false);
    ProjectOperationsTest::addLayer();
    Archive::updateDatabase(0, false);
    Comm::disconnectDatabase(0);
    Comm::removeDatabase(0);
    Archive::closeDatabase(0);
    app.projectSession().currentProject()->setKeepWorkingFolder(true);
    app.projectSession().setCurrentProject(nullptr);
}

TEST_F(ProjectOpenTest, AFolderLeftByACrashIsDiscardedOnlyOnTheUsersWord)
{
    QString const recover = QStringLiteral("Recover Project (0 ms)");
    QString const discard = QStringLiteral("Discard Recovered Edits (0 ms)");
    struct Case {
        char const* name;
        QList<int> answers;
        bool recoverFlag;
        QStringList asked;
        bool opened;
        bool recovered;
    };
    Case const cases[] = {
        {"accepted", {1}, false, {recover}, true, true},
        {"refused, then discarding confirmed", {2, 1}, false, {recover, discard}, true, false},
        {"refused, then discarding refused", {2, 2}, false, {recover, discard}, false, true},
        {"no answer to either (closed, disconnected)", {0, 0}, false, {recover, discard}, false, true},
        {"recovery requested by the caller", {}, true, {}, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const path = filePath(QStringLiteral("crash.hfb"));
        ASSERT_TRUE(create(path));
        int const saved = layerCount();
        app->projectSession().close();
        ASSERT_TRUE(open(path));
        leaveFolderAsACrashWould(*app);
        QStringList const folders = workingFolders();

        app->prompts.clear();
        app->promptAnswers = c.answers;
        EXPECT_EQ(app->projectSession().open(path, c.recoverFlag, false), c.opened);
        EXPECT_EQ(app->prompts, c.asked) << "never a time-out";
        if (!c.asked.isEmpty()) {
            EXPECT_EQ(app->promptTexts.value(app->promptTexts.size() - c.asked.size()),
                      QStringLiteral("It looks like Quorvel did not shut down properly. Would you like to recover "
                                     "the previous project?\n\n%1")
                          .arg(path))
                << "the question names the project it offers";
        }
        if (!c.opened) {
            EXPECT_FALSE(app->projectSession().isOpen());
            EXPECT_EQ(workingFolders(), folders) << "the edits stay on disk, undecided";
            // Asked again on the next open; this time the user recovers.
            app->promptAnswers = {1};
            ASSERT_TRUE(app->projectSession().open(path, false, false));
        }
        EXPECT_EQ(layerCount(), c.recovered ? saved + 1 : saved);
        EXPECT_EQ(app->projectSession().folderNewerThanFile(), c.recovered) << "a kept folder is ahead of its file";
        app->projectSession().close();
        ASSERT_TRUE(open(path));
        EXPECT_EQ(layerCount(), c.recovered ? saved + 1 : saved) << "closing packed the recovered edit";
        app->projectSession().close();
    }
}

TEST_F(ProjectOpenTest, ARecoveredFolderSurvivesALoadThatFails)
{
    QString const path = filePath(QStringLiteral("crash.hfb"));
    ASSERT_TRUE(create(path));
    int const saved = layerCount();
    app->projectSession().close();
    ASSERT_TRUE(open(path));
    leaveFolderAsACrashWould(*app);

    app->promptAnswer = 1;
    auto const properties = app->properties;
    app->properties.reset(); // the initialisation refuses
    EXPECT_FALSE(open(path));
    EXPECT_EQ(app->messages.size(), 1);
    EXPECT_EQ(workingFolders().size(), 1) << "the recovered edits are not deleted";

    app->properties = properties;
    ASSERT_TRUE(open(path));
    EXPECT_EQ(layerCount(), saved + 1);
}

// A whole file whose kept working folder is damaged: the refusal names the
// folder, not the file, which then opens when the folder is discarded.
TEST_F(ProjectOpenTest, ADamagedKeptFolderIsNamedAndTheFileIsNotBlamed)
{
    QString const path = filePath(QStringLiteral("crash.hfb"));
    ASSERT_TRUE(create(path));
    int const saved = layerCount();
    app->projectSession().close();
    ASSERT_TRUE(open(path));
    QString const folder = app->projectSession().currentProject()->workingFolder();
    leaveFolderAsACrashWould(*app);
    QDirIterator it(folder + QStringLiteral("/archive.hfb"), {QStringLiteral("*.hfb")}, QDir::Files);
    int damaged = 0;
    while (it.hasNext()) {
        QFile array(it.next());
        ASSERT_TRUE(array.open(QIODevice::WriteOnly | QIODevice::Truncate));
        array.write("damaged");
        ++damaged;
    }
    ASSERT_GT(damaged, 0);

    app->promptAnswer = 1;
    EXPECT_FALSE(open(path));
    ASSERT_EQ(app->messages.size(), 1);
    QString const message = app->messages.first();
    EXPECT_TRUE(message.contains(QLatin1String("the working folder kept from a run that was not shut down properly")))
        << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1String("the file is damaged"))) << message.toStdString();
    EXPECT_EQ(workingFolders().size(), 1) << "the kept edits are not deleted";

    app->messages.clear();
    EXPECT_TRUE(app->projectSession().open(path, false, true)) << app->messages.join('\n').toStdString();
    EXPECT_EQ(layerCount(), saved) << "the file itself is whole";
}

bool writeSaveJournal(QString const& databaseFolder, QStringList const& stale)
{
    QFile file(databaseFolder + QLatin1Char('/') + QLatin1String(Archive::FolderSave::journalName));
    QByteArray const bytes = craftedSaveJournal({}, stale);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Packs the open project's database into a file at path, with a save
// journal in it that names the files given as stale.
bool packWithSaveJournal(QString const& path, QStringList const& stale)
{
    return packDatabaseCopy(path, [&](QString const& database) { return writeSaveJournal(database, stale); });
}

// A journal is carried out only in the working folder whose save wrote it:
// one that a file brings would delete what the file holds. It is dropped,
// the project opens whole and the user is told which file held it.
TEST_F(ProjectOpenTest, ASaveJournalInsideAFileIsIgnoredOutLoud)
{
    ASSERT_TRUE(create(QStringLiteral("source.hfb")));
    addLayer();
    int const layers = layerCount();
    int const presets = Archive::getArrayObjectCount(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase);
    ASSERT_GT(presets, 0);
    QString const path = filePath(QStringLiteral("journal.hfb"));
    ASSERT_TRUE(packWithSaveJournal(path, {QStringLiteral("layer.hfb"), QStringLiteral("preset.hfb")}));
    app->projectSession().close();

    app->messages.clear();
    ASSERT_TRUE(open(path)) << app->messages.join('\n').toStdString();
    EXPECT_EQ(layerCount(), layers);
    EXPECT_EQ(Archive::getArrayObjectCount(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase), presets);
    EXPECT_EQ(app->messages,
              QStringList{QStringLiteral("Project Repaired: %1 holds the journal of an unfinished save. It was "
                                         "ignored: a journal is carried out only in the working folder whose save "
                                         "wrote it, and the project is read as the file's data stand.")
                              .arg(path)});
    QString const folder = app->projectSession().currentProject()->workingFolder();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/archive.hfb/") + Archive::FolderSave::journalName));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/archive.hfb/layer.hfb")));
}

// The working folder's own journal, left by a save that a crash cut short,
// is still carried out when the folder is recovered.
TEST_F(ProjectOpenTest, ARecoveredFolderCompletesItsOwnSaveJournal)
{
    QString const path = filePath(QStringLiteral("crash.hfb"));
    ASSERT_TRUE(create(path));
    app->projectSession().close();
    ASSERT_TRUE(open(path));
    QString const database = app->projectSession().currentProject()->workingFolder() + QStringLiteral("/archive.hfb");
    leaveFolderAsACrashWould(*app);
    QFile stale(database + QStringLiteral("/stale.hfb"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    ASSERT_TRUE(writeSaveJournal(database, {QStringLiteral("stale.hfb")}));

    app->messages.clear();
    app->promptAnswer = 1;
    ASSERT_TRUE(open(path));
    EXPECT_FALSE(QFileInfo::exists(stale.fileName()));
    EXPECT_FALSE(QFileInfo::exists(database + QLatin1Char('/') + Archive::FolderSave::journalName));
    EXPECT_TRUE(app->messages.isEmpty()) << app->messages.join('\n').toStdString();
}

// Cancelling while the file is unpacked stops the open quietly: no project,
// no working folder, no message, and the file stays a recent one.
TEST_F(ProjectOpenTest, CancellingTheUnpackingStopsTheOpenQuietly)
{
    QString const path = filePath(QStringLiteral("cancelled.hfb"));
    ASSERT_TRUE(create(path));
    app->projectSession().close();
    app->createRecentFiles();
    ASSERT_NE(app->recentFiles(), nullptr);
    app->recentFiles()->prependPath(path);

    // The user's Cancel, at the open's first report.
    ProgressHandler* const handler = app->projectSession().progressHandler();
    handler->setCallbacks([](unsigned long, unsigned long, void* cancelled) {
        static_cast<ProgressHandler*>(cancelled)->cancel();
    }, nullptr, handler);
    app->messages.clear();
    EXPECT_FALSE(open(path));
    handler->setCallbacks(nullptr, nullptr, nullptr);
    EXPECT_TRUE(app->messages.isEmpty()) << app->messages.join('\n').toStdString();
    EXPECT_FALSE(app->projectSession().hasCurrentProject());
    EXPECT_TRUE(workingFolders().isEmpty());
    EXPECT_EQ(app->recentFiles()->getFilePaths(), std::list<QString>{path});

    EXPECT_TRUE(open(path)) << "the next open starts uncancelled";
}

// Writes a project file whose database carries the given user header and,
// with an older array format, stores its arrays in that format.
void writeProjectWith(ProjectOperationsApp& app, QString const& path, SoftwareVersion version, quint16 arrayFormat)
{
    HalcyteProject project;
    ASSERT_TRUE(project.createWorkingFolder(QUuid::createUuid(), path, nullptr));
    ArchiveMetaData meta = ArchiveMetaData::current();
    meta.softwareVersion = version;
    Archive::OpenInitialiser opening;
    opening.path = project.workingFolder() + QStringLiteral("/staging.hfb");
    opening.maxVersion = Halcyte::archiveVersion;
    opening.existing = false;
    QDataStream out(&opening.metadata, QIODevice::WriteOnly);
    out << meta;
    Archive::openDatabase(opening, 0);
    NewProjectData data;
    ASSERT_TRUE(app.projectSession().initialiseDatabase(opening, &data));
    Archive::saveDatabaseCopy(project.workingFolder() + QStringLiteral("/archive.hfb"), arrayFormat,
                              Archive::BinaryDiskFormat, Archive::FolderArchive, nullptr, 0);
    ASSERT_TRUE(project.compressWorkingFolder(path, nullptr));
    Archive::closeDatabase(0);
}

TEST_F(ProjectOpenTest, OlderSoftwareRaisesTheLegacyNoticeAndOlderArraysTheBackupQuestion)
{
    struct Case {
        char const* name;
        SoftwareVersion version;
        quint16 arrayFormat;
        bool legacy;
        char const* backupVersion;
    };
    Case const cases[] = {
        {"saved by 1.3", SoftwareVersion(1, 3, 0, 0), Halcyte::archiveVersion, true, nullptr},
        {"saved by 1.4", SoftwareVersion(1, 4, 0, 0), Halcyte::archiveVersion, false, nullptr},
        {"older arrays from 2.1", SoftwareVersion(2, 1, 0, 0), 501, false, "v2.1"},
        {"older arrays without a version", SoftwareVersion(0, 0, 0, 0), 501, true, "v501"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const path = filePath(QStringLiteral("legacy.hfb"));
        ASSERT_NO_FATAL_FAILURE(writeProjectWith(*app, path, c.version, c.arrayFormat));
        QByteArray const before = contents(path);
        app->notifications.clear();
        app->backups.clear();
        ASSERT_TRUE(open(path)) << app->messages.join('\n').toStdString();
        EXPECT_EQ(app->notifications.size(), c.legacy ? 1u : 0u);
        if (c.legacy && !app->notifications.empty()) {
            EXPECT_EQ(app->notifications.front().first, ManagementApp::legacySoftwareNotificationId);
            EXPECT_EQ(app->notifications.front().second, 2);
        }
        QStringList const backups = c.backupVersion ? QStringList{path + QLatin1Char(' ') + c.backupVersion}
                                                    : QStringList();
        EXPECT_EQ(app->backups, backups);
        EXPECT_EQ(contents(path), before) << "opening never rewrites the file";
        EXPECT_EQ(app->projectSession().folderNewerThanFile(), c.backupVersion != nullptr) << "migrated arrays wait in the folder";
        app->projectSession().close();
    }
}

TEST_F(ProjectOpenTest, AnOlderFrameTakesTheImageItNamesFromTheFilesResources)
{
    // A 16-bit picture, so that the frame's 10-bit flag is derived from it.
    QImage deep(2, 2, QImage::Format_RGBA64);
    deep.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(deep.save(&buffer, "PNG"));

    QString const path = filePath(QStringLiteral("older frames.hfb"));
    ASSERT_NO_FATAL_FAILURE(LegacyProjectFile::write(app->projectSession(), path, {png, QByteArray()}));

    ASSERT_TRUE(open(path)) << app->messages.join('\n').toStdString();
    Archive::ConstObjectPtr<FrameImageMetadata> const frame(
        Archive::get(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, 0, Archive::CurrentDatabase));
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->frameName(), QStringLiteral("Old frame"));
    EXPECT_TRUE(frame->atLeast10Bit) << "derived from the picture the frame names";
    EXPECT_FALSE(frame->legacyImageReference);
    EXPECT_EQ(frame->format, QByteArray("png")) << "as its read at the open told";
    Archive::ConstObjectPtr<FrameImageData> const data(
        Archive::get(Halcyte::FRAME_STORE_DATA_ARRAY_ID, 0, Archive::CurrentDatabase));
    ASSERT_TRUE(data) << "the picture moved into the project";
    EXPECT_EQ(data->imageData(), png);
    EXPECT_TRUE(FrameImageMetadata::legacyImageFolder().isEmpty()) << "nothing is looked up once the load is over";
}

TEST_F(ProjectOpenTest, ARefusedBackupAbandonsTheLoadSilently)
{
    QString const path = filePath(QStringLiteral("legacy.hfb"));
    ASSERT_NO_FATAL_FAILURE(writeProjectWith(*app, path, SoftwareVersion(2, 1, 0, 0), 501));
    app->backupAnswer = false;
    EXPECT_FALSE(open(path));
    EXPECT_TRUE(app->messages.isEmpty());
    EXPECT_FALSE(app->projectSession().hasCurrentProject());
    EXPECT_TRUE(workingFolders().isEmpty());
}

TEST_F(ProjectOpenTest, TheBackupBoxGoesOnUnlessCancelled)
{
    struct Case {
        int button;
        bool result;
    };
    for (Case const c : {Case{QMessageBox::Cancel, false}, Case{QMessageBox::Ignore, true}}) {
        SCOPED_TRACE(c.button);
        app->backupBox = c.button;
        EXPECT_EQ(app->projectSession().backupWithUserCheck(filePath(QStringLiteral("x.hfb")), QStringLiteral("v1.2")),
                  c.result);
    }
}

TEST_F(ProjectOpenTest, BackupNamesKeepOnlyTheFileName)
{
    struct Case {
        char const* path;
        char const* version;
        char const* expected;
    };
    Case const cases[] = {
        {"/a/b/show.hfb", "v3.2", "show.bck_v3.2.hfb"},
        {"relative/big.show.hfb", "v501", "big.show.bck_v501.hfb"},
        {"plain", "v1.0", "plain.bck_v1.0.hfb"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ProjectSession::makeBackupFilename(QString::fromLatin1(c.path), QString::fromLatin1(c.version)),
                  QString::fromLatin1(c.expected));
    }
}

// The processor keeps the project whose file the remote client opens for
// one connection: that working folder is a replica, expanded without
// waiting for the disk. A file from the user's disk is expanded durably.
// Either way the folder holds the same files, locked the same way.
TEST_F(ProjectOpenTest, OnlyAReplicasWorkingFolderIsWrittenWithoutSyncs)
{
    QString const path = filePath(QStringLiteral("show.hfb"));
    ASSERT_TRUE(create(path));
    addLayer();
    int const layers = layerCount();
    app->projectSession().close();
    QString const parent = HalcyteProject().getWorkingFolderParentPath();
    struct Case {
        char const* name;
        bool replica;
    };
    Case const cases[] = {
        {"a file of the user's", false},
        {"a file the processor sent", true},
    };
    std::map<bool, std::map<QString, QByteArray>> expanded;
    FixedEditClock const oneSecond;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        syncedPaths.clear();
        DurableFile::setSyncHook(&recordSyncedPath);
        bool const opened = c.replica ? app->projectSession().openReplica(path, QStringLiteral("Sent")) : app->projectSession().open(path, false, false);
        DurableFile::setSyncHook(nullptr);
        deliverMessages();
        ASSERT_TRUE(opened) << app->messages.join('\n').toStdString();
        HalcyteProject const& project = *app->projectSession().currentProject();
        EXPECT_EQ(project.isReplica(), c.replica);
        // The database's own saves into its folder are durable either way.
        QString const databaseFolder = project.workingFolder() + QStringLiteral("/archive.hfb");
        QStringList workingFolderSyncs;
        for (QString const& synced : syncedPaths) {
            if (synced.startsWith(parent) && !synced.startsWith(databaseFolder))
                workingFolderSyncs << synced;
        }
        if (c.replica)
            EXPECT_TRUE(workingFolderSyncs.isEmpty()) << workingFolderSyncs.join('\n').toStdString();
        else
            EXPECT_GE(workingFolderSyncs.size(), 3) << "the files, the folder and the recorded path";
        EXPECT_EQ(layerCount(), layers);
        EXPECT_TRUE(ProjectWorkingFolder::isInUse(project.workingFolder()));
        expanded[c.replica] = filesBelow(project.workingFolder());
        EXPECT_EQ(expanded[c.replica][QLatin1String(HalcyteProject::projectPathFileName)], path.toUtf8());
        app->projectSession().close();
        EXPECT_TRUE(workingFolders().isEmpty());
    }
    // Besides the mark of a replica's folder.
    EXPECT_EQ(expanded[true].erase(QLatin1String(ProjectWorkingFolder::replicaMarkerName)), 1u);
    for (auto const& [name, bytes] : expanded[false])
        EXPECT_EQ(expanded[true][name], bytes) << name.toStdString();
    EXPECT_EQ(expanded[true].size(), expanded[false].size());
    EXPECT_GT(expanded[false].size(), 3u);
}

} // namespace ProjectOpenTestCases
