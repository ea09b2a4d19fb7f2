/*
 * Checks how a ColourPreset finds the settings for an object tag, and how it is stored and
 * compared. A preset holds canvas-wide values and maps of entries by group number, and for gains
 * also by fixture number; a lookup takes the narrowest entry that applies and ends at the canvas.
 * Getting from a fixture to its group needs the fixture in the current database, so most scope
 * tests run on ColourPresetScopes, which fills one. The stream and comparison tests need no
 * database and share samplePreset().
 */
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <archive/object_tag.h>

#include "../data_model/versioned_stream.h"
#include "../fixture/project_database_test.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 kCanvas = ColourPreset::CanvasScope;

Archive::ObjectTag fixtureTag(quint32 fixture)
{
    return Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::FIXTURE_ARRAY_ID, fixture);
}

Archive::ObjectTag groupTag(quint32 group)
{
    return Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::GROUP_ARRAY_ID, group);
}

// A default-constructed tag stands for the whole canvas: setting gains through it changes
// globalColourGains.
Archive::ObjectTag const kCanvasTag;

// One level for all four members lets a single number tell in the expectations which entry a
// lookup found.
ColourGains gainsOf(quint16 level)
{
    return ColourGains{level, level, level, level};
}

ColourParameters parametersWithLuminance(quint16 luminance)
{
    ColourParameters parameters;
    parameters.luminance = luminance;
    return parameters;
}

// Gives the body alone, without the value's own class tag; tagged() puts that in front.
template <typename T>
QByteArray saved(T const& value)
{
    return bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { value.save(out); });
}

// Gives a value the way it sits inside a preset's stream: class tag, then body. The tag is padded
// to four hex digits, so 7c becomes the two bytes 007c; unpadded it would be one byte and shift
// everything after it.
template <typename T>
QByteArray tagged(T const& value)
{
    return QByteArray::fromHex(QByteArray::number(T::_getClassTag(), 16).rightJustified(4, '0')) + saved(value);
}

// The scope queries read fixtures of the current database.
class ColourPresetScopes : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        // The tests rely on these numbers: fixture 10 is in group 5, fixture 11 is in no group,
        // and 12 and 99 are not in the database.
        addFixture(10, 5);
        addFixture(11, Fixture::noGroup);
    }

    void addFixture(unsigned int id, unsigned int group)
    {
        auto* const fixture = new Fixture;
        fixture->setGroupId(group);
        addCommitted(Halcyte::FIXTURE_ARRAY_ID, id, fixture);
    }
};

// Adds gains from the widest scope to the narrowest and then clears them in reverse, so fixture 10
// goes from 1 to 2 to 3 and back. colourGainsScope has to name the level that supplied the value
// at each stage.
TEST_F(ColourPresetScopes, GainsResolveFixtureThenGroupThenCanvas)
{
    ColourPreset preset;
    preset.globalColourGains = gainsOf(1);
    EXPECT_EQ(preset.colourGains(fixtureTag(10)), gainsOf(1));
    EXPECT_EQ(preset.colourGainsScope(fixtureTag(10)), kCanvas);

    preset.setColourGains(groupTag(5), gainsOf(2));
    EXPECT_EQ(preset.colourGains(fixtureTag(10)), gainsOf(2));
    EXPECT_EQ(preset.colourGainsScope(fixtureTag(10)), ColourPreset::GroupScope);
    EXPECT_EQ(preset.colourGainsScope(groupTag(5)), ColourPreset::GroupScope);
    // Fixture 11 has no group, so the gains of group 5 must not reach it.
    EXPECT_EQ(preset.colourGains(fixtureTag(11)), gainsOf(1));

    preset.setColourGains(fixtureTag(10), gainsOf(3));
    EXPECT_EQ(preset.colourGains(fixtureTag(10)), gainsOf(3));
    EXPECT_EQ(preset.colourGainsScope(fixtureTag(10)), ColourPreset::FixtureScope);
    // Asking for the group itself passes over the entries of its fixtures: still 2, although
    // fixture 10 now has 3.
    EXPECT_EQ(preset.colourGains(groupTag(5)), gainsOf(2));

    preset.clearColourGains(fixtureTag(10));
    EXPECT_EQ(preset.colourGainsScope(fixtureTag(10)), ColourPreset::GroupScope);
    preset.clearColourGains(groupTag(5));
    EXPECT_EQ(preset.colourGainsScope(fixtureTag(10)), kCanvas);
    EXPECT_EQ(preset.colourGains(groupTag(5)), gainsOf(1));

    preset.setColourGains(kCanvasTag, gainsOf(4));
    EXPECT_EQ(preset.colourGains(fixtureTag(11)), gainsOf(4));
    // A tag of another array names nothing that holds gains.
    preset.setColourGains(Archive::ObjectTag(0, Halcyte::LAYER_ARRAY_ID, 5), gainsOf(9));
    EXPECT_EQ(preset.colourGains(Archive::ObjectTag(0, Halcyte::LAYER_ARRAY_ID, 5)), gainsOf(4));
    // Both maps being empty shows two things: clearing erased the entries instead of leaving
    // default ones, and the layer tag with number 5 was not stored as a fixture or group.
    EXPECT_TRUE(preset.fixtureColourGains().empty());
    EXPECT_TRUE(preset.groupColourGains().empty());
}

