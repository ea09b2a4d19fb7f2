/*
 * Pins the lookup tables and text functions of VideoCommon and the curve of PQ::oetf against
 * literal values. Each text test walks a table of inputs and expected strings, including values
 * outside the known range, so fallbacks are fixed as firmly as the regular results. The tests
 * share no state and can run in any order.
 */
#include <halcyte_objects/data_model/frame_rate.h>
#include <halcyte_objects/video/pq.h>
#include <halcyte_objects/video/video_common.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/vocabulary/platform.h>

#include "qt_printers.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

TEST(VideoCommon, FrameRateListAndTexts)
{
    // This has to be an ASSERT: the loop below indexes frameRates with the 32 positions of texts,
    // and a shorter list would be read past its end.
    ASSERT_EQ(VideoCommon::frameRates.size(), 32u);
    char const* const texts[] = {
        "23.976Hz", "24Hz",     "25Hz",     "29.97Hz",  "30Hz",     "47.952Hz", "48Hz",     "50Hz",
        "59.94Hz",  "60Hz",     "71.928Hz", "72Hz",     "75Hz",     "90Hz",     "95.904Hz", "96Hz",
        "100Hz",    "119.88Hz", "120Hz",    "143.856Hz", "144Hz",   "149.85Hz", "150Hz",    "175Hz",
        "179.82Hz", "180Hz",    "191.808Hz", "192Hz",   "200Hz",    "239.76Hz", "240Hz",    "250Hz",
    };
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(VideoCommon::frameRates[i].toString(), QLatin1String(texts[i]));
        // The fractional form of a rate comes just before the whole one.
        if (VideoCommon::frameRates[i].fractional) {
            // Both entries store the same nominal rate and differ only in the flag, so 23.976Hz is
            // rate 24 with fractional set. Reading i + 1 stays in range because the last entry,
            // 250Hz, is a whole rate.
            EXPECT_EQ(VideoCommon::frameRates[i + 1].rate, VideoCommon::frameRates[i].rate);
        }
    }
    // The flag divides by 1.001: 1000 / 1.001 = 999.000999, which is shown with three decimals as
    // 999.001. Trailing zeros are dropped, as in 149.85Hz for 150 / 1.001.
    EXPECT_EQ((FrameRate{1000.0, true}).toString(), QStringLiteral("999.001Hz"));
}

TEST(VideoCommon, TestPatternNames)
{
    EXPECT_EQ(VideoCommon::testPatternNames.size(), 28u);
    struct Case {
        TestPatternId id;
        char const* name;
        char const* shortName;
    };
    Case const cases[] = {
        {0, "None", "None"},
        {5, "Blue", "Blue"},
        {32, "Greyscale Ramp", "Grey Rmp"},
        {37, "Diagonal Scrolling Lines (45 degrees)", "Dia Scr 45"},
        {49, "Scrolling Checkerboard", "Scr Chckrbrd"},
        {53, "Black", "Black"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.id));
        auto const it = VideoCommon::testPatternNames.find(c.id);
        // The iterator is dereferenced below, so a missing id has to end the test here.
        ASSERT_NE(it, VideoCommon::testPatternNames.end());
        EXPECT_STREQ(it->second.first, c.name);
        EXPECT_STREQ(it->second.second, c.shortName);
    }
    // The ids have gaps, so a lookup must allow for a number that has no name.
    for (TestPatternId absent : {6, 31, 54})
        EXPECT_EQ(VideoCommon::testPatternNames.count(absent), 0u) << int(absent);
}

