#include "stored_database.h"
#include "test_objects.h"

#include <file_size_limit.h>
#include <archive/archive_error.h>
#include <archive/file_object.h>
#include <archive/open_initialiser.h>
#include <archive/pointer_base.h>

#include "qt_printers.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace FullDiskSaveTestCases {

namespace {

QByteArray readFile(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QStringList partialFilesBelow(QString const& folder)
{
    QStringList names;
    QDirIterator it(folder, {"*.saving"}, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    return names;
}

class FullDiskSaveTest : public StoredDatabaseTest
{
protected:
    void describe(bool singleFile)
    {
        Archive::cleanupDatabase(m_dbId);
        m_dbId = Archive::initialiseDatabase(storedDescription(singleFile, true), storedArrays().data(), Archive::NoId);
        m_db = Archive::getDb(m_dbId);
    }

    void openNew(QString const& path)
    {
        Archive::OpenInitialiser setup;
        setup.path = path;
        setup.existing = false;
        m_db->open(setup);
    }

    bool update()
    {
        return errorOf([&] { m_db->update(false); }) == -1;
    }

    // The save, with room for all but the last byte of the `newSize` bytes
    // it writes into `file`, fails and leaves the file as it was, with no
    // partial file beside it; with room, it then writes them all.
    void expectFullDiskKeepsThePreviousFile(QString const& file, qint64 newSize, std::function<bool()> const& save)
    {
        QByteArray const previous = readFile(file);
        {
            FileSizeLimit const limit(newSize - 1);
            ASSERT_TRUE(limit.isActive());
            EXPECT_FALSE(save()) << "the save reported success";
        }
        EXPECT_EQ(readFile(file), previous);
        EXPECT_EQ(partialFilesBelow(m_temp.path()), QStringList());
        EXPECT_TRUE(save());
        EXPECT_EQ(QFileInfo(file).size(), newSize) << "the limit fell on the last byte";
        EXPECT_NE(readFile(file), previous);
    }

    static int errorOf(std::function<void()> const& call)
    {
        try {
            call();
        } catch (Archive::archive_exception const& error) {
            return error.code();
        }
        return -1;
    }
};

TEST_F(FullDiskSaveTest, DatabaseSavesKeepThePreviousFile)
{
    struct Case {
        char const* name;
        bool singleFile;
        unsigned int array; // whose change is saved
        char const* target; // the database's path
        char const* file;   // the file the save replaces, below the target
        bool binary;        // the file's form
    } const cases[] = {
        {"binary array file", false, kBinaryOne, "db1", "Values.hfb", true},
        {"text array file", false, kTextOne, "db2", "Notes.hft", false},
        {"block file", false, kBlocks, "db3", "Blocks/30-39.hfb", true},
        {"single database file", true, kBinaryOne, "db.hfb", "", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        describe(c.singleFile);
        openNew(path(c.target));
        fillArrays(*m_db);
        ASSERT_TRUE(update());
        addValues(*m_db, c.array, std::vector<int>(3, 12345));
        // The size the change makes, from a copy written beside.
        QString const probe = path(QString("probe-") + c.target);
        saveTo(*m_db, probe, c.singleFile, c.binary);
        QString const file = QDir(path(c.target)).filePath(c.file);
        qint64 const newSize = QFileInfo(QDir(probe).filePath(c.file)).size();
        expectFullDiskKeepsThePreviousFile(QDir::cleanPath(file), newSize, [&] { return update(); });
        EXPECT_FALSE(m_db->isModified());
        m_db->close();
    }
}

TEST_F(FullDiskSaveTest, PackagesAndObjectFilesKeepThePreviousFile)
{
    openNew(path("db"));
    fillArrays(*m_db);
    ASSERT_TRUE(m_db->package(path("show.pkg"), 1, Archive::KeepDiskFormat, Archive::FolderArchive));
    // Many small files: the package outgrows each of them.
    addValues(*m_db, kBlocks, std::vector<int>(300, 1));
    ASSERT_TRUE(m_db->package(path("probe.pkg"), 1, Archive::KeepDiskFormat, Archive::FolderArchive));
    qint64 const packageSize = QFileInfo(path("probe.pkg")).size();
    // The copy a package is made from is written first: with its files
    // smaller, the package itself is what meets the full disk.
    ASSERT_TRUE(update());
    QDirIterator files(path("db"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        ASSERT_LT(QFileInfo(files.next()).size(), packageSize - 1);
    expectFullDiskKeepsThePreviousFile(path("show.pkg"), packageSize, [&] {
        return m_db->package(path("show.pkg"), 1, Archive::KeepDiskFormat, Archive::FolderArchive);
    });

    for (bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "binary object file" : "text object file");
        Archive::PointerBase const before(new TestValue(1), 1, 1);
        Archive::PointerBase const after(new TestValue(-1234567), 2, 2);
        ASSERT_TRUE(Archive::saveFileObject(&before, path("object"), binary, 1));
        ASSERT_TRUE(Archive::saveFileObject(&after, path("probe-object"), binary, 1));
        expectFullDiskKeepsThePreviousFile(path("object"), QFileInfo(path("probe-object")).size(),
                                           [&] { return Archive::saveFileObject(&after, path("object"), binary, 1); });
    }
}

} // namespace

} // namespace FullDiskSaveTestCases
