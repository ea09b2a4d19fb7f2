/*
 * Checks a container that maps fixture ids and online root node ids to their data and keeps an
 * index from panel id to holder, a count of panel fixtures and two cached frame rate figures.
 * Edits keep the index and count in step, and fixture edits clear the figures. Loading takes the
 * count and the figures from the stream but rebuilds the index, which is not streamed. Several
 * tests patch saved bytes to reach states in which the count or a figure disagrees with the maps.
 */
#include <halcyte_objects/data_model/configured_fixtures.h>

#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Data = ConfiguredFixtures::FixtureData;

// Gives its entries one interface value, PanelInterface(3, 2), which the byte strings below show
// as 00ad 00000003 02.
Data data(FixtureClass fixtureClass, quint32 panelId, double maxFrameRate = 60)
{
    Data d;
    d.fixtureClass = fixtureClass;
    d.panelId = panelId;
    d.interface = PanelInterface(3, 2);
    d.maxFrameRate = maxFrameRate;
    return d;
}

// An object as it arrives from a stream: fixtures 5 and 9 both name panel 17,
// root node 12 names panels 17 (taken already) and 20; fixture 7 has no panel.
QByteArray streamWithSharedPanel()
{
    ConfiguredFixtures source;
    source.addFixture(5, data(FixtureClass::Fixture, 17));
    source.addFixture(9, data(FixtureClass::Fixture, 30));
    source.addFixture(7, data(FixtureClass::Subdevice, ConfiguredFixtures::noId));
    source.addOnlineRootNode(12, data(FixtureClass::RootNode, 20));
    // Panel 17 ends up with three claimants in the stream: fixtures 5 and 9 and this root node 11.
    source.addOnlineRootNode(11, data(FixtureClass::RootNode, 17));
    // In memory the latest edit takes a panel over, but the stream holds just the data of the
    // entries, so load settles anew who holds panel 17.
    ConfiguredFixtures stored = source;
    // What the processor may send: both fixtures naming one panel.
    stored.addFixture(9, data(FixtureClass::Fixture, 17));
    return bytesWritten(502, [&](OutStream& out) { stored.save(out); });
}

// readFrom returns the number of bytes left over, so this also checks that load uses up the whole
// stream.
ConfiguredFixtures loaded(QByteArray const& bytes, quint16 version = 502)
{
    ConfiguredFixtures object;
    EXPECT_EQ(readFrom(bytes, version, [&](InStream& in) { object.load(in); }), 0);
    return object;
}

TEST(ConfiguredFixtures, FactoriesMakeEmptyDefaults)
{
    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createConfiguredFixtures()));
    auto const* object = dynamic_cast<ConfiguredFixtures*>(made.get());
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->fixtures().empty());
    EXPECT_TRUE(object->onlineRootNodes().empty());
    EXPECT_EQ(object->panelFixtureCount(), 0u);
    EXPECT_FALSE(object->cachedMaxFrameRate());
    EXPECT_FALSE(object->cachedCommonMaxFrameRate());

    std::unique_ptr<Data> const d(static_cast<Data*>(createConfiguredFixtures_FixtureData()));
    // -1 stands for no class. It is streamed as the single byte ff and has to come back as -1, not
    // 255.
    EXPECT_EQ(int(d->fixtureClass), -1);
    EXPECT_EQ(d->panelId, 0xFFFFFFFFu);
    EXPECT_EQ(d->interface, PanelInterface());
    EXPECT_EQ(d->maxFrameRate, 0.0);
    EXPECT_EQ(d->getInstanceTag(), 179u);
}

TEST(ConfiguredFixtures, FixtureDataLayoutAndNoClass)
{
    struct Case {
        char const* name;
        Data value;
        char const* hex;
    };
    // The order is class in 1 byte, panel id in 4, the interface as tag 00ad with 4 bytes and 1
    // byte, and the rate as an 8-byte double. 404e000000000000 is 60.
    Case const cases[] = {
        {"configured", data(FixtureClass::Subdevice, 17, 60),
         "02 00000011 00ad 00000003 02 404e000000000000"},
        {"defaults", Data(), "ff ffffffff 00ad ffffffff 00 0000000000000000"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { c.value.save(out); });
        EXPECT_EQ(bytes, hexBytes(c.hex));
        // Loads over values that are not the defaults, so in the second case a skipped field would
        // leave a difference behind.
        Data read = data(FixtureClass::Fixture, 1, 1);
        EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read, c.value);
    }
}

