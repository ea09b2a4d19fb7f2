/*
 * Tests of an index that files fixtures under manufacturer rows and, within a row, sorts the packs
 * offering them by key and then by pack priority. Packs built in memory go in through
 * addPackContents or addFixEntry, and rowsOf turns the result into short strings, so that a whole
 * state can be compared at once. The test that changes the pack order calls packOrderChanged
 * before it reads the rows again. The later tests flatten the index into entries, stream those in
 * binary and text form, rebuild an index from them and check how broken input and the debug dump
 * behave.
 */
#include "scoped_pack_order.h"

#include <fixture_library/internals/fixture_library_multi_index.h>
#include <fixture_library/manufacturers_cache.h>

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include <debug_capture.h>
#include <qt_printers.h>
#include <stream_test_helpers.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <stdexcept>
#include <string>

namespace FixtureLibraryMultiIndexTestCases {

using FixtureLibraryDetail::FixtureSource;
using FixtureLibraryDetail::FlatFixtureMiEntry;

namespace {

quint16 const manuA = 0x0101;
quint16 const manuB = 0x0202;
quint16 const manuC = 0x0303;

// A key's hexadecimal text joins its parts: a1 reads 01010101, b1 02020201 and c1 03030301, which
// is how the expected rows spell them. a1 and a2 share a manufacturer, so they land in one row.
FixTemplateKey const a1(manuA, 1, 1);
FixTemplateKey const a2(manuA, 1, 2);
FixTemplateKey const b1(manuB, 2, 1);
FixTemplateKey const c1(manuC, 3, 1);

// Entries go in through the map's subscript, so a key listed twice still gives one fixture. A
// manufacturer left out of names gets no name in the pack, which is how the tests provoke the
// Unknown row names.
FixturePack makePack(FixturePackId const& id, std::vector<FixTemplateKey> const& keys,
    std::vector<std::pair<quint32, QString>> const& names = {})
{
    FixturePack pack;
    pack.id = id;
    pack.name = QStringLiteral("Pack %1").arg(id.uuid.data1);
    for (FixTemplateKey const& key : keys) {
        FixturePack::FixtureEntry& entry = pack.fixtures[key];
        entry.key = key;
        entry.fixtureClass = FixtureClass::Fixture;
        entry.name = QStringLiteral("Panel %1 of %2").arg(key.toHexString()).arg(id.uuid.data1);
        // Values the entry's binary form carries whole.
        entry.reserved = {{1, 2, 3}};
        entry.tilesmithVersion = SoftwareVersion(1, 2, 3, 0);
        entry.revision = 5;
    }
    for (auto const& [manufacturerId, name] : names)
        pack.manufacturers.insert(ManufacturerMap::value_type(manufacturerId, name));
    return pack;
}

// Each row as "<id hex>:<name>" and its sources in order as "<key>@<pack n>".
std::vector<std::string> rowsOf(FixtureLibraryMultiIndex const& index)
{
    std::vector<std::string> rows;
    // manufacturerAt is dereferenced unchecked, which holds because row stays below size(). The
    // inner loop has no count to go by: it ends at the null that sourceAt gives past the last
    // source of the row.
    for (unsigned int row = 0; row < index.size(); ++row) {
        auto const* manufacturer = index.manufacturerAt(row);
        QString text = QString::number(manufacturer->manufacturerId, 16) + QLatin1Char(':') + manufacturer->name;
        for (unsigned int position = 0; FixtureSource const* source = index.sourceAt(row, position); ++position)
            text += QStringLiteral(" %1@%2").arg(source->key.toHexString()).arg(source->packId.uuid.data1);
        rows.push_back(text.toStdString());
    }
    return rows;
}

class FixtureLibraryMultiIndexTest : public ::testing::Test
{
protected:
    FixturePackId const m_p1 = testPackId(1);
    FixturePackId const m_p2 = testPackId(2);
    FixturePackId const m_p3 = testPackId(3);
    // Members are initialised in declaration order, so the order must stand after the ids it is
    // built from. Standing before the index, it is also destroyed after it. The first pack listed
    // has the highest priority: m_p1 outranks m_p2, which outranks m_p3.
    ScopedPackOrder m_order{{m_p1, m_p2, m_p3}};
    ManufacturersCache m_cache;
    FixtureLibraryMultiIndex m_index;
};

} // namespace

TEST_F(FixtureLibraryMultiIndexTest, ManufacturerRowsAppearAndDisappearWithTheirSources)
{
    auto const names = std::vector<std::pair<quint32, QString>>{{manuA, "Alpha"}, {manuB, "Beta"}, {manuC, "Gamma"}};
    m_index.addPackContents(makePack(m_p2, {b1, a1}, names), m_cache);
    m_index.addPackContents(makePack(m_p1, {a1, c1}, names), m_cache);
    // Rows stand in order of first appearance; a pack adds its entries in key order.
    EXPECT_EQ(rowsOf(m_index), (std::vector<std::string>{
        "101:Alpha 01010101@1 01010101@2", "202:Beta 02020201@2", "303:Gamma 03030301@1"}));
    EXPECT_EQ(m_index.size(), 3u);
    // The count is of sources, not of distinct packs: a1 from two packs, b1 and c1 make four,
    // though two packs were added.
    EXPECT_EQ(m_index.getPackCount(), 4u);

    struct Case {
        char const* name;
        unsigned short manufacturerId;
        unsigned int row;
    };
    Case const before[] = {{"first", manuA, 0}, {"second", manuB, 1}, {"third", manuC, 2}, {"none", 0x0999, 0xFFFFFFFF}};
    for (Case const& c : before) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_index.manufacturerRow(c.manufacturerId), c.row);
    }

    // b1 was the one source of Beta, so that row goes with it and Gamma moves up from row 2 to row
    // 1. A row number must therefore not be kept across a removal.
    m_index.removeFixEntries(m_p2);
    EXPECT_EQ(rowsOf(m_index), (std::vector<std::string>{"101:Alpha 01010101@1", "303:Gamma 03030301@1"}));
    EXPECT_EQ(m_index.manufacturerRow(manuC), 1u);
    EXPECT_EQ(m_index.manufacturerRow(manuB), 0xFFFFFFFFu);

    m_index.removeFixEntries(FixAndPackKey(a1, m_p1));
    EXPECT_EQ(rowsOf(m_index), (std::vector<std::string>{"303:Gamma 03030301@1"}));
    EXPECT_EQ(m_index.manufacturerRow(manuC), 0u);
    EXPECT_EQ(m_index.getManufacturerName(manuA), std::nullopt);

    m_index.removeFixEntries(c1);
    EXPECT_EQ(m_index.size(), 0u);
    EXPECT_EQ(m_index.getPackCount(), 0u);
}

