/*
 * Saves databases and opens them again, as folders and single files, in binary and text, and
 * checks what comes back. Most tests fill a new database, save it under a path of the test, close
 * it and open that path through an OpenInitialiser. That setup carries data both ways: it names
 * the path and the highest version accepted, and the open puts the metadata and the versions found
 * into it. The remaining tests cover damaged input, newer versions, new databases, callbacks and
 * databases that are not registered.
 */
#include "database_fixture.h"
#include "stored_database.h"

#include <archive/archive_error.h>
#include <archive/notifier.h>
#include <archive/open_initialiser.h>

#include <gorvik_core/io/version_exception.h>
#include <gorvik_core/progress_handler.h>

#include <QDateTime>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using Archive::NoId;
using Archive::OpenInitialiser;

// Describes a saved database to open. maxVersion is a ceiling: with 3, data of version 5 is
// refused with a version_exception, while with 5 versions 1 and 5 both load.
OpenInitialiser existing(QString const& path, quint16 maxVersion = 1)
{
    OpenInitialiser setup;
    setup.path = path;
    setup.maxVersion = maxVersion;
    setup.existing = true;
    return setup;
}

// The assertion needs a void function and leaves only this helper, so a caller carries on after a
// failure. The file is closed, and its bytes written out, when the function returns.
void writeFile(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An empty result means either an empty file or one that could not be opened.
QByteArray readFile(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds to the stored-database fixture a way to start from filled arrays and a way to get a failed
// open as a number.
class DatabaseOpenTest : public StoredDatabaseTest
{
protected:
    // Opens a new database, fills every array (with an empty slot in each)
    // and returns its snapshot.
    std::vector<std::string> fill()
    {
        // The path must not exist yet, since a new database on an existing path is refused.
        // Opening writes nothing there, so a test can call this again after closing the database.
        OpenInitialiser setup;
        setup.path = path("new");
        setup.existing = false;
        setup.metadata = QByteArray("project metadata");
        m_db->open(setup);
        return fillArrays(*m_db);
    }

    // Returns the archive error code of an open, or -1 when it succeeds; 0 would not do, being the
    // code of InternalError. The setup is taken by value, so what the open fills in does not reach
    // the caller. Other exception types pass through and fail the test.
    int openError(OpenInitialiser setup)
    {
        try {
            m_db->open(setup);
        } catch (Archive::archive_exception const& error) {
            return error.code();
        }
        return -1;
    }
};

TEST_F(DatabaseOpenTest, SavedDatabaseOpensEqual)
{
    struct Case {
        char const* name;
        bool singleFile;
        bool binary;
        char const* target;
    };
    // For single files the suffix goes with the format, .hfb for binary and .hft for text; a file
    // with another suffix is refused on opening.
    Case const cases[] = {
        {"binary folder", false, true, "binary"},
        {"text folder", false, false, "text"},
        {"binary file", true, true, "db.hfb"},
        {"text file", true, false, "db.hft"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> const original = fill();
        // Taken before the close, because each new database gets a fresh id and only the saved one
        // can bring this value back.
        QUuid const uuid = m_db->getUuid();
        QString const target = path(c.target);
        saveTo(*m_db, target, c.singleFile, c.binary);
        // Closing empties the database and clears its path but leaves it registered, so the same
        // id can be opened again below.
        Archive::closeDatabase(m_dbId);
        EXPECT_FALSE(Archive::isDatabaseOpen(m_dbId));
        EXPECT_FALSE(Archive::isDatabaseModified(m_dbId));
        EXPECT_TRUE(m_db->getPath().isEmpty());
        EXPECT_TRUE(snapshot(*m_db).empty());

        // The metadata is not set here, so finding it in the setup afterwards shows that the open
        // read it from the saved data.
        OpenInitialiser setup = existing(target);
        Archive::openDatabase(setup, m_dbId);
        EXPECT_TRUE(Archive::isDatabaseOpen(m_dbId));
        EXPECT_FALSE(Archive::isDatabaseModified(m_dbId));
        EXPECT_EQ(m_db->getUuid(), uuid);
        EXPECT_EQ(m_db->getPath(), target);
        EXPECT_EQ(m_db->isSingleFile(), c.singleFile);
        EXPECT_EQ(setup.metadata, QByteArray("project metadata"));
        EXPECT_EQ(m_db->getMetadata(), QByteArray("project metadata"));
        EXPECT_EQ(snapshot(*m_db), storedPart(original));
        using Versions = std::map<unsigned short, std::set<unsigned int>>;
        // A single file names every array, the never-stored one too.
        std::set<unsigned int> const read = c.singleFile ? std::set<unsigned int>{kBinaryOne, kBlocks, kTextOne, kTransient}
                                                         : std::set<unsigned int>{kBinaryOne, kBlocks, kTextOne};
        // Versions are keyed by number, each with the arrays stored in it. All was saved as
        // version 1, so there is a single entry.
        EXPECT_EQ(setup.versions, (Versions{{1, read}}));

        // The opened database edits on from where it was.
        addValues(*m_db, kBinaryOne, {5});
        EXPECT_EQ(m_db->get(kBinaryOne, 4)->getObjectId(), 4u);
        // Closed again so that the next case can start its own new database.
        Archive::closeDatabase(m_dbId);
    }
}

TEST_F(DatabaseOpenTest, ReadsTheMarkerFile)
{
    QString const folder = path("db");
    QDir().mkpath(folder);
    // The 16 bytes all differ and stand in the file in the order of this text, so reading them in
    // another byte order would give a different id.
    QUuid const uuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    // The metadata as a length-prefixed byte array, then the unique id's 16 bytes.
    writeFile(QDir(folder).filePath(".marker"),
              QByteArray::fromHex("00000004" "6d657461" "00112233445566778899aabbccddeeff"));
    OpenInitialiser setup = existing(folder);
    m_db->open(setup);
    EXPECT_EQ(m_db->getUuid(), uuid);
    EXPECT_EQ(setup.metadata, QByteArray("meta"));
    EXPECT_EQ(snapshot(*m_db), std::vector<std::string>()) << "no array files: empty arrays";
    EXPECT_TRUE(setup.versions.empty());

    // What a save writes back is the same bytes.
    saveTo(*m_db, path("again"), false, true);
    // The metadata and the id must both survive the open unchanged for the two files to match.
    EXPECT_EQ(readFile(path("again/.marker")), readFile(QDir(folder).filePath(".marker")));
}

TEST_F(DatabaseOpenTest, RefusesMissingAndDamagedDatabases)
{
    fill();
    saveTo(*m_db, path("good"), false, true);
    saveTo(*m_db, path("good.hfb"), true, true);
    // The intact bytes are kept in memory as the source for the damaged files, so the saved
    // originals are never altered.
    QByteArray const goodFile = readFile(path("good.hfb"));
    m_db->close();
    QByteArray const goodMarker = readFile(path("good/.marker"));

    // Copies the good folder to a new one and lets the case damage it.
    auto const folderWith = [&](char const* name, std::function<void(QString const&)> const& damage) {
        // Each case needs a name of its own, because QFile::copy does not overwrite an existing
        // file. It does not create folders either, so Blocks is made before the copying starts.
        QString const folder = path(name);
        QDir().mkpath(folder + "/Blocks");
        for (QString const& file : filesBelow(path("good")))
            QFile::copy(path("good/" + file), folder + "/" + file);
        damage(folder);
        return folder;
    };
    auto const fileWith = [&](char const* name, QByteArray const& bytes) {
        writeFile(path(name), bytes);
        return path(name);
    };
    // The single file's bytes with one array id replaced.
    QByteArray unknownArray = goodFile;
    // Looks for the id 1 together with the two bytes after it, which makes a chance match
    // elsewhere less likely. indexOf gives -1 when nothing is found, and the assertion then stops
    // the test before the replacement.
    int const arrayIdAt = goodFile.indexOf(QByteArray::fromHex("00000001" "0033"));
    ASSERT_GT(arrayIdAt, 0);
    // Four bytes replace four, so the rest of the file keeps its place and only the id is wrong.
    // That is why the case expects 6, an unknown array, and not 5, a file that cannot be opened.
    unknownArray.replace(arrayIdAt, 4, QByteArray::fromHex("00000009"));

    struct Case {
        char const* name;
        // A function rather than a finished setup, so that the damaged files are made only when
        // their case runs, under its trace.
        std::function<OpenInitialiser()> setup;
        int code;
    };
    // Code 5 is the file open error and covers missing, truncated and unreadable input alike.
    // Loading the same block from two files gives 9, the array load error.
    Case const cases[] = {
        {"missing path", [&] { return existing(path("absent")); }, 5},
        {"new database on an existing path", [&] { OpenInitialiser s = existing(path("good")); s.existing = false; return s; }, 5},
        {"no marker file", [&] { return existing(folderWith("nomarker", [](QString const& f) { QFile::remove(f + "/.marker"); })); }, 5},
        {"marker is a folder", [&] { return existing(folderWith("markerdir", [](QString const& f) { QFile::remove(f + "/.marker"); QDir(f).mkdir(".marker"); })); }, 5},
        {"null unique id", [&] { return existing(folderWith("nullid", [](QString const& f) { writeMarker(f, ".marker", "meta", QUuid()); })); }, 5},
        {"truncated marker", [&] { return existing(folderWith("shortmarker", [&](QString const& f) { writeFile(f + "/.marker", goodMarker.left(goodMarker.size() - 4)); })); }, 5},
        {"marker with a huge length", [&] { return existing(folderWith("hugemarker", [](QString const& f) { writeFile(f + "/.marker", QByteArray::fromHex("7ffffff0" "00")); })); }, 5},
        {"truncated array file", [&] { return existing(folderWith("shortarray", [](QString const& f) { QByteArray b = readFile(f + "/Values.hfb"); writeFile(f + "/Values.hfb", b.left(b.size() - 2)); })); }, 5},
        {"garbage array file", [&] { return existing(folderWith("garbage", [](QString const& f) { writeFile(f + "/Blocks/0-9.hfb", "not an array at all"); })); }, 5},
        {"block twice", [&] { return existing(folderWith("twice", [](QString const& f) { QFile::copy(f + "/Blocks/0-9.hfb", f + "/Blocks/0-9x.hfb"); })); }, 9},
        {"other suffix", [&] { return existing(fileWith("db.txt", goodFile)); }, 5},
        {"no suffix", [&] { return existing(fileWith("dbfile", goodFile)); }, 5},
        {"unknown array", [&] { return existing(fileWith("unknown.hfb", unknownArray)); }, 6},
        {"truncated single file", [&] { return existing(fileWith("short.hfb", goodFile.left(goodFile.size() - 5))); }, 5},
        {"text in a binary file", [&] { return existing(fileWith("text.hfb", "<?xml version=\"1.0\"?>")); }, 5},
        {"empty single file", [&] { return existing(fileWith("empty.hft", QByteArray())); }, 5},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each failed open must leave the database closed and empty, as the next case opens the
        // same object again.
        EXPECT_EQ(openError(c.setup()), c.code);
        EXPECT_FALSE(Archive::isDatabaseOpen(m_dbId));
        EXPECT_EQ(snapshot(*m_db), std::vector<std::string>()) << "nothing of a failed open stays";
    }
    // Nothing was damaged for good: the intact copies still open.
    OpenInitialiser setup = existing(path("good"));
    EXPECT_NO_THROW(m_db->open(setup));
}

TEST_F(DatabaseOpenTest, PassesNewerVersionsOn)
{
    fill();
    QDir().mkpath(path("newer"));
    // Saves the arrays one at a time to get mixed versions in one folder: 5 for kBlocks and 1 for
    // the others. This does not go through a save of the whole database, so the marker is written
    // separately below.
    for (unsigned int arrayId : m_db->arrayOrder())
        m_db->findArray(arrayId)->saveToDirectory(arrayId == kBlocks ? 5 : 1, QDir(path("newer")), true, Archive::Notifier(), true);
    writeMarker(path("newer"), ".marker", QByteArray(), m_db->getUuid());
    saveTo(*m_db, path("newer.hfb"), true, true, 5);
    saveTo(*m_db, path("newer.hft"), true, false, 5);
    m_db->close();

    for (char const* name : {"newer", "newer.hfb", "newer.hft"}) {
        SCOPED_TRACE(name);
        try {
            // A limit of 3 lies between the two versions in the folder, so the arrays of version 1
            // are acceptable and kBlocks alone is too new.
            OpenInitialiser setup = existing(path(name), 3);
            m_db->open(setup);
            ADD_FAILURE() << "opened";
        } catch (version_exception const& error) {
            // The exception carries both numbers, the limit from the setup and the version met in
            // the data.
            EXPECT_EQ(error.supportedVersion(), 3);
            EXPECT_EQ(error.foundVersion(), 5);
        }
        EXPECT_FALSE(Archive::isDatabaseOpen(m_dbId));
    }
    OpenInitialiser setup = existing(path("newer"), 5);
    m_db->open(setup);
    using Versions = std::map<unsigned short, std::set<unsigned int>>;
    EXPECT_EQ(setup.versions, (Versions{{1, {kBinaryOne, kTextOne}}, {5, {kBlocks}}}));
}

TEST_F(DatabaseOpenTest, StartsANewDatabaseWithoutWriting)
{
    // The spy must exist before the open, because the open itself asks for the auto-save.
    QSignalSpy autoSave(m_db, &Archive::Database::requestAutoSaveTimer);
    OpenInitialiser setup;
    setup.path = path("fresh");
    setup.existing = false;
    setup.metadata = "new metadata";
    m_db->open(setup);
    EXPECT_TRUE(Archive::isDatabaseOpen(m_dbId));
    // A new database counts as modified from the start, as nothing of it is on disk yet; its last
    // update time is 0 for the same reason.
    EXPECT_TRUE(Archive::isDatabaseModified(m_dbId));
    EXPECT_EQ(autoSave.count(), 1);
    EXPECT_EQ(m_db->getMetadata(), QByteArray("new metadata"));
    EXPECT_FALSE(QFileInfo::exists(path("fresh")));
    EXPECT_EQ(Archive::getDatabaseLastUpdateTime(m_dbId), 0u);

    QUuid const first = m_db->getUuid();
    m_db->close();
    // The same setup works twice because the first open created nothing at the path.
    m_db->open(setup);
    EXPECT_NE(m_db->getUuid(), first);
}

TEST_F(DatabaseOpenTest, InstallsTheCallbacksAndReportsProgress)
{
    fill();
    saveTo(*m_db, path("db"), false, true);
    m_db->close();

    // The callbacks capture nothing and reach their results through statics. A static outlives the
    // test, so it is reset here for a repeated run in the same process.
    static int edits = 0;
    edits = 0;
    Archive::Notifier notifier;
    notifier.edited = [](unsigned int) { ++edits; };
    static QStringList texts;
    texts.clear();
    // The text callback overwrites the list on each report, so the check below sees the last one,
    // whose subtext uses the final part of the path.
    ProgressHandler progress(
        [](unsigned long, unsigned long, void*) {},
        [](QString const& text, QString const& subtext, void*) { texts = QStringList{text, subtext}; });
    OpenInitialiser setup = existing(path("db"));
    setup.notifier = &notifier;
    setup.progress = &progress;
    m_db->open(setup);
    EXPECT_EQ(texts, (QStringList{"Open Project", "Opening db..."}));
    addValues(*m_db, kBinaryOne, {1});
    EXPECT_EQ(edits, 1);

    // The last update time of an opened folder is the marker file's modification time, in whole
    // seconds.
    QDateTime const marker = QFileInfo(path("db/.marker")).lastModified();
    EXPECT_EQ(m_db->getLastUpdateTime(), unsigned(marker.toSecsSinceEpoch()));
}

TEST_F(DatabaseOpenTest, RefusesUninitialisedAndUnknownDatabases)
{
    // Constructed directly and never initialised, which gives error 4. Nothing exists at the path
    // either, so getting 4 and 3 instead of 5 shows that the database is checked before the file.
    Archive::Database uninitialised;
    OpenInitialiser setup = existing(path("db"));
    EXPECT_EQ(errorOf([&] { uninitialised.open(setup); }), 4);
    EXPECT_EQ(errorOf([&] { Archive::openDatabase(setup, 77); }), 3);
    EXPECT_EQ(errorOf([&] { Archive::closeDatabase(77); }), 3);
    EXPECT_EQ(errorOf([&] { Archive::getDatabaseLastUpdateTime(77); }), 3);
}

} // namespace
