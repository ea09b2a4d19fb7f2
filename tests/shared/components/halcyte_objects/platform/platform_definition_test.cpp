#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/data_model/canvas_capacity_definition.h>
#include <halcyte_objects/panel/channel_loop_state.h>
#include <halcyte_objects/platform/loopback_cable_redundancy.h>
#include <halcyte_objects/platform/platform_definition.h>

#include "test_platforms.h"

#include <qt_printers.h>

#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using State = CableRedundancyState;
using Mode = PlatformDefinition::PanelRotationMode;

constexpr quint64 bit(unsigned int n)
{
    return quint64(1) << n;
}

// Pairs its outputs into loops and judges them by the loopback rules, as a
// platform with cable redundancy does.
class LoopedTestPlatform : public PlainTestPlatform
{
public:
    LoopedTestPlatform()
        : PlainTestPlatform(0, 8)
    {
    }

    unsigned int getRedundantLoopIndex(unsigned int output) const override { return output / 2; }
    CableRedundancyState getCableRedundancyState(PanelInterface const& tx, InterfaceSet const& rx) const override
    {
        return LoopbackCableRedundancy::getLoopbackCableRedundancyState(tx, rx);
    }
};

TEST(PlatformDefinition, PanelRotationFollowsTheRotationBits)
{
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const inf = std::numeric_limits<double>::infinity();
    struct Case {
        char const* name;
        quint64 flags;
        Mode mode;
        std::vector<double> supported;
        std::vector<double> unsupported;
    };
    Case const cases[] = {
        {"no rotation", 0, Mode::None, {0.0, -0.0}, {90.0, 180.0, 0.5, nan}},
        {"steps of 90",
         bit(7),
         Mode::Steps90,
         {0.0, 90.0, -270.0, 180.7, 90.5, 360.0, 720.2},
         {45.0, 89.9, -89.9, 1.0, nan, inf, -inf}},
        {"any angle", bit(8), Mode::AnyAngle, {0.0, 45.0, 89.9, -13.25}, {}},
        {"any angle wins over steps", bit(7) | bit(8), Mode::AnyAngle, {45.0, 90.0}, {}},
        {"unrelated bits", ~(bit(7) | bit(8)), Mode::None, {0.0}, {90.0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PlainTestPlatform const platform(c.flags);
        EXPECT_EQ(platform.getPanelRotationMode(), c.mode);
        for (double angle : c.supported)
            EXPECT_TRUE(platform.isPanelAngleSupported(angle)) << angle;
        for (double angle : c.unsupported)
            EXPECT_FALSE(platform.isPanelAngleSupported(angle)) << angle;
    }
}

TEST(PlatformDefinition, LoopNamesCountOutputsFromOne)
{
    PlainTestPlatform const platform;
    struct Case {
        unsigned int output;
        char const* name;
    };
    Case const cases[] = {{0, "1&2"}, {1, "1&2"}, {2, "3&4"}, {3, "3&4"}, {4, "5&6"}, {5, "5&6"}, {15, "15&16"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(platform.getRedundantLoopName(c.output), QLatin1String(c.name));
    }
}

TEST(PlatformDefinition, BaseInterfacesArePlainVideoOutputs)
{
    PlainTestPlatform const platform(0, 3);
    using Type = PlatformDefinition::InterfaceType;
    EXPECT_EQ(platform.getInterfaceType(2u), std::optional<Type>(Type::VideoOutput));
    EXPECT_EQ(platform.getInterfaceType(3u), std::nullopt);
    EXPECT_EQ(platform.getInterfaceType(PanelInterface(1, 4)), std::optional<Type>(Type::VideoOutput));
    EXPECT_EQ(platform.getInterfaceType(PanelInterface()), std::nullopt);
    EXPECT_EQ(platform.getInterfaceIndices(Type::VideoOutput, 7), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(platform.getInterfaceIndices(Type(2), 0), std::nullopt);
    EXPECT_EQ(platform.getVideoOutputInterfaceIndices(), (std::vector<unsigned int>{0, 1, 2}));

    EXPECT_EQ(platform.getTrunkCount(), 1u);
    EXPECT_EQ(platform.getOutputsPerTrunk(), 3u);
    EXPECT_FALSE(platform.hasTrunks());
    EXPECT_FALSE(platform.isVQOutput(0));
    EXPECT_EQ(platform.getTrunkIndexForOutputIndex(2), 0u);
    EXPECT_EQ(platform.getOutputName(0), QStringLiteral("1"));
    EXPECT_EQ(platform.getOutputName(0xFFFFFFFF), QStringLiteral("4294967296"));
    EXPECT_EQ(platform.getTrunkName(0), QString());
    EXPECT_EQ(platform.getDisplayString(PlatformDefinition::DisplayString::ScalerUnavailableInLowLatency), QString());
    EXPECT_EQ(platform.getDefaultTestPattern(), TestPatternType(22));
}

TEST(PlatformDefinition, BaseHasNoRedundantLoops)
{
    PlainTestPlatform const platform;
    EXPECT_EQ(platform.getRedundantLoopCount(), 0u);
    for (unsigned int output : {0u, 1u, 5u}) {
        SCOPED_TRACE(output);
        EXPECT_EQ(platform.getLoopOutputIndex(output), output);
        EXPECT_EQ(platform.getRedundantLoopIndex(output), output);
        EXPECT_EQ(platform.getPrimaryOutputIndex(output, 0xFFFFFFFF), output);
        EXPECT_EQ(platform.getBackupOutputIndex(output), output);
        EXPECT_EQ(platform.getPrimaryTrunkIndex(output, 0xFFFFFFFF), output);
        EXPECT_EQ(platform.getBackupTrunkIndex(output), output);
        EXPECT_TRUE(platform.isPrimaryOutput(output, 0xFFFFFFFF));
        EXPECT_TRUE(platform.isPrimaryTrunk(output, 0xFFFFFFFF));
    }
    ChannelLoopState loopState;
    loopState.insert(PanelInterface(0, 0), PanelInterface(1, 0));
    EXPECT_EQ(platform.getCableRedundancyState(PanelInterface(0, 0), loopState), State::NoLoop);
    EXPECT_EQ(platform.getCableRedundancyState(PanelInterface(0, 0), loopState.getRxInterfaces(PanelInterface(0, 0))),
              State::NoLoop);
}

TEST(PlatformDefinition, CapabilityBitsOfBothWords)
{
    class Flagged : public PlainTestPlatform
    {
    public:
        Flagged()
        {
            setCapabilityFlags(bit(2) | bit(63));
            setCapabilityFlags2(bit(2) | bit(5));
        }
    } const platform;
    EXPECT_TRUE(platform.hasCapability(PlatformDefinition::SourceScaling));
    EXPECT_TRUE(platform.hasCapability(63));
    EXPECT_FALSE(platform.hasCapability(5));
    EXPECT_FALSE(platform.hasCapability(64));
    EXPECT_TRUE(platform.isDisabledInLowLatency(2));
    // Switched off only what is offered.
    EXPECT_FALSE(platform.isDisabledInLowLatency(5));
    EXPECT_FALSE(platform.isDisabledInLowLatency(63));
}

TEST(PlatformDefinition, InternalReferenceIsAlwaysAGenlockSource)
{
    PlainTestPlatform const platform;
    EXPECT_TRUE(platform.supportsGenlockSource({VideoInputType::Internal, 0}));
    EXPECT_TRUE(platform.supportsGenlockSource({VideoInputType::Dvi, 0}));
    EXPECT_FALSE(platform.supportsGenlockSource({VideoInputType::Dvi, 1}));
    EXPECT_FALSE(platform.supportsGenlockSource({VideoInputType::Internal, 2}));
}

TEST(PlatformDefinition, LoopStateAggregatesTheLoopsInterfaces)
{
    LoopedTestPlatform const platform;
    ChannelLoopState loopState;
    // Loop 0 correct from both ends.
    loopState.insert(PanelInterface(0, 0), PanelInterface(1, 0));
    loopState.insert(PanelInterface(1, 0), PanelInterface(0, 0));
    // Loop 1: correct one way, the other way lands on output 4.
    loopState.insert(PanelInterface(2, 0), PanelInterface(3, 0));
    loopState.insert(PanelInterface(3, 0), PanelInterface(4, 0));
    // Loop 2: only output 5 transmits, nothing comes back.
    loopState.insert(PanelInterface(5, 0));
    // Loop 3: two units of output 6 both looped correctly.
    loopState.insert(PanelInterface(6, 0), PanelInterface(7, 0));
    loopState.insert(PanelInterface(6, 1), PanelInterface(7, 1));

    struct Case {
        unsigned int loop;
        LoopCableRedundancyState expected;
    };
    Case const cases[] = {
        {0, State::Loop},
        {1, std::nullopt},
        {2, State::NoLoop},
        {3, State::Loop},
        {4, State::NoLoop},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.loop);
        EXPECT_EQ(platform.getLoopCableRedundancyState(c.loop, loopState), c.expected);
    }
    EXPECT_EQ(platform.getLoopCableRedundancyState(0, ChannelLoopState()), LoopCableRedundancyState(State::NoLoop));
}

TEST(PlatformDefinition, LoopRedundanciesListEachConnectionOnce)
{
    LoopedTestPlatform const platform;
    ChannelLoopState loopState;
    loopState.insert(PanelInterface(0, 0), PanelInterface(1, 0));
    loopState.insert(PanelInterface(1, 0), PanelInterface(0, 0));
    loopState.insert(PanelInterface(2, 0), PanelInterface(3, 0));
    loopState.insert(PanelInterface(3, 0), PanelInterface(5, 0));
    // The first interface behind an output speaks for it.
    loopState.insert(PanelInterface(4, 0));
    loopState.insert(PanelInterface(4, 1), PanelInterface(5, 0));

    EXPECT_EQ(platform.getLoopRedundancies(0, loopState), (RedundancyConnections{{0, {State::Loop, {1}}}}));
    EXPECT_EQ(platform.getLoopRedundancies(1, loopState),
              (RedundancyConnections{{2, {State::Loop, {3}}}, {3, {State::IncorrectLoop, {5}}}}));
    EXPECT_EQ(platform.getLoopRedundancies(2, loopState), (RedundancyConnections{{4, {State::NoLoop, {}}}}));
    EXPECT_TRUE(platform.getLoopRedundancies(3, loopState).empty());
}

TEST(PlatformDefinition, BadConnectionsContradictTheMaskOrAreMiscabled)
{
    LoopedTestPlatform const platform;
    ChannelLoopState loopState;
    // Loop 0 looped correctly from both ends.
    loopState.insert(PanelInterface(0, 0), PanelInterface(1, 0));
    loopState.insert(PanelInterface(1, 0), PanelInterface(0, 0));
    // Loop 1 not looped.
    loopState.insert(PanelInterface(2, 0));
    loopState.insert(PanelInterface(3, 0));
    // Output 4 lands on output 7, output 6 on 5 and 7.
    loopState.insert(PanelInterface(4, 0), PanelInterface(7, 0));
    loopState.insert(PanelInterface(6, 0), PanelInterface(5, 0));
    loopState.insert(PanelInterface(6, 0), PanelInterface(7, 0));

    RedundancyConnections const miscabled{{4, {State::IncorrectLoop, {7}}}, {6, {State::OneToMany, {5, 7}}}};
    auto with = [&](RedundancyConnections connections) {
        connections.insert(miscabled.begin(), miscabled.end());
        return connections;
    };
    struct Case {
        char const* name;
        unsigned int mask;
        RedundancyConnections expected;
    };
    Case const cases[] = {
        {"redundancy off: the loop is bad", 0, with({{0, {State::Loop, {1}}}})},
        {"redundancy on for loop 0: fine", 0b01, with({})},
        {"redundancy on for loop 1: missing loop", 0b10,
         with({{0, {State::Loop, {1}}}, {2, {State::NoLoop, {}}}, {3, {State::NoLoop, {}}}})},
        {"redundancy on for both", 0b11, with({{2, {State::NoLoop, {}}}, {3, {State::NoLoop, {}}}})},
        {"redundancy on for all, miscabled loops included", 0xFFFFFFFF,
         with({{2, {State::NoLoop, {}}}, {3, {State::NoLoop, {}}}})},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform.badRedundancyConnections(c.mask, loopState), c.expected);
    }
}

TEST(PlatformDefinition, LoopsBeyondTheMaskHaveRedundancyOff)
{
    // Output 64 and 65 form loop 32, past the 32 bits of the mask.
    LoopedTestPlatform const platform;
    ChannelLoopState loopState;
    loopState.insert(PanelInterface(64, 0), PanelInterface(65, 0));
    loopState.insert(PanelInterface(66, 0));
    EXPECT_EQ(platform.badRedundancyConnections(0xFFFFFFFF, loopState),
              (RedundancyConnections{{64, {State::Loop, {65}}}}));
}

TEST(PlatformDefinition, BaseOffersTheNominalCapacityOnly)
{
    PlainTestPlatform platform;
    CanvasCapacity const nominal(QSize(2048, 1080), FrameRate{50.0, false});
    platform.setNominalCanvasCapacity(nominal);
    std::vector<CanvasCapacityDefinition> const defaults = platform.getDefaultCanvasCapacities();
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].capacity, nominal);
    EXPECT_EQ(defaults[0].name, QString());
    EXPECT_EQ(defaults[0].displayName(), QStringLiteral("2048 x 1080 up to 50Hz"));

    CanvasCapacity fixed = nominal;
    fixed.setCustomSize(QSize(99999, 3));
    CanvasCapacity const custom = fixed;
    platform.fixUpCustomCanvasCapacity(fixed);
    EXPECT_EQ(fixed, custom);
}

