/*
 * Fixes the stream layouts, defaults and comparison rules of VideoInputProperties,
 * VideoInputPreset and ActiveAreaPreset. The properties carry the picture, region, colour and HDR
 * values, and the preset wraps them behind a tag. Up to which point a field is present depends on
 * the stream version and on the input type, so most byte arrays are assembled piece by piece for
 * one version. Old preset streams also contain an active area, which load passes on to a separate
 * ActiveAreaPreset reached through a pointer set on the stream beforehand.
 */
#include <halcyte_objects/colour_processing/colour_space.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

namespace VideoInputPresetTestCases {

namespace {

// Indexes count from 0, so the input called 2 in kDvi2 has index 1.
VideoInputKey const kHdmi1{VideoInputType::Hdmi, 0};
VideoInputKey const kDvi2{VideoInputType::Dvi, 1};
VideoInputKey const kSdi1{VideoInputType::Sdi, 0};

// Builds the colour space block that properties streams contain up to version 319. The frame uses
// the tag of the base class ColourSpace although the body is a Rec709ColourSpace.
QByteArray colourSpaceBlock()
{
    return bytesWritten(Halcyte::archiveVersion, [](OutStream& out) {
        out.writeStartTag(ColourSpace::_getClassTag(), true);
        Rec709ColourSpace().save(out);
        out.writeEndTag(ColourSpace::_getClassTag());
    });
}

TEST(VideoInputProperties, DefaultsDependOnTheInput)
{
    VideoInputProperties const hdmi(kHdmi1);
    // The HDR default depends on the input: HDMI starts with 1, "From Input", while SDI and the
    // unset input start with 2, "SDR".
    EXPECT_EQ(hdmi.hdrSettings.hdrFormat, 1);
    EXPECT_EQ(VideoInputProperties(kSdi1).hdrSettings.hdrFormat, 2);
    EXPECT_EQ(VideoInputPreset().properties.key, (VideoInputKey{VideoInputType::Internal, 255}));
    EXPECT_EQ(VideoInputPreset().properties.hdrSettings.hdrFormat, 2);

    // Ten picture words come first, all 100 except hue, the third, which is 0. Then follow the
    // region 0, 0, 1920, 1080 and the input mode 3.
    QByteArray const pictureAndRegion = QByteArray::fromHex("0064 0064 0000 0064 0064 0064 0064 0064 0064 0064 "
                                                            "0000 0000 0780 0438 03");
    QByteArray const hdr = QByteArray::fromHex("00 03e8 3ff0000000000000 01");
    // HDMI writes its two colour bytes between the input mode and the HDR format, hence 00 00 01.
    // SDI has no colour bytes, so its format 02 follows the mode directly.
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { hdmi.save(out); }),
              QByteArray::fromHex("06 00") + pictureAndRegion + QByteArray::fromHex("00 00 01") + hdr);
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { VideoInputProperties(kSdi1).save(out); }),
              QByteArray::fromHex("02 00") + pictureAndRegion + QByteArray::fromHex("02") + hdr);

    VideoInputProperties changed(kDvi2);
    changed.hue = -5;
    changed.regionWidth = 3840;
    changed.colourFormat = 2;
    changed.hdrSettings.pq.gain = 0.5;
    // The reset returns to the defaults for the current key and keeps the key itself. DVI is a
    // useful choice here because its colour values take part in equality.
    changed.resetToDefaults();
    EXPECT_EQ(changed, VideoInputProperties(kDvi2));
}