// Both stream forms: from version 404 the cached rates are framed as optional
// values; 403 and below begin with an empty base-object block and carry bare
// presence flags.
TEST(ConfiguredFixtures, StreamFormsByteForByte)
{
    ConfiguredFixtures object;
    object.addFixture(5, data(FixtureClass::Fixture, 17, 60));
    object.addOnlineRootNode(12, data(FixtureClass::RootNode, 20, 0));
    // One call fills both cached figures, which is why the current form below carries two optional
    // values of 60. The root node's rate of 0 does not pull the common figure down.
    object.getMaxFrameRate();
    // Each map is 0008 and a 4-byte entry count, then key, tag 00b3 (179) and data for an entry.
    // The panel fixture count closes the string; it is 1 because the root node is not counted.
    char const* const maps = "0008 00000001 00000005 00b3 00 00000011 00ad 00000003 02 404e000000000000"
                             "0008 00000001 0000000c 00b3 01 00000014 00ad 00000003 02 0000000000000000"
                             "00000001";
    QByteArray const current = hexBytes(maps) + hexBytes("0025 01 404e000000000000 0025 01 404e000000000000");
    // A legacy rate is a flag byte, followed by the double when the flag is 01. This stream
    // therefore holds a maximum and no common figure.
    QByteArray const legacy = hexBytes("0034") + hexBytes(maps) + hexBytes("01 404e000000000000 00");

    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { object.save(out); }), current);
    // Writing always uses the current form.
    EXPECT_EQ(bytesWritten(403, [&](OutStream& out) { object.save(out); }), current);

    struct Case {
        quint16 version;
        QByteArray bytes;
        bool commonCached;
    };
    Case const cases[] = {{502, current, true}, {404, current, true}, {403, legacy, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        ConfiguredFixtures const read = loaded(c.bytes, c.version);
        EXPECT_EQ(read.fixtures(), object.fixtures());
        EXPECT_EQ(read.onlineRootNodes(), object.onlineRootNodes());
        EXPECT_EQ(read.panelFixtureCount(), 1u);
        EXPECT_EQ(read.cachedMaxFrameRate(), std::optional<double>(60));
        EXPECT_EQ(read.cachedCommonMaxFrameRate().has_value(), c.commonCached);
        EXPECT_EQ(read.getConfiguredFixture(17), 5u);
        // Panel 20 belongs to a root node: load fills the index from both maps.
        EXPECT_EQ(read.getConfiguredFixture(20), 12u);
    }
}

TEST(ConfiguredFixtures, TextStreamRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("configured.hft"));
    ConfiguredFixtures written;
    written.addFixture(5, data(FixtureClass::Fixture, 17, 120));
    written.addOnlineRootNode(12, data(FixtureClass::RootNode, 20, 0));
    {
        // The inner block ends before reading starts, so the file is closed and the writer gone by
        // then.
        TextOutStream out(502);
        out.open(path, nullptr);
        // save and load deal with the body alone, so the caller has to write and read the class
        // tag around them.
        out.writeStartTag(ConfiguredFixtures::_getClassTag(), true);
        written.save(out);
        out.writeEndTag(ConfiguredFixtures::_getClassTag());
        out.close();
    }
    ConfiguredFixtures read;
    TextInStream in(0);
    in.open(path, 502, nullptr);
    in.readStartTag(ConfiguredFixtures::_getClassTag());
    read.load(in);
    in.readEndTag(ConfiguredFixtures::_getClassTag());
    EXPECT_EQ(read.fixtures(), written.fixtures());
    EXPECT_EQ(read.onlineRootNodes(), written.onlineRootNodes());
    EXPECT_EQ(read.configuredPanels(), written.configuredPanels());
}

