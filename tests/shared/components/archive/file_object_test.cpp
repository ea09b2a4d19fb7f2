/*
 * Saves single object handles to files and reads them back, in binary and in text form. Saving
 * reports failure by its result, and opening answers an unreadable file with an empty handle, so
 * neither needs a try block around it. An empty handle is also a legitimate content, which means
 * that a caller cannot tell the two apart from the handle alone. The files live in a temporary
 * folder that each test gets for itself.
 */
#include "test_objects.h"

#include <archive/file_object.h>
#include <archive/pointer_base.h>

#include <gorvik_core/io/binary_out_stream.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Archive::PointerBase;

// A file that cannot be opened reads as empty bytes, which then fail the comparison in the test.
QByteArray readAll(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    // An ASSERT leaves only this helper, so the calling test goes on after the failure is
    // recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class FileObjectTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }
    QString path(QString const& name) const { return m_temp.filePath(name); }

    // Deletes the folder and its files when the fixture is destroyed.
    QTemporaryDir m_temp;
};

TEST_F(FileObjectTest, ReadsBackWhatItWrote)
{
    struct Case {
        char const* name;
        bool binary;
        bool withObject;
    };
    Case const cases[] = {
        {"binary object", true, true},
        {"text object", false, true},
        {"binary empty handle", true, false},
        {"text empty handle", false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The sequence number 7 and the edit time 99 are there to be lost: the file holds the
        // object alone, and both read back as 0.
        PointerBase const object = c.withObject ? PointerBase(new TestValue(-123456), 7, 99) : PointerBase();
        QString const file = path(c.name);
        // The last argument is the version written into the header; for openFileObject it is the
        // highest version accepted.
        ASSERT_TRUE(Archive::saveFileObject(&object, file, c.binary, 3));
        PointerBase const read = Archive::openFileObject(file, c.binary, 3);
        // For an empty handle the cast gets a null pointer and gives null, so one check serves
        // both kinds of case.
        auto const* value = dynamic_cast<TestValue const*>(read.object());
        EXPECT_EQ(value != nullptr, c.withObject);
        if (value) {
            EXPECT_EQ(value->value, -123456);
        }
        EXPECT_EQ(read.getSequenceNum(), 0u);
        EXPECT_EQ(read.getEditTime(), 0u);
    }
}

TEST_F(FileObjectTest, BinaryBytes)
{
    PointerBase const object(new TestValue(7));
    ASSERT_TRUE(Archive::saveFileObject(&object, path("object"), true, 2));
    // Header (magic, version, no user header), tag 54, the object's tag and field.
    EXPECT_EQ(readAll(path("object")).toHex(),
              QByteArray("5c5cff335c5c33ff" "0002" "ffffffff" "0036" "238d" "00000007"));
    // A null pointer is accepted in place of a handle and is written like an empty one: the
    // object's tag and field give way to a single closing tag.
    ASSERT_TRUE(Archive::saveFileObject(nullptr, path("empty"), true, 2));
    EXPECT_EQ(readAll(path("empty")).toHex(), QByteArray("5c5cff335c5c33ff" "0002" "ffffffff" "0036" "0012"));
}

TEST_F(FileObjectTest, DamagedFilesReadAsEmptyHandles)
{
    PointerBase const object(new TestValue(7));
    ASSERT_TRUE(Archive::saveFileObject(&object, path("good"), true, 2));
    QByteArray const good = readAll(path("good"));
    QByteArray const header = QByteArray::fromHex("5c5cff335c5c33ff" "0002" "ffffffff");

    struct Case {
        char const* name;
        QByteArray bytes; // null: no file at all
        unsigned short maxVersion;
    };
    // "newer" is an intact file of version 2 opened with a limit of 1, so the version alone must
    // turn it away. The other cases damage the content in places further and further from a
    // readable object, up to bytes that have no header.
    Case const cases[] = {
        {"missing", QByteArray(), 2},
        {"newer", good, 1},
        {"outer tag not 54", header + QByteArray::fromHex("0033" "238d" "00000007"), 2},
        {"unregistered class", header + QByteArray::fromHex("0036" "270f"), 2},
        {"tag class", header + QByteArray::fromHex("0036" "0037" "000000010000000200000003"), 2},
        {"truncated", good.left(good.size() - 2), 2},
        {"header only", header, 2},
        {"not a stream", QByteArray("plain text"), 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const file = path(c.name);
        // A null array differs from an empty one here: it leaves the file uncreated, so the path
        // does not exist.
        if (!c.bytes.isNull())
            writeAll(file, c.bytes);
        EXPECT_FALSE(Archive::openFileObject(file, true, c.maxVersion).object());
        // The same bytes are read as text as well, which none of the cases is, so the text reader
        // has to give up quietly too.
        EXPECT_FALSE(Archive::openFileObject(file, false, c.maxVersion).object()) << "as text";
    }
    // A folder exists at its path but cannot be read as a file.
    QDir(m_temp.path()).mkdir("folder");
    EXPECT_FALSE(Archive::openFileObject(path("folder"), true, 2).object());
    // Saving does not create the missing parent folder; it returns false in both forms.
    EXPECT_FALSE(Archive::saveFileObject(&object, path("absent/object"), true, 2));
    EXPECT_FALSE(Archive::saveFileObject(&object, path("absent/object"), false, 2));
}

} // namespace
