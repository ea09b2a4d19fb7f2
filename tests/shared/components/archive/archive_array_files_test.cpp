#include "stream_test_helpers.h"
#include "stored_database.h"

#include <archive/archive_error.h>
#include <archive/notifier.h>
#include <archive/open_initialiser.h>

#include <gorvik_core/bitvector.h>

#include <debug_capture.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

using Archive::Array;
using Archive::PointerBase;

constexpr unsigned int kBinary = 0x80000000u;
constexpr unsigned int kText = 0x40000000u;

// One array "Fixtures" of capacity 1000 in a database of its own.
class FixturesDatabase
{
public:
    explicit FixturesDatabase(unsigned int options)
    {
        Archive::ArrayInitialiser const arrays[] = {
            {0, options, QStringLiteral("Fixtures"), 1000},
            {0xFFFFFFFFu, 0, QString(), 0},
        };
        m_id = Archive::initialiseDatabase(storedDescription(), arrays, Archive::NoId);
        m_db = Archive::getDb(m_id);
    }
    ~FixturesDatabase() { Archive::cleanupDatabase(m_id); }
    FixturesDatabase(FixturesDatabase const&) = delete;
    FixturesDatabase& operator=(FixturesDatabase const&) = delete;

    Archive::Database& db() { return *m_db; }
    Array& array() { return *m_db->findArray(0); }
    void save(QString const& folder, bool writeAll = false)
    {
        array().saveToDirectory(1, QDir(folder), writeAll, Archive::Notifier(), true);
    }
    void load(QString const& folder)
    {
        std::map<unsigned short, std::set<unsigned int>> versions;
        array().loadFromDirectory(QDir(folder), 1, versions);
    }

private:
    Archive::DatabaseId m_id;
    Archive::Database* m_db;
};

std::vector<int> valuesUpTo(int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(i * 10);
    return values;
}

std::vector<std::string> contents(Array& array)
{
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < array.getSlotCount(); ++i) {
        PointerBase const slot = array.getObject(unsigned(i));
        auto const* value = dynamic_cast<TestValue const*>(slot.object());
        rows.push_back(std::to_string(i) + " " + std::to_string(slot.getSequenceNum()) + " " +
                       (value ? std::to_string(value->value) : "-"));
    }
    return rows;
}

class ArrayFilesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }
    QString folder() const { return m_temp.path(); }

    QTemporaryDir m_temp;
};

