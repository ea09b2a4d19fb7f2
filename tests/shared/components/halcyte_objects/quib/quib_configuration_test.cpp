/*
 * Checks the Quib settings, the configuration that stores them by trunk and index, and the fixture
 * class, against exact hex streams and through their public calls. Values go in through
 * setQuibProperties, out as bytes through save and back through load, where the version passed
 * with the bytes selects the layout: framed optionals now, a bare flag byte at 255 and 300, and
 * settings without a flag at 200 and 254. Small helpers build the settings, the saved bytes and
 * the trunk sizes that the tests compare. The tests share no objects, so they can run in any
 * order.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/fixture/quib_fixture.h>
#include <halcyte_objects/quib/old_optional_wrapper.h>
#include <halcyte_objects/quib/quib_configuration.h>
#include <halcyte_objects/quib/quib_properties.h>

#include <gorvik_core/io/tagged_value_stream.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Gives every field a value unlike its default and unlike its neighbours, so a field that is lost
// or swapped in a stream shows up in the comparison.
QuibProperties named(char const* name)
{
    QuibProperties p;
    p.name = QString::fromLatin1(name);
    p.screenBrightness = 40;
    p.showIdTimeout = 15;
    p.blackoutTimeout = 5;
    p.ledBlackoutLinked = true;
    return p;
}

QByteArray saved(QuibConfiguration const& config, quint16 version = Halcyte::archiveVersion)
{
    return bytesWritten(version, [&](OutStream& out) { config.save(out); });
}

// Counts slots whether they hold settings or not, which lets the tests tell a cleared position
// from a removed one.
std::vector<std::size_t> trunkSizes(QuibConfiguration const& config)
{
    std::vector<std::size_t> sizes;
    for (QuibConfiguration::Trunk const& trunk : config.units())
        sizes.push_back(trunk.size());
    return sizes;
}

TEST(QuibProperties, DefaultsAndEquality)
{
    QuibProperties const defaults;
    // A null QString is written as the length ffffffff with no characters. The default brightness
    // 0x64 = 100, show-id timeout 1, blackout timeout 0 and a false link flag follow, one byte
    // each.
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { defaults.save(out); }),
              QByteArray::fromHex("ffffffff 64 01 00 00"));
    // A null name equals an empty one; every other field counts.
    QuibProperties empty;
    empty.name = QStringLiteral("");
    EXPECT_EQ(empty, defaults);
    QuibProperties other = named("x");
    EXPECT_NE(other, defaults);
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // five lambdas have five different types and the braced list has no common element type to
    // loop over.
    for (auto change : {+[](QuibProperties& p) { p.name = QStringLiteral("y"); },
                        +[](QuibProperties& p) { p.screenBrightness = 1; },
                        +[](QuibProperties& p) { p.showIdTimeout = 0; },
                        +[](QuibProperties& p) { p.blackoutTimeout = 1; },
                        +[](QuibProperties& p) { p.ledBlackoutLinked = false; }}) {
        QuibProperties changed = other;
        change(changed);
        EXPECT_NE(changed, other);
    }
    QuibProperties read;
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { other.save(out); });
    // The length counts bytes, so the single UTF-16 character "x" gives 2 and then 0078; 40, 15, 5
    // and true follow as 28, 0f, 05, 01. A direct save writes no 00ae in front, unlike the
    // settings inside a configuration's stream.
    EXPECT_EQ(bytes, QByteArray::fromHex("00000002 0078 28 0f 05 01"));
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read, other);
}

TEST(QuibConfiguration, SettingGrowsBothVectorsAndClearingKeepsTheirSizes)
{
    QuibConfiguration config;
    EXPECT_EQ(saved(config), QByteArray::fromHex("0006 00000000"));

    // Trunk 2 needs three trunks and index 3 needs four units in that trunk, so the sizes become
    // 0, 0, 4. The trunks passed over on the way stay empty.
    config.setQuibProperties({2, 3}, named("a"));
    EXPECT_EQ(trunkSizes(config), (std::vector<std::size_t>{0, 0, 4}));
    EXPECT_EQ(config.getQuibProperties({2, 3}), std::optional<QuibProperties>(named("a")));
    // Four ways to hold nothing: a trunk without units, an unfilled slot before the stored one,
    // the index just past the last unit, and a trunk past the end. Each must give an empty
    // optional, not an out-of-range access.
    for (QuibPosition position : {QuibPosition{0, 7}, QuibPosition{2, 0}, QuibPosition{2, 4}, QuibPosition{9, 0}}) {
        SCOPED_TRACE(position.trunk * 100 + position.index);
        EXPECT_FALSE(config.getQuibProperties(position).has_value());
    }
    // Defaults are stored as they are, not taken for "nothing stored".
    config.setQuibProperties({0, 0}, QuibProperties());
    EXPECT_EQ(config.getQuibProperties({0, 0}), std::optional<QuibProperties>(QuibProperties()));
    // A smaller position does not shrink anything.
    config.setQuibProperties({2, 1}, named("b"));
    EXPECT_EQ(trunkSizes(config), (std::vector<std::size_t>{1, 0, 4}));

    // Clearing outside the vectors must not grow them as setting would: trunk 5 lies past three
    // trunks, and unit 9 past the four units of trunk 2.
    config.clearQuibProperties({5, 0});
    config.clearQuibProperties({2, 9});
    EXPECT_EQ(trunkSizes(config), (std::vector<std::size_t>{1, 0, 4}));
    config.clearQuibProperties({2, 3});
    config.clearQuibProperties({0, 0});
    EXPECT_EQ(trunkSizes(config), (std::vector<std::size_t>{1, 0, 4}));
    EXPECT_FALSE(config.getQuibProperties({2, 3}).has_value());
    EXPECT_EQ(config.getQuibProperties({2, 1}), std::optional<QuibProperties>(named("b")));

    // Every position is written, present or not.
    EXPECT_EQ(saved(config), QByteArray::fromHex("0006 00000003"
                                                 "0006 00000001 0025 00"
                                                 "0006 00000000"
                                                 "0006 00000004 0025 00"
                                                 "0025 01 00ae 00000002 0062 28 0f 05 01"
                                                 "0025 00 0025 00"));
}

TEST(QuibConfiguration, ReadsEachEra)
{
    QByteArray const present = QByteArray::fromHex("00ae ffffffff 32 05 00 01");
    QuibProperties stored;
    stored.screenBrightness = 50;
    stored.showIdTimeout = 5;
    stored.ledBlackoutLinked = true;

    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
        std::vector<std::size_t> sizes;
        bool present;
    };
    // The layout changes between 254 and 255, so both edges are covered. From 255 each unit has a
    // flag byte but not yet the 0025 frame; at 254 and below the settings follow each other
    // directly. These old forms also start with 0034, which the current one lacks.
    Case const cases[] = {
        {"current", Halcyte::archiveVersion,
         QByteArray::fromHex("0006 00000001 0006 00000002 0025 00 0025 01") + present, {2}, true},
        {"old optional form", 300,
         QByteArray::fromHex("0034 0006 00000001 0006 00000002 00 01") + present, {2}, true},
        {"old optional form, first version", 255,
         QByteArray::fromHex("0034 0006 00000001 0006 00000002 00 00"), {2}, false},
        // Plain settings without a flag are read and dropped.
        {"plain settings", 200, QByteArray::fromHex("0034 0006 00000001 0006 00000002") + present + present, {}, false},
        {"plain settings, last version", 254, QByteArray::fromHex("0034 0006 00000001 0006 00000001") + present, {},
         false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QuibConfiguration config;
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { config.load(in); }), 0);
        EXPECT_EQ(trunkSizes(config), c.sizes);
        // Where the settings are dropped, no trunk exists to ask about. In the other cases unit 0
        // is absent and only unit 1 varies, so a reader that loses its place between units is
        // noticed.
        if (!c.sizes.empty()) {
            EXPECT_FALSE(config.getQuibProperties({0, 0}).has_value());
            EXPECT_EQ(config.getQuibProperties({0, 1}),
                      c.present ? std::optional<QuibProperties>(stored) : std::nullopt);
        }
    }
}

TEST(QuibConfiguration, LoadingReplacesTheStoredPositions)
{
    QuibConfiguration config;
    config.setQuibProperties({3, 3}, named("old"));
    // One trunk with one absent unit must bring the sizes from four trunks down to a single one:
    // loading replaces the vectors and does not merge into them.
    QByteArray const bytes = QByteArray::fromHex("0006 00000001 0006 00000001 0025 00");
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { config.load(in); }), 0);
    EXPECT_EQ(trunkSizes(config), (std::vector<std::size_t>{1}));

    // An old project's plain settings leave what the object held.
    config.setQuibProperties({1, 0}, named("kept"));
    QByteArray const plain = QByteArray::fromHex("0034 0006 00000001 0006 00000001 00ae ffffffff 32 05 00 01");
    EXPECT_EQ(readFrom(plain, 200, [&](InStream& in) { config.load(in); }), 0);
    EXPECT_EQ(config.getQuibProperties({1, 0}), std::optional<QuibProperties>(named("kept")));
}

TEST(QuibConfiguration, RoundTripsAndClones)
{
    QuibConfiguration config;
    config.setQuibProperties({1, 2}, named("unit"));
    config.setQuibProperties({0, 0}, QuibProperties());
    config.setObjectId(9);
    QuibConfiguration read;
    EXPECT_EQ(readFrom(saved(config), Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(saved(read), saved(config));
    // The clone is taken before the original is cleared, so finding "unit" in it proves that it
    // has its own positions. It also starts without an object id, although the original has 9.
    std::unique_ptr<QuibConfiguration> const copy(config.clone());
    config.clearQuibProperties({1, 2});
    EXPECT_EQ(copy->getQuibProperties({1, 2}), std::optional<QuibProperties>(named("unit")));
    EXPECT_EQ(copy->getObjectId(), Archive::NoId);
    EXPECT_EQ(copy->getInstanceTag(), 175u);
}

TEST(QuibConfiguration, MalformedStreamsFailAndKeepThePositions)
{
    struct Case {
        char const* name;
        quint16 version;
        char const* hex;
    };
    // Each stream breaks at another point. In "settings cut short" the name claims 0x10 = 16 bytes
    // but only two follow; "unit without its frame" has 01 where 0025 belongs. The last case shows
    // that settings which would be dropped at version 200 must still be readable in full.
    Case const cases[] = {
        {"empty", Halcyte::archiveVersion, ""},
        {"huge trunk count", Halcyte::archiveVersion, "0006 ffffffff 0006 00000000"},
        {"huge unit count", Halcyte::archiveVersion, "0006 00000001 0006 ffffffff 0025 00"},
        {"unit without its frame", Halcyte::archiveVersion, "0006 00000001 0006 00000001 01 00ae ffffffff 32 05 00 01"},
        {"settings cut short", Halcyte::archiveVersion, "0006 00000001 0006 00000001 0025 01 00ae 00000010 0041"},
        {"old form without the base block", 300, "0006 00000000"},
        {"old optional with another tag", 300, "0034 0006 00000001 0006 00000001 01 00af"},
        {"plain settings cut short", 200, "0034 0006 00000001 0006 00000001 00ae ffffffff 32"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QuibConfiguration config;
        config.setQuibProperties({0, 1}, named("kept"));
        // errorOf gives "(no exception)" when nothing was thrown, so inequality means that the
        // load threw. The position set beforehand must survive, which means load may not touch the
        // stored vectors until the whole stream has been read.
        EXPECT_NE(errorOf([&] {
                      readFrom(QByteArray::fromHex(c.hex), c.version, [&](InStream& in) { config.load(in); });
                  }),
                  "(no exception)");
        EXPECT_EQ(config.getQuibProperties({0, 1}), std::optional<QuibProperties>(named("kept")));
    }
}

TEST(OldOptionalWrapper, AssignsOrClearsTheTarget)
{
    std::optional<QuibProperties> target = named("before");
    // The wrapper writes through to target, so one wrapper serves both reads: flag 00 empties the
    // optional, and flag 01 with the tagged settings fills it again.
    OldOptionalWrapper wrapper{target};
    EXPECT_EQ(readFrom(QByteArray::fromHex("00"), 300, [&](InStream& in) { in >> wrapper; }), 0);
    EXPECT_FALSE(target.has_value());
    EXPECT_EQ(readFrom(QByteArray::fromHex("01 00ae 00000002 0062 28 0f 05 01"), 300, [&](InStream& in) { in >> wrapper; }),
              0);
    EXPECT_EQ(target, std::optional<QuibProperties>(named("b")));
}

TEST(QuibFixture, StreamsTheSharedFixturePartInEachEra)
{
    QuibFixture fixture(12);
    fixture.setAddress(0x0102030405060708ull);
    // Begins with the template id 12 as 0000000c; the address stands further on as eight bytes,
    // highest first, which the digits 01 to 08 make visible.
    QByteArray const current = QByteArray::fromHex("0000000c 0008 00000000 0102030405060708 0008 00000000");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { fixture.save(out); }), current);

    struct Case {
        quint16 version;
        QByteArray bytes;
    };
    Case const cases[] = {
        {Halcyte::archiveVersion, current},
        {404, current},
        // Up to 403 the shared part is framed by its own tag, the empty base block inside.
        {403, QByteArray::fromHex("00b2 0034") + current},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        QuibFixture read;
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.templateId(), 12u);
        EXPECT_EQ(read.address(), fixture.address());
    }
    // The current bytes lack the 00b2 frame that version 403 expects, so reading them as 403 must
    // fail rather than take the template id for a tag.
    QuibFixture read;
    EXPECT_NE(errorOf([&] { readFrom(current, 403, [&](InStream& in) { read.load(in); }); }), "(no exception)");

    std::unique_ptr<QuibFixture> const copy(fixture.clone());
    EXPECT_EQ(copy->getInstanceTag(), 180u);
    EXPECT_EQ(copy->templateId(), 12u);
}

} // namespace