TEST_F(ColourPresetScopes, ParametersAndSpectralSettingsResolveThroughTheGroup)
{
    ColourPreset preset;
    preset.setColourParameters(groupTag(5), parametersWithLuminance(500));
    ClarivaneParameters spectral;
    spectral.enabled = true;
    // Spectral settings are entered straight into the public map, whose key is the bare group
    // number and not a tag.
    preset.groupClarivaneParameters[5] = spectral;

    struct Case {
        char const* name;
        Archive::ObjectTag scope;
        bool fromGroup;
        quint32 colourScope;
    };
    // In the first row the values come from group 5, yet colourScope answers canvas: it gives
    // GroupScope for the tag of a group with an entry, not for a fixture in that group. The last
    // two rows show that NoId as either the array or the database makes a tag mean the canvas, so
    // the group number 5 in the last one is ignored.
    Case const cases[] = {
        {"fixture in the group", fixtureTag(10), true, kCanvas},
        {"fixture in no group", fixtureTag(11), false, kCanvas},
        {"missing fixture", fixtureTag(99), false, kCanvas},
        {"the group", groupTag(5), true, ColourPreset::GroupScope},
        {"another group", groupTag(6), false, kCanvas},
        {"canvas", kCanvasTag, false, kCanvas},
        {"canvas by array", Archive::ObjectTag(0, Archive::NoId, 0), false, kCanvas},
        {"group number on the canvas", Archive::ObjectTag(Archive::NoId, Halcyte::GROUP_ARRAY_ID, 5), false, kCanvas},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(preset.colourParameters(c.scope).luminance, c.fromGroup ? std::optional<quint16>(500) : std::nullopt);
        EXPECT_EQ(preset.clarivaneParameters(c.scope).enabled, c.fromGroup);
        EXPECT_EQ(preset.colourScope(c.scope), c.colourScope);
    }
    EXPECT_TRUE(preset.hasGroupClarivaneParameters(5));
    // The argument is a group number, so 10, known here as a fixture, finds nothing.
    EXPECT_FALSE(preset.hasGroupClarivaneParameters(10));

    // The modifiable overloads reach the same entries.
    preset.colourParameters(fixtureTag(10)).lowEndBoost = 7;
    EXPECT_EQ(preset.groupColourParameters().at(5).lowEndBoost, 7);
    preset.clarivaneParameters(fixtureTag(11)).spectralBoost = 2.0;
    EXPECT_EQ(preset.globalClarivaneParameters.spectralBoost, 2.0);

    // A fixture has no colour parameters of its own.
    preset.setColourParameters(fixtureTag(11), parametersWithLuminance(900));
    EXPECT_EQ(preset.groupColourParameters().size(), 1u);
    EXPECT_FALSE(preset.globalColourParameters.luminance.has_value());
    preset.setColourParameters(Archive::ObjectTag(0, Archive::NoId, 0), parametersWithLuminance(900));
    EXPECT_EQ(preset.globalColourParameters.luminance, std::optional<quint16>(900));

    // Clearing through a fixture's tag likewise leaves its group's entry in place. Once the group
    // itself is cleared, fixture 10 resolves to the canvas and its 900.
    preset.clearColourParameters(fixtureTag(10));
    EXPECT_EQ(preset.colourScope(groupTag(5)), ColourPreset::GroupScope);
    preset.clearColourParameters(groupTag(5));
    EXPECT_EQ(preset.colourScope(groupTag(5)), kCanvas);
    EXPECT_EQ(preset.colourParameters(fixtureTag(10)).luminance, std::optional<quint16>(900));
}