TEST_F(FixtureLibraryMultiIndexTest, RemovalsTakeOnlyWhatTheyName)
{
    m_index.addPackContents(makePack(m_p1, {a1, a2, b1}), m_cache);
    m_index.addPackContents(makePack(m_p2, {a1, a2}), m_cache);
    // a1 from m_p2 is in the index already, so this third call adds nothing: 3 + 2 + 0 = 5.
    m_index.addPackContents(makePack(m_p2, {a1}), m_cache);
    EXPECT_EQ(m_index.getPackCount(), 5u);

    m_index.removeFixEntries(a1);
    EXPECT_EQ(rowsOf(m_index), (std::vector<std::string>{
        "101:Unknown (0x0101) 01010102@1 01010102@2", "202:Unknown (0x0202) 02020201@1"}));
    // None of these names something the index holds: a pack that does not offer a2, an unknown
    // pack, a manufacturer without a row. They must leave the three sources alone instead of
    // taking a near match.
    m_index.removeFixEntries(FixAndPackKey(a2, testPackId(7)));
    m_index.removeFixEntries(testPackId(7));
    m_index.removeFixEntries(FixTemplateKey(manuC, 0, 0));
    EXPECT_EQ(m_index.getPackCount(), 3u);

    // The pack has no c1, so the call throws, and the unchanged count shows that nothing was half
    // added. In the next call the pack holds a1 as well, but just c1 is taken: 3 + 1 = 4.
    EXPECT_THROW(m_index.addFixEntry(makePack(m_p3, {a1}), c1, m_cache), std::out_of_range);
    EXPECT_EQ(m_index.getPackCount(), 3u);
    m_index.addFixEntry(makePack(m_p3, {a1, c1}), c1, m_cache);
    EXPECT_EQ(m_index.manufacturerRow(manuC), 2u);
    EXPECT_EQ(m_index.getPackCount(), 4u);

    m_index.clear();
    EXPECT_EQ(m_index.size(), 0u);
}

