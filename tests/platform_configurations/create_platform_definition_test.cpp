/*
 * Pins down what the factory returns for each platform code and how the X9 definition behaves. The
 * factory test compares whole capability words and a few counts, so a single changed bit in any
 * model fails here. Codes without a model must give a null pointer, and callers have to check for
 * it.
 */
#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/x9_platform_definition.h>

#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <QSize>

#include <gtest/gtest.h>

#include <memory>

namespace {

using P = PlatformDefinition;

TEST(CreatePlatformDefinition, EachModelCarriesItsWordsAndShape)
{
    struct Case {
        unsigned int code;
        quint64 capabilities;
        quint64 lowLatencyRestrictions;
        unsigned int protocolMask;
        bool failover;
        unsigned int outputs;
        unsigned int loops;
        unsigned int frameMultiplier;
    };
    // Each row is one code with the values expected of its definition. The row for code 3, for
    // instance, is the one with failover and 40 outputs in 2 loops.
    Case const cases[] = {
        {0, 0x14774f7f, 0x417401c, 0xe, false, 4, 2, 6},
        {1, 0x14504f47, 0x4104004, 0xe, false, 1, 0, 6},
        {2, 0x10601c82, 0, 0xc, false, 4, 2, 1},
        {3, 0x1f7fefefea4, 0, 0xe, true, 40, 2, 10},
        {6, 0x1f7fe7efea4, 0x4, 0xe, false, 8, 4, 10},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.code);
        std::shared_ptr<PlatformDefinition> const definition = createPlatformDefinition(Platform(c.code));
        ASSERT_TRUE(definition);
        EXPECT_EQ(unsigned(definition->getPlatform()), c.code);
        EXPECT_EQ(definition->capabilityFlags(), c.capabilities);
        EXPECT_EQ(definition->capabilityFlags2(), c.lowLatencyRestrictions);
        EXPECT_EQ(definition->liveControlProtocolMask(), c.protocolMask);
        EXPECT_EQ(definition->hasCapability(P::Failover), c.failover);
        EXPECT_EQ(definition->getOutputCount(), c.outputs);
        EXPECT_EQ(definition->getRedundantLoopCount(), c.loops);
        EXPECT_EQ(definition->getMaximumFrameMultiplier(), c.frameMultiplier);
    }
}

TEST(CreatePlatformDefinition, CodesWithoutAModelGiveNothing)
{
    // 4 and 5 lie in the gap between the known codes, 7 and 8 just above them, and the last has
    // all bits set.
    for (unsigned int code : {4u, 5u, 7u, 8u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(createPlatformDefinition(Platform(code)));
    }
}

TEST(X9PlatformDefinition, ChangesNothingOfTheBorealixRulesButItsCode)
{
    X9PlatformDefinition const x9;
    EXPECT_EQ(x9.getPlatform(), Platform::X9);
    EXPECT_FALSE(x9.hasCapability(P::Failover));
    EXPECT_TRUE(x9.isDisabledInLowLatency(P::SourceScaling));
    // Output 7 belongs to loop 3 (7 / 2), and bit 3 of the mask is set, so its partner 6 is the
    // primary. With the bit clear the W6 rule would leave 7 as its own primary.
    EXPECT_EQ(x9.getPrimaryOutputIndex(7, 0b1000), 6u);
    EXPECT_EQ(x9.getBackupOutputIndex(6), 7u);
    // Names count from 1 while indices count from 0, so outputs 6 and 7 read "7&8".
    EXPECT_EQ(x9.getRedundantLoopName(6), QStringLiteral("7&8"));
    EXPECT_EQ(x9.getNominalCanvasCapacity(), CanvasCapacity(QSize(3840, 2160), FrameRate{60.0, false}));
    // The same 59.94 Hz canvas does force low latency on the W6 and the Q7.
    EXPECT_FALSE(x9.forcesLowLatency(CanvasCapacity(QSize(1920, 1080), FrameRate{59.94, true})));
}

} // namespace
