/*
 * Fixes the stream forms of VideoProperties and of the settings nested in it, from the current
 * layout back to version 3. The tests start with the small parts (frame remapping slots,
 * BlinkwardSettings, CameraState) and then use those byte blocks to assemble complete
 * VideoProperties streams. Older layouts are written out by hand, since save is used here for the
 * current one. One piece of state is global: loading some old versions leaves a test pattern image
 * in Halcyte::legacyCustomTestPatternImageData, which has to be cleared between loads.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/video/camera_state.h>
#include <halcyte_objects/video/legacy_test_pattern_image.h>
#include <halcyte_objects/video/video_properties.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gorvik_core/io/tag_registry.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace VideoPropertiesTestCases {

namespace {

// Writes a value between the start and end tags of its own class, the way nested objects appear in
// a larger stream. The type needs a static _getClassTag and a save that takes an OutStream.
template <typename Value>
QByteArray framed(Value const& value, quint16 version = Halcyte::archiveVersion)
{
    return bytesWritten(version, [&](OutStream& out) {
        out.writeStartTag(Value::_getClassTag(), true);
        value.save(out);
        out.writeEndTag(Value::_getClassTag());
    });
}

// The bytes 0028, 1 and 3e8 near the end describe the unit of the dark frame time: its tag and
// then the ratio 1/1000 for milliseconds. The time itself follows as a double.
QByteArray const kDefaultBlinkward = QByteArray::fromHex(
    "00 00 01 0000000000000000 4066800000000000 00 0000000000000000 c0a8000a ffffffff 00 0000000000000000 00 00 "
    "0028 0000000000000001 00000000000003e8 0000000000000000 0000000000000000");

TEST(FrameRemappingSettings, OffsetOrColour)
{
    FrameRemappingSettings slot;
    EXPECT_EQ(slot.getType(), FrameRemappingSettings::VideoOffset);
    EXPECT_EQ(slot.getSolidColour(), QColor(Qt::black));
    slot.setVideoOffset(QPoint(-2, 3));
    // The first byte is the type. An offset follows as two signed 32-bit numbers, so -2 is
    // fffffffe.
    EXPECT_EQ(bytesWritten(0, [&](OutStream& out) { slot.save(out); }), QByteArray::fromHex("00 fffffffe 00000003"));
    slot.setSolidColour(QColor(0x12, 0x34, 0x56, 0x78));
    EXPECT_EQ(slot.getType(), FrameRemappingSettings::SolidColour);
    // A slot holds an offset or a colour, never both in effect: setting the colour puts the offset
    // back to (0, 0).
    EXPECT_EQ(slot.getVideoOffset(), QPoint(0, 0));
    EXPECT_EQ(slot.getSolidColour(), QColor(0x12, 0x34, 0x56, 0x78));
    // The colour is stored with alpha first, so red 12, green 34, blue 56 and alpha 78 become
    // 78123456.
    QByteArray const colour = QByteArray::fromHex("01 78123456");
    EXPECT_EQ(bytesWritten(0, [&](OutStream& out) { slot.save(out); }), colour);

    struct Case {
        char const* hex;
        FrameRemappingSettings::FrameRemappingType type;
        QPoint offset;
    } const cases[] = {{"01 78123456", FrameRemappingSettings::SolidColour, QPoint()},
                       {"00 00000005 00000006", FrameRemappingSettings::VideoOffset, QPoint(5, 6)},
                       {"07", FrameRemappingSettings::VideoOffset, QPoint(1, 1)}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.hex);
        FrameRemappingSettings read;
        // The starting offset separates the three outcomes. A colour clears it, a stored offset
        // replaces it, and the unknown type 07 leaves the slot as it was, still at (1, 1).
        read.setVideoOffset(QPoint(1, 1));
        EXPECT_EQ(readFrom(QByteArray::fromHex(c.hex), 0, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.getType(), c.type);
        EXPECT_EQ(read.getVideoOffset(), c.offset);
    }
}

TEST(BlinkwardSettings, StreamFormAndEveryVersionBranch)
{
    BlinkwardSettings const defaults;
    EXPECT_TRUE(defaults.cameraPassword.isEmpty());
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { defaults.save(out); }), kDefaultBlinkward);

    BlinkwardSettings changed;
    // The settings changed here lie in the first, middle and last parts of the layout, so a field
    // read in the wrong order would spoil the comparison after the round trip.
    changed.mode = BlinkwardSettings::Angle;
    changed.viewer = BlinkwardSettings::Camera;
    changed.cameraPassword = QStringLiteral("wxyz");
    changed.sensorType = BlinkwardSettings::RollingShutter;
    changed.sensorReadoutTime = 9.5;
    changed.darkFrameTimeMs = BlinkwardSettings::MsAsDouble(2.25);
    changed.darkFrameTimeMode = BlinkwardSettings::DarkTimeAsPercentage;
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { changed.save(out); });
    BlinkwardSettings read;
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read, changed);

    // This run of fields is the same in the five old layouts below: among them the time 2.0, the
    // frame rate 24.0 and the password. The 00000008 counts bytes, not characters, so it covers
    // the four UTF-16 units of "abcd".
    QByteArray const common = QByteArray::fromHex("4000000000000000 4059000000000000 01 4038000000000000 0a000001 "
                                                   "00000008 00610062 0063 0064");
    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
        BlinkwardSettings::BlinkwardViewer viewer;
        bool prioritise;
        BlinkwardSettings::CameraSensorType sensor;
        bool insertDark;
    };
    // Each version adds something to the one before: 404 a prioritise byte after the mode, 423 the
    // sensor and its readout time, 439 the dark time flag, 440 the viewer and the dark frame time.
    // Before 440 the viewer is derived, and mode 1 or 2 means Camera. From 440 the stored byte
    // counts, so mode 2 with viewer 0 gives Eye.
    Case const cases[] = {
        {"361: camera implied by the mode", 361, QByteArray::fromHex("02") + common, BlinkwardSettings::Camera, true,
         BlinkwardSettings::AnySensor, false},
        {"404: prioritise flag", 404, QByteArray::fromHex("01 00") + common, BlinkwardSettings::Camera, false,
         BlinkwardSettings::AnySensor, false},
        {"423: sensor", 423, QByteArray::fromHex("02 00") + common + QByteArray::fromHex("01 3ff0000000000000"),
         BlinkwardSettings::Camera, false, BlinkwardSettings::GlobalShutter, false},
        {"439: dark time flag", 439,
         QByteArray::fromHex("02 00") + common + QByteArray::fromHex("01 3ff0000000000000 01"),
         BlinkwardSettings::Camera, false, BlinkwardSettings::GlobalShutter, true},
        {"440: viewer stored", 440,
         QByteArray::fromHex("02 00 00") + common
             + QByteArray::fromHex("01 3ff0000000000000 01 00 0028 0000000000000001 00000000000003e8 "
                                   "4004000000000000 0000000000000000"),
         BlinkwardSettings::Eye, false, BlinkwardSettings::GlobalShutter, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        BlinkwardSettings old;
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { old.load(in); }), 0);
        EXPECT_EQ(old.viewer, c.viewer);
        EXPECT_EQ(old.prioritiseRefreshRate, c.prioritise);
        EXPECT_EQ(old.time, 2.0);
        EXPECT_EQ(old.customFrameRate, 24.0);
        EXPECT_EQ(old.cameraAddress, 0x0a000001u);
        EXPECT_EQ(old.cameraPassword, QStringLiteral("abcd"));
        EXPECT_EQ(old.sensorType, c.sensor);
        EXPECT_EQ(old.insertDarkTime, c.insertDark);
        // 4004000000000000 is 2.5. Older streams have no dark frame time, so it stays 0.
        EXPECT_EQ(old.darkFrameTimeMs.count(), c.version >= 440 ? 2.5 : 0.0);
    }

    // Mode 0 before 440 leaves the viewer as it was.
    BlinkwardSettings eye;
    EXPECT_EQ(readFrom(QByteArray::fromHex("00") + common, 361, [&](InStream& in) { eye.load(in); }), 0);
    EXPECT_EQ(eye.viewer, BlinkwardSettings::Eye);

    QByteArray seconds = kDefaultBlinkward;
    // Replacing 3e8 by 1 turns the stored ratio from 1/1000 into 1/1, which means seconds. Load
    // must refuse another unit and not convert it.
    seconds.replace(QByteArray::fromHex("00000000000003e8"), QByteArray::fromHex("0000000000000001"));
    BlinkwardSettings wrongUnit;
    EXPECT_EQ(errorOf([&] { readFrom(seconds, Halcyte::archiveVersion, [&](InStream& in) { wrongUnit.load(in); }); }),
              "Mismatched period when loading std::chrono::duration: ratio<1, 1>, expected ratio<1, 1000>");
    // Forty bytes end inside the sensor readout time, which occupies bytes 37 to 44.
    EXPECT_THROW(readFrom(kDefaultBlinkward.left(40), Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }),
                 std::runtime_error);
}

TEST(BlinkwardSettings, ReadoutTimeAndEquality)
{
    struct Case {
        quint32 sensor;
        double readout;
        bool readoutCounts;
    } const cases[] = {{0, 4294.967295, false}, {1, 0.0, false}, {2, 3.5, true}, {9, 0.0, false}};
    for (auto const& c : cases) {
        SCOPED_TRACE(c.sensor);
        BlinkwardSettings a;
        a.sensorType = BlinkwardSettings::CameraSensorType(c.sensor);
        a.sensorReadoutTime = 3.5;
        EXPECT_EQ(a.getSensorReadoutTime(), c.readout);
        BlinkwardSettings b = a;
        b.sensorReadoutTime = 1.0;
        EXPECT_EQ(a == b, !c.readoutCounts);
    }
    BlinkwardSettings a;
    BlinkwardSettings b;
    b.cameraPassword = QStringLiteral("x");
    EXPECT_NE(a, b);
    b = a;
    b.darkFrameTimeMs = BlinkwardSettings::MsAsDouble(std::nan(""));
    // NaN is unequal to itself, so these settings differ even from themselves. Code that waits for
    // equality to detect "no change" would never see it with such a value.
    EXPECT_NE(b, b);
}

TEST(CameraState, TextsAndStreamForm)
{
    CameraState state;
    struct Case {
        quint8 state;
        // State 6 has no name and gives an empty text. The shutter text exists only in state 5,
        // because getShutterString returns nothing for the others even though angle and rate are
        // set.
        char const* text;
    } const cases[] = {{0, "Disconnected"},     {1, "Incompatible Camera"}, {2, "Incompatible Firmware"},
                       {3, "Wrong Password"},   {4, "Too Many Clients"},    {5, "Connected"},
                       {6, ""}};
    state.shutterAngle = 172.8;
    state.frameRate = 23.976023976;
    for (auto const& c : cases) {
        SCOPED_TRACE(int(c.state));
        state.state = c.state;
        EXPECT_EQ(state.getStateString(), QString::fromLatin1(c.text));
        EXPECT_EQ(state.getShutterString().isEmpty(), c.state != 5);
    }
    state.state = CameraState::Connected;
    // The rate is rounded to three decimals, from 23.976023976 to 23.976.
    EXPECT_EQ(state.getShutterString(), QString::fromUtf8("172.8\u00b0 @ 23.976 FPS"));

    state.auxiliaryValue = -1.0;
    // The order is state, shutter angle, auxiliary value, frame rate; bff0000000000000 is the -1.0
    // in the middle. There is no version branch: the bytes written at the current version load at
    // version 0.
    QByteArray const bytes = QByteArray::fromHex("05 406599999999999a bff0000000000000 4037f9dcb511082a");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { state.save(out); }), bytes);
    CameraState read;
    EXPECT_EQ(readFrom(bytes, 0, [&](InStream& in) { read.load(in); }), 0);
    std::unique_ptr<CameraState> const copy(read.clone());
    EXPECT_EQ(bytesWritten(0, [&](OutStream& out) { copy->save(out); }), bytes);
    // Nine bytes hold the state and the angle, so the auxiliary value is the first one missing.
    EXPECT_THROW(readFrom(bytes.left(9), 0, [&](InStream& in) { read.load(in); }), std::runtime_error);
}

TEST(VideoProperties, DefaultsAndCurrentStreamForm)
{
    VideoProperties properties;
    EXPECT_EQ(properties.colourSpace, Rec709ColourSpace());
    // After the colour space come bit depth 12, frame delay 0 and the genlock values with 60.0 as
    // 404e000000000000. The list of slots starts with 0006 and a count, the group map with 0008
    // and a count. The last byte is the hidden marker lock.
    QByteArray const expected = framed(Rec709ColourSpace())
        + QByteArray::fromHex("0c 00 00000000 00 404e000000000000 00 00 0000000000000000 01 01 0006 00000000 0000 00 00 "
                              "0104")
        + kDefaultBlinkward + framed(HiddenMarkerParameters()) + QByteArray::fromHex("0008 00000000 00");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { properties.save(out); }), expected);

    GenlockSettings genlock;
    genlock.source = {VideoInputType::Sdi, 1};
    genlock.frameRate = {29.97, true};
    genlock.phaseOffsetType = PhaseOffsetType::Fraction;
    genlock.phaseOffset = 0.25;
    properties.setGenlockSettings(genlock);
    properties.frameRateMultiplicationFactor = 3;
    properties.ultraLowLatencyEnabled = true;
    FrameRemappingSettings red;
    red.setSolidColour(Qt::red);
    properties.setFrameRemappingSettings(2, red);
    // The camera settings are edited as a copy and then set as a whole. The copy is taken after
    // slot 2 was filled, so it already contains that slot and setting it back does not lose it.
    CameraSettings camera = properties.cameraSettings();
    camera.hiddenMarkerLockEnabled = true;
    // Indexing creates the entry, so from here on groups 7 and 2 have parameters of their own
    // while group 3 has none.
    camera.groupHiddenMarkerParameters[7].backgroundGain = 3;
    camera.groupHiddenMarkerParameters[2].markersMode = HiddenMarker::Custom;
    camera.blinkwardSettings.mode = BlinkwardSettings::Speed;
    FrameRemappingSettings const kept = camera.frameRemappingSettings[2];
    properties.setCameraSettings(camera);
    EXPECT_TRUE(properties.hasGroupHiddenMarkerParameters(7));
    EXPECT_FALSE(properties.hasGroupHiddenMarkerParameters(3));

    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { properties.save(out); });
    VideoProperties read;
    // Filling slot 8 gives the target nine slots before the load. Finding three afterwards shows
    // that load replaces the list and does not merge into it.
    read.setFrameRemappingSettings(8, red);
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read, properties);
    EXPECT_EQ(read.getAllFrameRemappingSettings().size(), 3u);
    EXPECT_EQ(read.getFrameRemappingSettings(2), kept);
    std::unique_ptr<VideoProperties> const copy(read.clone());
    EXPECT_EQ(*copy, properties);
    EXPECT_EQ(copy->getInstanceTag(), 109u);

    // The registry creates the object from its class tag alone. The type passed as typeid has to
    // be the one the result is cast to, and the caller owns the new object.
    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(
        TagRegistry::makeObjectAs(VideoProperties::_getClassTag(), typeid(Archive::ObjectBase))));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getInstanceTag(), 109u);
}

TEST(VideoProperties, FrameRemappingSlots)
{
    VideoProperties properties;
    FrameRemappingSettings colour;
    colour.setSolidColour(QColor(1, 2, 3));
    // Writing slot 5 of an empty list makes it six long, and slots 0 to 4 are filled with default
    // settings.
    properties.setFrameRemappingSettings(5, colour);
    ASSERT_EQ(properties.getAllFrameRemappingSettings().size(), 6u);
    for (unsigned long slot = 0; slot < 5; ++slot)
        EXPECT_EQ(properties.getFrameRemappingSettings(slot), FrameRemappingSettings());
    EXPECT_EQ(properties.getFrameRemappingSettings(5), colour);
    // Reading beyond the end returns default settings and does not grow the list; the size is
    // still 6 below.
    EXPECT_EQ(properties.getFrameRemappingSettings(99), FrameRemappingSettings());
    properties.setFrameRemappingSettings(1, colour);
    EXPECT_EQ(properties.getAllFrameRemappingSettings().size(), 6u);
    VideoProperties other = properties;
    other.setFrameRemappingSettings(1, FrameRemappingSettings());
    EXPECT_NE(other, properties);
    properties.resetFrameRemappingSettings();
    EXPECT_TRUE(properties.getAllFrameRemappingSettings().empty());
}

TEST(VideoProperties, OlderLayouts)
{
    QByteArray const colourSpace = framed(Rec709ColourSpace());
    // This is a Blinkward block behind its tag 0104, in the layout with a prioritise byte and no
    // viewer. Its mode is 1, so the viewer is derived as Camera.
    QByteArray const oldBlinkward = QByteArray::fromHex("0104 01 01 0000000000000000 4066800000000000 00 "
                                                        "0000000000000000 c0a8000a 00000002 0070");
    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
        VideoInputKey source;
        double rate;
        bool fractional;
        quint32 factor;
        bool ultraLowLatency;
        char const* legacyImage;
        std::size_t slotCount;
    };
    // All of these streams open with the word 0034, which the current form does not have. Up to
    // version 14 the frame rate is a one-byte code: 3 gives 30 with the fractional flag, 5 gives
    // 50 and the unknown 9 gives 60. Version 100 stores a double instead, and 4028000000000000 is
    // 12.0, which load raises to 23.5. The word abcd in front of the key belongs to the key layout
    // before version 50.
    Case const cases[] = {
        {"3: extra depth byte, rate code, old key pair", 3,
         QByteArray::fromHex("0034") + colourSpace + QByteArray::fromHex("0a ff 02 00 ff 03 005a 01 deadbeef"),
         {VideoInputType::Internal, 0}, 30.0, true, 1, false, "", 0},
        {"10: rate code 3", 10,
         QByteArray::fromHex("0034") + colourSpace + QByteArray::fromHex("0a 02 abcd 00000002 01 03 005a 01 deadbeef"),
         {VideoInputType::Sdi, 1}, 30.0, true, 1, false, "", 0},
        {"12: two more legacy values", 12,
         QByteArray::fromHex("0034") + colourSpace
             + QByteArray::fromHex("0a 02 abcd 00000002 01 05 005a 01 deadbeef 1234 01"),
         {VideoInputType::Sdi, 1}, 50.0, false, 1, false, "", 0},
        {"14: unknown code is 60 Hz", 14,
         QByteArray::fromHex("0034") + colourSpace + QByteArray::fromHex("0a 02 abcd 00000002 01 09 005a 01 deadbeef"),
         {VideoInputType::Sdi, 1}, 60.0, false, 1, false, "", 0},
        {"100: rate raised, old test pattern image", 100,
         QByteArray::fromHex("0034") + colourSpace
             + QByteArray::fromHex("0a 02 00000006 00 4028000000000000 005a 01 deadbeef 00000003 616263"),
         {VideoInputType::Hdmi, 0}, 23.5, false, 1, false, "abc", 0},
        {"125: image only", 125,
         QByteArray::fromHex("0034") + colourSpace
             + QByteArray::fromHex("0a 02 00000006 00 4049000000000000 005a 01 00000002 7879"),
         {VideoInputType::Hdmi, 0}, 50.0, false, 1, false, "xy", 0},
        {"303: frame rate value, ultra-low latency", 303,
         QByteArray::fromHex("0034") + colourSpace
             + QByteArray::fromHex("0a 02 00000006 00 4038000000000000 01 005a 01 01"),
         {VideoInputType::Hdmi, 0}, 24.0, true, 1, true, "", 0},
        {"350: phase, factor and slots", 350,
         QByteArray::fromHex("0034") + colourSpace
             + QByteArray::fromHex("0a 02 00000006 00 4038000000000000 01 02 3fd0000000000000 02 "
                                   "0006 00000002 00f0 01 ffff0000 00f0 00 00000001 00000002 005a 01 01"),
         {VideoInputType::Hdmi, 0}, 24.0, true, 2, true, "", 2},
        {"380: shutter synchronisation", 380,
         QByteArray::fromHex("0034") + colourSpace
             + QByteArray::fromHex("0a 02 00000006 00 4038000000000000 01 02 3fd0000000000000 02 00 "
                                   "0006 00000000 005a 01 01")
             + oldBlinkward,
         {VideoInputType::Hdmi, 0}, 24.0, true, 2, true, "", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer is global, so it is filled and cleared first. This tests the clearing itself
        // and keeps the image of one case from reaching the next.
        Halcyte::legacyCustomTestPatternImageData = "stale";
        Halcyte::clearLegacyCustomTestPatternImageData();
        VideoProperties read;
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.outputBitDepth, 10);
        EXPECT_EQ(read.frameDelay, 2);
        EXPECT_EQ(read.genlockSettings().source, c.source);
        EXPECT_EQ(read.genlockSettings().frameRate.rate, c.rate);
        EXPECT_EQ(read.genlockSettings().frameRate.fractional, c.fractional);
        EXPECT_EQ(read.frameRateMultiplicationFactor, c.factor);
        EXPECT_EQ(read.inputRotation, 90);
        EXPECT_TRUE(read.lowLatencyEnabled);
        EXPECT_EQ(read.ultraLowLatencyEnabled, c.ultraLowLatency);
        EXPECT_EQ(Halcyte::legacyCustomTestPatternImageData, QByteArray(c.legacyImage));
        EXPECT_EQ(read.getAllFrameRemappingSettings().size(), c.slotCount);
        // Only the version 380 stream contains this flag, as the 00 before the slot list. The
        // others lack it and must end up with remapping enabled.
        EXPECT_EQ(read.cameraSettings().frameRemappingEnabled, c.version != 380);
        EXPECT_EQ(read.cameraSettings().blinkwardSettings.viewer,
                  c.version == 380 ? BlinkwardSettings::Camera : BlinkwardSettings::Eye);
        // Only the version 350 case has two slots. Its stream stores red as ffff0000, the offset
        // (1, 2) and the phase 0.25 as 3fd0000000000000.
        if (c.slotCount == 2) {
            EXPECT_EQ(read.getFrameRemappingSettings(0).getSolidColour(), QColor(Qt::red));
            EXPECT_EQ(read.getFrameRemappingSettings(1).getVideoOffset(), QPoint(1, 2));
            EXPECT_EQ(read.genlockSettings().phaseOffsetType, PhaseOffsetType::Fraction);
            EXPECT_EQ(read.genlockSettings().phaseOffset, 0.25);
        }
    }
    // Leaves the global buffer empty for tests that run later in the same process.
    Halcyte::clearLegacyCustomTestPatternImageData();
}

TEST(VideoProperties, GroupOverridesAndDamagedStreams)
{
    VideoProperties properties;
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { properties.save(out); });
    QByteArray const mapStart = QByteArray::fromHex("0008 00000000 00");
    ASSERT_TRUE(bytes.endsWith(mapStart));
    // The group map and the lock byte are the last things in the stream, so they can be cut off
    // and replaced by other bytes.
    QByteArray const head = bytes.left(bytes.size() - mapStart.size());
    HiddenMarkerParameters first;
    first.backgroundGain = 1;
    HiddenMarkerParameters last;
    last.backgroundGain = 2;
    // Both entries use key 4. The count says 2, but the map must end with one entry, and the later
    // one wins.
    QByteArray const repeated = head + QByteArray::fromHex("0008 00000002 00000004") + framed(first)
        + QByteArray::fromHex("00000004") + framed(last) + QByteArray::fromHex("01");
    VideoProperties read;
    EXPECT_EQ(readFrom(repeated, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    ASSERT_EQ(read.cameraSettings().groupHiddenMarkerParameters.size(), 1u);
    EXPECT_EQ(read.cameraSettings().groupHiddenMarkerParameters.at(4), last);
    EXPECT_TRUE(read.cameraSettings().hiddenMarkerLockEnabled);

    // The pattern begins with the two bytes before the list, so + 2 leads to its tag 0006. If the
    // pattern is not found, indexOf returns -1 and the result is 1, which the ASSERT catches.
    int const vectorAt = bytes.indexOf(QByteArray::fromHex("01 01 0006 00000000")) + 2;
    ASSERT_GT(vectorAt, 2);
    QByteArray hugeSlots = bytes.left(vectorAt) + QByteArray::fromHex("0006 ffffffff 00f0 00 00000001 00000002");
    struct Case {
        char const* name;
        QByteArray bytes;
    };
    // The huge counts announce far more entries than the stream holds. Load has to run out of data
    // and throw a std::runtime_error; a failed attempt to reserve that much memory would raise a
    // different type and fail the test. In the third case 0000 stands where the tag of the group
    // parameters is due, and the truncated stream lacks only the lock byte.
    Case const cases[] = {
        {"huge slot count", hugeSlots},
        {"huge group count", head + QByteArray::fromHex("0008 7fffffff 00000004") + framed(first)},
        {"group without its tag", head + QByteArray::fromHex("0008 00000001 00000004 0000")},
        {"truncated", bytes.left(bytes.size() - 1)},
        {"empty", QByteArray()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VideoProperties damaged;
        EXPECT_THROW(readFrom(c.bytes, Halcyte::archiveVersion, [&](InStream& in) { damaged.load(in); }),
                     std::runtime_error);
    }
}

TEST(GenlockSettings, EqualityIsExact)
{
    GenlockSettings a;
    EXPECT_EQ(a.source, (VideoInputKey{VideoInputType::Internal, 0}));
    EXPECT_EQ(a.frameRate.rate, 60.0);
    GenlockSettings b = a;
    // Doubles are compared without tolerance, so even a difference of 1e-15 makes the settings
    // unequal.
    b.phaseOffset = 1e-15;
    EXPECT_NE(a, b);
    b = a;
    b.frameRate.fractional = true;
    EXPECT_NE(a, b);
    b = a;
    EXPECT_EQ(a, b);
}

} // namespace

} // namespace VideoPropertiesTestCases