// Gains stored for a fixture are found by its number alone, so they still apply when the database
// has no such fixture. Its group can't be looked up, though, so after clearing, the lookup goes
// straight to the canvas; the gains of group 5 are there to expose a wrong match.
TEST_F(ColourPresetScopes, RemovedFixtureKeepsOnlyItsOwnGains)
{
    ColourPreset preset;
    preset.setColourGains(fixtureTag(12), gainsOf(3));
    preset.setColourGains(groupTag(5), gainsOf(2));
    EXPECT_EQ(preset.colourGains(fixtureTag(12)), gainsOf(3));
    EXPECT_EQ(preset.colourGainsScope(fixtureTag(12)), ColourPreset::FixtureScope);
    preset.clearColourGains(fixtureTag(12));
    EXPECT_EQ(preset.colourGains(fixtureTag(12)), preset.globalColourGains);
    EXPECT_EQ(preset.colourGainsScope(fixtureTag(12)), kCanvas);
}

// A plain TEST, so no project database is set up and the group of fixture 10 can't be found. The
// lookup has to answer with the canvas gains rather than fail.
TEST(ColourPreset, ScopesWithoutADatabaseFallBackToTheCanvas)
{
    ColourPreset preset;
    preset.setColourGains(groupTag(5), gainsOf(2));
    EXPECT_EQ(preset.colourGains(fixtureTag(10)), preset.globalColourGains);
    EXPECT_EQ(preset.colourGainsScope(fixtureTag(10)), kCanvas);
}

// Gives the parts values that differ from a default preset's, so a part that is lost, or wrongly
// kept, shows in a comparison. The map keys 3, 4 and 12 come back in the expected bytes, 12 as
// 0000000c.
ColourPreset samplePreset()
{
    ColourPreset preset;
    preset.globalColourParameters.colourSpace = Rec709ColourSpace();
    preset.setColourParameters(groupTag(3), parametersWithLuminance(500));
    preset.globalColourGains = gainsOf(7);
    preset.setColourGains(groupTag(4), gainsOf(2));
    preset.setColourGains(fixtureTag(12), gainsOf(3));
    preset.colourReplace.enabled = true;
    preset.colourCorrection.enabled = true;
    preset.colourCurves.enabled = true;
    preset.colourLut.strength = 5;
    preset.globalClarivaneParameters.enabled = true;
    preset.groupClarivaneParameters[4].spectralBoost = 3.0;
    return preset;
}

