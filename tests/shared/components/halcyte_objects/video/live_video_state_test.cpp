/*
 * Covers the state objects for live video: an input, its mode flags, its timing and its pipeline
 * area. Each is checked against exact bytes at the current archive version and then loaded from
 * older layouts, which before version 404 begin with an extra 0034 block. The remaining tests
 * cover behaviour that depends on the order of calls, such as the latched HDMI instability and a
 * gamut that follows either the targets or the signal's metadata. Most loads start from an object
 * that already holds other values, so a field the stream should set or leave alone can be told
 * apart.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/video/video_pipeline_state.h>
#include <halcyte_objects/video/video_timing_state.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// On the stream Hdmi is type 6 and Dvi is type 1, each followed by an index byte, so kDvi1 sorts
// ahead of kHdmi1 in keyed containers.
VideoInputKey const kHdmi1{VideoInputType::Hdmi, 0};
VideoInputKey const kDvi1{VideoInputType::Dvi, 0};

// Gives a value the start and end tags it has when nested in another object's stream. Value must
// offer a static _getClassTag and a save method.
template <typename Value>
QByteArray framed(Value const& value)
{
    return bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) {
        out.writeStartTag(Value::_getClassTag(), true);
        value.save(out);
        out.writeEndTag(Value::_getClassTag());
    });
}

// Green and blue are fixed because the tests vary only red and white, the two points whose (0, 0)
// value has a special effect on the gamut.
HdrProperties hdrWithPrimaries(QPointF red, QPointF white)
{
    HdrProperties hdr;
    hdr.hdrFormat = 3;
    hdr.redPrimary = red;
    hdr.greenPrimary = {0.265, 0.69};
    hdr.bluePrimary = {0.15, 0.06};
    hdr.whitePoint = white;
    return hdr;
}

TEST(VideoInputState, StreamFormAndOlderLayouts)
{
    VideoInputState state;
    // A default QSize is -1 by -1, and the text shows it as it is.
    EXPECT_EQ(VideoInputState::resolutionString(state), QStringLiteral("-1x-1"));
    // Everything that follows the key, kept apart because the older layouts differ only in front
    // of it. The nested properties and gamut come from their own save methods, so this test fixes
    // their place but not their content.
    QByteArray const body = QByteArray::fromHex("ffffffff ffffffff ffffffff ffffffff 00 00 0000 ff ff ff ff 00 00")
        + QByteArray(8 + 6 + 64, '\0') + framed(Gravisk::defaultInputProperties) + framed(GraviskGamut())
        + QByteArray::fromHex("0000 0000");
    QByteArray const defaults = QByteArray::fromHex("00000000 ff") + body;
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { state.save(out); }), defaults);

    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
    };
    QByteArray const hdmiKey = QByteArray::fromHex("00000006 00");
    // All three carry the same key and body. Version 403 puts the 0034 block in front, and version
    // 49 has one more word, which load must skip before it reaches the key.
    Case const cases[] = {
        {"current", Halcyte::archiveVersion, hdmiKey + body},
        {"403: base-object block", 403, QByteArray::fromHex("0034") + hdmiKey + body},
        {"49: block and a leading word", 49, QByteArray::fromHex("0034 abcd") + hdmiKey + body},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VideoInputState read;
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.key, kHdmi1);
        EXPECT_EQ(read.resolution, QSize(-1, -1));
        EXPECT_EQ(read.gamut(), GraviskGamut());
    }

    state.key = kHdmi1;
    state.resolution = QSize(1920, 1080);
    state.scanMode = 2;
    state.setLocked(true);
    state.dualLinkStatus = VideoInputState::DualLink;
    state.sdiProperties.standard = 64;
    state.setHdmiProperties({1, 5, 3, true});
    state.setHdrProperties(hdrWithPrimaries({0.68, 0.32}, {0.3127, 0.329}));
    state.signalLevelB = 40000;
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { state.save(out); });
    VideoInputState read;
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    // Saving the loaded state again compares all stored fields in one step.
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { read.save(out); }), bytes);
    // Scan mode 2 supplies the PsF suffix.
    EXPECT_EQ(VideoInputState::resolutionString(read), QStringLiteral("1920x1080PsF"));
    std::unique_ptr<VideoInputState> const copy(read.clone());
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { copy->save(out); }), bytes);
    EXPECT_EQ(copy->getInstanceTag(), 114u);

    // The cuts leave nothing, a key without its index byte, a bare key, part of the body, and all
    // but the last byte. The format must notice each of them, even one that ends exactly between
    // two fields.
    for (int cut : {0, 4, 5, 20, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        VideoInputState damaged;
        EXPECT_THROW(readFrom(bytes.left(cut), Halcyte::archiveVersion, [&](InStream& in) { damaged.load(in); }),
                     std::runtime_error);
    }
}

TEST(VideoInputState, TextsOfResolutionAndDualLink)
{
    VideoInputState state;
    state.resolution = QSize(720, 576);
    struct Case {
        quint8 scanMode;
        char const* text;
    } const scans[] = {{0, "720x576"}, {1, "720x576i"}, {2, "720x576PsF"}, {3, "720x576"}};
    // Modes 1 and 2 add a suffix. Mode 3 is not known and falls back to the plain size, as mode 0
    // does.
    for (auto const& c : scans) {
        SCOPED_TRACE(int(c.scanMode));
        state.scanMode = c.scanMode;
        EXPECT_EQ(VideoInputState::resolutionString(state), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(VideoInputState::dualLinkStatusString(4), QStringLiteral("Dual link"));
    EXPECT_EQ(VideoInputState::dualLinkStatusString(3), QStringLiteral("Duplicated dual link channel"));
    EXPECT_EQ(VideoInputState::dualLinkStatusString(2), QStringLiteral("Missing other dual link channel"));
    // Any status without a text of its own reads as no signal, up to the largest 16-bit value.
    for (quint16 other : {0, 1, 5, 0xffff})
        EXPECT_EQ(VideoInputState::dualLinkStatusString(other), QStringLiteral("No signal"));

    struct Depth {
        HdmiProperties properties;
        int bits;
    } const depths[] = {{{0, 0, 0, false}, 8}, {{2, 4, 0, false}, 8},  {{0, 5, 0, false}, 10}, {{0, 6, 0, false}, 12},
                        {{3, 7, 0, false}, 16}, {{1, 5, 0, false}, 12}, {{0, 1, 0, false}, 0},  {{255, 255, 0, false}, 0}};
    // The first two numbers are colour format and colour depth. Depths 0 and 4 give 8 bits, 5
    // gives 10, 6 gives 12 and 7 gives 16. Format 1 overrides this: with depth 5 it gives 12, not
    // 10. Depth codes outside these give 0, so callers must expect a zero.
    for (auto const& d : depths) {
        SCOPED_TRACE(d.bits);
        EXPECT_EQ(d.properties.bitsPerChannel(), d.bits);
    }
}

TEST(VideoInputState, UnstableHdmiReportLatchesUntilTheInputUnlocks)
{
    struct Case {
        VideoInputKey key;
        bool unstableAfterUnlock;
    } const cases[] = {{kHdmi1, false}, {kDvi1, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.key.type));
        VideoInputState state;
        state.key = c.key;
        state.setLocked(true);
        state.setHdmiProperties({0, 4, 1, true});
        // The second report is stable and its format and depth are taken over, but the unstable
        // flag of the first one remains.
        state.setHdmiProperties({2, 6, 0, false});
        EXPECT_TRUE(state.hdmiProperties().unstable);
        EXPECT_EQ(state.hdmiProperties().colourFormat, 2);
        EXPECT_EQ(state.hdmiProperties().colourDepth, 6);
        EXPECT_FALSE(state.hdmiProperties().isFullRange());
        // Locking an input that is already locked must not count as a new start and clear the
        // flag.
        state.setLocked(true);
        EXPECT_TRUE(state.hdmiProperties().unstable);
        // Unlocking clears the flag for the HDMI key only; with the DVI key it stays set.
        state.setLocked(false);
        EXPECT_FALSE(state.isLocked());
        EXPECT_EQ(state.hdmiProperties().unstable, c.unstableAfterUnlock);
    }
}

TEST(VideoInputState, HdrMetadataComparesPrimariesFuzzily)
{
    EXPECT_TRUE(fuzzyEqual(HdrProperties(), HdrProperties()));
    HdrProperties const base = hdrWithPrimaries({0.68, 0.32}, {0.3127, 0.329});
    struct Case {
        char const* name;
        HdrProperties other;
        bool equal;
    };
    // Returns a copy of base with a single change, so each row differs from base in that respect
    // alone.
    auto with = [&](auto change) {
        HdrProperties p = base;
        change(p);
        return p;
    };
    Case const cases[] = {
        {"primary off by 1e-13", with([](HdrProperties& p) { p.redPrimary.rx() += 1e-13; }), true},
        {"white off by 1e-13", with([](HdrProperties& p) { p.whitePoint.ry() -= 1e-13; }), true},
        {"primary off by 1e-6", with([](HdrProperties& p) { p.bluePrimary.rx() += 1e-6; }), false},
        {"zero against 1e-13", with([](HdrProperties& p) { p.bluePrimary = {1e-13, 0.06}; }), false},
        {"luminance off by 1e-13", with([](HdrProperties& p) { p.minDisplayMasteringLuminance += 1e-13; }), false},
        {"content level", with([](HdrProperties& p) { p.maxContentLightLevel = 1; }), false},
        {"format", with([](HdrProperties& p) { p.hdrFormat = 4; }), false},
    };
    // Primaries and white point tolerate a step of 1e-13 but not one of 1e-6. The same 1e-13 on
    // the luminance already counts as a difference, and so does a change of level or format.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fuzzyEqual(base, c.other), c.equal);
    }
    HdrProperties zeroBlue;
    zeroBlue.bluePrimary = {0.0, 0.0};
    HdrProperties tinyBlue;
    tinyBlue.bluePrimary = {1e-13, 0.0};
    // A tolerance relative to the value would shrink to nothing at 0, so coordinates near zero
    // need to match by their absolute size.
    EXPECT_TRUE(fuzzyEqual(zeroBlue, tinyBlue));
}

TEST(VideoInputState, GamutFollowsTargetsOrTheSignalsMetadata)
{
    VideoInputState state;
    state.key = kHdmi1;
    // With this flag set the signal's metadata shapes the gamut instead of the targets. No
    // metadata has arrived yet, so the gamut is still the default one.
    Gravisk::InputProperties overriding = Gravisk::defaultInputProperties;
    overriding.inputOverridesTargets = true;
    state.setGraviskProperties(overriding);
    EXPECT_EQ(state.gamut(), GraviskGamut());

    // A red primary of (0, 0) leaves the primaries; only the white moves.
    state.setHdrProperties(hdrWithPrimaries({0.0, 0.0}, {0.32, 0.34}));
    EXPECT_EQ(state.gamut().primaries(), GraviskGamut().primaries());
    EXPECT_EQ(state.gamut().whiteTarget(), QPointF(0.32, 0.34));

    // A change within the fuzzy tolerance is not a change: nothing is stored.
    HdrProperties const metadata = hdrWithPrimaries({0.68, 0.32}, {0.0, 0.0});
    // Here the white point is (0, 0) and is passed over in the same way. Red moves to (0.68, 0.32)
    // while the white keeps (0.32, 0.34) from the earlier metadata, so new metadata builds on the
    // current gamut and does not start from the default.
    state.setHdrProperties(metadata);
    EXPECT_EQ(state.gamut().redTarget(), QPointF(0.68, 0.32));
    EXPECT_EQ(state.gamut().whiteTarget(), QPointF(0.32, 0.34));
    HdrProperties nearly = metadata;
    nearly.redPrimary.rx() += 1e-13;
    state.setHdrProperties(nearly);
    // The comparison is exact: 0.68 plus 1e-13 is a different double, and it would show if the new
    // metadata had been stored.
    EXPECT_EQ(state.hdrProperties().redPrimary.x(), metadata.redPrimary.x());

    // Without the override the targets rule and the metadata is ignored.
    Gravisk::InputProperties targets = Gravisk::defaultInputProperties;
    targets.targets.setTarget(Gravisk::White, QPointF(0.30, 0.31));
    // Setting the properties recomputes the gamut at once. Red returns to its default and the
    // white takes the target (0.30, 0.31), although the earlier metadata is still held.
    state.setGraviskProperties(targets);
    EXPECT_EQ(state.gamut().redTarget(), GraviskGamut().redTarget());
    EXPECT_EQ(state.gamut().whiteTarget(), QPointF(0.30, 0.31));
    // This metadata has a usable red primary, yet with the targets in charge it must not reach the
    // gamut.
    state.setHdrProperties(hdrWithPrimaries({0.64, 0.33}, {0.3, 0.3}));
    EXPECT_EQ(state.gamut().redTarget(), GraviskGamut().redTarget());
}

TEST(VideoModeState, FlagsAndTheFallbackFrame)
{
    VideoModeState state;
    EXPECT_FALSE(state.isFallbackFrameBlocked());
    using Flag = bool VideoModeState::*;
    // Each flag blocks the fallback frame on its own, so every round starts from a new state with
    // just one flag set.
    for (Flag flag : {&VideoModeState::blocksFallbackFrame, &VideoModeState::testPatternEnabled,
                      &VideoModeState::freezeEnabled, &VideoModeState::blackoutEnabled,
                      &VideoModeState::ivraModeEnabled}) {
        VideoModeState blocked;
        blocked.*flag = true;
        EXPECT_TRUE(blocked.isFallbackFrameBlocked());
    }
    state.fallbackFrameEnabled = true;
    // The setter also switches the fallback frame off. Writing the field directly has no such
    // effect, which is how both can be on together before the next call clears them.
    state.setTestPatternEnabled(true);
    EXPECT_TRUE(state.testPatternEnabled);
    EXPECT_FALSE(state.fallbackFrameEnabled);
    state.fallbackFrameEnabled = true;
    state.disableTestPatternAndFallbackFrame();
    EXPECT_FALSE(state.testPatternEnabled || state.fallbackFrameEnabled);

    // No number selects the first alternative with pattern type 0; a number selects the second
    // alternative and is kept as the frame.
    EXPECT_EQ(makeTestPatternTypeOrFrame(std::nullopt), TestPatternTypeOrFrame(TestPatternType(0)));
    EXPECT_EQ(makeTestPatternTypeOrFrame(5u).index(), 1u);
    EXPECT_EQ(std::get<1>(makeTestPatternTypeOrFrame(5u)), 5u);
}

TEST(VideoModeState, StreamFormAndOlderLayouts)
{
    VideoModeState state;
    state.testPatternOrFrame = makeTestPatternTypeOrFrame(9u);
    state.freezeEnabled = true;
    state.fallbackFrameEnabled = true;
    // After the tag come the alternative, 1 for a frame, and the frame number 9. Six flag bytes
    // follow: freeze is the second, and the last two are blocksFallbackFrame and
    // fallbackFrameEnabled.
    QByteArray const bytes = QByteArray::fromHex("0027 00000001 00000009 00 01 00 00 00 01");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { state.save(out); }), bytes);

    struct Case {
        char const* name;
        quint16 version;
        char const* hex;
        TestPatternTypeOrFrame pattern;
        bool blocks;
        bool fallback;
    };
    // A pattern takes one byte after its alternative, 0c being 12, while a frame takes four.
    // Alternative 2 is unknown and carries no value, so the flags follow directly and the pattern
    // stays as it was. Version 440 ends after four flags, and 426 stores the pattern as a bare
    // 16-bit number.
    Case const cases[] = {
        {"current frame", Halcyte::archiveVersion, "0027 00000001 00000009 00 01 00 00 01 01", 9u, true, true},
        {"current pattern", Halcyte::archiveVersion, "0027 00000000 0c 00 01 00 00 00 00", TestPatternType(12), false,
         false},
        {"unknown alternative keeps the value", Halcyte::archiveVersion, "0027 00000002 00 01 00 00 00 00",
         TestPatternType(3), false, false},
        {"440: no fallback flags", 440, "0027 00000001 00000004 00 01 00 00", 4u, false, false},
        {"426: a 16-bit pattern", 426, "0007 00 01 00 00", TestPatternType(7), false, false},
        {"403: base-object block", 403, "0034 0007 00 01 00 00", TestPatternType(7), false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VideoModeState read;
        // Starting from pattern 3, which no stream here contains, shows when the value was kept
        // and not read.
        read.testPatternOrFrame = TestPatternType(3);
        EXPECT_EQ(readFrom(QByteArray::fromHex(c.hex), c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.testPatternOrFrame, c.pattern);
        EXPECT_TRUE(read.freezeEnabled);
        EXPECT_EQ(read.blocksFallbackFrame, c.blocks);
        EXPECT_EQ(read.fallbackFrameEnabled, c.fallback);
    }
    // A wrong tag, a frame number cut to two bytes, and a pattern followed by only one of its six
    // flags.
    for (char const* hex : {"0026 00000000 00 00 00 00 00 00 00", "0027 00000001 0000", "0027 00000000 01 00"}) {
        SCOPED_TRACE(hex);
        VideoModeState read;
        EXPECT_THROW(readFrom(QByteArray::fromHex(hex), Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }),
                     std::runtime_error);
    }
}

TEST(VideoTimingState, RatesByInputAndStreamForm)
{
    VideoTimingState state;
    // An input without an entry reports -1, which no real rate can be.
    EXPECT_EQ(state.frameRate(kHdmi1), -1.0);
    state.setFrameRate(kHdmi1, 50.0);
    // A second rate for the same input replaces the first, which is why two entries remain after
    // three calls.
    state.setFrameRate(kHdmi1, 59.94);
    state.setFrameRate(kDvi1, 24.0);
    EXPECT_EQ(state.inputFrameRates.size(), 2u);
    EXPECT_EQ(state.frameRate(kHdmi1), 59.94);
    EXPECT_EQ(state.timingSources(), (std::set<VideoInputKey>{kDvi1, kHdmi1}));
    state.outputFrameRate = 25.0;
    // Entries are written in key order, Dvi at 24.0 before Hdmi at 59.94, although Hdmi was set
    // first. The output rate of 25.0 closes the stream.
    QByteArray const bytes = QByteArray::fromHex("0008 00000002 00000001 00 4038000000000000 00000006 00 404df851eb851eb8"
                                                 "4039000000000000");
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { state.save(out); }), bytes);

    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
    };
    // Both entries have the Hdmi key, first with 50.0 and then with 59.94; the later one must win.
    QByteArray const repeated = QByteArray::fromHex("0008 00000002 00000006 00 4049000000000000 00000006 00 "
                                                    "404df851eb851eb8 4039000000000000");
    Case const cases[] = {
        {"current", Halcyte::archiveVersion, bytes},
        {"repeated key keeps the last rate", Halcyte::archiveVersion, repeated},
        {"403", 403, QByteArray::fromHex("0034") + bytes},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VideoTimingState read;
        // An entry the streams do not contain; it must be gone afterwards, so load replaces the
        // rates and does not merge them.
        read.setFrameRate({VideoInputType::Sdi, 3}, 1.0);
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.frameRate(kHdmi1), 59.94);
        EXPECT_EQ(read.frameRate({VideoInputType::Sdi, 3}), -1.0);
        EXPECT_EQ(read.outputFrameRate, 25.0);
    }
    VideoTimingState read;
    // The count promises far more entries than the one incomplete key that follows.
    EXPECT_THROW(readFrom(QByteArray::fromHex("0008 ffffffff 00000006 00"), Halcyte::archiveVersion,
                          [&](InStream& in) { read.load(in); }),
                 std::runtime_error);
}

TEST(VideoPipelineState, StreamForm)
{
    VideoPipelineState state;
    EXPECT_TRUE(state.pipelineArea.isNull());
    // A null QRect has its left and top at 0 and its right and bottom at -1, and these four corner
    // values are what is stored.
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { state.save(out); }),
              QByteArray::fromHex("00000000 00000000 ffffffff ffffffff"));
    for (quint16 version : {quint16(403), Halcyte::archiveVersion}) {
        SCOPED_TRACE(version);
        // Right 0x77f is 1919 and bottom 0x437 is 1079. QRect counts both edges as inside, so the
        // width is 1919 - 0 + 1 = 1920 and the height 1080.
        QByteArray bytes = QByteArray::fromHex("00000000 00000000 0000077f 00000437");
        if (version < 404)
            bytes.prepend(QByteArray::fromHex("0034"));
        VideoPipelineState read;
        EXPECT_EQ(readFrom(bytes, version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.pipelineArea.size(), QSize(1920, 1080));
    }
}

} // namespace