TEST_F(FixtureLibraryMultiIndexTest, KnownNamesReplaceUnknownOnes)
{
    m_cache.insert(manuB, QStringLiteral("Beta from cache"));
    // The cache's own "Unknown" text is no better than the pack's.
    m_cache.insert(manuC, QStringLiteral("Unknown maker"));

    // m_p1 brings no names, so the rows fall back on the cache, which has a real name for 0x0202
    // alone. The other two rows carry an Unknown text, and getManufacturerName reports that as no
    // name, so a caller can look elsewhere.
    m_index.addPackContents(makePack(m_p1, {a1, b1, c1}), m_cache);
    EXPECT_EQ(m_index.manufacturerAt(0)->name, QStringLiteral("Unknown (0x0101)"));
    EXPECT_EQ(m_index.getManufacturerName(manuA), std::nullopt);
    EXPECT_EQ(m_index.getManufacturerName(manuB), QStringLiteral("Beta from cache"));
    EXPECT_EQ(m_index.getManufacturerName(manuC), std::nullopt);

    m_index.addPackContents(makePack(m_p2, {a1, b1, c1}, {{manuA, "Alpha"}, {manuB, "Beta"}, {manuC, "Gamma"}}), m_cache);
    EXPECT_EQ(m_index.getManufacturerName(manuA), QStringLiteral("Alpha"));
    // A known name is never replaced.
    EXPECT_EQ(m_index.getManufacturerName(manuB), QStringLiteral("Beta from cache"));
    EXPECT_EQ(m_index.getManufacturerName(manuC), QStringLiteral("Gamma"));

    m_index.addPackContents(makePack(m_p3, {a1}, {{manuA, "Alpha Two"}}), m_cache);
    EXPECT_EQ(m_index.getManufacturerName(manuA), QStringLiteral("Alpha"));
    EXPECT_EQ(m_index.getManufacturerName(0x0999), std::nullopt);
}