TEST(VideoInputProperties, EveryVersionBranch)
{
    struct Case {
        char const* name;
        quint16 version;
        VideoInputKey key;
        bool colourBytes;
        quint32 inputMode;
        qint16 redShadow;
        quint8 hdrFormat;
    };
    // Neighbouring versions mark the changes: 320/319 for the HDR values, 306/305 and 300/299 for
    // the HDMI colour bytes, 16/15 for the input mode and 8/7 for the DVI colour bytes. When the
    // HDR format is not in the stream, the expected value is the default for the key, 1 for HDMI
    // and 2 for the others.
    Case const cases[] = {
        {"current HDMI", Halcyte::archiveVersion, kHdmi1, true, 5, 1, 3},
        {"current SDI", Halcyte::archiveVersion, kSdi1, false, 5, 1, 3},
        {"320: HDR settings", 320, kHdmi1, true, 5, 1, 3},
        {"319: colour space block", 319, kHdmi1, true, 5, 1, 1},
        {"319 SDI", 319, kSdi1, false, 5, 1, 2},
        {"306 HDMI carries colour", 306, kHdmi1, true, 5, 1, 1},
        {"305 HDMI does not", 305, kHdmi1, false, 5, 1, 1},
        {"300 HDMI does not", 300, kHdmi1, false, 5, 1, 1},
        {"299 HDMI carries colour", 299, kHdmi1, true, 5, 1, 1},
        {"290 HDMI does not", 290, kHdmi1, false, 5, 1, 1},
        {"290 DVI carries colour", 290, kDvi2, true, 5, 1, 2},
        {"16", 16, kDvi2, true, 5, 100, 2},
        {"15: mode replaced", 15, kDvi2, true, 3, 100, 2},
        {"8 DVI carries colour", 8, kDvi2, true, 3, 100, 2},
        {"7 DVI does not", 7, kDvi2, false, 3, 100, 2},
        {"5: key held by the preset", 5, kDvi2, false, 3, 100, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        // Inside the properties the key takes two bytes, one for the type and one for the index,
        // unlike the four-byte type that operator<< writes. At version 5 the key is not here, so
        // load must keep the one given to the constructor.
        if (c.version >= 6)
            bytes += QByteArray(1, char(c.key.type)) + QByteArray(1, char(c.key.index));
        if (c.version <= 319)
            bytes += colourSpaceBlock();
        bytes += QByteArray::fromHex("0065 0066 fffb 0067");
        // Before version 17 there are three words instead of six. They are consumed but not used:
        // the 9s must not appear, and the shadow and highlight values stay at 100.
        bytes += c.version >= 17 ? QByteArray::fromHex("0001 0002 0003 0004 0005 0006") : QByteArray::fromHex("0009 0009 0009");
        // Region 1, 2, 3, 4 and then mode 5. Up to version 15 the mode byte is still read but
        // replaced by 3.
        bytes += QByteArray::fromHex("0001 0002 0003 0004 05");
        if (c.colourBytes)
            bytes += QByteArray::fromHex("01 02");
        // The PQ override pair travels from version 321 on.
        if (c.version >= 321)
            bytes += QByteArray::fromHex("03 01 0064 4000000000000000 00");
        else if (c.version == 320)
            bytes += QByteArray::fromHex("03 4000000000000000 00");

        VideoInputProperties read(c.key);
        // These starting values appear neither in the streams nor among the defaults, so the
        // checks below can tell a field that was read from one that was reset or left alone.
        read.colourFormat = 9;
        read.quantisationRange = 9;
        read.hdrSettings.pq.gain = 7.0;
        read.hdrSettings.pq.autoBrighten = false;
        EXPECT_EQ(readFrom(bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.key, c.key);
        EXPECT_EQ(read.brightness, 101);
        EXPECT_EQ(read.hue, -5);
        EXPECT_EQ(read.redShadow, c.redShadow);
        EXPECT_EQ(read.blueHighlight, c.redShadow == 1 ? 6 : 100);
        EXPECT_EQ(read.regionHeight, 4);
        EXPECT_EQ(read.inputMode, c.inputMode);
        EXPECT_EQ(read.hdrSettings.hdrFormat, c.hdrFormat);
        // Below version 320 load must put the HDR values back to their defaults: gain goes from
        // 7.0 to 1.0 and autoBrighten from false to true.
        EXPECT_EQ(read.hdrSettings.pq.gain, c.version >= 320 ? 2.0 : 1.0);
        EXPECT_EQ(read.hdrSettings.pq.autoBrighten, c.version < 320);
        bool const hasColour = c.key.type == VideoInputType::Hdmi || c.key.type == VideoInputType::Dvi;
        // There are three outcomes. Bytes in the stream give 1 and 2; an HDMI or DVI input without
        // them is reset to 0; an SDI input is not touched and keeps the 9.
        EXPECT_EQ(read.colourFormat, c.colourBytes ? 1 : (hasColour ? 0 : 9));
        EXPECT_EQ(read.quantisationRange, c.colourBytes ? 2 : (hasColour ? 0 : 9));
    }
}

TEST(VideoInputProperties, EqualityIgnoresColourBytesOfOtherInputs)
{
    struct Case {
        VideoInputKey key;
        bool colourCounts;
    } const cases[] = {{kHdmi1, true}, {kDvi2, true}, {kSdi1, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.key.type));
        VideoInputProperties a(c.key);
        VideoInputProperties b(c.key);
        b.quantisationRange = 2;
        // Only the colour value differs at this point, so the presets of an SDI input still
        // compare equal.
        EXPECT_EQ(a == b, !c.colourCounts);
        // Copying a back removes the previous difference, so each of the next checks depends on a
        // single field.
        b = a;
        b.hdrSettings.pq.maxCllOverride = 1;
        EXPECT_NE(a, b);
        b = a;
        b.greenHighlight = 1;
        EXPECT_NE(a, b);
    }
}

TEST(VideoInputPreset, OldPresetsHandTheirActiveAreaToThePreset)
{
    // The properties start with their tag 006b and the colour space block. The three 0009 words
    // are the old short form of the shadow and highlight values.
    QByteArray const properties = QByteArray::fromHex("006b") + colourSpaceBlock()
        + QByteArray::fromHex("0064 0064 0000 0064 0009 0009 0009 0000 0000 0780 0438 03");
    QByteArray const area = QByteArray::fromHex("00000001 00000002 00000003 00000004");
    // From version 8 a DVI input carries its two colour bytes.
    QByteArray const withInnerKey = QByteArray::fromHex("006b 01 01") + properties.mid(2) + QByteArray::fromHex("00 00")
        + area + QByteArray::fromHex("02");
    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
        bool ownerGiven;
        quint8 lock;
    };
    // Version 5 puts the key in front of the tag and has no lock byte, so the owner's lock remains
    // 0. Without an owner the area must still be read past, but its values go nowhere.
    Case const cases[] = {
        {"5: outer key, area without lock", 5, QByteArray::fromHex("01 01") + properties + area, true, 0},
        {"14: area and lock", 14, withInnerKey, true, 2},
        {"14 without an owner: dropped", 14, withInnerKey, false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveAreaPreset owner;
        VideoInputPreset read;
        EXPECT_EQ(readFrom(c.bytes, c.version,
                           [&](InStream& in) {
                               // The pointer has to be on the stream before load runs, since load
                               // stores the area through it. The owner is only borrowed and must
                               // outlive the read.
                               if (c.ownerGiven)
                                   in.setOOBData(VideoInputPreset::activeAreaPresetKey, QVariant::fromValue(&owner));
                               read.load(in);
                           }),
                  0);
        EXPECT_EQ(read.properties.key, kDvi2);
        EXPECT_EQ(read.properties.colourFormat, 0);
        // The four numbers are the left, top, right and bottom edges, not a size: 1, 2, 3, 4 is
        // the rectangle between the points (1, 2) and (3, 4).
        EXPECT_EQ(owner.activeArea, c.ownerGiven ? QRect(QPoint(1, 2), QPoint(3, 4)) : QRect());
        EXPECT_EQ(owner.aspectRatioLock, c.lock);
    }

    // A null owner and the current layout, which carries no area.
    ActiveAreaPreset* const none = nullptr;
    VideoInputPreset preset;
    preset.properties = VideoInputProperties(kHdmi1);
    QByteArray const current = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { preset.save(out); });
    EXPECT_TRUE(current.startsWith(QByteArray::fromHex("006b 06 00")));
    VideoInputPreset read;
    EXPECT_EQ(readFrom(current, Halcyte::archiveVersion,
                       [&](InStream& in) {
                           in.setOOBData(VideoInputPreset::activeAreaPresetKey, QVariant::fromValue(none));
                           read.load(in);
                       }),
              0);
    EXPECT_EQ(read, preset);
    // Without its first two bytes the stream starts with the key instead of the tag 006b, and load
    // must refuse it.
    EXPECT_THROW(readFrom(current.mid(2), Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }),
                 std::runtime_error);
}

