/*
 * Checks that a save spread over several files of a folder takes effect as a whole or not at all.
 * The main test ends a forked child at one step of the save after another, then reopens the folder
 * in the parent to see what recovery made of it. The other tests change an array's storage form,
 * open with crafted journals and plant partial files. They share one database handle, which openAt
 * closes and reopens, so files can be inspected between saves.
 */
#include "stored_database.h"
#include "test_objects.h"

#include <archive/archive_error.h>
#include <archive/folder_save.h>
#include <archive/open_initialiser.h>
#include <os/durable_file.h>

#include "crafted_save_journal.h"
#include "qt_printers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace FolderSaveTestCases {

// The step at which the process ends: the n-th file put in place.
int s_killAtStep = 0;
// Stays 0 in the parent, where the hook is not installed, so each forked child starts counting
// from the beginning.
int s_stepsTaken = 0;

// _exit ends the process without destructors, exit handlers or flushed stdio buffers, so nothing
// tidies up behind the interrupted save. The status is 0, the same as for a child that finishes
// the save, so the parent accepts both.
void killAtStep(QString const&)
{
    // Steps count from 1: with s_killAtStep at 3, the first two calls return and the third ends
    // the process.
    if (++s_stepsTaken == s_killAtStep)
        ::_exit(0);
}

// Recursive copy that stops at the first failure and leaves what it has copied so far. QFile::copy
// does not overwrite, so the target must not yet hold files of the same names.
bool copyFolder(QString const& from, QString const& to)
{
    QDir().mkpath(to);
    // Hidden entries are copied too; without NoDotAndDotDot the recursion would then descend into
    // "." and "..".
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        QString const source = it.next();
        QString const target = QDir(to).filePath(it.fileName());
        if (it.fileInfo().isDir()) {
            if (!copyFolder(source, target))
                return false;
        } else if (!QFile::copy(source, target)) {
            return false;
        }
    }
    return true;
}

// Partial files and journals at any depth, as paths, so that a failed comparison with the empty
// list prints what was left.
QStringList leftoversBelow(QString const& folder)
{
    QStringList names;
    QDirIterator it(folder, {QStringLiteral("*.saving"), QString::fromLatin1(Archive::FolderSave::journalName)},
                    QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    return names;
}

// The stored slots by value alone: sequence numbers and edit times depend on
// when an edit was made, not on which save wrote it.
std::vector<std::string> valuesOf(std::vector<std::string> rows)
{
    for (std::string& row : rows) {
        // Cuts out the second and third fields; a row needs at least three spaces. In "1:0 7 1700
        // 42" the first space is at 3 and the third at 10, which leaves "1:0 42".
        std::size_t const first = row.find(' ');
        std::size_t const third = row.find(' ', row.find(' ', first + 1) + 1);
        row = row.substr(0, first) + row.substr(third);
    }
    return rows;
}

class FolderSaveTest : public StoredDatabaseTest
{
protected:
    void openAt(QString const& folder, bool existing)
    {
        // The kill test relies on this close not saving: the parent still holds the edits there,
        // and writing them would turn every result into the later save.
        if (Archive::isDatabaseOpen(m_dbId))
            m_db->close();
        Archive::OpenInitialiser setup;
        setup.path = folder;
        setup.existing = existing;
        setup.maxVersion = 5;
        setup.metadata = "meta";
        m_db->open(setup);
    }

    // Edits every stored array, the split one in several of its files.
    void editEverything()
    {
        for (unsigned int arrayId : {kBinaryOne, kTextOne})
            changeValue(*m_db, arrayId, 0, 100 + int(arrayId));
        // Block files are named by ranges of ten, such as 30-39, so ids 0, 12 and 25 fall into
        // three different files.
        for (unsigned int id : {0u, 12u, 25u})
            changeValue(*m_db, kBlocks, id, 200 + int(id));
        // An added object, so the save has a new slot to write as well as changed ones.
        addValues(*m_db, kBinaryOne, {555});
    }
};

TEST_F(FolderSaveTest, AKillAtAnyStepLeavesTheFilesOfOneSave)
{
    ::testing::FLAGS_gtest_death_test_style = "fast";
    QString const pristine = path("pristine");
    openAt(pristine, false);
    fillArrays(*m_db);
    m_db->update(true);
    std::vector<std::string> const before = valuesOf(storedPart(snapshot(*m_db)));
    editEverything();
    // Read from memory only. These edits are not saved, so the pristine folder still holds the
    // earlier state when it is copied for each round.
    std::vector<std::string> const after = valuesOf(storedPart(snapshot(*m_db)));
    ASSERT_NE(before, after);

    int sawBefore = 0;
    int sawAfter = 0;
    // More steps than one save takes: the last rounds finish the save.
    for (int step = 1; step <= 12; ++step) {
        SCOPED_TRACE(step);
        QString const folder = path(QStringLiteral("run%1").arg(step));
        ASSERT_TRUE(copyFolder(pristine, folder));
        openAt(folder, true);
        editEverything();
        // The edits are made before the fork, so the child inherits them in memory and is the only
        // process to save them. Its hook and counters end with it, and the parent's database stays
        // as it was.
        EXPECT_EXIT(
            {
                s_killAtStep = step;
                DurableFile::setCommitHook(&killAtStep);
                m_db->update(false);
                ::_exit(0);
            },
            ::testing::ExitedWithCode(0), "");

        // Opening is what finishes or discards the interrupted save, so both the values and the
        // leftovers are looked at only afterwards.
        openAt(folder, true);
        std::vector<std::string> const found = valuesOf(storedPart(snapshot(*m_db)));
        // Either state is right at a given step; a mix, such as a new Values file beside an old
        // Blocks file, equals neither.
        EXPECT_TRUE(found == before || found == after) << "arrays from two different saves";
        sawBefore += found == before ? 1 : 0;
        sawAfter += found == after ? 1 : 0;
        EXPECT_EQ(leftoversBelow(folder), QStringList()) << "the open completes or drops the interrupted save";
    }
    // Both outcomes must occur over the rounds. If each kill gave the same state, the loop would
    // not have crossed the point where the save takes effect.
    EXPECT_GT(sawBefore, 0);
    EXPECT_GT(sawAfter, 0);
}

TEST_F(FolderSaveTest, ARewriteInAnotherFormRemovesTheOldFilesOnlyWithTheNewOnesInPlace)
{
    QString const folder = path("db");
    openAt(folder, false);
    std::vector<std::string> const original = storedPart(fillArrays(*m_db));
    m_db->update(true);
    ASSERT_TRUE(QFileInfo(folder + QStringLiteral("/Blocks")).isDir());
    m_db->close();

    // The split array is now configured as one file: found split, rewritten.
    Archive::cleanupDatabase(m_dbId);
    std::vector<Archive::ArrayInitialiser> arrays = storedArrays();
    arrays[1].options = 0x80000000u;
    // The changed description is registered anew, so both the id and the pointer have to be
    // fetched again before the folder is opened.
    m_dbId = Archive::initialiseDatabase(storedDescription(), arrays.data(), Archive::NoId);
    m_db = Archive::getDb(m_dbId);
    openAt(folder, true);
    // Compared without valuesOf: sequence numbers and edit times have to survive the change of
    // form as well.
    EXPECT_EQ(storedPart(snapshot(*m_db)), original);
    m_db->update(true);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Blocks.hfb")).isFile());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Blocks"))) << "the emptied folder goes too";
    EXPECT_EQ(leftoversBelow(folder), QStringList());
    // The second open reads the single file, since the split folder is gone by now.
    openAt(folder, true);
    EXPECT_EQ(storedPart(snapshot(*m_db)), original);
}