// The first claimant holds panel 17 after loading: fixture 5 comes before fixture 9, and fixtures
// come before root nodes such as 11.
TEST(ConfiguredFixtures, LoadIndexesTheFirstEntryThatNamesAPanel)
{
    ConfiguredFixtures object = loaded(streamWithSharedPanel());
    EXPECT_EQ(object.getConfiguredFixture(17), 5u);
    EXPECT_EQ(object.getConfiguredFixture(20), 12u);
    // Fixture 9 gave up panel 30 when it moved to 17 before the save.
    EXPECT_FALSE(object.isPanelConfigured(30));
    EXPECT_FALSE(object.isPanelConfigured(ConfiguredFixtures::noId));
    EXPECT_EQ(object.configuredPanels().size(), 2u);

    // An edit takes the panel over; removing the earlier fixture leaves it.
    object.addFixture(9, data(FixtureClass::Fixture, 17));
    EXPECT_EQ(object.getConfiguredFixture(17), 9u);
    // Fixture 5 still names panel 17 in its data, but the index gives the panel to 9, so removal
    // has to check the holder before it frees anything.
    object.removeFixture(5);
    EXPECT_EQ(object.getConfiguredFixture(17), 9u);
    object.removeFixture(9);
    // Root node 11 still names panel 17 here. A freed panel is not passed on to another entry that
    // names it.
    EXPECT_FALSE(object.isPanelConfigured(17));

    // Moving a fixture to another panel frees its old one.
    object.addOnlineRootNode(12, data(FixtureClass::RootNode, 21));
    EXPECT_FALSE(object.isPanelConfigured(20));
    EXPECT_EQ(object.getConfiguredFixture(21), 12u);
    object.removeOnlineRootNode(12);
    EXPECT_FALSE(object.isPanelConfigured(21));
    // Removing an id that is not there is allowed and changes nothing.
    object.removeOnlineRootNode(12);
    object.removeFixture(99);
    EXPECT_TRUE(object.configuredPanels().empty());
}

TEST(ConfiguredFixtures, PanelLookups)
{
    ConfiguredFixtures object = loaded(streamWithSharedPanel());
    EXPECT_EQ(object.getConfiguredPanel(5), 17u);
    // A root node found only among the online root nodes.
    EXPECT_EQ(object.getConfiguredPanel(12), 20u);
    // noId answers both for a fixture without a panel and for an unknown id, so a caller cannot
    // tell the two apart by it.
    EXPECT_EQ(object.getConfiguredPanel(7), ConfiguredFixtures::noId);
    EXPECT_EQ(object.getConfiguredPanel(99), ConfiguredFixtures::noId);
    EXPECT_EQ(object.getConfiguredFixture(99), ConfiguredFixtures::noId);
    // Removing the panel of a fixture that no longer holds it changes nothing.
    object.removeConfiguredPanel(9, 17);
    EXPECT_EQ(object.getConfiguredFixture(17), 5u);
    // This overload takes a whole map entry and gets the id and the panel from it.
    object.removeConfiguredPanel(*object.fixtures().find(5));
    EXPECT_FALSE(object.isPanelConfigured(17));
}

