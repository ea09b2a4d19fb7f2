/*
 * Checks how a pack order and a set of pack preferences travel between memory and two XML files in
 * one directory. The PackOrderFiles tests share a fixture with a temporary directory, a flush
 * counter and a store over that directory. They save or write files, then compare raw bytes,
 * loaded values, remembered values and the counter. The streamer tests work one level lower and
 * feed XML from a buffer straight to a loader. The id constants and the XML constants describe the
 * same data, so they have to change together.
 */
#include <fixture_library/fixture_pack_order_streamer.h>
#include <fixture_library/fixture_pack_preference_streamer.h>
#include <fixture_library/pack_order_files.h>

#include <gorvik_core/progress_handler.h>

#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace PackOrderFilesTestCases {

namespace {

// The firmware version holds one part per byte, highest byte first. Trailing zero parts are
// dropped in the XML but inner ones stay: 0x01020000 is written as 1.2, 0x02000300 as 2.0.3 and
// 0x0A0B0000 as 10.11.
FixturePackId const packA(QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")), 0x01020000, 0);
FixturePackId const packB(QUuid(QStringLiteral("{a0a1a2a3-b0b1-c0c1-d0d1-e0e1e2e3e4e5}")), 0x02000300, 3);
FixturePackId const packC(QUuid(QStringLiteral("{ffeeddcc-bbaa-9988-7766-554433221100}")), 0x0A0B0000, 25);

// Compared byte for byte with a saved file, so indentation, attribute order and the final newline
// all count. It also serves as input where a test needs a well-formed order of three packs.
QByteArray const orderXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<?StreamVersion 60?>\n"
                            "<PackOrder>\n"
                            "    <PackId SourceUUID=\"{00112233-4455-6677-8899-aabbccddeeff}\" "
                            "FirmwareVersion=\"1.2\" Issue=\"0\"/>\n"
                            "    <PackId SourceUUID=\"{a0a1a2a3-b0b1-c0c1-d0d1-e0e1e2e3e4e5}\" "
                            "FirmwareVersion=\"2.0.3\" Issue=\"3\"/>\n"
                            "    <PackId SourceUUID=\"{ffeeddcc-bbaa-9988-7766-554433221100}\" "
                            "FirmwareVersion=\"10.11\" Issue=\"25\"/>\n"
                            "</PackOrder>\n";

// The entries follow key order, not the order in which `prefs` lists them. The manufacturer id is
// written as four lower-case hex digits after 0x, while family and product ids are decimal.
QByteArray const prefsXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<?StreamVersion 60?>\n"
                            "<PackPreferences>\n"
                            "    <PackPreference>\n"
                            "        <Identity ManufacturerId=\"0x00a3\" FamilyId=\"7\" ProductId=\"200\"/>\n"
                            "        <PackId SourceUUID=\"{a0a1a2a3-b0b1-c0c1-d0d1-e0e1e2e3e4e5}\" "
                            "FirmwareVersion=\"2.0.3\" Issue=\"3\"/>\n"
                            "    </PackPreference>\n"
                            "    <PackPreference>\n"
                            "        <Identity ManufacturerId=\"0x1f00\" FamilyId=\"0\" ProductId=\"1\"/>\n"
                            "        <PackId SourceUUID=\"{00112233-4455-6677-8899-aabbccddeeff}\" "
                            "FirmwareVersion=\"1.2\" Issue=\"0\"/>\n"
                            "    </PackPreference>\n"
                            "</PackPreferences>\n";

// What remains after an empty map replaces a saved one: the file stays and its root element has no
// children.
QByteArray const emptyPrefsXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<?StreamVersion 60?>\n"
                                 "<PackPreferences/>\n";

// Listed with the larger manufacturer first on purpose of the check: the map sorts 163 (0x00a3)
// ahead of 0x1F00 (7936), and the file must show that order.
std::map<FixTemplateKey, FixturePackId> const prefs{
    {FixTemplateKey(0x1F00, 0, 1), packA},
    {FixTemplateKey(163, 7, 200), packB},
};

// A file that can't be opened gives the same empty array as an empty file, so tests that care
// about the difference ask QFile::exists instead.
QByteArray readAll(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed assertion returns from this helper only, and the calling test carries on. The QFile
// destructor closes the file, so the bytes can be read back as soon as the call returns.
void writeAll(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class PackOrderFilesTest : public ::testing::Test
{
protected:
    QString orderPath() const { return m_dir.filePath(QStringLiteral("pack_order.xml")); }
    QString prefsPath() const { return m_dir.filePath(QStringLiteral("pack_preferences.xml")); }

    // Member order matters: m_files is built from m_dir.path() and its callback changes m_flushes,
    // so both must be declared before it. Destruction runs the other way, so the store goes before
    // its directory is removed.
    QTemporaryDir m_dir;
    int m_flushes = 0;
    ProgressHandler m_progress;
    PackOrderFiles m_files{m_dir.path(), [this](ProgressHandler&) { ++m_flushes; }};
};

TEST_F(PackOrderFilesTest, WritesTheOrderExactlyAndReadsItBack)
{
    m_files.savePackOrder({packA, packB, packC}, m_progress);
    EXPECT_EQ(readAll(orderPath()), orderXml);
    EXPECT_EQ(m_flushes, 1);

    // A second store has nothing remembered from the save, so what it returns must come from the
    // file. It also shows that an empty flush callback is accepted for loading.
    PackOrderFiles reader(m_dir.path(), {});
    std::vector<FixturePackId> order;
    reader.loadPackOrder(order);
    EXPECT_EQ(order, (std::vector<FixturePackId>{packA, packB, packC}));
    EXPECT_EQ(reader.savedPackOrder(), order);
}

TEST_F(PackOrderFilesTest, WritesPreferencesInKeyOrderExactlyAndReadsThemBack)
{
    m_files.savePackPrefs(prefs, m_progress);
    EXPECT_EQ(readAll(prefsPath()), prefsXml);

    std::map<FixTemplateKey, FixturePackId> read;
    PackOrderFiles(m_dir.path(), {}).loadPackPrefs(read);
    EXPECT_EQ(read, prefs);
    // The text 0x00a3 comes back as the number 163, and that key is still the first.
    EXPECT_EQ(read.begin()->first.manufacturerId, 163);

    // Going from two preferences to none is a change, so it is written and raises the flush count
    // from 1 to 2.
    m_files.savePackPrefs({}, m_progress);
    EXPECT_EQ(readAll(prefsPath()), emptyPrefsXml);
    EXPECT_EQ(m_flushes, 2);
}

TEST_F(PackOrderFilesTest, WritesOnlyWhenTheValueChanged)
{
    // Nothing remembered and nothing to save: no file.
    m_files.savePackOrder({}, m_progress);
    m_files.savePackPrefs({}, m_progress);
    EXPECT_FALSE(QFile::exists(orderPath()));
    EXPECT_FALSE(QFile::exists(prefsPath()));

    // The first save of each value writes its file and flushes once, which gives 2.
    m_files.savePackOrder({packA, packB}, m_progress);
    m_files.savePackPrefs(prefs, m_progress);
    ASSERT_EQ(m_flushes, 2);

    // Removed behind the library's back: the remembered value is not written again.
    QFile::remove(orderPath());
    QFile::remove(prefsPath());
    m_files.savePackOrder({packA, packB}, m_progress);
    m_files.savePackPrefs(prefs, m_progress);
    EXPECT_FALSE(QFile::exists(orderPath()));
    EXPECT_FALSE(QFile::exists(prefsPath()));
    EXPECT_EQ(m_flushes, 2);

    // Loading the missing files forgets the remembered values.
    std::vector<FixturePackId> order;
    std::map<FixTemplateKey, FixturePackId> read;
    m_files.loadPackOrder(order);
    m_files.loadPackPrefs(read);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(m_files.savedPackOrder().empty());
    EXPECT_TRUE(m_files.savedPackPreferences().empty());
    // After the loads have emptied the remembered values, the same arguments count as changes
    // again: two writes take the counter from 2 to 4.
    m_files.savePackOrder({packA, packB}, m_progress);
    m_files.savePackPrefs(prefs, m_progress);
    EXPECT_TRUE(QFile::exists(orderPath()));
    EXPECT_TRUE(QFile::exists(prefsPath()));
    EXPECT_EQ(m_flushes, 4);

    // A loaded value is remembered too; the order in the file matters.
    PackOrderFiles other(m_dir.path(), [this](ProgressHandler&) { ++m_flushes; });
    // This store has saved nothing itself. Loading makes {packA, packB} its remembered order, so
    // saving that order leaves the counter at 4, and only the swapped order brings it to 5.
    std::vector<FixturePackId> loaded;
    other.loadPackOrder(loaded);
    other.savePackOrder({packA, packB}, m_progress);
    EXPECT_EQ(m_flushes, 4);
    other.savePackOrder({packB, packA}, m_progress);
    EXPECT_EQ(m_flushes, 5);
}

TEST_F(PackOrderFilesTest, AFailedWriteIsNotRememberedAndIsRetried)
{
    // The directory doesn't exist yet, so both writes fail. A failed write must neither flush nor
    // change the remembered value.
    QString const missing = m_dir.filePath(QStringLiteral("not_yet"));
    int flushes = 0;
    PackOrderFiles files(missing, [&flushes](ProgressHandler&) { ++flushes; });

    files.savePackOrder({packA}, m_progress);
    files.savePackPrefs(prefs, m_progress);
    EXPECT_TRUE(files.savedPackOrder().empty());
    EXPECT_TRUE(files.savedPackPreferences().empty());
    EXPECT_EQ(flushes, 0);

    // The same values are saved again once the directory exists. Had the failed attempt been
    // remembered, they would look unchanged and no file would appear.
    ASSERT_TRUE(QDir().mkpath(missing));
    files.savePackOrder({packA}, m_progress);
    files.savePackPrefs(prefs, m_progress);
    EXPECT_EQ(files.savedPackOrder(), std::vector<FixturePackId>{packA});
    EXPECT_EQ(files.savedPackPreferences(), prefs);
    EXPECT_TRUE(QFile::exists(missing + QStringLiteral("/pack_order.xml")));
    EXPECT_TRUE(QFile::exists(missing + QStringLiteral("/pack_preferences.xml")));
    EXPECT_EQ(flushes, 2);
}

TEST_F(PackOrderFilesTest, LoadingAppendsToTheCallersOrder)
{
    writeAll(orderPath(), orderXml);
    // The vector starts with packC and the file also ends with it. The result has four entries,
    // which shows that loading neither clears the vector nor removes duplicates.
    std::vector<FixturePackId> order{packC};
    m_files.loadPackOrder(order);
    EXPECT_EQ(order, (std::vector<FixturePackId>{packC, packA, packB, packC}));
}

TEST_F(PackOrderFilesTest, EmptyFileLoadsNothing)
{
    // A file of zero bytes is not the same case as a missing one: it opens, but holds no root
    // element.
    writeAll(orderPath(), QByteArray());
    writeAll(prefsPath(), QByteArray());
    std::vector<FixturePackId> order;
    std::map<FixTemplateKey, FixturePackId> read;
    m_files.loadPackOrder(order);
    m_files.loadPackPrefs(read);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(read.empty());
}

// One row of the table below: `name` labels a failure, and `expected` is the whole order after
// loading `xml` into an empty vector.
struct OrderCase {
    char const* name;
    QByteArray xml;
    std::vector<FixturePackId> expected;
};

QByteArray const idA = "<PackId SourceUUID=\"{00112233-4455-6677-8899-aabbccddeeff}\" FirmwareVersion=\"1.2\" Issue=\"0\"/>";
QByteArray const idB = "<PackId SourceUUID=\"{a0a1a2a3-b0b1-c0c1-d0d1-e0e1e2e3e4e5}\" FirmwareVersion=\"2.0.3\" Issue=\"3\"/>";

TEST(FixturePackOrderStreamerTest, ReadsWhatTheRulesSay)
{
    // Matches an element that has only an Issue attribute: the other fields keep their
    // default-constructed values and the issue becomes 3.
    FixturePackId missingAttributes;
    missingAttributes.issue = 3;
    // The root's name is ignored, but only its direct children count, so the wrapped id is skipped
    // and packB alone is read. Element and attribute names match in any letter case. Broken input
    // keeps the ids completed before the error: left(30) cuts the second element inside its UUID,
    // just after the first dash, so only packA remains.
    OrderCase const cases[] = {
        {"other root name", "<Something>" + idA + idB + "</Something>", {packA, packB}},
        {"no stream version", "<?xml version=\"1.0\"?><PackOrder>" + idA + "</PackOrder>", {packA}},
        {"odd stream version", "<?StreamVersion banana?><PackOrder>" + idA + "</PackOrder>", {packA}},
        {"nested in unknown element", "<PackOrder><Wrap>" + idA + "</Wrap>" + idB + "</PackOrder>", {packB}},
        {"other letter case",
            "<PackOrder><packid SourceUUID=\"{00112233-4455-6677-8899-aabbccddeeff}\" "
            "FIRMWAREVERSION=\"1.2\" issue=\"0\"/></PackOrder>",
            {packA}},
        {"duplicates stay", "<PackOrder>" + idA + idA + "</PackOrder>", {packA, packA}},
        {"missing attributes keep the invalid id", "<PackOrder><PackId Issue=\"3\"/></PackOrder>",
            {missingAttributes}},
        {"malformed after the first id", "<PackOrder>" + idA + "<PackId </PackOrder>", {packA}},
        {"truncated", "<PackOrder>" + idA + idB.left(30), {packA}},
        {"not xml", "garbage", {}},
    };
    for (OrderCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // QBuffer needs a pointer to a modifiable array, and the case is const, so it reads from a
        // copy that outlives it.
        QByteArray bytes = c.xml;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        std::vector<FixturePackId> order;
        FixturePackOrderStreamer().load(&buffer, order);
        EXPECT_EQ(order, c.expected);
    }
}

TEST(FixturePackOrderStreamerTest, MalformedFileKeepsWhatWasReadAsTheSavedOrder)
{
    QTemporaryDir dir;
    writeAll(dir.filePath(QStringLiteral("pack_order.xml")), "<PackOrder>" + idA + "<PackId </PackOrder>");
    PackOrderFiles files(dir.path(), {});
    std::vector<FixturePackId> order;
    files.loadPackOrder(order);
    EXPECT_EQ(order, std::vector<FixturePackId>{packA});
    // The part that could be read becomes the remembered order as well, so the store and the
    // caller agree on {packA} despite the parse error.
    EXPECT_EQ(files.savedPackOrder(), order);
}

struct PrefsCase {
    char const* name;
    QByteArray xml;
    std::map<FixTemplateKey, FixturePackId> expected;
};

TEST(FixturePackPreferenceStreamerTest, ReadsWhatTheRulesSay)
{
    QByteArray const key = "<Identity ManufacturerId=\"0x00a3\" FamilyId=\"7\" ProductId=\"200\"/>";
    FixTemplateKey const k163(163, 7, 200);
    // Between preferences with the same key the first wins, but within one preference the last
    // repeated child wins. The manufacturer id follows C-style prefixes: 163 is decimal and 010 is
    // octal, giving 8. In the last case the bad family id leaves 0 in the key, product 1 is still
    // read, and the pack id after it is not. That entry stays with a default pack id, and the
    // preference behind it is never reached.
    PrefsCase const cases[] = {
        {"first of a repeated key wins",
            "<PackPreferences><PackPreference>" + key + idA + "</PackPreference><PackPreference>" + key + idB
                + "</PackPreference></PackPreferences>",
            {{k163, packA}}},
        {"pack before key", "<PackPreferences><PackPreference>" + idB + key + "</PackPreference></PackPreferences>",
            {{k163, packB}}},
        {"last of a repeated child counts",
            "<PackPreferences><PackPreference>" + key + idA + idB + "</PackPreference></PackPreferences>",
            {{k163, packB}}},
        {"no identity gives the unset key",
            "<PackPreferences><PackPreference>" + idA + "</PackPreference></PackPreferences>",
            {{FixTemplateKey(0xFFFF, 255, 255), packA}}},
        {"decimal and octal manufacturer ids",
            "<PackPreferences><PackPreference><Identity ManufacturerId=\"163\" FamilyId=\"1\" ProductId=\"2\"/>" + idA
                + "</PackPreference><PackPreference><Identity ManufacturerId=\"010\" FamilyId=\"1\" ProductId=\"2\"/>"
                + idB + "</PackPreference></PackPreferences>",
            {{FixTemplateKey(163, 1, 2), packA}, {FixTemplateKey(8, 1, 2), packB}}},
        {"unknown children skipped",
            "<PackPreferences><Other><PackPreference>" + key + idA
                + "</PackPreference></Other><PackPreference><Note/>" + key + idB
                + "</PackPreference></PackPreferences>",
            {{k163, packB}}},
        {"a family id that is no number stops the reading",
            "<PackPreferences><PackPreference>" + key + idA
                + "</PackPreference><PackPreference><Identity ManufacturerId=\"1\" FamilyId=\"x\" ProductId=\"1\"/>"
                + idB + "</PackPreference><PackPreference>" + idB + "</PackPreference></PackPreferences>",
            {{k163, packA}, {FixTemplateKey(1, 0, 1), FixturePackId()}}},
    };
    for (PrefsCase const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.xml;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        std::map<FixTemplateKey, FixturePackId> read;
        // None of these inputs carries a StreamVersion instruction. The streamer is built with 60,
        // the number that appears there in the saved files.
        FixturePackPreferenceStreamer(60).load(&buffer, read);
        EXPECT_EQ(read, c.expected);
    }
}

} // namespace

} // namespace PackOrderFilesTestCases