TEST(VideoCommon, VideoInputTexts)
{
    struct Case {
        VideoInputKey key;
        char const* debug;
        char const* uiW6;
        char const* uiOther;
    };
    // The index counts from 0, while the debug text shows index + 1: {Hdmi, 3} gives "HDMI 4".
    // Internal is the exception, with names of its own for 0, 1 and 2; index 7 falls back to
    // "Unknown 8". UI texts drop the number, except that W6 gives SDI inputs a letter, so index 2
    // is "SDI C". Type 9 shows that an undefined type also yields a text.
    Case const cases[] = {
        {{VideoInputType::Internal, 0}, "Internal", "Internal", "Internal"},
        {{VideoInputType::Internal, 1}, "Ref In", "Ref In", "Ref In"},
        {{VideoInputType::Internal, 2}, "Active Input", "Active Input", "Active Input"},
        {{VideoInputType::Internal, 7}, "Unknown 8", "Unknown", "Unknown"},
        {{VideoInputType::Dvi, 1}, "DVI 2", "DVI", "DVI"},
        {{VideoInputType::Sdi, 0}, "SDI 1", "SDI A", "SDI"},
        {{VideoInputType::Sdi, 2}, "SDI 3", "SDI C", "SDI"},
        {{VideoInputType::Analog, 0}, "Analog 1", "Analog", "Analog"},
        {{VideoInputType::DisplayPort, 0}, "DisplayPort 1", "DisplayPort", "DisplayPort"},
        {{VideoInputType::ScreenCapture, 0}, "Screen Capture 1", "Screen Capture", "Screen Capture"},
        {{VideoInputType::Hdmi, 0}, "HDMI 1", "HDMI", "HDMI"},
        {{VideoInputType::Hdmi, 3}, "HDMI 4", "HDMI", "HDMI"},
        {{VideoInputType(9), 0}, "Unknown 1", "Unknown", "Unknown"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.debug);
        EXPECT_EQ(VideoCommon::videoInputDebugString(c.key), QLatin1String(c.debug));
        EXPECT_EQ(VideoCommon::videoInputUiString(c.key, Platform::W6), QLatin1String(c.uiW6));
        for (Platform other : {Platform::Q7, Platform::X9, Platform::None})
            EXPECT_EQ(VideoCommon::videoInputUiString(c.key, other), QLatin1String(c.uiOther));
    }
}

TEST(VideoCommon, FormatAndPatternTexts)
{
    struct Case {
        int format;
        char const* text;
        bool hdr;
    };
    // Formats 0 and 5 lie on either side of the named values and must both give "Unknown" and
    // count as not HDR.
    Case const cases[] = {
        {0, "Unknown", false}, {1, "From Input", false}, {2, "SDR", false},
        {3, "PQ", true},       {4, "HLG", true},         {5, "Unknown", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(VideoCommon::hdrFormatToString(HdrFormat(c.format)), QLatin1String(c.text));
        EXPECT_EQ(VideoCommon::isHdrFormat(HdrFormat(c.format)), c.hdr);
    }
    EXPECT_EQ(VideoCommon::toString(PhaseOffsetType::None), QStringLiteral("None"));
    EXPECT_EQ(VideoCommon::toString(PhaseOffsetType::Absolute), QStringLiteral("Absolute"));

    // The first seven pairs are replaced by another pattern; the rest, among them -1 and 255, must
    // come back unchanged.
    int const mapped[][2] = {{11, 10}, {13, 12}, {15, 14}, {18, 17}, {21, 8}, {23, 22}, {27, 26},
                             {10, 10}, {20, 20}, {0, 0},   {-1, -1}, {255, 255}};
    for (auto const& pair : mapped)
        EXPECT_EQ(VideoCommon::mapToStaticTestPattern(pair[0]), pair[1]) << pair[0];
}

TEST(PQ, InverseEotfAgainstKnownValues)
{
    EXPECT_DOUBLE_EQ(PQ::oetf(10000.0), 1.0);
    // With no light the PQ formula shrinks to c1 raised to m2, which is tiny but not zero. A
    // caller must not expect oetf(0.0) to be 0.
    EXPECT_DOUBLE_EQ(PQ::oetf(0.0), std::pow(0.8359375, 78.84375));
    EXPECT_NEAR(PQ::oetf(0.0), 7.31e-7, 0.01e-7);
    EXPECT_NEAR(PQ::oetf(100.0), 0.508, 0.001);
    EXPECT_NEAR(PQ::oetf(1000.0), 0.7518, 0.0001);
    // Not clamped above the peak.
    EXPECT_GT(PQ::oetf(20000.0), 1.0);
}

} // namespace