// Fixture and Subdevice entries count, RootNode and DistributionUnit ones do not. Replacing an
// entry takes off the old class and adds the new one. When the stored count is 0 and a fixture
// replaces a fixture, the first step has to stop at 0 so that the second gives 1; an unsigned wrap
// to 4294967295 would end at 0 instead.
TEST(ConfiguredFixtures, PanelFixtureCountFollowsClasses)
{
    struct Case {
        char const* name;
        quint32 startCount;
        FixtureClass oldClass;
        FixtureClass newClass;
        quint32 afterAdd;
        quint32 afterRemove;
    };
    Case const cases[] = {
        {"root node becomes fixture", 0, FixtureClass::RootNode, FixtureClass::Fixture, 1, 0},
        {"fixture stays fixture", 1, FixtureClass::Fixture, FixtureClass::Fixture, 1, 0},
        {"sub-device becomes distribution unit", 1, FixtureClass::Subdevice, FixtureClass::DistributionUnit, 0, 0},
        {"count never goes below 0", 0, FixtureClass::Fixture, FixtureClass::Fixture, 1, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A stream sets the count, whatever the maps hold.
        ConfiguredFixtures source;
        source.addFixture(4, data(c.oldClass, 40));
        QByteArray bytes = bytesWritten(502, [&](OutStream& out) { source.save(out); });
        // The count stands before the two empty cached rates.
        int const countAt = bytes.size() - 4 - 2 * 3;
        // Seven zeros and one digit make up the eight hex digits of the count, so a start count
        // must stay between 0 and 9.
        bytes.replace(countAt, 4, hexBytes("0000000" + QByteArray::number(c.startCount)));
        ConfiguredFixtures object = loaded(bytes);
        ASSERT_EQ(object.panelFixtureCount(), c.startCount);

        object.addFixture(4, data(c.newClass, 40));
        EXPECT_EQ(object.panelFixtureCount(), c.afterAdd);
        object.removeFixture(4);
        EXPECT_EQ(object.panelFixtureCount(), c.afterRemove);
        object.removeFixture(4);
        EXPECT_EQ(object.panelFixtureCount(), c.afterRemove);
    }

    {
        // Removing a fixture while the count is 0 leaves it at 0.
        ConfiguredFixtures source;
        source.addFixture(4, data(FixtureClass::Fixture, 40));
        QByteArray bytes = bytesWritten(502, [&](OutStream& out) { source.save(out); });
        bytes.replace(bytes.size() - 4 - 2 * 3, 4, hexBytes("00000000"));
        ConfiguredFixtures object = loaded(bytes);
        object.removeFixture(4);
        EXPECT_EQ(object.panelFixtureCount(), 0u);
    }

    ConfiguredFixtures object;
    object.addFixture(1, data(FixtureClass::Fixture, 1));
    object.addFixture(2, data(FixtureClass::Subdevice, 2));
    object.addFixture(3, data(FixtureClass::DistributionUnit, 3));
    // The map matters as well as the class: an entry among the online root nodes stays out even
    // with class Fixture, so the total is 2.
    object.addOnlineRootNode(4, data(FixtureClass::Fixture, 4));
    EXPECT_EQ(object.panelFixtureCount(), 2u);
}

TEST(ConfiguredFixtures, FrameRateFigures)
{
    ConfiguredFixtures object;
    object.addOnlineRootNode(1, data(FixtureClass::RootNode, 1, 500));
    // The root node's 500 is left out, and with no fixtures both figures are 0.
    EXPECT_EQ(object.getMaxFrameRate(), 0.0);
    EXPECT_EQ(object.getCommonMaxFrameRate(), 0.0);

    object.addFixture(2, data(FixtureClass::Fixture, 2, 120));
    object.addFixture(3, data(FixtureClass::Fixture, 3, 60));
    object.addFixture(4, data(FixtureClass::Fixture, 4, 240));
    // Adding a fixture clears the figures; they are worked out when one of them is next asked for.
    EXPECT_FALSE(object.cachedMaxFrameRate());
    // The output settings ask for the common figure first; both are cached at once.
    EXPECT_EQ(object.getCommonMaxFrameRate(), 60.0);
    EXPECT_EQ(object.cachedMaxFrameRate(), std::optional<double>(240));
    EXPECT_EQ(object.getMaxFrameRate(), 240.0);

    // Root nodes never count, and leave the caches alone.
    object.addOnlineRootNode(5, data(FixtureClass::RootNode, 5, 1000));
    EXPECT_EQ(object.cachedMaxFrameRate(), std::optional<double>(240));

    for (bool maxFirst : {true, false}) {
        SCOPED_TRACE(maxFirst);
        // Works on a copy, so both orders of asking start from the same filled caches.
        ConfiguredFixtures edited = object;
        edited.addFixture(6, data(FixtureClass::Fixture, 6, 300));
        EXPECT_FALSE(edited.cachedMaxFrameRate());
        EXPECT_FALSE(edited.cachedCommonMaxFrameRate());
        if (maxFirst) {
            EXPECT_EQ(edited.getMaxFrameRate(), 300.0);
        } else {
            EXPECT_EQ(edited.getCommonMaxFrameRate(), 60.0);
            EXPECT_EQ(edited.getMaxFrameRate(), 300.0);
        }
    }
    object.removeFixture(3);
    EXPECT_FALSE(object.cachedCommonMaxFrameRate());
    // With fixture 3 and its 60 gone, the lower of 120 and 240 is left.
    EXPECT_EQ(object.getCommonMaxFrameRate(), 120.0);
}

TEST(ConfiguredFixtures, StreamedCachesStandUntilAnEdit)
{
    ConfiguredFixtures source;
    source.addFixture(2, data(FixtureClass::Fixture, 2, 120));
    // Fills the caches before saving, so both optional values are present in the bytes.
    source.cacheFrameRates();
    QByteArray bytes = bytesWritten(502, [&](OutStream& out) { source.save(out); });
    // The processor's figures, whatever the map holds.
    QByteArray const cached = hexBytes("0025 01 405e000000000000");
    QByteArray const stale = hexBytes("0025 01 4072c00000000000");
    ASSERT_EQ(bytes.count(cached), 2);
    // The maximum stands first in the stream, so this changes it to 300 and leaves the common
    // figure at 120.
    bytes.replace(bytes.indexOf(cached), cached.size(), stale);

    ConfiguredFixtures object = loaded(bytes);
    EXPECT_EQ(object.getMaxFrameRate(), 300.0);
    EXPECT_EQ(object.getCommonMaxFrameRate(), 120.0);
    // Unlike the getters, cacheFrameRates works the figures out from the map even when they are
    // already set.
    object.cacheFrameRates();
    EXPECT_EQ(object.getMaxFrameRate(), 120.0);
}

TEST(ConfiguredFixtures, CloneCopiesEverything)
{
    ConfiguredFixtures object = loaded(streamWithSharedPanel());
    // The stream carries no cached rates. Without this call the clone check would compare empty
    // values and prove little about copying them.
    object.cacheFrameRates();
    std::unique_ptr<ConfiguredFixtures> const copy(object.clone());
    EXPECT_EQ(copy->fixtures(), object.fixtures());
    EXPECT_EQ(copy->onlineRootNodes(), object.onlineRootNodes());
    EXPECT_EQ(copy->configuredPanels(), object.configuredPanels());
    EXPECT_EQ(copy->panelFixtureCount(), object.panelFixtureCount());
    EXPECT_EQ(copy->cachedMaxFrameRate(), object.cachedMaxFrameRate());
    EXPECT_EQ(copy->cachedCommonMaxFrameRate(), object.cachedCommonMaxFrameRate());
    EXPECT_EQ(copy->getInstanceTag(), 122u);
}

TEST(ConfiguredFixtures, RepeatedKeyKeepsTheLastEntry)
{
    // Two entries for fixture 5: the second, naming panel 18, wins.
    QByteArray const bytes = hexBytes("0008 00000002"
                                      "00000005 00b3 00 00000011 00ad 00000003 02 404e000000000000"
                                      "00000005 00b3 00 00000012 00ad 00000003 02 404e000000000000"
                                      "0008 00000000 00000001 0025 00 0025 00");
    ConfiguredFixtures const object = loaded(bytes);
    ASSERT_EQ(object.fixtures().size(), 1u);
    EXPECT_EQ(object.getConfiguredPanel(5), 18u);
    // Panel 17 is free because the index follows the final map, not the entries as they went by.
    EXPECT_FALSE(object.isPanelConfigured(17));
}

TEST(ConfiguredFixtures, TruncatedAndMalformedStreamsThrow)
{
    QByteArray const bytes = streamWithSharedPanel();
    // Cuts the stream at each length short of the full one, so an end inside a tag, id or double
    // has to throw as well.
    for (int length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        ConfiguredFixtures object;
        EXPECT_THROW(readFrom(bytes.left(length), 502, [&](InStream& in) { object.load(in); }), std::runtime_error);
    }
    struct Case {
        char const* name;
        QByteArray bytes;
        quint16 version;
    };
    QByteArray wrongDataTag = bytes;
    wrongDataTag.replace(wrongDataTag.indexOf(hexBytes("00b3")), 2, hexBytes("00b4"));
    QByteArray wrongInterfaceTag = bytes;
    wrongInterfaceTag.replace(wrongInterfaceTag.indexOf(hexBytes("00ad")), 2, hexBytes("00ac"));
    // Version 403 expects the block 0034 first, but the unchanged bytes start with 0008. The
    // oversized count announces 2147483647 entries with 4 bytes behind it.
    Case const cases[] = {
        {"data tag", wrongDataTag, 502},
        {"interface tag", wrongInterfaceTag, 502},
        {"missing legacy block", bytes, 403},
        // A huge count fails on the missing data rather than allocating.
        {"oversized count", hexBytes("0008 7fffffff 00000005"), 502},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ConfiguredFixtures object;
        EXPECT_THROW(readFrom(c.bytes, c.version, [&](InStream& in) { object.load(in); }), std::runtime_error);
    }
}

} // namespace