TEST(ColourPreset, StreamBodyInOrder)
{
    ColourPreset const preset = samplePreset();
    auto entry = [](char const* key, QByteArray const& value) { return QByteArray::fromHex(key) + value; };
    // A map is the tag 0008, a 32-bit count and then its entries, each a 32-bit key followed by a
    // tagged value. The order of the parts is the stored format itself: changing it in save alone
    // would make existing streams unreadable.
    QByteArray const expected = tagged(preset.globalColourParameters)
        + QByteArray::fromHex("0008 00000001") + entry("00000003", tagged(parametersWithLuminance(500)))
        + tagged(gainsOf(7)) + QByteArray::fromHex("0008 00000001") + entry("00000004", tagged(gainsOf(2)))
        + QByteArray::fromHex("0008 00000001") + entry("0000000c", tagged(gainsOf(3)))
        + tagged(preset.colourReplace) + tagged(preset.colourCorrection) + tagged(preset.colourCurves)
        + tagged(preset.colourLut) + tagged(preset.globalClarivaneParameters) + QByteArray::fromHex("0008 00000001")
        + entry("00000004", tagged(preset.groupClarivaneParameters.at(4)));
    EXPECT_EQ(saved(preset), expected);
    // The body opens with the tag of the canvas colour parameters; the preset's own tag is not
    // part of it.
    EXPECT_EQ(expected.left(2), QByteArray::fromHex("007c"));

    ColourPreset read;
    // This entry is not in the stream, so it has to be gone after loading: load replaces the maps
    // and doesn't merge into them.
    read.setColourGains(fixtureTag(99), gainsOf(1));
    EXPECT_EQ(readFrom(expected, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_FALSE(read != preset);
    EXPECT_EQ(read.fixtureColourGains().count(99), 0u);
}

TEST(ColourPreset, OlderStreamsStopEarlier)
{
    ColourPreset const sample = samplePreset();
    QByteArray const space = QByteArray::fromHex("007b") + saved(ColourSpace());
    QByteArray const emptyMap = QByteArray::fromHex("0008 00000000");
    struct Case {
        char const* name;
        quint16 version;
        QByteArray parameters; // the older form of default colour parameters
        bool gains;
        bool replaceAndCorrection;
        bool curves;
        bool lut;
    };
    // Going down, the streams end earlier: 360 has no LUT, 300 no curves, 160 no replacement or
    // correction, and 4 no gains. The hex tails are default parameters in the layout of that
    // version, for example a bare luminance of 0 at 160.
    Case const cases[] = {
        {"499", 499, tagged(ColourParameters()), true, true, true, true},
        {"360", 360, space + QByteArray::fromHex("00 0000 01 00 01"), true, true, true, false},
        {"300", 300, space + QByteArray::fromHex("0000 0000 01"), true, true, false, false},
        {"160", 160, space + QByteArray::fromHex("0000"), true, false, false, false},
        {"4", 4, space + QByteArray::fromHex("0000 0001 0002 0003 0004"), false, false, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The parameters of row 499 went through tagged() and already start with 007c; the
        // hand-written ones need it put in front.
        QByteArray bytes = (c.version == 499 ? QByteArray() : QByteArray::fromHex("007c")) + c.parameters + emptyMap;
        // Where later versions have gains, version 4 has a second map of colour parameters. Its
        // entry for key 2 must not turn up among the group parameters, which are expected to be
        // empty below.
        if (c.gains)
            bytes += tagged(ColourGains()) + emptyMap + emptyMap;
        else
            bytes += QByteArray::fromHex("0008 00000001 00000002 007c") + c.parameters;
        if (c.replaceAndCorrection)
            bytes += tagged(ColourReplace()) + tagged(ColourCorrection());
        if (c.curves)
            bytes += tagged(ColourCurves());
        if (c.lut)
            bytes += tagged(ColourLut());

        // Starting from the sample separates the two outcomes: a part in the stream ends up with
        // default values, and a part missing from it keeps the sample's.
        ColourPreset read = sample;
        EXPECT_EQ(readFrom(bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_TRUE(read.groupColourParameters().empty());
        EXPECT_EQ(read.globalColourGains, c.gains ? ColourGains() : sample.globalColourGains);
        EXPECT_EQ(read.fixtureColourGains().empty(), c.gains);
        EXPECT_EQ(read.colourReplace.enabled, !c.replaceAndCorrection);
        EXPECT_EQ(read.colourCorrection.enabled, !c.replaceAndCorrection);
        EXPECT_EQ(read.colourCurves.enabled, !c.curves);
        // 1000 is the strength of a default ColourLut, as written to the stream; 5 is the
        // sample's.
        EXPECT_EQ(read.colourLut.strength, c.lut ? 1000 : 5);
        // The spectral settings arrived with version 500.
        EXPECT_TRUE(read.globalClarivaneParameters.enabled);
        EXPECT_EQ(read.groupClarivaneParameters.size(), 1u);
    }
}

TEST(ColourPreset, ComparesEveryPartAndEveryEntry)
{
    ColourPreset const base = samplePreset();
    EXPECT_FALSE(base != samplePreset());
    EXPECT_TRUE(base == samplePreset());

    // One entry with the same gains in both presets, but under 13 instead of 12: comparing sizes
    // or values without the keys would miss it.
    ColourPreset movedGains = base;
    movedGains.clearColourGains(fixtureTag(12));
    movedGains.setColourGains(fixtureTag(13), gainsOf(3));
    EXPECT_TRUE(movedGains != base);

    ColourPreset changedCurve = base;
    changedCurve.colourCurves.setControlPoints(ColourCurves::Red, {{0.5, 0.5}});
    EXPECT_TRUE(changedCurve != base);

    ColourPreset extraSpectral = base;
    // The subscript alone inserts a default entry for group 9, and an extra entry counts as a
    // difference even with default values.
    extraSpectral.groupClarivaneParameters[9];
    EXPECT_TRUE(extraSpectral != base);

    // Same key and same number of entries, with the luminance 501 instead of 500, so the values in
    // the map have to be compared too.
    ColourPreset groupValue = base;
    groupValue.setColourParameters(groupTag(3), parametersWithLuminance(501));
    EXPECT_TRUE(groupValue != base);
}

} // namespace
