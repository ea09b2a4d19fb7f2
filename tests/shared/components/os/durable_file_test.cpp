#include <os/durable_file.h>

#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>

#include <sys/time.h>
#include <unistd.h>

namespace {

class DurableFileTest : public ::testing::Test
{
protected:
    QString path(QString const& relative) const { return m_dir.filePath(relative); }

    void makeFile(QString const& relative, QByteArray const& bytes) const
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    static void write(PartialFile& partial, QByteArray const& bytes)
    {
        ASSERT_TRUE(partial.isOpen());
        ASSERT_EQ(partial.file().write(bytes), bytes.size());
    }

    QByteArray contents(QString const& relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QStringList entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    }

    QTemporaryDir m_dir;
};

TEST_F(DurableFileTest, CommitMakesTheWrittenFileCurrent)
{
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over a previous file" : "new file");
        if (existing)
            makeFile("a.hfb", "previous");
        PartialFile partial = DurableFile::createPartial(path("a.hfb"));
        write(partial, "new content");
        QString error = "untouched";
        EXPECT_TRUE(DurableFile::commit(partial, path("a.hfb"), &error));
        EXPECT_EQ(error, "untouched");
        EXPECT_EQ(contents("a.hfb"), QByteArray("new content"));
        EXPECT_EQ(entries(), QStringList{"a.hfb"});
        QFile::remove(path("a.hfb"));
    }
}

