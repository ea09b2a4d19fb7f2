#include <os/durable_file.h>

#include "qt_printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    EXPECT_EQ(DurableFile::partialPath(path("a.hfb")), path("a.hfb.saving"));
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over a previous file" : "new file");
        if (existing)
            makeFile("a.hfb", "previous");
        makeFile("a.hfb.saving", "new content");
        QString error = "untouched";
        EXPECT_TRUE(DurableFile::commit(path("a.hfb.saving"), path("a.hfb"), &error));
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
        QString const partial = DurableFile::partialPath(target);
        EXPECT_EQ(QFileInfo(partial).absolutePath(), QFileInfo(target).absolutePath()) << "written beside";
        EXPECT_LE(QFile::encodeName(QFileInfo(partial).fileName()).size(), 255);
        EXPECT_NE(partial, target);
        if (c.tooLong)
            continue;
        for (char const* content : {"first", "second", "third"}) {
            makeFile(QFileInfo(partial).fileName(), content);
            QString error;
            ASSERT_TRUE(DurableFile::commit(partial, target, &error)) << error.toStdString();
            EXPECT_EQ(contents(name), QByteArray(content));
        }
        EXPECT_EQ(entries(), QStringList{name});
        QFile::remove(target);
    }
}

TEST_F(DurableFileTest, SyncsFilesAndFolders)
{
    makeFile("a.hfb", "x");
    EXPECT_TRUE(DurableFile::syncToDisk(path("a.hfb")));
    EXPECT_TRUE(DurableFile::syncToDisk(m_dir.path()));
    EXPECT_FALSE(DurableFile::syncToDisk(path("missing")));
}

} // namespace
