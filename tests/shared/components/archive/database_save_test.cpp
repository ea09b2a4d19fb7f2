/*
 * Saves databases to temporary paths as folders, single files and packages, then opens the results
 * in a second database and compares ids, rows and versions. The fixtures start from a described
 * database, open it as new, fill it and save it; a save in place, a copy, a save-as and a package
 * differ in what they change in the database itself. Notifier callbacks record when a save starts
 * and ends, make writing fail, or spoil a temporary copy. Since these callbacks are plain
 * functions, what they share with the tests lives in static variables.
 */
#include "database_fixture.h"
#include "stored_database.h"

#include <archive/archive_error.h>
#include <archive/notifier.h>
#include <archive/open_initialiser.h>

#include <gorvik_core/io/file_archive.h>

#include "qt_printers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Archive::ArchiveFormat;
using Archive::DiskFormat;
using Archive::OpenInitialiser;

// A file that cannot be opened reads as empty, so a missing file and an empty one look the same to
// the caller.
QByteArray readFile(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    // ASSERT_TRUE needs a function returning void and leaves only this helper; the calling test
    // carries on with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// What the saving callback saw, as "start,end,...".
std::string s_savings;

// A save that goes through leaves "start,end", one that breaks off leaves "start". The string only
// grows, so a test clears it before the save it wants to watch.
void onSaving(unsigned int, bool starting)
{
    s_savings += s_savings.empty() ? "" : ",";
    s_savings += starting ? "start" : "end";
}

// Stands for a disk that fails while an array is written.
void failWriting(unsigned int, unsigned int, unsigned int)
{
    // A plain standard exception, not one of the archive's own; the tests expect the database to
    // turn it into FileSaveError.
    throw std::runtime_error("No space left on device");
}

// A database on disk as a fresh database opens it.
struct Contents {
    QUuid uuid;
    std::vector<std::string> rows;
    // Taken from the setup after opening, keyed by version: a copy saved with version 3 gives the
    // single key 3.
    std::map<unsigned short, std::set<unsigned int>> versions;
};

// Reads the path into a database of its own, so the result comes from disk and the test's database
// is not touched. If opening fails, the test is marked failed, the temporary database is still
// cleaned up and empty contents are returned.
Contents contentsOf(QString const& path)
{
    Archive::DatabaseId const id = Archive::initialiseDatabase(storedDescription(), storedArrays().data(), Archive::NoId);
    Archive::Database* db = Archive::getDb(id);
    Contents contents;
    try {
        OpenInitialiser setup;
        setup.path = path;
        // The tests save with versions 1 and 3, both within this limit.
        setup.maxVersion = 5;
        db->open(setup);
        // Everything is copied out here because the cleanup below ends the life of the database
        // behind db.
        contents = {db->getUuid(), snapshot(*db), setup.versions};
    } catch (std::exception const& error) {
        ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << error.what();
    }
    Archive::cleanupDatabase(id);
    return contents;
}

QStringList archiveEntries(QString const& path)
{
    QStringList names;
    EXPECT_TRUE(FileArchive::listContents(path, names));
    // Sorted so that the comparison does not depend on the order in which entries were packed.
    names.sort();
    return names;
}

// What the database writes to its own folder. Notes is stored as text although the database is
// binary, hence the one .hft name. Blocks is split into files of ten slots, so slot 12 belongs in
// 10-19.
QStringList const kFolderFiles = {".marker",          "Blocks/0-9.hfb", "Blocks/10-19.hfb", "Blocks/20-29.hfb",
                                  "Blocks/30-39.hfb", "Notes.hft",      "Values.hfb"};
// What a binary folder copy holds: here Notes is binary too, because a copy puts every array into
// one form.
QStringList const kBinaryFolderFiles = {".marker",          "Blocks/0-9.hfb", "Blocks/10-19.hfb", "Blocks/20-29.hfb",
                                        "Blocks/30-39.hfb", "Notes.hfb",      "Values.hfb"};
QStringList const kTextFolderFiles = {".marker",          "Blocks/0-9.hft", "Blocks/10-19.hft", "Blocks/20-29.hft",
                                      "Blocks/30-39.hft", "Notes.hft",      "Values.hft"};

class DatabaseSaveTest : public StoredDatabaseTest
{
protected:
    void SetUp() override
    {
        StoredDatabaseTest::SetUp();
        s_savings.clear();
    }

    // Describes the database anew, stored as given.
    void describe(bool singleFile, bool binary)
    {
        // The old database goes first, together with its unsaved contents. Pointers taken from it,
        // m_db included, are stale until the lines below renew them, so this must come before
        // openNew.
        Archive::cleanupDatabase(m_dbId);
        m_dbId = Archive::initialiseDatabase(storedDescription(singleFile, binary), storedArrays().data(), Archive::NoId);
        m_db = Archive::getDb(m_dbId);
    }

    // Opens a new database at the path with the saving callback installed.
    void openNew(QString const& path, Archive::Notifier notifier = Archive::Notifier())
    {
        // The notifier arrives by value, so the caller's own object does not get this callback; a
        // test that later passes its notifier to setNotifier has to set it again.
        notifier.saving = &onSaving;
        OpenInitialiser setup;
        setup.path = path;
        // Opening as new does not read the path and creates nothing there; the first save does.
        setup.existing = false;
        setup.metadata = "meta";
        setup.notifier = &notifier;
        m_db->open(setup);
    }

    // Closing first means that whatever the database shows afterwards was read from disk. No
    // notifier is given to this second open.
    void reopen(QString const& path)
    {
        m_db->close();
        OpenInitialiser setup;
        setup.path = path;
        setup.maxVersion = 5;
        m_db->open(setup);
    }
};

TEST_F(DatabaseSaveTest, UpdateWritesTheFolderOnlyWhenModifiedOrForced)
{
    openNew(path("db"));
    std::vector<std::string> const original = fillArrays(*m_db);
    // Neither opening nor filling has touched the disk.
    EXPECT_FALSE(QFileInfo::exists(path("db")));

    EXPECT_TRUE(Archive::updateDatabase(m_dbId, false));
    EXPECT_FALSE(m_db->isModified());
    EXPECT_EQ(s_savings, "start,end");
    EXPECT_EQ(filesBelow(path("db")), kFolderFiles);

    s_savings.clear();
    // The removed file is a probe: it stays missing if an update writes nothing and returns if
    // every file is written.
    QFile::remove(path("db/Values.hfb"));
    EXPECT_FALSE(m_db->update(false));
    EXPECT_EQ(s_savings, "") << "an unmodified database calls no callback";
    EXPECT_FALSE(QFileInfo::exists(path("db/Values.hfb"))) << "an unmodified database writes nothing";
    EXPECT_TRUE(m_db->update(true));
    EXPECT_EQ(s_savings, "start,end");
    EXPECT_EQ(filesBelow(path("db")), kFolderFiles) << "a forced save writes every file";

    reopen(path("db"));
    // storedPart narrows the expected rows to those that reach the disk, as arrays that are never
    // stored cannot come back.
    EXPECT_EQ(snapshot(*m_db), storedPart(original));
}

TEST_F(DatabaseSaveTest, UpdateWritesTheSingleFileLayout)
{
    describe(true, true);
    openNew(path("db.hfb"));
    addValues(*m_db, kBinaryOne, {7});
    EXPECT_TRUE(m_db->update(false));

    Archive::PointerBase const slot = m_db->findArray(kBinaryOne)->getObject(0);
    // The edit time is known only at run time, so it is put into the expected bytes. Padding to
    // eight hex digits gives the four bytes of the file: 0x1a2b becomes 00001a2b.
    QByteArray const editTime = QByteArray::number(slot.getEditTime(), 16).rightJustified(8, '0');
    // Numbers are written high byte first. The metadata "meta", for example, appears as its length
    // 00000004 followed by 6d657461, and the value 7 as 00000007. Neighbouring literals are joined
    // by the language before the + operators apply, so the unique id and the edit time land
    // exactly between them.
    QByteArray const expected = QByteArray::fromHex(
        "5c5cff335c5c33ff" "0001" "00000004" "6d657461" // stream header: magic, version, metadata
        "0032" + m_db->getUuid().toRfc4122().toHex() +    // database, unique id
        "00000000" "0033" "00000001"                     // Values: one slot
        "0034" "00000000" "00000001" + editTime +        // slot 0, sequence 1, edit time
        "238d" "00000007"                                // the value
        "00000001" "0033" "00000000"                     // Blocks: no slot
        "00000002" "0033" "00000000"                     // Notes: no slot
        "00000003"                                       // Live: never stored, no record
        "ffffffff");
    // Compared as hex so that a mismatch prints readable text.
    EXPECT_EQ(readFile(path("db.hfb")).toHex(), expected.toHex());
    // Hidden files are listed too, so a leftover from the saving would show up.
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"db.hfb"});
}