TEST_F(FixtureLibraryMultiIndexTest, SourcesRankByPackPriorityAndFollowAReorder)
{
    FixturePackId const outside = testPackId(9);
    // The pack outside the order goes in first, so its last place among the a1 sources cannot come
    // from insertion order. Key counts before priority, which is why a2 from m_p3 still follows a1
    // from the unranked pack.
    m_index.addPackContents(makePack(outside, {a1}), m_cache);
    m_index.addPackContents(makePack(m_p3, {a1, a2}), m_cache);
    m_index.addPackContents(makePack(m_p1, {a1}), m_cache);
    m_index.addPackContents(makePack(m_p2, {a1}), m_cache);
    // The same offering again is not a second source.
    m_index.addPackContents(makePack(m_p2, {a1}), m_cache);
    EXPECT_EQ(rowsOf(m_index),
        (std::vector<std::string>{"101:Unknown (0x0101) 01010101@1 01010101@2 01010101@3 01010101@9 01010102@3"}));

    struct Case {
        char const* name;
        FixAndPackKey key;
        unsigned int position;
    };
    // Positions run over the whole row and do not restart at a new key: a1 has four sources at 0
    // to 3, so a2 from m_p3 is at 4.
    Case const before[] = {{"highest priority", {a1, m_p1}, 0}, {"middle", {a1, m_p2}, 1}, {"lowest", {a1, m_p3}, 2},
        {"outside the order", {a1, outside}, 3}, {"next key", {a2, m_p3}, 4}, {"not offered", {a2, m_p1}, 0xFFFFFFFF},
        {"no row", {c1, m_p1}, 0xFFFFFFFF}};
    for (Case const& c : before) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_index.sourcePosition(c.key), c.position);
    }

    m_order.reorder({m_p3, m_p1, m_p2});
    // Ranked packs move and the rest stays put: the a1 sources go from 1, 2, 3, 9 to 3, 1, 2, 9,
    // with the pack outside the order still last and a2 still behind a1.
    m_index.packOrderChanged();
    EXPECT_EQ(rowsOf(m_index),
        (std::vector<std::string>{"101:Unknown (0x0101) 01010101@3 01010101@1 01010101@2 01010101@9 01010102@3"}));
    Case const after[] = {{"moved to the top", {a1, m_p3}, 0}, {"moved down", {a1, m_p1}, 1},
        {"moved down too", {a1, m_p2}, 2}, {"outside the order", {a1, outside}, 3}};
    for (Case const& c : after) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_index.sourcePosition(c.key), c.position);
    }

    // Lookups and removals by fixture-and-pack key find the moved sources.
    m_index.removeFixEntries(FixAndPackKey(a1, m_p2));
    m_index.removeFixEntries(FixAndPackKey(a1, m_p3));
    EXPECT_EQ(rowsOf(m_index), (std::vector<std::string>{"101:Unknown (0x0101) 01010101@1 01010101@9 01010102@3"}));
    auto const [position, inserted] = m_index.addFixEntry(FlatFixtureMiEntry(
        *m_index.manufacturerAt(0), FixtureSource{a1, m_p3, makePack(m_p3, {a1}).fixtures.at(a1)}));
    EXPECT_TRUE(inserted);
    EXPECT_EQ(position, 0u);
}

TEST_F(FixtureLibraryMultiIndexTest, FlatEntriesCarryTheIndexThroughAStream)
{
    m_cache.insert(manuB, QStringLiteral("Beta"));
    // m_p1 brings no names, yet its a1 entry is written with Alpha, because the name belongs to
    // the row that m_p2 opened. The flat list goes row by row: a1@1, a1@2, a2@2, b1@2, c1@1, five
    // entries.
    m_index.addPackContents(makePack(m_p2, {b1, a1, a2}, {{manuA, "Alpha"}}), m_cache);
    m_index.addPackContents(makePack(m_p1, {a1, c1}), m_cache);
    std::vector<FlatFixtureMiEntry> const flat = m_index.flatEntries();
    ASSERT_EQ(flat.size(), 5u);

    // The binary form, item by item.
    FlatFixtureMiEntry const& first = flat.front();
    QByteArray const expected = hexBytes("0101") + streamBytes([](BinaryOutStream& out) { out << QStringLiteral("Alpha"); })
        + hexBytes("0095") + hexBytes("01010101") + hexBytes("0097")
        + streamBytes([&first](BinaryOutStream& out) { first.packId.save(out); }) + hexBytes("07d0")
        + streamBytes([&first](BinaryOutStream& out) { first.fixtureEntry.save(out); });
    EXPECT_EQ(streamBytes([&first](BinaryOutStream& out) { first.save(out); }), expected);

    // Binary round trip into a fresh index, as the remote client rebuilds it.
    QByteArray const bytes = streamBytes([&flat](BinaryOutStream& out) {
        for (FlatFixtureMiEntry const& entry : flat)
            entry.save(out);
    });
    FixtureLibraryMultiIndex rebuilt;
    readBytes(bytes, [&rebuilt, &flat](BinaryInStream& in) {
        // No count is written ahead of the entries, so the reader has to know how many to expect.
        // The new index is given no cache and takes its names from the entries alone; adding them
        // in flat order yields the same rows.
        for (std::size_t i = 0; i < flat.size(); ++i) {
            FlatFixtureMiEntry entry;
            entry.load(in);
            EXPECT_EQ(entry, flat[i]);
            EXPECT_TRUE(rebuilt.addFixEntry(entry).second);
        }
    });
    EXPECT_EQ(rowsOf(rebuilt), rowsOf(m_index));
    EXPECT_EQ(rowsOf(rebuilt), (std::vector<std::string>{"101:Alpha 01010101@1 01010101@2 01010102@2",
        "202:Beta 02020201@2", "303:Unknown (0x0303) 03030301@1"}));
    EXPECT_FALSE(rebuilt.addFixEntry(flat.front()).second);

    // Text round trip (the session database frames each entry in its class tag).
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("flat.txt"));
    {
        TextOutStream out(1);
        out.open(path, nullptr);
        for (FlatFixtureMiEntry const& entry : flat)
            entry.save(out);
        out.close();
    }
    TextInStream in(0);
    in.open(path, 1, nullptr);
    for (FlatFixtureMiEntry const& entry : flat) {
        FlatFixtureMiEntry read;
        read.load(in);
        EXPECT_EQ(read, entry);
    }
}