TEST(VideoInputPreset, PipelineChanges)
{
    using Change = std::function<void(VideoInputProperties&)>;
    struct Case {
        char const* name;
        Change change;
        bool pipeline;
    };
    // Key, region and input mode call for a pipeline change, while picture and HDR values do not.
    // In both cases the presets must be unequal, so inequality alone says nothing about the
    // pipeline.
    Case const cases[] = {
        {"key", [](VideoInputProperties& p) { p.key.index = 3; }, true},
        {"region left", [](VideoInputProperties& p) { p.regionLeft = 1; }, true},
        {"region height", [](VideoInputProperties& p) { p.regionHeight = 1; }, true},
        {"mode", [](VideoInputProperties& p) { p.inputMode = 1; }, true},
        {"brightness", [](VideoInputProperties& p) { p.brightness = 1; }, false},
        {"HDR", [](VideoInputProperties& p) { p.hdrSettings.hdrFormat = 3; }, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VideoInputPreset a;
        a.properties = VideoInputProperties(kHdmi1);
        VideoInputPreset b = a;
        c.change(b.properties);
        EXPECT_EQ(a.requiresPipelineChange(b), c.pipeline);
        EXPECT_NE(a, b);
    }
}

TEST(ActiveAreaPreset, StreamFormAndPipelineChanges)
{
    ActiveAreaPreset preset;
    preset.activeArea = QRect(0, 0, 16, 9);
    preset.aspectRatioLock = 1;
    preset.scalingMode = 2;
    // QRect is stored by its edges, so a width of 16 and a height of 9 from the origin appear as
    // 0f and 08. Three single bytes follow, with the scaling mode last.
    QByteArray const bytes = QByteArray::fromHex("00000000 00000000 0000000f 00000008 01 01 02");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { preset.save(out); }), bytes);
    struct Case {
        quint16 version;
        int length;
        bool scaler;
        quint32 mode;
    } const cases[] = {{Halcyte::archiveVersion, 19, true, 2}, {443, 18, true, 0}, {253, 17, true, 0}};
    // Each older layout is the current one with bytes missing at its end. At 443 the scaling mode
    // is absent and becomes 0; at 253 the scaler flag is absent as well and stays true.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        ActiveAreaPreset read;
        EXPECT_EQ(readFrom(bytes.left(c.length), c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.activeArea, preset.activeArea);
        EXPECT_EQ(read.scalerEnabled, c.scaler);
        EXPECT_EQ(read.scalingMode, c.mode);
    }
    ActiveAreaPreset other = preset;
    other.aspectRatioLock = 0;
    EXPECT_NE(other, preset);
    // The lock alone makes the presets unequal but needs no pipeline change; the scaler flag, the
    // scaling mode and the area each do.
    EXPECT_FALSE(other.requiresPipelineChange(preset));
    other = preset;
    other.scalerEnabled = false;
    EXPECT_TRUE(other.requiresPipelineChange(preset));
    other = preset;
    other.scalingMode = 0;
    EXPECT_TRUE(other.requiresPipelineChange(preset));
    other = preset;
    other.activeArea.moveLeft(1);
    EXPECT_TRUE(other.requiresPipelineChange(preset));
}

} // namespace

} // namespace VideoInputPresetTestCases
