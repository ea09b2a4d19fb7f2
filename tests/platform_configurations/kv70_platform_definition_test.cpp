#include <platform_configurations/kv70_platform_definition.h>

#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/panel/channel_loop_state.h>

#include <qt_printers.h>

#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using P = PlatformDefinition;
using Type = P::InterfaceType;
using State = CableRedundancyState;
using Indices = std::optional<std::vector<unsigned int>>;

std::vector<unsigned int> range(unsigned int first, unsigned int last)
{
    std::vector<unsigned int> indices;
    for (unsigned int i = first; i <= last; ++i)
        indices.push_back(i);
    return indices;
}

class KV70 : public ::testing::Test
{
protected:
    KV70PlatformDefinition kv70;
};

TEST_F(KV70, ShapeAndWords)
{
    EXPECT_EQ(kv70.getPlatform(), Platform::KV70);
    EXPECT_EQ(kv70.getOutputCount(), 40u);
    EXPECT_EQ(kv70.getTrunkCount(), 4u);
    EXPECT_EQ(kv70.getOutputsPerTrunk(), 10u);
    EXPECT_TRUE(kv70.hasTrunks());
    EXPECT_EQ(kv70.getRedundantLoopCount(), 2u);
    EXPECT_TRUE(kv70.hasCapability(P::Failover));
    EXPECT_EQ(kv70.capabilityFlags() & ~(quint64(1) << P::Failover), quint64(0x1f7fe7efea4));
    EXPECT_EQ(kv70.capabilityFlags2(), 0u);
    EXPECT_EQ(kv70.liveControlProtocolMask(), 0xeu);
    // The Welk answers stay.
    EXPECT_EQ(kv70.getMaximumFrameMultiplier(), 10u);
    EXPECT_FALSE(kv70.forcesLowLatency(CanvasCapacity(QSize(1000, 720), FrameRate{59.94, true})));
    EXPECT_EQ(kv70.getDisplayString(P::DisplayString::NonNominalCanvasEnforcesLowLatency), QString());
}

TEST_F(KV70, VideoOutputsAreEachTrunksOutputsThenItsVQInterface)
{
    std::vector<unsigned int> expected;
    for (unsigned int trunk = 0; trunk < 4; ++trunk) {
        std::vector<unsigned int> const outputs = range(10 * trunk, 10 * trunk + 9);
        expected.insert(expected.end(), outputs.begin(), outputs.end());
        expected.push_back(44 + trunk);
    }
    ASSERT_EQ(expected.size(), 44u);
    EXPECT_EQ(kv70.getVideoOutputInterfaceIndices(), expected);
}