TEST_F(DurableFileTest, FailedCommitKeepsThePreviousFileAndRemovesThePartialOne)
{
    makeFile("a.hfb", "previous");
    ASSERT_TRUE(QDir().mkpath(path("folder/inside")));
    struct Case {
        char const* name;
        char const* partial; // written first unless null
        char const* target;
        QStringList left;
    } const cases[] = {
        {"nothing was written", nullptr, "a.hfb", {"a.hfb", "folder"}},
        {"the target is a folder that holds something", "folder.saving", "folder", {"a.hfb", "folder"}},
        {"the target's folder is missing", "a.hfb.saving", "missing/a.hfb", {"a.hfb", "folder"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const partial = path(c.partial ? c.partial : "a.hfb.saving");
        if (c.partial)
            makeFile(c.partial, "new content");
        QString error;
        EXPECT_FALSE(DurableFile::commit(partial, path(c.target), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(entries(), c.left);
        EXPECT_EQ(contents("a.hfb"), QByteArray("previous"));
    }
}

TEST_F(DurableFileTest, NamesAtTheSystemsLimitSaveAgainAndAgain)
{
    struct Case {
        char const* name;
        int bytes;
        bool tooLong;
    } const cases[] = {
        {"short", 10, false}, {"248 bytes", 248, false}, {"249 bytes", 249, false},
        {"255 bytes", 255, false}, {"256 bytes", 256, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const name = QString(c.bytes - 4, QLatin1Char('n')) + QStringLiteral(".hfb");
        QString const target = path(name);
        EXPECT_EQ(DurableFile::isFileNameTooLong(target), c.tooLong);
        if (c.tooLong)
            continue;
        for (char const* content : {"first", "second", "third"}) {
            PartialFile partial = DurableFile::createPartial(target);
            ASSERT_TRUE(partial.isOpen());
            EXPECT_EQ(QFileInfo(partial.path()).absolutePath(), QFileInfo(target).absolutePath()) << "written beside";
            EXPECT_LE(QFile::encodeName(QFileInfo(partial.path()).fileName()).size(), 255);
            EXPECT_NE(partial.path(), target);
            write(partial, content);
            QString error;
            ASSERT_TRUE(DurableFile::commit(partial, target, &error)) << error.toStdString();
            EXPECT_EQ(contents(name), QByteArray(content));
        }
        EXPECT_EQ(entries(), QStringList{name});
        QFile::remove(target);
    }
}

// A link planted where a save writes (the partial name of earlier versions,
// or a link put in place of the partial file) is never written through,
// never taken over and never renamed over the target.
TEST_F(DurableFileTest, APlantedLinkIsNeitherFollowedNorMadeTheTarget)
{
    makeFile("victim", "not to be touched");
    makeFile("a.hfb", "previous");
    ASSERT_TRUE(QFile::link(path("victim"), path("a.hfb.saving")));

    PartialFile first = DurableFile::createPartial(path("a.hfb"));
    QString const firstPath = first.path();
    ASSERT_TRUE(first.isOpen());
    QFileInfo const info(firstPath);
    EXPECT_TRUE(info.isFile() && !info.isSymLink()) << firstPath.toStdString();
    EXPECT_EQ(info.size(), 0);
    EXPECT_TRUE(info.fileName().startsWith(QLatin1String("a.hfb."))) << firstPath.toStdString();
    EXPECT_TRUE(info.fileName().endsWith(QLatin1String(".saving"))) << firstPath.toStdString();

    write(first, "new content");
    QString error;
    ASSERT_TRUE(DurableFile::commit(first, path("a.hfb"), &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo(path("a.hfb")).isSymLink());
    EXPECT_EQ(contents("a.hfb"), QByteArray("new content"));
    EXPECT_EQ(contents("victim"), QByteArray("not to be touched"));
    EXPECT_TRUE(QFileInfo(path("a.hfb.saving")).isSymLink()) << "another's link is not removed";

    // A link put in place of the partial file is refused at the rename.
    PartialFile third = DurableFile::createPartial(path("a.hfb"));
    ASSERT_TRUE(third.isOpen());
    EXPECT_NE(third.path(), firstPath) << "a name of its own for every save";
    QFile::remove(third.path());
    ASSERT_TRUE(QFile::link(path("victim"), third.path()));
    EXPECT_FALSE(DurableFile::commit(third, path("a.hfb"), &error));
    EXPECT_TRUE(error.contains(QLatin1String("is not the file written"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo(path("a.hfb")).isSymLink());
    EXPECT_EQ(contents("a.hfb"), QByteArray("new content"));
    EXPECT_EQ(contents("victim"), QByteArray("not to be touched"));
}

// What a killed save left beside its target goes with the target's next
// save; nothing else does.
TEST_F(DurableFileTest, TheNextSaveOfATargetRemovesItsLeftoverPartialFilesOnly)
{
    QString const longName = QString(251, QLatin1Char('n')) + QStringLiteral(".hfb");
    QString const longTarget = path(longName);
    // Left as a killed save leaves it: closed, and so no longer locked.
    PartialFile killed = DurableFile::createPartial(longTarget);
    QString const longPartial = QFileInfo(killed.path()).fileName();
    ASSERT_FALSE(longPartial.isEmpty());
    killed.close();
    makeFile("victim", "not to be touched");
    struct Case {
        char const* name;
        QString file;
        bool removed;
    } const cases[] = {
        {"the fixed name of earlier versions", "a.hfb.saving", true},
        {"a partial file of a killed save", "a.hfb.x7Qe2Lp0.saving", true},
        {"a partial file of another target", "b.hfb.x7Qe2Lp0.saving", false},
        {"a partial file of a longer name", "a.hfb.x.x7Qe2Lp0.saving", false},
        {"too short a unique part", "a.hfb.x7Qe2Lp.saving", false},
        {"not letters and digits", "a.hfb.x7Qe2Lp-.saving", false},
        {"another suffix", "a.hfb.x7Qe2Lp0.saved", false},
        {"the target", "a.hfb", false},
    };
    for (Case const& c : cases)
        makeFile(c.file, "left");
    ASSERT_TRUE(QFile::link(path("victim"), path("a.hfb.Zz00Zz00.saving")));

    PartialFile const partial = DurableFile::createPartial(path("a.hfb"));
    ASSERT_TRUE(partial.isOpen());
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFileInfo::exists(path(c.file)), !c.removed);
    }
    EXPECT_TRUE(QFileInfo(path("a.hfb.Zz00Zz00.saving")).isSymLink()) << "a link is never removed";
    EXPECT_EQ(contents("victim"), QByteArray("not to be touched"));
    EXPECT_TRUE(QFileInfo::exists(path(longPartial))) << "another target's";

    // A name at the system's limit has a short hidden partial name of its
    // own, and its leftovers go as well.
    EXPECT_TRUE(longPartial.startsWith(QLatin1Char('.')));
    PartialFile const next = DurableFile::createPartial(longTarget);
    ASSERT_TRUE(next.isOpen());
    EXPECT_FALSE(QFileInfo::exists(path(longPartial)));
    EXPECT_TRUE(QFileInfo::exists(partial.path())) << "another target's";
}

// Whatever is put at the partial file's name after it was made (a link to
// another file, another name for it, a file of someone else) is neither
// written through nor made the target: the save writes the file it made.
TEST_F(DurableFileTest, WhatIsPutAtThePartialNameIsNeitherWrittenThroughNorMadeTheTarget)
{
    struct Case {
        char const* name;
        bool (*putInPlace)(QString const& victim, QString const& at);
    } const cases[] = {
        {"a link", [](QString const& victim, QString const& at) { return QFile::link(victim, at); }},
        {"another name for a file",
         [](QString const& victim, QString const& at) {
             return ::link(QFile::encodeName(victim).constData(), QFile::encodeName(at).constData()) == 0;
         }},
        {"another file", [](QString const& victim, QString const& at) { return QFile::copy(victim, at); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        makeFile("victim", "not to be touched");
        makeFile("a.hfb", "previous");
        PartialFile partial = DurableFile::createPartial(path("a.hfb"));
        ASSERT_TRUE(partial.isOpen());
        ASSERT_TRUE(QFile::remove(partial.path()));
        ASSERT_TRUE(c.putInPlace(path("victim"), partial.path()));

        write(partial, "new content");
        QString error;
        EXPECT_FALSE(DurableFile::commit(partial, path("a.hfb"), &error));
        EXPECT_TRUE(error.contains(QLatin1String("is not the file written"))) << error.toStdString();
        EXPECT_FALSE(partial.isOpen());
        EXPECT_EQ(contents("victim"), QByteArray("not to be touched"));
        EXPECT_FALSE(QFileInfo(path("a.hfb")).isSymLink());
        EXPECT_EQ(contents("a.hfb"), QByteArray("previous"));
        EXPECT_TRUE(QFileInfo::exists(partial.path())) << "what another put there is not removed";
        QFile::remove(partial.path());
    }
}

// A save of a target sweeps the target's leftover partial files, but never
// one whose writer is still at work: here two saves in one process, as two
// running copies of the program would be (the lock that tells them apart
// belongs to each open file, not to the process).
TEST_F(DurableFileTest, ASecondSaveLeavesThePartialFileOfARunningSave)
{
    makeFile("a.hfb", "previous");
    PartialFile running = DurableFile::createPartial(path("a.hfb"));
    write(running, "first save");
    ASSERT_TRUE(running.file().flush());

    PartialFile second = DurableFile::createPartial(path("a.hfb"));
    ASSERT_TRUE(second.isOpen());
    EXPECT_TRUE(running.isAtItsPath()) << "the running save's file was swept";
    QString error;
    ASSERT_TRUE(DurableFile::commit(running, path("a.hfb"), &error)) << error.toStdString();
    EXPECT_EQ(contents("a.hfb"), QByteArray("first save"));

    write(second, "second save");
    ASSERT_TRUE(DurableFile::commit(second, path("a.hfb"), &error)) << error.toStdString();
    EXPECT_EQ(contents("a.hfb"), QByteArray("second save"));
    EXPECT_EQ(entries(), QStringList{"a.hfb"});
}

// A file system that takes no locks, as some network file systems are:
// every lock fails with the errno of the case.
int durableFileTestNoLocksError = 0;
int durableFileTestNoLocks(int, int)
{
    errno = durableFileTestNoLocksError;
    return -1;
}

// Saves lock through `lock` while it lives.
class DurableFileTestLocks
{
public:
    explicit DurableFileTestLocks(DurableFile::LockFunction lock) { DurableFile::setLockFunction(lock); }
    ~DurableFileTestLocks() { DurableFile::setLockFunction(nullptr); }
    DurableFileTestLocks(DurableFileTestLocks const&) = delete;
    DurableFileTestLocks& operator=(DurableFileTestLocks const&) = delete;
};

// Where the file system takes no locks, saves go on unlocked, and their
// sweeps cannot tell a live save's partial file from a leftover by its
// lock: a partial file that nothing has written to for over a day goes,
// a younger one stays. Where locks work, the age counts for nothing: a
// file whose writer holds its lock stays however old.
TEST_F(DurableFileTest, WithoutLocksLeftoversGoOnceADayOld)
{
    struct Case {
        char const* name;
        int lockError;
    } const cases[] = {
        {"no locks available", ENOLCK},
        {"locks not supported", EOPNOTSUPP},
        {"no lock call", ENOSYS},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        durableFileTestNoLocksError = c.lockError;
        DurableFileTestLocks const noLocks(&durableFileTestNoLocks);
        makeFile("victim", "not to be touched");
        PartialFile running = DurableFile::createPartial(path("a.hfb"));
        ASSERT_TRUE(running.isOpen()) << "a save goes on without a lock";
        write(running, "a running save");
        time_t const now = ::time(nullptr);
        struct Left {
            char const* file;
            time_t age;
            bool removed;
        } const left[] = {
            {"a.hfb.x7Qe2Lp0.saving", 25 * 60 * 60, true},
            {"a.hfb.saving", 30 * 24 * 60 * 60, true},
            {"a.hfb.Y7Qe2Lp0.saving", 23 * 60 * 60, false},
            {"a.hfb.z7Qe2Lp0.saving", -60 * 60, false},
            {"b.hfb.x7Qe2Lp0.saving", 25 * 60 * 60, false},
        };
        for (Left const& l : left) {
            makeFile(l.file, "left");
            struct timeval const times[2] = {{now - l.age, 0}, {now - l.age, 0}};
            ASSERT_EQ(::utimes(QFile::encodeName(path(l.file)).constData(), times), 0);
        }
        ASSERT_TRUE(QFile::link(path("victim"), path("a.hfb.Zz00Zz00.saving")));
        struct timeval const old[2] = {{now - 25 * 60 * 60, 0}, {now - 25 * 60 * 60, 0}};
        ASSERT_EQ(::lutimes(QFile::encodeName(path("a.hfb.Zz00Zz00.saving")).constData(), old), 0);

        PartialFile next = DurableFile::createPartial(path("a.hfb"));
        ASSERT_TRUE(next.isOpen());
        for (Left const& l : left) {
            SCOPED_TRACE(l.file);
            EXPECT_EQ(QFileInfo::exists(path(l.file)), !l.removed);
        }
        EXPECT_TRUE(QFileInfo(path("a.hfb.Zz00Zz00.saving")).isSymLink()) << "a link is never removed";
        EXPECT_EQ(contents("victim"), QByteArray("not to be touched"));
        EXPECT_TRUE(running.isAtItsPath()) << "the running save's file was swept";
        QString error;
        EXPECT_TRUE(DurableFile::commit(running, path("a.hfb"), &error)) << error.toStdString();
        EXPECT_EQ(contents("a.hfb"), QByteArray("a running save"));
        next.discard();
        for (QString const& entry : entries())
            QFile::remove(path(entry));
    }

    PartialFile held = DurableFile::createPartial(path("a.hfb"));
    ASSERT_TRUE(held.isOpen());
    time_t const now = ::time(nullptr);
    struct timeval const old[2] = {{now - 30 * 24 * 60 * 60, 0}, {now - 30 * 24 * 60 * 60, 0}};
    ASSERT_EQ(::futimes(held.descriptor(), old), 0);
    PartialFile const next = DurableFile::createPartial(path("a.hfb"));
    ASSERT_TRUE(next.isOpen());
    EXPECT_TRUE(held.isAtItsPath()) << "a locked partial file was swept for its age";
}

TEST_F(DurableFileTest, SyncsFilesAndFolders)
{
    makeFile("a.hfb", "x");
    EXPECT_TRUE(DurableFile::syncToDisk(path("a.hfb")));
    EXPECT_TRUE(DurableFile::syncToDisk(m_dir.path()));
    EXPECT_FALSE(DurableFile::syncToDisk(path("missing")));
}

} // namespace