TEST(PlatformDefinition, BaseAcceptsPredefinedCapacitiesAboveSixtyHertzOnlyWithTheCapability)
{
    auto at = [](double rate, bool fractional, bool ultraLowLatency) {
        CanvasCapacity capacity(QSize(1920, 1080), FrameRate{rate, fractional});
        capacity.ultraLowLatency = ultraLowLatency;
        return capacity;
    };
    struct Case {
        char const* name;
        CanvasCapacity nominal;
        CanvasCapacity asked;
        bool withoutBit;
        bool withBit;
    };
    CanvasCapacity customSize = at(60, false, false);
    customSize.setCustomSize(QSize(1920, 1080));
    Case const cases[] = {
        {"predefined at 60 Hz", at(60, false, false), at(60, false, false), true, true},
        {"predefined at 61 Hz", at(61, false, false), at(61, false, false), false, true},
        {"predefined at 59.94 Hz", at(60, true, false), at(60, true, false), true, true},
        {"predefined at 60.1 Hz fractional", at(60.1, true, false), at(60.1, true, false), false, true},
        {"predefined in ultra-low latency", at(30, false, true), at(30, false, true), false, true},
        {"not predefined", at(60, false, false), at(50, false, false), false, false},
        {"same size marked custom", at(60, false, false), customSize, false, false},
        {"other rate kind", at(60, false, false), at(60, true, false), false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PlainTestPlatform without;
        without.setNominalCanvasCapacity(c.nominal);
        EXPECT_EQ(without.supportsCanvasCapacity(c.asked), c.withoutBit);
        PlainTestPlatform with(bit(PlatformDefinition::HighFrameRateCanvas));
        with.setNominalCanvasCapacity(c.nominal);
        EXPECT_EQ(with.supportsCanvasCapacity(c.asked), c.withBit);
    }
}

} // namespace
