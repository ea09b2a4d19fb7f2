#include <halcyte_objects/data_model/hdr_settings.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/output_colorimetry/output_colorimetry.h>
#include <halcyte_objects/video/pq.h>
#include <halcyte_objects/vocabulary/colour_standards.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

using ToskelProtocol::ColorimetryPacket;

namespace {

FixTemplateKey const sampleKey(0x032C, 0x12, 0x34);

OutputColorimetry colorimetryOf(quint32 luminance)
{
    FixtureTemplate fixtureTemplate;
    fixtureTemplate.setKey(sampleKey);
    fixtureTemplate.setLuminance(luminance);
    return OutputColorimetry(fixtureTemplate);
}

GraviskGamut gamutOf(ColourSpacePrimaries const& primaries, double luminance,
                     QPointF const& white = getWhiteTargetD65())
{
    GraviskGamut gamut;
    gamut.setPrimaries(primaries);
    gamut.setWhiteTarget(white);
    gamut.setLuminance(luminance);
    return gamut;
}

quint16 bigEndian16(OutputColorimetry::PacketBlock const& block, std::size_t offset)
{
    return quint16(block[offset] << 8 | block[offset + 1]);
}

quint16 lumaOnlyValue(OutputColorimetry const& colorimetry)
{
    return bigEndian16(colorimetry.packetBlock(), 55);
}

quint16 pqScale(OutputColorimetry const& colorimetry)
{
    return bigEndian16(colorimetry.packetBlock(), 57);
}

quint8 pqLevel(OutputColorimetry const& colorimetry)
{
    return colorimetry.packetBlock()[59];
}

TEST(OutputColorimetry, FreshObjectFollowsItsTemplate)
{
    OutputColorimetry colorimetry = colorimetryOf(0x11500);
    EXPECT_EQ(colorimetry.key(), sampleKey);
    EXPECT_EQ(colorimetry.luminance(), 0x1500);
    EXPECT_EQ(colorimetry.getValidWhiteTarget(), getWhiteTargetD65());
    EXPECT_EQ(colorimetry.getAchievableLuminance(), std::nullopt);
    EXPECT_EQ(colorimetry.getLuminance(), 0x1500);
    EXPECT_EQ(colorimetry.packetBlock(), OutputColorimetry::PacketBlock{});
    EXPECT_EQ(colorimetry.videoInputGamut(), GraviskGamut());
    EXPECT_EQ(colorimetry.panelOutputGamut(), GraviskGamut());
    EXPECT_EQ(colorimetry.videoInputGamut().primaries(), getRec2020Primaries());
    // The PQ target without HDR metadata is 1000 cd/m².
    colorimetry.updatePqValues();
    EXPECT_EQ(pqScale(colorimetry), 2560);
    EXPECT_EQ(pqLevel(colorimetry), 191);
}

TEST(OutputColorimetry, GamutSettersShareTheInputWhiteAndSkipEqualGamuts)
{
    OutputColorimetry colorimetry = colorimetryOf(1500);
    colorimetry.setDiscoveredGamuts({gamutOf(getRec709Primaries(), 900)});
    ASSERT_TRUE(colorimetry.getAchievableLuminance());
    std::set<double> const atD65 = *colorimetry.achievableLuminances();
    colorimetry.cacheGamutTransform();

    // Fuzzy-equal: nothing is touched.
    GraviskGamut nearlyEqual = GraviskGamut();
    nearlyEqual.setRedTarget(QPointF(0.708 + 1e-14, 0.292));
    colorimetry.setVideoInputGamut(nearlyEqual);
    EXPECT_TRUE(colorimetry.achievableLuminances());
    EXPECT_TRUE(colorimetry.gamutTransform());

    // A panel gamut with its own white takes the input's.
    QPointF const warmWhite(0.35, 0.36);
    colorimetry.setPanelOutputGamut(gamutOf(getRec709Primaries(), 800, warmWhite));
    EXPECT_EQ(colorimetry.panelOutputGamut().whiteTarget(), getWhiteTargetD65());
    EXPECT_EQ(colorimetry.panelOutputGamut().primaries(), getRec709Primaries());
    EXPECT_EQ(colorimetry.panelOutputGamut().luminance(), 800);
    // The white stayed: the achievable luminances stay, the transform goes.
    EXPECT_EQ(colorimetry.achievableLuminances(), atD65);
    EXPECT_FALSE(colorimetry.gamutTransform());

    // A new input white moves the panel's white with it: the transform goes
    // and the achievable luminances are found again at the new white (the
    // PQ values ask for them at once).
    colorimetry.cacheGamutTransform();
    colorimetry.setVideoInputGamut(gamutOf(getRec2020Primaries(), 1000, warmWhite));
    EXPECT_EQ(colorimetry.panelOutputGamut().whiteTarget(), colorimetry.videoInputGamut().getValidWhiteTarget());
    EXPECT_EQ(colorimetry.getValidWhiteTarget(), warmWhite);
    ASSERT_TRUE(colorimetry.achievableLuminances());
    EXPECT_NE(*colorimetry.achievableLuminances(), atD65);
    EXPECT_FALSE(colorimetry.gamutTransform());
}

TEST(OutputColorimetry, LumaOnlyValues)
{
    struct Case {
        char const* name;
        bool matches;
        quint8 fraction;
        quint16 value;
    };
    Case const cases[] = {
        {"none", false, 0, 0},
        {"half", false, 50, 16384},
        {"a third", false, 33, 10813},
        {"all", false, 100, 32768},
        {"beyond 100 acts as 100", false, 255, 32768},
        {"output matches input", true, 100, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        OutputColorimetry colorimetry = colorimetryOf(1000);
        colorimetry.setLumaOnlyFraction(c.fraction);
        colorimetry.setOutputMatchesInput(c.matches);
        EXPECT_EQ(lumaOnlyValue(colorimetry), c.value);
    }
}

TEST(OutputColorimetry, FullLumaOnlyFractionRendersTheInputPrimaries)
{
    GraviskGamut const input = gamutOf(getDciP3Primaries(), 1000);
    OutputColorimetry blended = colorimetryOf(1000);
    blended.setVideoInputGamut(input);
    blended.setPanelOutputGamut(gamutOf(getRec709Primaries(), 1000));
    blended.setLumaOnlyFraction(100);
    blended.cacheGamutTransform();

    OutputColorimetry matching = colorimetryOf(1000);
    matching.setVideoInputGamut(input);
    matching.setOutputMatchesInput(true);
    matching.cacheGamutTransform();

    ASSERT_TRUE(blended.gamutTransform() && matching.gamutTransform());
    Gravisk::GamutTransform const& a = *blended.gamutTransform();
    Gravisk::GamutTransform const& b = *matching.gamutTransform();
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(a.coefficients[i], b.coefficients[i], 1);
        // The input correction is the identity, within rounding.
        EXPECT_NEAR(a.inputCoefficients[i], i % 4 == 0 ? 1024 : 0, 1);
        EXPECT_NEAR(b.inputCoefficients[i], i % 4 == 0 ? 1024 : 0, 1);
    }
    EXPECT_EQ(a.divisor, b.divisor);
}

TEST(OutputColorimetry, AchievableLuminanceIsTheLowestOfTheDiscoveredGamuts)
{
    OutputColorimetry colorimetry = colorimetryOf(1500);
    colorimetry.setDiscoveredGamuts({gamutOf(getRec2020Primaries(), 1200.0), gamutOf(getRec709Primaries(), 812.7)});
    EXPECT_EQ(colorimetry.getAchievableLuminance(), std::optional<quint16>(812));
    EXPECT_EQ(colorimetry.getLuminance(), 812);
    ASSERT_TRUE(colorimetry.achievableLuminances());
    EXPECT_EQ(colorimetry.achievableLuminances()->size(), 2u);

    colorimetry.setDiscoveredGamuts({});
    EXPECT_EQ(colorimetry.achievableLuminances(), std::set<double>());
    EXPECT_EQ(colorimetry.getAchievableLuminance(), std::nullopt);
    EXPECT_EQ(colorimetry.getLuminance(), 1500);
}

TEST(OutputColorimetry, PqScaleAndLevel)
{
    struct Case {
        char const* name;
        quint32 panel;
        quint16 contentLevel;
        PqSettings settings;
        quint16 scale;
        quint8 level;
    };
    Case const cases[] = {
        {"content above the panel", 1500, 4000, {false, 1000, 1.0, true}, 1706, 202},
        {"content below the panel", 1500, 600, {false, 1000, 1.0, true}, 4266, 177},
        {"no brightening, bright content", 1500, 4000, {false, 1000, 1.0, false}, 1706, 202},
        {"no brightening, dim content", 1500, 600, {false, 1000, 1.0, false}, 1706, 202},
        {"override before content", 1500, 600, {true, 800, 1.0, true}, 3200, 185},
        {"no content level: 1000", 4000, 0, {false, 1000, 1.0, true}, 2560, 191},
        {"gain 2", 1000, 0, {false, 1000, 2.0, true}, 5120, 172},
        {"gain 0.5", 1000, 0, {false, 1000, 0.5, true}, 1280, 210},
        {"40 cd/m² still fits", 40, 0, {false, 1000, 1.0, true}, 64000, 106},
        {"39 cd/m² stays at the top", 39, 0, {false, 1000, 1.0, true}, 0xFFFF, 106},
        {"1 cd/m² stays at the top", 1, 0, {false, 1000, 1.0, true}, 0xFFFF, 38},
        {"no luminance known", 0, 0, {false, 1000, 1.0, true}, 0, 0},
        {"gain 0", 1000, 0, {false, 1000, 0.0, true}, 0, 0},
        {"negative gain", 1000, 0, {false, 1000, -1.0, true}, 0, 0},
        {"gain not a number", 1000, 0, {false, 1000, std::nan(""), true}, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        OutputColorimetry colorimetry = colorimetryOf(c.panel);
        HdrProperties hdr;
        hdr.maxContentLightLevel = c.contentLevel;
        colorimetry.setHdrProperties(hdr);
        colorimetry.setPqSettings(c.settings);
        colorimetry.updatePqValues();
        EXPECT_EQ(pqScale(colorimetry), c.scale);
        EXPECT_EQ(pqLevel(colorimetry), c.level);
    }
}

TEST(OutputColorimetry, SettersRecomputeThePqValues)
{
    OutputColorimetry colorimetry = colorimetryOf(1500);
    HdrProperties hdr;
    hdr.maxContentLightLevel = 600;
    colorimetry.setHdrProperties(hdr);
    EXPECT_EQ(pqScale(colorimetry), 4266);
    colorimetry.setPqSettings({false, 1000, 2.0, true});
    EXPECT_EQ(pqScale(colorimetry), 8533);
    colorimetry.setDiscoveredGamuts({gamutOf(getRec2020Primaries(), 500.5)});
    EXPECT_EQ(colorimetry.getLuminance(), 500);
    EXPECT_EQ(pqScale(colorimetry), 10240);
}

TEST(OutputColorimetry, DivisorBounds)
{
    // A Rec. 2020 panel gamut at L cd/m² gives the transform L/1000 times
    // the identity.
    struct Case {
        double luminance;
        quint8 divisor;
        qint32 diagonal;
    };
    Case const cases[] = {
        {1000, 2, 33554432}, {1200, 2, 40265318}, {1999, 2, 67075309},
        {2500, 3, 55924053}, {500, 2, 16777216},  {300000, 255, 78951604},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.luminance);
        OutputColorimetry colorimetry = colorimetryOf(1000);
        colorimetry.setPanelOutputGamut(gamutOf(getRec2020Primaries(), c.luminance));
        colorimetry.cacheGamutTransform();
        ASSERT_TRUE(colorimetry.gamutTransform());
        Gravisk::GamutTransform const& transform = *colorimetry.gamutTransform();
        EXPECT_EQ(transform.divisor, c.divisor);
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_NEAR(transform.coefficients[i], i % 4 == 0 ? c.diagonal : 0, 1) << i;
    }
}

TEST(OutputColorimetry, FillsTheSixtyFourBytesOfItsType)
{
    OutputColorimetry colorimetry = colorimetryOf(1500);
    colorimetry.setPanelOutputGamut(gamutOf(getRec2020Primaries(), 1200));
    colorimetry.setLumaOnlyFraction(50);

    ColorimetryPacket packet;
    colorimetry.fillPacket(packet.typeSettings()[3]);
    QByteArray const expected = hexBytes("032c1234"
                                         "02666666 00000000 00000000"
                                         "00000000 02666666 00000000"
                                         "00000000 00000000 02666666"
                                         "0355 0000 0000 0000 0355 0000 0000 0000 0355"
                                         "02"
                                         "4000"
                                         "0a00"
                                         "bf");
    QByteArray const bytes = packet.toByteArray();
    EXPECT_EQ(bytes.mid(8 + 3 * 64, 64), expected);
    EXPECT_EQ(bytes.left(8 + 3 * 64), ColorimetryPacket().toByteArray().left(8 + 3 * 64));
    EXPECT_EQ(bytes.mid(8 + 4 * 64), ColorimetryPacket().toByteArray().mid(8 + 4 * 64));
}

TEST(OutputColorimetry, TransformIsComputedOnceUntilItsInputsChange)
{
    OutputColorimetry colorimetry = colorimetryOf(1500);
    ColorimetryPacket::SettingsPerType first;
    ColorimetryPacket::SettingsPerType second;
    colorimetry.fillPacket(first);
    colorimetry.fillPacket(second);
    EXPECT_EQ(colorimetry.gamutTransformComputations(), 1u);
    EXPECT_EQ(first.bytes, second.bytes);

    // Neither the discovered gamuts nor the PQ settings enter the transform.
    colorimetry.setDiscoveredGamuts({gamutOf(getRec709Primaries(), 900)});
    colorimetry.setPqSettings({true, 700, 1.0, true});
    colorimetry.fillPacket(second);
    EXPECT_EQ(colorimetry.gamutTransformComputations(), 1u);

    struct Change {
        char const* name;
        void (*apply)(OutputColorimetry&);
    };
    Change const changes[] = {
        {"luma-only fraction", [](OutputColorimetry& c) { c.setLumaOnlyFraction(c.lumaOnlyFraction() + 10); }},
        {"output matches input", [](OutputColorimetry& c) { c.setOutputMatchesInput(!c.outputMatchesInput()); }},
        {"panel gamut", [](OutputColorimetry& c) {
             c.setPanelOutputGamut(gamutOf(getRec709Primaries(), c.panelOutputGamut().luminance() + 1));
         }},
        {"video input gamut", [](OutputColorimetry& c) {
             c.setVideoInputGamut(gamutOf(getDciP3Primaries(), c.videoInputGamut().luminance() + 1));
         }},
        {"internal recomputation", [](OutputColorimetry& c) { c.setLumaOnlyFractionInternal(); }},
    };
    quint32 expected = 1;
    for (Change const& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply(colorimetry);
        EXPECT_FALSE(colorimetry.gamutTransform());
        colorimetry.fillPacket(second);
        colorimetry.fillPacket(second);
        EXPECT_EQ(colorimetry.gamutTransformComputations(), ++expected);
    }
}

// The stream form of a sample object up to its PQ settings, then the PQ part
// and the achievable luminances.
struct SampleStream {
    QByteArray head;
    QByteArray tail;
};

OutputColorimetry sampleColorimetry()
{
    OutputColorimetry colorimetry = colorimetryOf(1500);
    colorimetry.setDiscoveredGamuts({gamutOf(getRec709Primaries(), 900)});
    colorimetry.setPanelOutputGamut(gamutOf(getDciP3Primaries(), 1200));
    colorimetry.setLumaOnlyFraction(25);
    HdrProperties hdr;
    hdr.hdrFormat = 3;
    hdr.maxContentLightLevel = 4000;
    hdr.whitePoint = QPointF(0.3127, 0.329);
    colorimetry.setHdrProperties(hdr);
    colorimetry.setPqSettings({true, 800, 1.5, false});
    colorimetry.getAchievableLuminance();
    return colorimetry;
}

SampleStream sampleStream(OutputColorimetry const& colorimetry)
{
    auto gamutBytes = [](GraviskGamut const& gamut) {
        return hexBytes("00d5") + bytesWritten(502, [&](OutStream& out) { gamut.save(out); });
    };
    SampleStream stream;
    stream.head = hexBytes("0095 12 032c 34" "05dc" "0009 00000001") + gamutBytes(*colorimetry.discoveredGamuts().begin())
                  + gamutBytes(colorimetry.videoInputGamut()) + gamutBytes(colorimetry.panelOutputGamut())
                  + hexBytes("00 19")
                  + bytesWritten(502, [&](OutStream& out) { out << colorimetry.hdrProperties(); });
    stream.tail = hexBytes("0025 01 0009 00000001") + bytesWritten(502, [&](OutStream& out) {
                      out << *colorimetry.achievableLuminances()->begin();
                  });
    return stream;
}

TEST(OutputColorimetry, StreamFormInEachVersion)
{
    OutputColorimetry const original = sampleColorimetry();
    SampleStream const stream = sampleStream(original);
    QByteArray const current = stream.head + hexBytes("01 0320 3ff8000000000000 00") + stream.tail;
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { original.save(out); }), current);

    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
        PqSettings pq;
    };
    Case const cases[] = {
        {"current", 502, current, {true, 800, 1.5, false}},
        {"448: the PQ settings", 448, current, {true, 800, 1.5, false}},
        {"447: HDR settings", 447, stream.head + hexBytes("03 01 0320 3ff8000000000000 00") + stream.tail,
         {true, 800, 1.5, false}},
        {"320: HDR settings without the override", 320,
         stream.head + hexBytes("03 3ff8000000000000 00") + stream.tail, {false, 1000, 1.5, false}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        OutputColorimetry loaded;
        loaded.setDiscoveredGamuts({gamutOf(getRec2020Primaries(), 1), gamutOf(getRec709Primaries(), 2)});
        loaded.setPqSettings({true, 1, 9.0, true});
        loaded.cacheGamutTransform();
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { loaded.load(in); }), 0);
        EXPECT_EQ(loaded.key(), original.key());
        EXPECT_EQ(loaded.luminance(), original.luminance());
        EXPECT_EQ(loaded.discoveredGamuts(), original.discoveredGamuts());
        EXPECT_EQ(loaded.videoInputGamut(), original.videoInputGamut());
        EXPECT_EQ(loaded.panelOutputGamut(), original.panelOutputGamut());
        EXPECT_EQ(loaded.outputMatchesInput(), original.outputMatchesInput());
        EXPECT_EQ(loaded.lumaOnlyFraction(), 25);
        EXPECT_EQ(loaded.hdrProperties().maxContentLightLevel, 4000);
        EXPECT_EQ(loaded.hdrProperties().whitePoint, QPointF(0.3127, 0.329));
        EXPECT_EQ(loaded.pqSettings().maxCllOverrideEnabled, c.pq.maxCllOverrideEnabled);
        EXPECT_EQ(loaded.pqSettings().maxCllOverride, c.pq.maxCllOverride);
        EXPECT_EQ(loaded.pqSettings().gain, c.pq.gain);
        EXPECT_EQ(loaded.pqSettings().autoBrighten, c.pq.autoBrighten);
        EXPECT_EQ(loaded.achievableLuminances(), original.achievableLuminances());
        EXPECT_FALSE(loaded.gamutTransform());

        // The block follows the loaded fields once asked to.
        loaded.setLumaOnlyFractionInternal();
        loaded.updatePqValues();
        OutputColorimetry recomputed = original;
        recomputed.setPqSettings(loaded.pqSettings());
        recomputed.updatePqValues();
        loaded.cacheGamutTransform();
        recomputed.cacheGamutTransform();
        EXPECT_EQ(loaded.packetBlock(), recomputed.packetBlock());
    }

    // An absent cache empties the loaded one.
    OutputColorimetry fresh = colorimetryOf(1500);
    QByteArray const noCache = bytesWritten(502, [&](OutStream& out) { fresh.save(out); });
    EXPECT_EQ(noCache.right(3), hexBytes("0025 00"));
    OutputColorimetry loaded = sampleColorimetry();
    readFrom(noCache, 502, [&](InStream& in) { loaded.load(in); });
    EXPECT_FALSE(loaded.achievableLuminances());
    EXPECT_TRUE(loaded.discoveredGamuts().empty());
}