TEST_F(FixtureLibraryMultiIndexTest, FlatEntryDefaultsAndMisframedInput)
{
    FlatFixtureMiEntry const blank;
    EXPECT_EQ(blank.getInstanceTag(), 1013u);
    EXPECT_EQ(blank.key, FixTemplateKey());
    EXPECT_FALSE(blank.packId.isValid());
    EXPECT_TRUE(blank.manufacturerName.isEmpty());

    FlatFixtureMiEntry entry = blank;
    entry.manufacturerId = manuA;
    entry.key = a1;
    QByteArray bytes = streamBytes([&entry](BinaryOutStream& out) { entry.save(out); });

    struct Case {
        char const* name;
        QByteArray bytes;
    };
    QByteArray wrongTag = bytes;
    // The search starts at 2 to pass over the two bytes of the manufacturer id. The byte after the
    // match is the tag's low one, so 0095 becomes 0096 at the same length: the reader has to
    // notice the value, not a shortage of bytes.
    wrongTag[wrongTag.indexOf(hexBytes("0095"), 2) + 1] = char(0x96);
    Case const cases[] = {{"truncated", bytes.left(bytes.size() - 3)}, {"empty", QByteArray()}, {"wrong key tag", wrongTag}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_ANY_THROW(readBytes(c.bytes, [](BinaryInStream& in) {
            FlatFixtureMiEntry read;
            read.load(in);
        }));
    }
}

TEST_F(FixtureLibraryMultiIndexTest, DumpListsRowsAndSourcesInOrder)
{
    m_index.addPackContents(makePack(m_p2, {b1, a1}, {{manuA, "Alpha"}}), m_cache);
    m_index.addPackContents(makePack(m_p1, {a1}), m_cache);
    // The capture must exist before printContents writes. The dump gives ids in decimal, so 0x0101
    // shows as 257 and 0x0202 as 514, unlike the hexadecimal of rowsOf. m_p1 is listed ahead of
    // m_p2 though it was added second.
    DebugCapture capture;
    m_index.printContents();
    QString const p1 = m_p1.toMachineString();
    QString const p2 = m_p2.toMachineString();
    std::vector<std::string> const expected{"ManusContainer contents:\n",
        "   ManuEntry: manufacturerId = 257, name = Alpha, userNum = 0\n",
        "       SourceEntry: FixTemplateKey = 257.1.1, packId = " + p1.toStdString() + "\n",
        "       SourceEntry: FixTemplateKey = 257.1.1, packId = " + p2.toStdString() + "\n",
        "   ManuEntry: manufacturerId = 514, name = Unknown (0x0202), userNum = 1\n",
        "       SourceEntry: FixTemplateKey = 514.2.1, packId = " + p2.toStdString() + "\n"};
    EXPECT_EQ(capture.taken(), expected);
}

} // namespace FixtureLibraryMultiIndexTestCases