TEST_F(KV70, InterfacesByIndex)
{
    struct Case {
        unsigned int index;
        std::optional<Type> type;
        unsigned int trunk;
        std::optional<unsigned int> position;
        char const* name;
        bool vq;
    };
    Case const cases[] = {
        {0, Type::TrunkOutput, 0, 0, "A1", false},
        {9, Type::TrunkOutput, 0, 9, "A10", false},
        {10, Type::TrunkOutput, 1, 0, "B1", false},
        {25, Type::TrunkOutput, 2, 5, "C6", false},
        {39, Type::TrunkOutput, 3, 9, "D10", false},
        {40, Type::TrunkInterface, 0, 0, "A1", false},
        {43, Type::TrunkInterface, 3, 0, "D1", false},
        {44, Type::VQInterface, 0, 0, "A1", true},
        {46, Type::VQInterface, 2, 0, "C1", true},
        {47, Type::VQInterface, 3, 0, "D1", true},
        // Not an interface of the processor.
        {48, std::nullopt, 0, std::nullopt, "", false},
        {1000, std::nullopt, 0, std::nullopt, "", false},
        {0xFFFFFFFF, std::nullopt, 0, std::nullopt, "", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(kv70.getInterfaceType(c.index), c.type);
        EXPECT_EQ(kv70.getInterfaceType(PanelInterface(c.index, 3)), c.type);
        EXPECT_EQ(kv70.getTrunkIndexForOutputIndex(c.index), c.trunk);
        EXPECT_EQ(kv70.getOutputIndexOnTrunk(c.index), c.position);
        EXPECT_EQ(kv70.getOutputName(c.index), QString::fromLatin1(c.name));
        EXPECT_EQ(kv70.isVQOutput(c.index), c.vq);
    }
}

TEST_F(KV70, InterfaceIndicesOfATrunk)
{
    struct Case {
        Type type;
        unsigned int trunk;
        Indices expected;
    };
    Case const cases[] = {
        {Type::TrunkOutput, 0, range(0, 9)},
        {Type::TrunkOutput, 2, range(20, 29)},
        {Type::VQInterface, 1, std::vector<unsigned int>{45}},
        {Type::TrunkInterface, 3, std::vector<unsigned int>{43}},
        {Type::VideoOutput, 0, std::nullopt},
        {Type::TrunkOutput, 4, std::nullopt},
        {Type::VQInterface, 4, std::nullopt},
        {Type::TrunkInterface, 0xFFFFFFFF, std::nullopt},
        {Type(7), 0, std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << unsigned(c.type) << " on " << c.trunk);
        EXPECT_EQ(kv70.getInterfaceIndices(c.type, c.trunk), c.expected);
    }
}

TEST_F(KV70, TrunksNamedAndPairedIntoLoops)
{
    EXPECT_EQ(kv70.getTrunkName(0), QStringLiteral("A"));
    EXPECT_EQ(kv70.getTrunkName(3), QStringLiteral("D"));
    EXPECT_EQ(kv70.getTrunkName(4), QString());
    EXPECT_EQ(kv70.getLoopOutputIndex(1), 0u);
    EXPECT_EQ(kv70.getLoopOutputIndex(2), 1u);
    EXPECT_EQ(kv70.getBackupTrunkIndex(2), 3u);
    EXPECT_EQ(kv70.getBackupTrunkIndex(3), 3u);
    EXPECT_EQ(kv70.getPrimaryTrunkIndex(1, 0b01), 0u);
    EXPECT_EQ(kv70.getPrimaryTrunkIndex(1, 0b10), 1u);
    EXPECT_EQ(kv70.getPrimaryTrunkIndex(3, 0b10), 2u);
    EXPECT_EQ(kv70.getPrimaryTrunkIndex(65, 0xFFFFFFFFu), 65u);
    EXPECT_TRUE(kv70.isPrimaryTrunk(2, 0b10));
    EXPECT_FALSE(kv70.isPrimaryTrunk(3, 0b10));
}

TEST_F(KV70, PrimariesAndBackups)
{
    struct Case {
        unsigned int index;
        unsigned int mask;
        unsigned int primary;
        unsigned int backup;
        unsigned int loop;
        char const* loopName;
    };
    Case const cases[] = {
        {3, 0b01, 3, 13, 0, "A4&B4"},
        {13, 0b01, 3, 13, 0, "A4&B4"},
        {13, 0b10, 13, 13, 0, "A4&B4"},
        {5, 0b00, 5, 15, 0, "A6&B6"},
        {15, 0b11, 5, 15, 0, "A6&B6"},
        {23, 0b10, 23, 33, 1, "C4&D4"},
        {33, 0b10, 23, 33, 1, "C4&D4"},
        {33, 0b01, 33, 33, 1, "C4&D4"},
        {45, 0b01, 44, 45, 0, "A1&B1"},
        {41, 0b01, 40, 41, 0, "A1&B1"},
        {47, 0b10, 46, 47, 1, "C1&D1"},
        // Beyond the table: the index itself, loop 0, no name.
        {48, 0b01, 48, 48, 0, ""},
        {70, 0xFFFFFFFF, 70, 70, 0, ""},
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(kv70.getPrimaryOutputIndex(c.index, c.mask), c.primary);
        EXPECT_EQ(kv70.getBackupOutputIndex(c.index), c.backup);
        EXPECT_EQ(kv70.getRedundantLoopIndex(c.index), c.loop);
        EXPECT_EQ(kv70.getRedundantLoopName(c.index), QString::fromLatin1(c.loopName));
    }
}

TEST_F(KV70, CableRedundancyOfOneOutput)
{
    struct Case {
        char const* name;
        PanelInterface tx;
        P::InterfaceSet rx;
        State expected;
    };
    Case const cases[] = {
        {"nothing back", {3, 0}, {}, State::NoLoop},
        {"primary back on its backup", {3, 0}, {{13, 0}}, State::Loop},
        {"backup back on its primary", {13, 2}, {{3, 2}}, State::Loop},
        {"second pair", {23, 0}, {{33, 0}}, State::Loop},
        {"partner on another port", {3, 0}, {{13, 1}}, State::IncorrectLoop},
        {"another output of the partner trunk", {3, 0}, {{14, 0}}, State::IncorrectLoop},
        {"another loop", {3, 0}, {{33, 0}}, State::IncorrectLoop},
        {"same trunk", {3, 0}, {{4, 0}}, State::IncorrectLoop},
        {"primary back on itself", {3, 0}, {{3, 0}}, State::IncorrectLoop},
        {"backup back on itself", {13, 0}, {{13, 0}}, State::IncorrectLoop},
        {"VQ interfaces", {44, 0}, {{45, 0}}, State::IncorrectLoop},
        {"trunk interface back", {3, 0}, {{41, 0}}, State::IncorrectLoop},
        {"from beyond the table", {48, 0}, {{3, 0}}, State::IncorrectLoop},
        {"back beyond the table", {3, 0}, {{48, 0}}, State::IncorrectLoop},
        {"back on two", {3, 0}, {{13, 0}, {14, 0}}, State::OneToMany},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kv70.getCableRedundancyState(c.tx, c.rx), c.expected);
        ChannelLoopState loopState;
        loopState.insert(c.tx);
        for (PanelInterface const& rx : c.rx)
            loopState.insert(c.tx, rx);
        EXPECT_EQ(kv70.getCableRedundancyState(c.tx, loopState), c.expected);
    }
}

TEST_F(KV70, LoopStatesFromTheChannelLoopState)
{
    ChannelLoopState loopState;
    loopState.insert({3, 0}, {13, 0});
    loopState.insert({13, 0}, {3, 0});
    loopState.insert({23, 0}, {34, 0});

    EXPECT_EQ(kv70.getLoopCableRedundancyState(0, loopState), LoopCableRedundancyState(State::Loop));
    EXPECT_EQ(kv70.getLoopCableRedundancyState(1, loopState), LoopCableRedundancyState(State::IncorrectLoop));

    // Redundancy off on loop 0 makes its correct loop a fault; the wrong
    // cabling of loop 1 is one whatever the mask.
    RedundancyConnections const bad = kv70.badRedundancyConnections(0b00, loopState);
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad.begin()->second.state, State::Loop);
    EXPECT_EQ(bad.at(23).state, State::IncorrectLoop);
    EXPECT_EQ(kv70.badRedundancyConnections(0b01, loopState).size(), 1u);
}

} // namespace