TEST_F(ArrayFilesTest, NamesFilesByBlock)
{
    struct Case {
        char const* name;
        unsigned int options;
        int objects;
        QStringList files;
    };
    Case const cases[] = {
        {"one binary file", kBinary, 250, {"Fixtures.hfb"}},
        {"one text file", kText, 3, {"Fixtures.hft"}},
        {"blocks of 100", kBinary | 100u, 250, {"Fixtures/0-99.hfb", "Fixtures/100-199.hfb", "Fixtures/200-299.hfb"}},
        {"blocks of one", kBinary | 1u, 3, {"Fixtures/0.hfb", "Fixtures/1.hfb", "Fixtures/2.hfb"}},
        {"text blocks of 2", kText | 2u, 3, {"Fixtures/0-1.hft", "Fixtures/2-3.hft"}},
        {"never stored", kBinary | 0x3FFFFFFFu, 3, {}},
        {"empty array", kBinary, 0, {"Fixtures.hfb"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        FixturesDatabase fixtures(c.options);
        addValues(fixtures.db(), 0, valuesUpTo(c.objects));
        fixtures.save(dir.path(), true);
        EXPECT_EQ(filesBelow(dir.path()), c.files);

        FixturesDatabase loaded(c.options);
        loaded.load(dir.path());
        bool const stored = (c.options & 0x3FFFFFFFu) != 0x3FFFFFFFu;
        EXPECT_EQ(contents(loaded.array()), stored ? contents(fixtures.array()) : std::vector<std::string>());
        EXPECT_FALSE(loaded.array().hasFormatMismatch());
    }
}

TEST_F(ArrayFilesTest, RewritesOnlyChangedBlocks)
{
    FixturesDatabase fixtures(kBinary | 100u);
    addValues(fixtures.db(), 0, valuesUpTo(250));
    fixtures.save(folder());
    ASSERT_EQ(filesBelow(folder()).size(), 3);
    EXPECT_TRUE(fixtures.array().modifiedIds().none());

    auto const clearFolder = [&] {
        for (QString const& name : filesBelow(folder()))
            QFile::remove(QDir(folder()).filePath(name));
    };
    clearFolder();
    changeValue(fixtures.db(), 0, 150, -1);
    fixtures.save(folder());
    EXPECT_EQ(filesBelow(folder()), QStringList{"Fixtures/100-199.hfb"});

    clearFolder();
    fixtures.save(folder());
    EXPECT_EQ(filesBelow(folder()), QStringList()) << "nothing changed, nothing written";

    // Writing everything elsewhere leaves the changes for the own folder.
    changeValue(fixtures.db(), 0, 5, -2);
    QTemporaryDir copy;
    fixtures.save(copy.path(), true);
    EXPECT_EQ(filesBelow(copy.path()).size(), 3);
    EXPECT_TRUE(fixtures.array().modifiedIds().test(5));
    fixtures.save(folder());
    EXPECT_EQ(filesBelow(folder()), QStringList{"Fixtures/0-99.hfb"});
}

TEST_F(ArrayFilesTest, LoadsOtherFormsAndRewritesThemInItsOwn)
{
    struct Case {
        char const* name;
        unsigned int storedAs;
        QStringList storedFiles;
        unsigned int configured;
        QStringList rewritten;
    };
    Case const cases[] = {
        {"text file for binary blocks", kText, {"Fixtures.hft"}, kBinary | 100u,
         {"Fixtures/0-99.hfb", "Fixtures/100-199.hfb", "Fixtures/200-299.hfb"}},
        {"blocks of 50 for blocks of 100", kBinary | 50u,
         {"Fixtures/0-49.hfb", "Fixtures/100-149.hfb", "Fixtures/150-199.hfb", "Fixtures/200-249.hfb", "Fixtures/50-99.hfb"},
         kBinary | 100u, {"Fixtures/0-99.hfb", "Fixtures/100-199.hfb", "Fixtures/200-299.hfb"}},
        {"text blocks for binary blocks", kText | 100u,
         {"Fixtures/0-99.hft", "Fixtures/100-199.hft", "Fixtures/200-299.hft"}, kBinary | 100u,
         {"Fixtures/0-99.hfb", "Fixtures/100-199.hfb", "Fixtures/200-299.hfb"}},
        {"blocks for one file", kBinary | 100u,
         {"Fixtures/0-99.hfb", "Fixtures/100-199.hfb", "Fixtures/200-299.hfb"}, kText, {"Fixtures.hft"}},
        {"binary file for text file", kBinary, {"Fixtures.hfb"}, kText, {"Fixtures.hft"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        FixturesDatabase stored(c.storedAs);
        addValues(stored.db(), 0, valuesUpTo(250));
        removeValue(stored.db(), 0, 120);
        stored.save(dir.path(), true);
        ASSERT_EQ(filesBelow(dir.path()), c.storedFiles);

        FixturesDatabase loaded(c.configured);
        DebugCapture capture;
        loaded.load(dir.path());
        EXPECT_EQ(contents(loaded.array()), contents(stored.array()));
        EXPECT_TRUE(loaded.array().hasFormatMismatch());
        EXPECT_EQ(capture.taken(),
                  std::vector<std::string>{"Loaded Archive Array id 0 in a format that did not match its initialiser\n"});

        loaded.save(dir.path());
        EXPECT_EQ(filesBelow(dir.path()), c.rewritten);
        EXPECT_FALSE(loaded.array().hasFormatMismatch());
        FixturesDatabase reloaded(c.configured);
        reloaded.load(dir.path());
        EXPECT_EQ(contents(reloaded.array()), contents(stored.array()));
        EXPECT_FALSE(reloaded.array().hasFormatMismatch());
    }
}

TEST_F(ArrayFilesTest, RewriteKeepsOtherArraysFiles)
{
    {
        FixturesDatabase text(kText);
        addValues(text.db(), 0, valuesUpTo(3));
        text.save(folder(), true);
    }
    for (char const* name : {"FixturesOld.hfb", "Fixtures.hfb.saving"}) {
        QFile other(QDir(folder()).filePath(name));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }
    FixturesDatabase fixtures(kBinary);
    fixtures.load(folder());
    EXPECT_EQ(fixtures.array().getObjectCount(), 3);
    fixtures.save(folder());
    EXPECT_EQ(filesBelow(folder()), (QStringList{"Fixtures.hfb", "FixturesOld.hfb"}));
}

// Records are written with the tag, count and slot layout of an array
// record; binary end tags write nothing.
TEST_F(ArrayFilesTest, RecordBytes)
{
    Array array(0, 100);
    PointerBase first(new TestValue(7), 1, 0);
    array.insert(0, first, 0x11223344u, true);
    PointerBase second(new TestValue(8), 1, 0);
    array.insert(2, second, 0x55667788u, true);
    PointerBase removed(new TestValue(9), 4, 0);
    array.insert(1, removed, 1, true);
    array.remove(1, 4, 0x0A0B0C0Du, false);

    QByteArray const bytes = streamBytes([&](OutStream& out) { array.saveArrayFile(out, 0, 3, Archive::Notifier()); });
    EXPECT_EQ(bytes.toHex(),
              QByteArray("0033" "00000003"
                         "0034" "00000000" "00000001" "11223344" "238d" "00000007"
                         "0034" "00000001" "00000005" "0a0b0c0d" "0012"
                         "0034" "00000002" "00000001" "55667788" "238d" "00000008"));
    EXPECT_EQ(streamBytes([&](OutStream& out) { array.saveArrayFile(out, 3, 3, Archive::Notifier()); }).toHex(),
              QByteArray("0033" "00000000"));

    Array loaded(0, 100);
    readBytes(bytes, [&](InStream& in) { loaded.loadArrayFile(in); });
    EXPECT_EQ(contents(loaded), contents(array));
    EXPECT_EQ(loaded.getObjectCount(), 2);
    EXPECT_EQ(loaded.getObject(1).getEditTime(), 0x0A0B0C0Du);
    EXPECT_EQ(loaded.getCrc(), array.getCrc());
    EXPECT_TRUE(loaded.modifiedIds().none());
    EXPECT_EQ(loaded.getObject(2).object()->getObjectId(), 2u);
    // Loaded ids are taken: the next new one follows them.
    unsigned int next = Archive::NoId;
    EXPECT_TRUE(loaded.checkOrAllocateId(next));
    EXPECT_EQ(next, 3u);
}

TEST_F(ArrayFilesTest, ReportsEachSlotToTheNotifier)
{
    static std::vector<std::string> calls;
    calls.clear();
    Archive::Notifier notifier;
    notifier.arraySaving = [](unsigned int db, unsigned int array, unsigned int count) {
        calls.push_back("array " + std::to_string(db) + " " + std::to_string(array) + " " + std::to_string(count));
    };
    notifier.objectSaving = [](unsigned int, unsigned int, unsigned int slot) {
        calls.push_back("slot " + std::to_string(slot));
    };
    FixturesDatabase fixtures(kBinary | 2u);
    addValues(fixtures.db(), 0, valuesUpTo(3));
    fixtures.array().saveToDirectory(1, QDir(folder()), true, notifier, true);
    std::string const db = std::to_string(fixtures.db().getId());
    EXPECT_EQ(calls, (std::vector<std::string>{"array " + db + " 0 2", "slot 0", "slot 1", "array " + db + " 0 1", "slot 2"}));
}

// Hand-made records: each must fail cleanly, without allocating for ids
// taken from the data.
TEST_F(ArrayFilesTest, RejectsDamagedRecords)
{
    auto const slot = [](OutStream& out, quint32 id, int value) {
        out.writeStartTag(52, true);
        out << id << quint32(1) << quint32(0);
        if (value < 0) {
            out.writeStartTag(18, false);
        } else {
            out.writeStartTag(TestValue::Tag, true);
            out << qint32(value);
        }
    };
    struct Case {
        char const* name;
        std::function<void(OutStream&)> write;
        int code; // archive error, or -1 for a stream error
    };
    Case const cases[] = {
        {"huge id", [&](OutStream& out) { out.writeStartTag(51, true); out << quint32(1); slot(out, 0xFFFFFFF0u, 1); }, 9},
        {"id at the limit", [&](OutStream& out) { out.writeStartTag(51, true); out << quint32(1); slot(out, 65536, 1); }, 9},
        {"slot given twice", [&](OutStream& out) { out.writeStartTag(51, true); out << quint32(2); slot(out, 3, 1); slot(out, 3, 2); }, 9},
        {"empty record over an object", [&](OutStream& out) { out.writeStartTag(51, true); out << quint32(2); slot(out, 3, 1); slot(out, 3, -1); }, 9},
        {"count beyond the records", [&](OutStream& out) { out.writeStartTag(51, true); out << quint32(0xFFFFFFFFu); slot(out, 0, 1); }, -1},
        {"truncated object", [&](OutStream& out) { out.writeStartTag(51, true); out << quint32(1); out.writeStartTag(52, true); out << quint32(0) << quint32(1) << quint32(0); out.writeStartTag(TestValue::Tag, true); out << qint16(1); }, -1},
        {"unknown class", [&](OutStream& out) { out.writeStartTag(51, true); out << quint32(1); out.writeStartTag(52, true); out << quint32(0) << quint32(1) << quint32(0); out.writeStartTag(9999, true); }, -1},
        {"tag class", [&](OutStream& out) { out.writeStartTag(51, true); out << quint32(1); out.writeStartTag(52, true); out << quint32(0) << quint32(1) << quint32(0); out.writeStartTag(55, true); out << quint32(1) << quint32(2) << quint32(3); }, -1},
        {"directory class", [&](OutStream& out) { out.writeStartTag(51, true); out << quint32(1); out.writeStartTag(52, true); out << quint32(0) << quint32(1) << quint32(0); out.writeStartTag(53, true); }, -1},
        {"value type", [&](OutStream& out) { out.writeStartTag(51, true); out << quint32(1); out.writeStartTag(52, true); out << quint32(0) << quint32(1) << quint32(0); out.writeStartTag(0, true); }, -1},
        {"not an array", [&](OutStream& out) { out.writeStartTag(50, true); out << quint32(0); }, -1},
        {"nothing", [](OutStream&) {}, -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Array array(0, 100);
        QByteArray const bytes = streamBytes(c.write);
        int code = 0;
        try {
            readBytes(bytes, [&](InStream& in) { array.loadArrayFile(in); });
        } catch (Archive::archive_exception const& error) {
            code = error.code();
        } catch (std::runtime_error const&) {
            code = -1;
        }
        EXPECT_EQ(code, c.code);
        EXPECT_LE(array.getSlotCount(), 4u);
    }
}

TEST_F(ArrayFilesTest, RejectsDamagedFiles)
{
    FixturesDatabase fixtures(kBinary | 100u);
    addValues(fixtures.db(), 0, valuesUpTo(150));
    fixtures.save(folder(), true);
    QString const block = QDir(folder()).filePath("Fixtures/100-199.hfb");
    QFile file(block);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray const whole = file.readAll();
    file.close();

    struct Case {
        char const* name;
        QByteArray bytes;
    };
    Case const cases[] = {
        {"empty", QByteArray()},
        {"header only", whole.left(14)},
        {"cut in a slot", whole.left(whole.size() - 3)},
        {"not a stream file", QByteArray("garbage that is long enough to be read")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        FixturesDatabase loaded(kBinary | 100u);
        EXPECT_THROW(loaded.load(folder()), std::runtime_error);
    }
}

} // namespace