TEST_F(DatabaseSaveTest, UpdateRoundTripsEveryForm)
{
    struct Case {
        char const* name;
        bool singleFile;
        bool binary;
        char const* target;
    };
    Case const cases[] = {
        {"binary folder", false, true, "folder"},
        {"binary file", true, true, "db.hfb"},
        {"text file", true, false, "db.hft"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The form belongs to the description, so each case needs a new database, not just another
        // path.
        describe(c.singleFile, c.binary);
        openNew(path(c.target));
        std::vector<std::string> const original = fillArrays(*m_db);
        QUuid const uuid = m_db->getUuid();
        ASSERT_TRUE(m_db->update(false));
        reopen(path(c.target));
        EXPECT_EQ(m_db->getUuid(), uuid);
        // The text "meta" was set by openNew and has to come back from the file.
        EXPECT_EQ(m_db->getMetadata(), QByteArray("meta"));
        EXPECT_EQ(snapshot(*m_db), storedPart(original));
    }
}

TEST_F(DatabaseSaveTest, FailedUpdateKeepsThePreviousSaveAndStaysModified)
{
    struct Case {
        char const* name;
        bool singleFile;
        char const* target;
    };
    Case const cases[] = {
        {"folder", false, "folder"},
        {"single file", true, "db.hfb"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        describe(c.singleFile, true);
        // Without an arraySaving callback the first save succeeds and leaves something on disk for
        // the failed one to spoil.
        Archive::Notifier failing;
        openNew(path(c.target), failing);
        std::vector<std::string> const saved = storedPart(fillArrays(*m_db));
        ASSERT_TRUE(m_db->update(false));

        // The failing notifier replaces the one installed by openNew, so the saving callback is
        // set here again to keep recording.
        failing.saving = &onSaving;
        failing.arraySaving = &failWriting;
        m_db->setNotifier(failing);
        // Makes the database modified; without a change, update(false) would return before writing
        // and never reach the failure.
        changeValue(*m_db, kBinaryOne, 0, 99);
        s_savings.clear();
        EXPECT_EQ(errorOf([&] { m_db->update(false); }), Archive::FileSaveError);
        // The callback for the end is not called after a failure.
        EXPECT_EQ(s_savings, "start");
        EXPECT_TRUE(m_db->isModified());
        // Read from disk, slot 0 still has its old value and not 99.
        EXPECT_EQ(contentsOf(path(c.target)).rows, saved) << "the previous save is whole";
        // Temporary files are looked for beside the target and then inside it; the second place
        // matters when the target is a folder.
        EXPECT_TRUE(QDir(m_temp.path()).entryList({"*.saving"}, QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_TRUE(QDir(path(c.target)).entryList({"*.saving"}, QDir::Files | QDir::Hidden).isEmpty());
    }
}

TEST_F(DatabaseSaveTest, RefusesBadTargetsAndUnknownDatabases)
{
    openNew(path("db"));
    fillArrays(*m_db);
    ASSERT_TRUE(m_db->update(false));
    // Saved once and then changed, so that the loop can tell whether a refused save cleared the
    // modified flag.
    changeValue(*m_db, kBinaryOne, 0, 5);
    QDir().mkpath(path("full"));
    // A plain listing would show this folder as empty; the hidden file must be enough to have it
    // refused.
    writeFile(path("full/.hidden"), "x");
    writeFile(path("plain"), "x");

    struct Case {
        char const* name;
        QString target;
        DiskFormat disk;
        ArchiveFormat form;
    };
    // The second path leads back to the database's own folder by a detour, so comparing the text
    // of the paths would not catch it. For a single file the suffix has to fit the form, .hfb for
    // binary and .hft for text, and a name without a suffix is refused as well.
    Case const cases[] = {
        {"the database's own path", path("db"), Archive::KeepDiskFormat, Archive::KeepArchiveFormat},
        {"its own path spelled otherwise", path("db") + "/../db/", Archive::KeepDiskFormat, Archive::KeepArchiveFormat},
        {"a folder with a hidden entry", path("full"), Archive::KeepDiskFormat, Archive::FolderArchive},
        {"a file where the folder goes", path("plain"), Archive::KeepDiskFormat, Archive::FolderArchive},
        {"a folder in a missing folder", path("missing/copy"), Archive::KeepDiskFormat, Archive::FolderArchive},
        {"a single file without suffix", path("copy"), Archive::BinaryDiskFormat, Archive::SingleFileArchive},
        {"a binary file with the text suffix", path("copy.hft"), Archive::BinaryDiskFormat, Archive::SingleFileArchive},
        {"a text file with the binary suffix", path("copy.hfb"), Archive::TextDiskFormat, Archive::SingleFileArchive},
        {"an empty path", QString(), Archive::KeepDiskFormat, Archive::KeepArchiveFormat},
    };
    QUuid const uuid = m_db->getUuid();
    QUuid const other = QUuid::createUuid();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { m_db->saveCopy(c.target, 1, c.disk, c.form, nullptr); }), Archive::FileSaveError);
        // A different id is passed so that a save-as which failed only after adopting it would
        // show in getUuid below.
        EXPECT_EQ(errorOf([&] { Archive::saveDatabaseAs(c.target, 1, c.disk, c.form, &other, m_dbId); }),
                  Archive::FileSaveError);
        EXPECT_EQ(m_db->getPath(), path("db")) << "nothing adopted";
        EXPECT_EQ(m_db->getUuid(), uuid);
        EXPECT_TRUE(m_db->isModified());
    }
    // Refusing must also leave the disk alone: existing entries stay as they were and no missing
    // parent folder is created.
    EXPECT_EQ(filesBelow(path("full")), QStringList{".hidden"});
    EXPECT_EQ(readFile(path("plain")), QByteArray("x"));
    EXPECT_FALSE(QFileInfo::exists(path("copy")));
    EXPECT_FALSE(QFileInfo::exists(path("missing")));

    // This database is not in the registry and has no description, which gives an error of its
    // own. The calls with id 77 fail earlier, when the id is looked up.
    Archive::Database uninitialised;
    EXPECT_EQ(errorOf([&] { uninitialised.update(true); }), Archive::DatabaseNotInitialised);
    EXPECT_EQ(errorOf([&] { uninitialised.saveCopy(path("u"), 1, Archive::KeepDiskFormat, Archive::KeepArchiveFormat, nullptr); }),
              Archive::DatabaseNotInitialised);
    EXPECT_EQ(errorOf([&] { uninitialised.package(path("u.pkg"), 1, Archive::KeepDiskFormat, Archive::KeepArchiveFormat); }),
              Archive::DatabaseNotInitialised);
    EXPECT_EQ(errorOf([&] { Archive::updateDatabase(77, true); }), Archive::DatabaseNotPresent);
    EXPECT_EQ(errorOf([&] { Archive::saveDatabaseAs(path("u"), 1, Archive::KeepDiskFormat, Archive::KeepArchiveFormat, nullptr, 77); }),
              Archive::DatabaseNotPresent);
    EXPECT_EQ(errorOf([&] { Archive::saveDatabaseCopy(path("u"), 1, Archive::KeepDiskFormat, Archive::KeepArchiveFormat, nullptr, 77); }),
              Archive::DatabaseNotPresent);
    EXPECT_EQ(errorOf([&] { Archive::packageDatabase(path("u.pkg"), 1, Archive::KeepDiskFormat, Archive::KeepArchiveFormat, 77); }),
              Archive::DatabaseNotPresent);
    EXPECT_FALSE(QFileInfo::exists(path("u")));
}

TEST_F(DatabaseSaveTest, SaveCopyWritesTheChosenFormsAndLeavesTheDatabaseAsItWas)
{
    openNew(path("db"));
    fillArrays(*m_db);
    ASSERT_TRUE(m_db->update(false));
    // Left unsaved, so memory and disk differ; the copies must hold 55 as in memory, not the value
    // last saved.
    changeValue(*m_db, kBinaryOne, 0, 55);
    std::vector<std::string> const current = storedPart(snapshot(*m_db));
    QUuid const uuid = m_db->getUuid();
    QUuid const given = QUuid::createUuid();

    struct Case {
        char const* name;
        DiskFormat disk;
        ArchiveFormat form;
        char const* target;
        // Null keeps the id of the database; otherwise the copy gets this one, and the call
        // returns whichever was written.
        QUuid const* uuid;
        QStringList files; // empty for a single file
    };
    Case const cases[] = {
        {"kept forms", Archive::KeepDiskFormat, Archive::KeepArchiveFormat, "kept", nullptr, kBinaryFolderFiles},
        {"text folder with a new id", Archive::TextDiskFormat, Archive::FolderArchive, "text", &given, kTextFolderFiles},
        {"binary file", Archive::BinaryDiskFormat, Archive::SingleFileArchive, "copy.hfb", nullptr, {}},
        {"text file with a new id", Archive::TextDiskFormat, Archive::SingleFileArchive, "copy.hft", &given, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        s_savings.clear();
        QUuid const written = Archive::saveDatabaseCopy(path(c.target), 3, c.disk, c.form, c.uuid, m_dbId);
        EXPECT_EQ(written, c.uuid ? given : uuid);
        if (c.files.isEmpty())
            EXPECT_TRUE(QFileInfo(path(c.target)).isFile());
        else
            EXPECT_EQ(filesBelow(path(c.target)), c.files);
        Contents const copy = contentsOf(path(c.target));
        EXPECT_EQ(copy.uuid, written);
        EXPECT_EQ(copy.rows, current);
        // One key means that everything in the copy carries the requested version 3, while the
        // database itself stays at version 1, as checked below.
        EXPECT_EQ(copy.versions.size(), 1u);
        EXPECT_EQ(copy.versions.begin()->first, 3);

        EXPECT_EQ(s_savings, "") << "a copy is not a save of the database";
        EXPECT_EQ(m_db->getPath(), path("db"));
        EXPECT_EQ(m_db->getUuid(), uuid);
        EXPECT_TRUE(m_db->isModified());
        EXPECT_FALSE(m_db->isSingleFile());
        EXPECT_TRUE(m_db->isBinary());
        EXPECT_EQ(m_db->getVersion(), 1);
        // Copies write this array in the form chosen for them, binary in two of the cases, so its
        // own text form has to be back in place afterwards. If it were not, the next update would
        // write Notes under the wrong suffix.
        EXPECT_FALSE(m_db->findArray(kTextOne)->isStreamBinary());
        EXPECT_TRUE(m_db->findArray(kBinaryOne)->isStreamBinary());
    }
    // The copies wrote everything, yet the database's own folder still gets the change.
    EXPECT_TRUE(m_db->update(false));
    EXPECT_EQ(contentsOf(path("db")).rows, current);
}

TEST_F(DatabaseSaveTest, SaveCopyKeepsAPendingRewriteForTheOwnFolder)
{
    openNew(path("db"));
    std::vector<std::string> const original = storedPart(fillArrays(*m_db));
    ASSERT_TRUE(m_db->update(false));
    // The split array stored as one file, as an older program wrote it.
    QDir(path("db/Blocks")).removeRecursively();
    // Without the 10 in the options the array is not split, so the next line writes all of Blocks
    // into one file.
    m_db->findArray(kBlocks)->setArchiveOptions(m_db, 0x80000000u, QStringLiteral("Blocks"));
    m_db->findArray(kBlocks)->saveToDirectory(1, QDir(path("db")), true, Archive::Notifier(), false);
    // Puts the split of ten slots back, so that on reopening the files found do not fit the
    // description.
    m_db->findArray(kBlocks)->setArchiveOptions(m_db, 0x80000000u | 10u, QStringLiteral("Blocks"));
    reopen(path("db"));
    ASSERT_TRUE(m_db->findArray(kBlocks)->hasFormatMismatch());

    // The copy comes out split. Writing it must not settle the mismatch, which concerns the
    // database's own folder.
    saveTo(*m_db, path("copy"), false, true);
    EXPECT_EQ(filesBelow(path("copy")), kBinaryFolderFiles);
    // The change is in another array, so nothing but the remembered mismatch makes the update
    // rewrite Blocks.
    changeValue(*m_db, kBinaryOne, 0, 8);
    ASSERT_TRUE(m_db->update(false));
    EXPECT_EQ(filesBelow(path("db")), kFolderFiles) << "the old single file gave way to the split files";
}

TEST_F(DatabaseSaveTest, SaveAsAdoptsPathFormsVersionAndId)
{
    QUuid const given = QUuid::createUuid();
    struct Case {
        char const* name;
        DiskFormat disk;
        ArchiveFormat form;
        char const* target;
        QUuid const* uuid;
        bool singleFile;
        bool binary;
    };
    Case const cases[] = {
        {"kept forms", Archive::KeepDiskFormat, Archive::KeepArchiveFormat, "as", nullptr, false, true},
        {"text file with a new id", Archive::TextDiskFormat, Archive::SingleFileArchive, "as.hft", &given, true, false},
        {"binary file", Archive::BinaryDiskFormat, Archive::SingleFileArchive, "as.hfb", nullptr, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case changed path, forms and version of its database, so each starts from a
        // new one.
        describe(false, true);
        QString const origin = path(QString("origin-") + c.target);
        openNew(origin);
        fillArrays(*m_db);
        QUuid const uuid = m_db->getUuid();
        // Called before any update, so the only place ever written is the new one.
        Archive::saveDatabaseAs(path(c.target), 3, c.disk, c.form, c.uuid, m_dbId);
        EXPECT_EQ(m_db->getPath(), path(c.target));
        EXPECT_EQ(m_db->getUuid(), c.uuid ? given : uuid);
        EXPECT_EQ(m_db->isSingleFile(), c.singleFile);
        EXPECT_EQ(m_db->isBinary(), c.binary);
        EXPECT_EQ(m_db->getVersion(), 3);
        // Unlike a copy, this counts as the database's own save and clears the modified flag.
        EXPECT_FALSE(m_db->isModified());

        // From now on the database saves itself at its new place.
        changeValue(*m_db, kBinaryOne, 0, 66);
        EXPECT_TRUE(m_db->update(false));
        Contents const saved = contentsOf(path(c.target));
        EXPECT_EQ(saved.rows, storedPart(snapshot(*m_db)));
        EXPECT_EQ(saved.uuid, m_db->getUuid());
        EXPECT_FALSE(QFileInfo::exists(origin)) << "the first place was never written";
    }
}

// Packages, with the system's temporary folder pointed at a folder of the
// test's own so that leftovers show.
class DatabasePackageTest : public DatabaseSaveTest
{
protected:
    void SetUp() override
    {
        DatabaseSaveTest::SetUp();
        ASSERT_TRUE(m_systemTemp.isValid());
        m_previousTemp = qgetenv("TMPDIR");
        // Qt takes its temporary folder from TMPDIR on Unix. m_systemTemp already exists at this
        // point, since members are constructed before SetUp runs, so it lies in the real temporary
        // folder.
        qputenv("TMPDIR", QFile::encodeName(m_systemTemp.path()));
        s_systemTemp = m_systemTemp.path();
        // The database is filled but not saved, so a package can only be made from what is in
        // memory.
        openNew(path("db"));
        m_rows = storedPart(fillArrays(*m_db));
    }
    void TearDown() override
    {
        // The variable belongs to the whole process; left as it is, it would point later tests at
        // a folder that is removed with this fixture.
        qputenv("TMPDIR", m_previousTemp);
        DatabaseSaveTest::TearDown();
    }

    // Lists hidden entries too, and QDir::System adds broken links, which a listing otherwise
    // leaves out.
    QStringList temporaries() const
    {
        return QDir(m_systemTemp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Puts a link to nothing beside the copy being written into a temporary
    // folder, where the package cannot add it.
    static void plantBrokenLink(unsigned int, unsigned int, unsigned int)
    {
        // Runs as the arraySaving callback, while the temporary copy is being written and its
        // folder exists. If it is called again for another array, the link is already there and
        // creating it simply fails.
        for (QString const& name : QDir(s_systemTemp).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QFile::link(QStringLiteral("/nonexistent/target"), s_systemTemp + "/" + name + "/broken");
    }

    // Static because plantBrokenLink gets only the callback's arguments and has no fixture object
    // to ask.
    static QString s_systemTemp;
    QTemporaryDir m_systemTemp;
    QByteArray m_previousTemp;
    std::vector<std::string> m_rows;
};

QString DatabasePackageTest::s_systemTemp;

TEST_F(DatabasePackageTest, HoldsTheCopyAtTheTopLevel)
{
    struct Case {
        char const* name;
        DiskFormat disk;
        ArchiveFormat form;
        char const* target;
        QStringList entries;
        char const* database; // inside the unpacked folder; empty: the folder itself
    };
    // A single file inside a package is named after the package, with the suffix of its form:
    // show.pkg holds show.hfb, show.tgz holds show.hft.
    Case const cases[] = {
        {"folder", Archive::KeepDiskFormat, Archive::FolderArchive, "db.pkg",
         {".marker", "Blocks/", "Blocks/0-9.hfb", "Blocks/10-19.hfb", "Blocks/20-29.hfb", "Blocks/30-39.hfb", "Notes.hfb", "Values.hfb"},
         ""},
        {"binary file", Archive::BinaryDiskFormat, Archive::SingleFileArchive, "show.pkg", {"show.hfb"}, "show.hfb"},
        {"text file", Archive::TextDiskFormat, Archive::SingleFileArchive, "show.tgz", {"show.hft"}, "show.hft"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Archive::packageDatabase(path(c.target), 1, c.disk, c.form, m_dbId));
        EXPECT_EQ(archiveEntries(path(c.target)), c.entries);
        QString const unpacked = path(QString("unpacked-") + c.target);
        // The format is given outright, as the .pkg name does not tell that it is a gzipped tar.
        ASSERT_TRUE(FileArchive::readContents(unpacked, path(c.target), FileArchive::TarGz));
        Contents const contents = contentsOf(QDir(unpacked).filePath(c.database));
        EXPECT_EQ(contents.uuid, m_db->getUuid());
        EXPECT_EQ(contents.rows, m_rows);
        EXPECT_EQ(temporaries(), QStringList()) << "the temporary copy is gone";
        // Packaging is a kind of copy: the database stays modified and keeps its own path.
        EXPECT_TRUE(m_db->isModified());
        EXPECT_EQ(m_db->getPath(), path("db"));
    }
    EXPECT_FALSE(QFileInfo::exists(path("db")));
    EXPECT_EQ(QDir(m_temp.path()).entryList({"*.saving"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(DatabasePackageTest, FailureLeavesNoPackageBehind)
{
    QDir().mkpath(path("afolder"));
    writeFile(path("old.pkg"), "old package");
    struct Case {
        char const* name;
        char const* target;
        bool brokenEntry;
    };
    Case const cases[] = {
        {"target in a missing folder", "missing/db.pkg", false},
        {"target is a folder", "afolder", false},
        {"an entry cannot be added", "new.pkg", true},
        {"an entry cannot be added over an older package", "old.pkg", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Archive::Notifier notifier;
        // The first two cases fail because of their targets and need no callback; the other two
        // get the broken link, which lets the copy succeed but not the packing.
        notifier.arraySaving = c.brokenEntry ? &plantBrokenLink : nullptr;
        m_db->setNotifier(notifier);
        // A package that cannot be put together is reported by returning false, whereas a copy
        // that cannot be written raises FileSaveError, as the second loop checks.
        EXPECT_FALSE(m_db->package(path(c.target), 1, Archive::KeepDiskFormat, Archive::FolderArchive));
        EXPECT_EQ(temporaries(), QStringList());
    }
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
    EXPECT_TRUE(QFileInfo(path("afolder")).isDir());
    EXPECT_FALSE(QFileInfo::exists(path("new.pkg")));
    EXPECT_EQ(readFile(path("old.pkg")), QByteArray("old package")) << "the older package is left as it was";
    // Listing all files, hidden ones included, also rules out a half-written package under a
    // temporary name.
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pkg"});

    // A copy that cannot be written raises its error, and leaves nothing either.
    for (ArchiveFormat form : {Archive::FolderArchive, Archive::SingleFileArchive}) {
        SCOPED_TRACE(form);
        Archive::Notifier notifier;
        // The exception comes while the temporary copy is being written, so the packing is never
        // reached and only that copy has to be cleared away.
        notifier.arraySaving = &failWriting;
        m_db->setNotifier(notifier);
        EXPECT_EQ(errorOf([&] { m_db->package(path("new.pkg"), 1, Archive::BinaryDiskFormat, form); }),
                  Archive::FileSaveError);
        EXPECT_FALSE(QFileInfo::exists(path("new.pkg")));
        EXPECT_EQ(temporaries(), QStringList());
    }
}

} // namespace