TEST(OutputColorimetry, DamagedStreamsFailCleanly)
{
    QByteArray const bytes = bytesWritten(502, [](OutStream& out) { sampleColorimetry().save(out); });
    for (int cut = 0; cut < bytes.size(); cut += 7) {
        SCOPED_TRACE(cut);
        OutputColorimetry colorimetry;
        EXPECT_THROW(readFrom(bytes.left(cut), 502, [&](InStream& in) { colorimetry.load(in); }),
                     std::runtime_error);
    }
    QByteArray hugeCount = bytes;
    hugeCount.replace(10, 4, hexBytes("7fffffff"));
    QByteArray wrongKeyTag = bytes;
    wrongKeyTag.replace(0, 2, hexBytes("0096"));
    for (QByteArray const& damaged : {hugeCount, wrongKeyTag}) {
        OutputColorimetry colorimetry;
        EXPECT_THROW(readFrom(damaged, 502, [&](InStream& in) { colorimetry.load(in); }), std::runtime_error);
    }
}

TEST(OutputColorimetry, CloneAndFactoryMakeStoredObjects)
{
    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createOutputColorimetry()));
    auto const* fresh = dynamic_cast<OutputColorimetry const*>(made.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getInstanceTag(), 219u);
    EXPECT_EQ(fresh->key(), FixTemplateKey());
    EXPECT_EQ(fresh->pqSettings().maxCllOverride, 1000);

    OutputColorimetry original = sampleColorimetry();
    original.cacheGamutTransform();
    std::unique_ptr<Archive::ObjectBase> const cloned(original.clone());
    auto const* copy = dynamic_cast<OutputColorimetry const*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->packetBlock(), original.packetBlock());
    EXPECT_EQ(copy->achievableLuminances(), original.achievableLuminances());
    EXPECT_TRUE(copy->gamutTransform());
    EXPECT_EQ(copy->discoveredGamuts(), original.discoveredGamuts());
}

} // namespace