TEST_F(FolderSaveTest, AJournalThatIsDamagedOrLeadsOutsideTheFolderIsRefused)
{
    QString const folder = path("db");
    openAt(folder, false);
    fillArrays(*m_db);
    m_db->update(true);
    m_db->close();
    QString const journal = folder + QLatin1Char('/') + QString::fromLatin1(Archive::FolderSave::journalName);
    // A real file beside the folder gives the journals that lead outside something to move;
    // without it, the checks for "stolen" would pass merely because the source was absent.
    QFile outside(path("outside.saving"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();

    auto const journalWith = [](QString const& partial, QString const& target) {
        return craftedSaveJournal({{partial, target}});
    };
    // The first three cases break the journal's bytes. The last three are well formed but name
    // paths outside the folder, or a source without the .saving ending, which would put Values.hfb
    // over Notes.hft.
    struct Case {
        char const* name;
        QByteArray bytes;
    } const cases[] = {
        {"empty", QByteArray()},
        {"truncated", journalWith("Values.hfb.saving", "Values.hfb").left(20)},
        {"wrong digest", journalWith("Values.hfb.saving", "Values.hfb").append('x')},
        {"leads outside", journalWith("../outside.saving", "../stolen")},
        {"absolute", journalWith(path("outside.saving"), path("stolen"))},
        {"renames what is no partial file", journalWith("Values.hfb", "Notes.hft")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(journal);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        Archive::OpenInitialiser setup;
        setup.path = folder;
        setup.maxVersion = 5;
        try {
            m_db->open(setup);
            // Not fatal, so the close and the file checks below still run for this case.
            ADD_FAILURE() << "opened";
        } catch (Archive::archive_exception const& error) {
            EXPECT_EQ(error.code(), Archive::FileOpenError);
        }
        // Closed even after a refused open, so the next case starts from the same state.
        m_db->close();
        EXPECT_TRUE(QFileInfo::exists(path("outside.saving")));
        EXPECT_FALSE(QFileInfo::exists(path("stolen")));
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Values.hfb")).isFile());
    }
}

TEST_F(FolderSaveTest, OpeningDropsEveryPartialFileBelowTheFolderAndNothingElse)
{
    QString const folder = path("partials");
    // The ending counts in any case and in hidden folders, but only with its dot and at the very
    // end of a file's name. A folder's own name does not count, so named.saving keeps its
    // contents.
    struct Entry {
        char const* name;
        bool dropped;
    } const entries[] = {
        {"Values.hfb.saving", true},
        {".saving", true},
        {"sub/Deep.hft.SAVING", true},
        {"sub/.hidden/Deeper.Saving", true},
        {"Values.hfb", false},
        {"saving", false},
        {"Values.saving.hfb", false},
        {"sub/named.saving/Inside.hfb", false},
    };
    for (Entry const& entry : entries) {
        QString const file = folder + QLatin1Char('/') + QLatin1String(entry.name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
    // Called directly, with no database and no journal in the folder, so there is no save to
    // complete and the partial files can only be dropped.
    Archive::FolderSave::completeInterrupted(folder);
    for (Entry const& entry : entries) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(QFileInfo::exists(folder + QLatin1Char('/') + QLatin1String(entry.name)), !entry.dropped);
    }
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/sub/named.saving")).isDir());
}

} // namespace FolderSaveTestCases
