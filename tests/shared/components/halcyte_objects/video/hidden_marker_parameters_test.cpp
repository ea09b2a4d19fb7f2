/*
 * Pins the stream layout of HiddenMarkerParameters, version by version, along with its equality
 * and the names of its marker modes. Small hex builders put together the pieces a layout consists
 * of, and loaded() runs them through load at a chosen version. Fields that a version does not
 * store must keep their defaults, so the pieces carry values that differ from the defaults
 * wherever the two have to be told apart. Byte order is the contract here: a piece moved or
 * resized shifts everything read after it.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/video/hidden_marker_parameters.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// One framed marker set: enabled, distance 5.0, size (when given), gain 100, seed.
QByteArray controlsHex(char const* seed, bool withSize = true)
{
    // The spaces only group the digits, since fromHex skips characters that are not hex. The size
    // is the one optional part: 0x64 is 100, the same value as the gain that follows it.
    return QByteArray::fromHex(QByteArray("0119 00 4014000000000000 ") + (withSize ? "00000064 " : "") + "00000064 "
                               + seed);
}

// Red, green and blue differ only in their seeds, 100, 200 and 300, which lets a test notice sets
// stored in the wrong order.
QByteArray coloursHex(bool withSize = true)
{
    return controlsHex("0064", withSize) + controlsHex("00c8", withSize) + controlsHex("012c", withSize);
}

// Controls enabled, two frame bits with only bit 1 set, and a background gain of 0x32, which is
// 50. All three differ from the defaults, which are disabled, one set bit and 100.
QByteArray const kHead = QByteArray::fromHex("01 0018 00000002 02 00000032");
// Gains of 10, 20 and 30 for red, green and blue, each framed by its own tag; the default is 100
// for all three.
QByteArray const kCustomGains = QByteArray::fromHex("0022 00000003 0140 0000000a 0140 00000014 0140 0000001e");

// The check inside is an EXPECT because the fatal ASSERT macros need a function that returns void.
// After a failed check the parameters are still returned and the caller's comparisons run.
HiddenMarkerParameters loaded(QByteArray const& bytes, quint16 version)
{
    HiddenMarkerParameters parameters;
    EXPECT_EQ(readFrom(bytes, version, [&](InStream& in) { parameters.load(in); }), 0);
    return parameters;
}

TEST(HiddenMarkerParameters, DefaultsWrittenByteForByteAndReadBack)
{
    HiddenMarkerParameters const defaults;
    EXPECT_EQ(defaults.outputFrames.size(), 1u);
    EXPECT_TRUE(defaults.outputFrames.test(0));
    // The order is controls flag, frame bits, background gain, blackout flag, three colour sets,
    // mode, scaling, image name and bytes, three custom gains, the RedSpy set and the shutter
    // flag. The two ffffffff words are null strings, not empty ones.
    QByteArray const expected = QByteArray::fromHex("00 0018 00000001 01 00000064 01 0022 00000003") + coloursHex()
        + QByteArray::fromHex("00 00 ffffffff ffffffff 0022 00000003 0140 00000064 0140 00000064 0140 00000064")
        + controlsHex("0064") + QByteArray::fromHex("01");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { defaults.save(out); }), expected);
    EXPECT_EQ(loaded(expected, Halcyte::archiveVersion), defaults);

    HiddenMarkerParameters changed;
    changed.markersMode = HiddenMarker::RedSpy;
    changed.scalingMode = Gorvik::Stretch;
    changed.image = {QStringLiteral("m.png"), QByteArray("\x89PNG", 4)};
    // Ten bits with bit 9 set need a second byte, so this covers a bit set that does not fit into
    // one.
    changed.outputFrames = Gorvik::makeBitvector(10, 9);
    changed.redSpyControls.trackerDistance = 2.5;
    // A negative size must survive the round trip, so it has to be stored as a signed value.
    changed.doroVavuvidColourControls[2].markerSize = -3;
    changed.customMarkerColourControls[1].markerGain = 7;
    changed.closedShutterMarkers = false;
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { changed.save(out); });
    EXPECT_EQ(loaded(bytes, Halcyte::archiveVersion), changed);
}

TEST(HiddenMarkerParameters, OlderLayoutsKeepTheDefaultsTheyLack)
{
    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
        bool blackoutHides;
        HiddenMarker::MarkersMode mode;
        qint32 customGreenGain;
        quint16 redSpySeed;
        bool closedShutter;
    };
    // This form has its own tag, 0021, no count and no marker sizes. The later one has tag 0022
    // and a count, so the two cannot be read by the same path.
    QByteArray const legacyColours = QByteArray::fromHex("0021") + coloursHex(false);
    QByteArray const countedColours = QByteArray::fromHex("0022 00000003") + coloursHex();
    // Mode 3 is RedSpy and scaling 1 is Fit. The image name is two bytes long, the UTF-16 letter
    // a, and its data is null.
    QByteArray const modePart = QByteArray::fromHex("03 01 00000002 0061 ffffffff") + kCustomGains;
    // Each later version adds a part at the end or inside the colours. Where a flag is stored it
    // is 00, the opposite of the default true, so a true result proves that the flag was left
    // alone. For example, 381 has no blackout byte and expects true, while 400 stores 00 and
    // expects false.
    Case const cases[] = {
        {"381: no blackout flag, colours without count or size", 381, kHead + legacyColours, true, HiddenMarker::None,
         100, 100, true},
        {"400: colours without count", 400, kHead + QByteArray::fromHex("00 0021") + coloursHex(), false,
         HiddenMarker::None, 100, 100, true},
        {"420: ends after the colours", 420, kHead + QByteArray::fromHex("00") + countedColours, false,
         HiddenMarker::None, 100, 100, true},
        {"431: mode, image and gains", 431, kHead + QByteArray::fromHex("00") + countedColours + modePart, false,
         HiddenMarker::RedSpy, 20, 100, true},
        {"445: the RedSpy set", 445,
         kHead + QByteArray::fromHex("00") + countedColours + modePart + controlsHex("0007"), false,
         HiddenMarker::RedSpy, 20, 7, true},
        {"446: the shutter flag", 446,
         kHead + QByteArray::fromHex("00") + countedColours + modePart + controlsHex("0007") + QByteArray::fromHex("00"),
         false, HiddenMarker::RedSpy, 20, 7, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HiddenMarkerParameters const read = loaded(c.bytes, c.version);
        EXPECT_TRUE(read.controlsEnabled);
        EXPECT_EQ(read.outputFrames, Gorvik::makeBitvector(2, 1));
        EXPECT_EQ(read.backgroundGain, 50);
        EXPECT_EQ(read.blackoutHidesMarkers, c.blackoutHides);
        EXPECT_EQ(read.doroVavuvidColourControls[1].markerSeed, 200);
        // Version 381 stores no sizes, so there this 100 can only be the default.
        EXPECT_EQ(read.doroVavuvidColourControls[2].markerSize, 100);
        EXPECT_EQ(read.markersMode, c.mode);
        EXPECT_EQ(read.customMarkerColourControls[1].markerGain, c.customGreenGain);
        EXPECT_EQ(read.redSpyControls.markerSeed, c.redSpySeed);
        EXPECT_EQ(read.closedShutterMarkers, c.closedShutter);
        if (c.mode == HiddenMarker::RedSpy) {
            EXPECT_EQ(read.scalingMode, Gorvik::Fit);
            EXPECT_EQ(read.image.fileName, QStringLiteral("a"));
        } else {
            // Versions without the mode part must leave the image name null, which is stricter
            // than empty.
            EXPECT_TRUE(read.image.fileName.isNull());
            EXPECT_EQ(read.customMarkerColourControls[0].markerGain, 100);
        }
    }
}

TEST(HiddenMarkerParameters, ColourArraysLongerThanThreeAreReadAndDropped)
{
    QByteArray const bytes = kHead + QByteArray::fromHex("00 0022 00000005") + coloursHex() + controlsHex("0009")
        + controlsHex("000a") + QByteArray::fromHex("00 00 ffffffff ffffffff 0022 00000004 0140 00000001 0140 00000002 "
                                                    "0140 00000003 0140 00000004")
        + controlsHex("0064") + QByteArray::fromHex("01");
    // The two extra sets and the fourth gain must still be consumed. Left in the stream, the
    // fourth set's bytes would be taken for the mode and all later fields would shift.
    HiddenMarkerParameters const read = loaded(bytes, Halcyte::archiveVersion);
    EXPECT_EQ(read.doroVavuvidColourControls[2].markerSeed, 300);
    EXPECT_EQ(read.customMarkerColourControls[2].markerGain, 3);

    // A shorter array fills from red and leaves the rest at the defaults.
    QByteArray const shorter = kHead + QByteArray::fromHex("00 0022 00000001") + controlsHex("0005");
    // Version 420 ends after the colours, so the stream may stop after its one set.
    HiddenMarkerParameters const partial = loaded(shorter, 420);
    EXPECT_EQ(partial.doroVavuvidColourControls[0].markerSeed, 5);
    EXPECT_EQ(partial.doroVavuvidColourControls[1].markerSeed, 200);
}

TEST(HiddenMarkerParameters, DamagedStreamsFail)
{
    QByteArray const good = bytesWritten(Halcyte::archiveVersion, [](OutStream& out) { HiddenMarkerParameters().save(out); });
    struct Case {
        char const* name;
        QByteArray bytes;
    };
    QByteArray wrongTag = good;
    // Counting one flag byte, six bytes of bit set, four of gain and one blackout byte puts the
    // colour array's tag at offsets 13 and 14. Changing the second byte turns 0022 into 0021,
    // which this version must reject.
    wrongTag[14] = char(0x21);
    Case const cases[] = {
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() - 1)},
        {"colour array under the old tag", wrongTag},
        {"huge colour count", kHead + QByteArray::fromHex("00 0022 7fffffff") + coloursHex()},
        {"huge bit count", QByteArray::fromHex("01 0018 ffffffff 00")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HiddenMarkerParameters read;
        EXPECT_THROW(readFrom(c.bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }),
                     std::runtime_error);
    }
}

TEST(HiddenMarkerParameters, EqualityLooksAtEveryField)
{
    using Change = std::function<void(HiddenMarkerParameters&)>;
    struct Case {
        char const* name;
        Change change;
    };
    // Every entry alters one thing in a default object, so a field left out of the comparison
    // shows up under its own name. The bit count entry only appends a zero bit: the set bits stay
    // the same and the size alone must make the difference.
    Case const cases[] = {
        {"mode", [](HiddenMarkerParameters& p) { p.markersMode = HiddenMarker::Custom; }},
        {"scaling", [](HiddenMarkerParameters& p) { p.scalingMode = Gorvik::Fill; }},
        {"image bytes", [](HiddenMarkerParameters& p) { p.image.imageData = "x"; }},
        {"image name", [](HiddenMarkerParameters& p) { p.image.fileName = QStringLiteral("x"); }},
        {"one frame bit", [](HiddenMarkerParameters& p) { p.outputFrames.reset(0); }},
        {"bit count", [](HiddenMarkerParameters& p) { p.outputFrames.resize(2); }},
        {"background gain", [](HiddenMarkerParameters& p) { p.backgroundGain = 99; }},
        {"blackout", [](HiddenMarkerParameters& p) { p.blackoutHidesMarkers = false; }},
        {"shutter", [](HiddenMarkerParameters& p) { p.closedShutterMarkers = false; }},
        {"controls enabled", [](HiddenMarkerParameters& p) { p.controlsEnabled = true; }},
        {"blue seed", [](HiddenMarkerParameters& p) { p.doroVavuvidColourControls[2].markerSeed = 1; }},
        {"green enabled", [](HiddenMarkerParameters& p) { p.doroVavuvidColourControls[1].enabled = true; }},
        {"custom gain", [](HiddenMarkerParameters& p) { p.customMarkerColourControls[0].markerGain = 1; }},
        {"RedSpy size", [](HiddenMarkerParameters& p) { p.redSpyControls.markerSize = 1; }},
        {"RedSpy gain", [](HiddenMarkerParameters& p) { p.redSpyControls.markerGain = 1; }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HiddenMarkerParameters changed;
        c.change(changed);
        EXPECT_FALSE(changed == HiddenMarkerParameters());
        EXPECT_TRUE(changed != HiddenMarkerParameters());
        HiddenMarkerParameters const copy = changed;
        EXPECT_EQ(copy, changed);
    }

    HiddenMarkerParameters withNaN;
    withNaN.redSpyControls.trackerDistance = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal to itself, so the comparison must really look at the fields and not return
    // early for the same object.
    EXPECT_FALSE(withNaN == withNaN);
    HiddenMarkerParameters withInfinity;
    withInfinity.doroVavuvidColourControls[0].trackerDistance = std::numeric_limits<double>::infinity();
    // Infinity must equal itself. A test on the difference of the two values would fail here,
    // because infinity minus infinity is NaN.
    EXPECT_EQ(withInfinity, withInfinity);
}

TEST(HiddenMarkerParameters, ModeTexts)
{
    struct Case {
        quint32 mode;
        char const* text;
    } const cases[] = {{0, "None"}, {1, "DoroVavuvid"}, {2, "Custom"}, {3, "RedSpy"}, {4, ""}};
    // Mode 4 lies beyond the named modes and must give an empty text.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(HiddenMarker::markersModeToString(HiddenMarker::MarkersMode(c.mode)), QString::fromLatin1(c.text));
    }
}

} // namespace
