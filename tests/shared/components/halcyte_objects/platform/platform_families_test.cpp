/*
 * Checks the values and rules that the Welk, Borealix and Drune platform families hand to their
 * models: capability bits, inputs and genlock sources, canvas capacities, and the pairing of
 * outputs into redundant loops. Small subclasses fill in what a model adds, so whatever they leave
 * alone is tested as inherited from the family. Capacities built by two helpers go through
 * supportsCanvasCapacity and fixUpCustomCanvasCapacity, and one sweep ties these together by
 * requiring that a fixed-up size is accepted. Where a test walks a table of cases, a scoped trace
 * names the failing row.
 */
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/data_model/canvas_capacity_definition.h>
#include <halcyte_objects/panel/channel_loop_state.h>
#include <halcyte_objects/platform/borealix_platform_definition.h>
#include <halcyte_objects/platform/drune_platform_definition.h>
#include <halcyte_objects/platform/welk_platform_definition.h>

#include "test_platforms.h"

#include <qt_printers.h>

#include <QSize>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

using State = CableRedundancyState;
using P = PlatformDefinition;

constexpr VideoInputKey sdi0{VideoInputType::Sdi, 0};
constexpr VideoInputKey hdmi0{VideoInputType::Hdmi, 0};
constexpr VideoInputKey dvi0{VideoInputType::Dvi, 0};
// Indices 0, 1 and 2 of the Internal type are three separate genlock choices. None of them is a
// picture input, so the Welk table below expects supportsVideoInput to refuse them and
// supportsGenlockSource to accept them, while index 3 is refused by both.
constexpr VideoInputKey internalReference{VideoInputType::Internal, 0};
constexpr VideoInputKey referenceInput{VideoInputType::Internal, 1};
constexpr VideoInputKey activeInput{VideoInputType::Internal, 2};

// Adds just a model id and an output count. The rates, limits, inputs and capacities that the Welk
// tests expect are therefore inherited.
class TestWelk : public WelkPlatformDefinition
{
public:
    Platform getPlatform() const override { return Platform::KV70; }
    unsigned int getOutputCount() const override { return 4; }
};

// Overrides the model id alone, so the eight outputs and four loops expected below are the
// family's own values.
class TestBorealix : public BorealixPlatformDefinition
{
public:
    Platform getPlatform() const override { return Platform::X9; }
};

// Fills in the answers a model has to give, with DVI input 0 as its one input and its one listed
// genlock source. The three overrides that mention dvi0 have to stay in agreement when one of them
// changes.
class TestDrune : public DrunePlatformDefinition
{
public:
    // Puts the same word into both capability sets, so a test can see that the family adds and
    // removes nothing: 0x84 has to come back as 0x84 from each set.
    explicit TestDrune(quint64 flags = 0)
    {
        setCapabilityFlags(flags);
        setCapabilityFlags2(flags);
    }

    Platform getPlatform() const override { return Platform::W6; }
    unsigned int getOutputCount() const override { return 2; }
    bool supportsVideoInput(VideoInputKey const& key) const override { return key == dvi0; }
    std::vector<VideoInputKey> getVideoInputs() const override { return {dvi0}; }
    std::vector<VideoInputKey> getGenlockSources() const override { return {dvi0}; }
    unsigned int getMaximumFrameMultiplier() const override { return 1; }
    bool forcesLowLatency(CanvasCapacity const&) const override { return true; }
};

// The three flags are positional and default to false, which describes a plain predefined
// capacity. A rate of 60 with fractional set stands for 59.94 Hz: the nominal rate is kept and the
// flag carries the difference.
CanvasCapacity capacity(int width, int height, double rate, bool custom = false, bool fractional = false,
                        bool ultraLowLatency = false)
{
    CanvasCapacity result(QSize(width, height), FrameRate{rate, fractional});
    result.custom = custom;
    result.ultraLowLatency = ultraLowLatency;
    return result;
}

// The fourth argument means something else here than in capacity(): custom(w, h, r, true) asks for
// ultra-low latency, while capacity(w, h, r, true) only marks the size as custom.
CanvasCapacity custom(int width, int height, double rate, bool ultraLowLatency = false)
{
    return capacity(width, height, rate, true, false, ultraLowLatency);
}

// Keeps the platform's own order, so comparing the result also tests the sequence in which the
// capacities are offered.
QStringList displayNames(PlatformDefinition const& platform)
{
    QStringList names;
    for (CanvasCapacityDefinition const& definition : platform.getDefaultCanvasCapacities())
        names << definition.displayName();
    return names;
}

// Both families report the same first capability word, so one offered column serves both. Their
// second words differ, 0 against 4, and so does their low-latency behaviour, which needs an
// expectation for each family.
TEST(PlatformFamilies, CapabilityWordsOfTheFamilies)
{
    TestWelk const welk;
    TestBorealix const borealix;
    EXPECT_EQ(welk.capabilityFlags(), 0x1f7fe7efea4u);
    EXPECT_EQ(welk.capabilityFlags2(), 0u);
    EXPECT_EQ(borealix.capabilityFlags(), 0x1f7fe7efea4u);
    EXPECT_EQ(borealix.capabilityFlags2(), 4u);

    struct Case {
        // A bit position, not a mask: hasCapability takes the enumerator itself, and a mask is
        // built from it as quint64(1) << bit.
        unsigned int bit;
        bool offered;
    };
    Case const cases[] = {
        {P::LowLatencyMode, false},
        {P::ActiveAreaBeyondCanvasOrigin, false},
        {P::SourceScaling, true},
        {P::CrossFade, false},
        {P::PixelInterpolation, false},
        {P::PanelRotationSteps90, true},
        {P::PanelRotationAnyAngle, false},
        {P::Snapshots, true},
        {P::InterlacedSources, false},
        {P::EyeDropper, true},
        {P::EyeDropperAlternate, true},
        {P::GenlockSourceChoice, true},
        {P::CableRedundancy, true},
        {P::SubFixtures, true},
        {P::Failover, false},
        {P::HighFrameRateCanvas, true},
        {P::GenlockPhaseAndFrameMultiplication, true},
        {P::Hdr, true},
        {P::DynamicCalibration, true},
        {P::BlackoutFadeTime, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.bit);
        EXPECT_EQ(welk.hasCapability(c.bit), c.offered);
        EXPECT_EQ(borealix.hasCapability(c.bit), c.offered);
        EXPECT_FALSE(welk.isDisabledInLowLatency(c.bit));
        // Only source scaling goes in low-latency mode.
        EXPECT_EQ(borealix.isDisabledInLowLatency(c.bit), c.bit == P::SourceScaling);
    }
    EXPECT_EQ(welk.getPanelRotationMode(), P::PanelRotationMode::Steps90);
    // A negative quarter turn is a valid 90-degree step, so the sign of the angle must not matter;
    // 45 lies between two steps.
    EXPECT_TRUE(welk.isPanelAngleSupported(-90.0));
    EXPECT_FALSE(welk.isPanelAngleSupported(45.0));
}

TEST(PlatformFamilies, WelkInputsRatesAndLimits)
{
    TestWelk const welk;
    EXPECT_EQ(welk.getVideoInputs(), (std::vector<VideoInputKey>{sdi0, hdmi0}));
    EXPECT_EQ(welk.getDefaultVideoInput(), hdmi0);
    // The list leaves out internalReference, yet supportsGenlockSource accepts that key in the
    // table below. The list is therefore not the full set of accepted sources.
    EXPECT_EQ(welk.getGenlockSources(), (std::vector<VideoInputKey>{sdi0, hdmi0, referenceInput, activeInput}));
    EXPECT_EQ(welk.getDefaultGenlockSource(), activeInput);
    EXPECT_EQ(welk.getMinimumFrameRate(), 23.5);
    EXPECT_EQ(welk.getMaximumFrameRate(), 251.0);
    // This is the budget behind the custom sizes tested further down. It allows 540,000,000 / 60 =
    // 9,000,000 pixels a frame at 60 Hz, 4,500,000 at 120 Hz and 2,160,000 at 250 Hz.
    EXPECT_EQ(welk.getMaximumPixelRate(), 540000000.0);
    EXPECT_EQ(welk.getMaximumFrameMultiplier(), 10u);
    EXPECT_EQ(welk.getMaximumFrameDelay(), 4u);
    EXPECT_EQ(welk.getMaximumStoredFrames(), 12u);
    EXPECT_EQ(welk.getNominalCanvasCapacity(), capacity(3840, 2160, 60));
    EXPECT_EQ(welk.getDefaultTestPattern(), TestPatternType(22));
    // Low-latency mode has to stay optional for default properties and also for a canvas whose
    // size, 1000 x 800, is not the nominal 3840 x 2160.
    CanvasProperties nonNominal;
    CanvasCapacity small = capacity(1920, 1080, 60);
    small.setCustomSize(QSize(1000, 800));
    nonNominal.capacity = small;
    EXPECT_FALSE(welk.enforcesLowLatencyMode(CanvasProperties()));
    EXPECT_FALSE(welk.enforcesLowLatencyMode(nonNominal));

    struct Case {
        VideoInputKey key;
        bool input;
        bool genlock;
    };
    Case const cases[] = {
        {sdi0, true, true},
        {hdmi0, true, true},
        {{VideoInputType::Sdi, 1}, false, false},
        {{VideoInputType::Hdmi, 1}, false, false},
        {dvi0, false, false},
        {internalReference, false, true},
        {referenceInput, false, true},
        {activeInput, false, true},
        {{VideoInputType::Internal, 3}, false, false},
    };
    for (Case const& c : cases) {
        // The casts make the trace print numbers even where a field is an enumeration or a
        // character-sized integer.
        SCOPED_TRACE(testing::Message() << int(c.key.type) << "/" << int(c.key.index));
        EXPECT_EQ(welk.supportsVideoInput(c.key), c.input);
        EXPECT_EQ(welk.supportsGenlockSource(c.key), c.genlock);
    }
}

TEST(PlatformFamilies, WelkPredefinedCapacitiesAndTheirNames)
{
    TestWelk const welk;
    // Comparing whole lists fixes the order as well as the text. An entry is a size together with
    // a top rate, which is why Full HD appears three times, for 60, 144 and 250 Hz.
    EXPECT_EQ(displayNames(welk),
              (QStringList{"4K DCI (4096 x 2160) up to 60Hz", "4K UHD (3840 x 2160) up to 60Hz",
                           "Full HD (1920 x 1080) up to 60Hz", "3K (3072 x 1728) up to 100Hz",
                           "2.8K (2800 x 1575) up to 120Hz", "QHD (2560 x 1440) up to 144Hz",
                           "Full HD (1920 x 1080) up to 144Hz", "Full HD (1920 x 1080) up to 250Hz"}));
    for (CanvasCapacityDefinition const& definition : welk.getDefaultCanvasCapacities()) {
        SCOPED_TRACE(definition.displayName().toStdString());
        EXPECT_FALSE(definition.capacity.custom);
        EXPECT_FALSE(definition.capacity.ultraLowLatency);
        EXPECT_FALSE(definition.capacity.frameRate.fractional);
        // Being listed and being accepted are answered by separate methods, and a predefined entry
        // must pass both. 4096 x 2160 passes here although the same size marked custom is refused.
        EXPECT_TRUE(welk.isDefaultCanvasCapacity(definition.capacity));
        EXPECT_TRUE(welk.supportsCanvasCapacity(definition.capacity));
    }
}

// The custom flag selects the rules. A custom capacity is measured against limits: an even width
// from 720 to 4094, a height of at least 720 with its own upper bound, and the pixel budget. Any
// other capacity has to match a predefined entry in size, rate and flags.
TEST(PlatformFamilies, WelkAcceptsPredefinedAndCustomCapacitiesWithinTheBudget)
{
    TestWelk const welk;
    struct Case {
        char const* name;
        CanvasCapacity capacity;
        bool supported;
    };
    // 4094 x 2198 is 8,998,612 pixels and fits the 9,000,000 allowed at 60 Hz, while one more line
    // makes 9,002,706. 2000 x 1081 at 250 Hz needs 540,500,000 pixels a second and fails.
    // Ultra-low latency leaves 270,000,000, which 3000 x 1500 at 60 Hz uses up exactly, so the
    // limit is inclusive. 4096 x 2160 would fit the budget at 60 Hz, so as a custom size it fails
    // on width alone.
    Case const cases[] = {
        {"custom 4K at 60 Hz", custom(3840, 2160, 60), true},
        {"custom 4K at 120 Hz is over budget", custom(3840, 2160, 120), false},
        {"odd width", custom(3841, 2160, 60), false},
        {"too narrow", custom(700, 2160, 60), false},
        {"too wide", custom(4096, 2160, 60), false},
        {"too tall", custom(1920, 4096, 60), false},
        {"too low", custom(1920, 719, 60), false},
        {"smallest", custom(720, 720, 60), true},
        {"largest", custom(4094, 2198, 60), true},
        {"over 9,000,000 pixels", custom(4094, 2199, 60), false},
        {"predefined 2.8K at 120 Hz", capacity(2800, 1575, 120), true},
        {"predefined size marked custom is checked as custom", capacity(4096, 2160, 60, true), false},
        {"a size that is not predefined", capacity(3000, 2000, 60), false},
        {"predefined size at another rate", capacity(3840, 2160, 50), false},
        {"predefined size at a fractional rate", capacity(1920, 1080, 60, false, true), false},
        {"predefined size in ultra-low latency", capacity(1920, 1080, 60, false, false, true), false},
        {"custom Full HD at 250 Hz", custom(1920, 1080, 250), true},
        {"custom at 250 Hz over budget", custom(2000, 1081, 250), false},
        {"custom in ultra-low latency within the halved budget", custom(3000, 1500, 60, true), true},
        {"custom in ultra-low latency over the halved budget", custom(3840, 2160, 60, true), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(welk.supportsCanvasCapacity(c.capacity), c.supported);
    }
}

// The expected sizes favour width: the height gives way first, and the width shrinks for the
// budget only when the height would drop below 720 lines. A capacity not marked custom passes
// through untouched, even at 5000 x 5000.
TEST(PlatformFamilies, WelkFixUpBringsCustomSizesIntoTheLimits)
{
    TestWelk const welk;
    struct Case {
        char const* name;
        CanvasCapacity input;
        QSize expected;
    };
    // At 60 Hz, 9,000,000 / 4094 leaves 2198 lines, and at 120 Hz, 4,500,000 / 3000 leaves 1500.
    // At 250 Hz, 2,160,000 / 3840 leaves just 562, so the height is held at 720 and the width
    // becomes 2,160,000 / 720 = 3000. In ultra-low latency at 120 Hz, 2,250,000 / 720 = 3125 is
    // rounded down to the even 3124.
    Case const cases[] = {
        {"too large at 60 Hz", custom(5000, 5000, 60), QSize(4094, 2198)},
        {"over the 120 Hz budget", custom(3000, 2000, 120), QSize(3000, 1500)},
        {"odd width", custom(1001, 800, 60), QSize(1000, 800)},
        {"too small", custom(100, 10, 60), QSize(720, 720)},
        {"within the limits", custom(1920, 1080, 144), QSize(1920, 1080)},
        // Lowering the height alone would give 3840 x 562.
        {"wide at 250 Hz narrows to keep 720 lines", custom(3840, 2160, 250), QSize(3000, 720)},
        {"widest in ultra-low latency at 120 Hz", custom(4094, 4095, 120, true), QSize(3124, 720)},
        {"predefined capacity is left alone", capacity(5000, 5000, 250), QSize(5000, 5000)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The fix-up edits its argument in place, so it gets a copy and the input stays available
        // for the comparisons below.
        CanvasCapacity fixed = c.input;
        welk.fixUpCustomCanvasCapacity(fixed);
        EXPECT_EQ(fixed.size, c.expected);
        // Only the size may change. A capacity must not be made to fit by lowering its rate or by
        // dropping a flag.
        EXPECT_EQ(fixed.custom, c.input.custom);
        EXPECT_EQ(fixed.frameRate.rate, c.input.frameRate.rate);
        EXPECT_EQ(fixed.ultraLowLatency, c.input.ultraLowLatency);
    }
}

// Ties the fix-up to the acceptance check, so a limit changed in one and not in the other shows up
// here. The loops cover 10 rates, both values of two flags and 12 x 12 sizes, 5760 capacities in
// all.
TEST(PlatformFamilies, WelkFixUpAlwaysGivesASupportedCapacity)
{
    TestWelk const welk;
    // The sides sit on and beside the limits, such as 719 and 720 or 4094 to 4096, with odd values
    // and the extremes 1 and 100000 among them.
    int const sides[] = {1, 719, 720, 1001, 1920, 2160, 3000, 3841, 4094, 4095, 4096, 100000};
    // 23.5 and 251 are the family's own rate limits. Even the tightest combination has a solution:
    // at 251 Hz in ultra-low latency about 1,075,697 pixels are allowed, and the smallest size,
    // 720 x 720, takes 518,400.
    double const rates[] = {23.5, 30, 60, 61, 100, 120, 144, 200, 250, 251};
    for (double rate : rates) {
        for (bool fractional : {false, true}) {
            for (bool ultraLowLatency : {false, true}) {
                for (int width : sides) {
                    for (int height : sides) {
                        CanvasCapacity fixed = capacity(width, height, rate, true, fractional, ultraLowLatency);
                        welk.fixUpCustomCanvasCapacity(fixed);
                        EXPECT_TRUE(welk.supportsCanvasCapacity(fixed))
                            << width << " x " << height << " at " << rate << (fractional ? " fractional" : "")
                            << (ultraLowLatency ? " ull" : "") << " became " << fixed.size.width() << " x "
                            << fixed.size.height();
                    }
                }
            }
        }
    }
}

TEST(PlatformFamilies, BorealixPairsEightOutputsIntoFourLoops)
{
    TestBorealix const borealix;
    EXPECT_EQ(borealix.getOutputCount(), 8u);
    EXPECT_EQ(borealix.getRedundantLoopCount(), 4u);
    EXPECT_EQ(borealix.getVideoOutputInterfaceIndices(), (std::vector<unsigned int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(borealix.getInterfaceType(7u), std::optional<P::InterfaceType>(P::InterfaceType::VideoOutput));
    // Eight outputs have indices 0 to 7, so 8 is the first index without an interface and yields
    // an empty optional.
    EXPECT_EQ(borealix.getInterfaceType(8u), std::nullopt);

    struct Case {
        unsigned int output;
        unsigned int mask;
        unsigned int loop;
        unsigned int primary;
        unsigned int backup;
    };
    // Outputs 2n and 2n + 1 form loop n, and bit n of the mask turns its redundancy on. Output 3
    // is in loop 1, so with mask 0b0010 its primary is 2; with mask 0 it is its own primary. The
    // backup is the odd output of the pair whatever the mask. Output 65 belongs to loop 32, which
    // a 32-bit mask has no bit for, so it counts as not redundant even with all bits set.
    Case const cases[] = {
        {3, 0b0010, 1, 2, 3}, {2, 0b0010, 1, 2, 3}, {5, 0b0010, 2, 5, 5}, {4, 0b0010, 2, 4, 5},
        {2, 0, 1, 2, 3},      {3, 0, 1, 3, 3},      {7, 0b1000, 3, 6, 7}, {1, 0xFFFFFFFF, 0, 0, 1},
        {65, 0xFFFFFFFF, 32, 65, 65},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "output " << c.output << " mask " << c.mask);
        EXPECT_EQ(borealix.getRedundantLoopIndex(c.output), c.loop);
        EXPECT_EQ(borealix.getPrimaryOutputIndex(c.output, c.mask), c.primary);
        EXPECT_EQ(borealix.isPrimaryOutput(c.output, c.mask), c.primary == c.output);
        EXPECT_EQ(borealix.getBackupOutputIndex(c.output), c.backup);
    }
}

TEST(PlatformFamilies, BorealixJudgesLoopsByTheLoopbackRules)
{
    TestBorealix const borealix;
    ChannelLoopState loopState;
    // The first interface sends and the second is the one it reaches. Outputs 0 and 1 reach each
    // other, 2 reaches 3 but 3 reaches 5, 4 is recorded without a receiver, and 6 reaches itself.
    // Outputs 5 and 7 have no entry as senders.
    loopState.insert(PanelInterface(0, 0), PanelInterface(1, 0));
    loopState.insert(PanelInterface(1, 0), PanelInterface(0, 0));
    loopState.insert(PanelInterface(2, 0), PanelInterface(3, 0));
    loopState.insert(PanelInterface(3, 0), PanelInterface(5, 0));
    loopState.insert(PanelInterface(4, 0));
    loopState.insert(PanelInterface(6, 0), PanelInterface(6, 0));

    struct Case {
        unsigned int output;
        State state;
    };
    // A correct loop ends at the other output of the same pair, so 3 reaching 5 and 6 reaching
    // itself are both incorrect. Output 4, recorded without a receiver, and output 5, not recorded
    // as a sender, give the same NoLoop.
    Case const interfaces[] = {{0, State::Loop}, {1, State::Loop}, {3, State::IncorrectLoop}, {4, State::NoLoop},
                               {5, State::NoLoop}, {6, State::IncorrectLoop}};
    for (Case const& c : interfaces) {
        SCOPED_TRACE(c.output);
        PanelInterface const tx(c.output, 0);
        EXPECT_EQ(borealix.getCableRedundancyState(tx, loopState), c.state);
        // The overload that is handed the receivers must agree with the one that looks them up by
        // sender.
        EXPECT_EQ(borealix.getCableRedundancyState(tx, loopState.getRxInterfaces(tx)), c.state);
    }

    // A loop has a state only if its recorded outputs agree. In loop 1, output 2 is right and
    // output 3 is wrong, so the result is empty. In loop 3, output 7 has no entry and does not
    // stop the loop from taking the state of output 6.
    EXPECT_EQ(borealix.getLoopCableRedundancyState(0, loopState), LoopCableRedundancyState(State::Loop));
    EXPECT_EQ(borealix.getLoopCableRedundancyState(1, loopState), std::nullopt);
    EXPECT_EQ(borealix.getLoopCableRedundancyState(2, loopState), LoopCableRedundancyState(State::NoLoop));
    EXPECT_EQ(borealix.getLoopCableRedundancyState(3, loopState), LoopCableRedundancyState(State::IncorrectLoop));

    // Redundancy on for loops 0 to 2: loop 2 lacks its cable, loops 1 and 3
    // are miscabled.
    EXPECT_EQ(borealix.badRedundancyConnections(0b0111, loopState),
              (RedundancyConnections{{3, {State::IncorrectLoop, {5}}},
                                     {4, {State::NoLoop, {}}},
                                     {6, {State::IncorrectLoop, {6}}}}));
    // With redundancy off everywhere, a working loop is itself the mismatch and a missing cable is
    // none, so output 4 drops out. The loop between 0 and 1 is listed once, under output 0. Wrong
    // cabling is listed under either mask: output 6 appears above too, although bit 3 is clear
    // there.
    EXPECT_EQ(borealix.badRedundancyConnections(0, loopState),
              (RedundancyConnections{{0, {State::Loop, {1}}},
                                     {2, {State::Loop, {3}}},
                                     {3, {State::IncorrectLoop, {5}}},
                                     {6, {State::IncorrectLoop, {6}}}}));
}

TEST(PlatformFamilies, DruneValuesAndPredefinedCapacities)
{
    TestDrune const drune;
    EXPECT_EQ(drune.getDefaultVideoInput(), dvi0);
    EXPECT_EQ(drune.getMinimumFrameRate(), 23.5);
    EXPECT_EQ(drune.getMaximumFrameRate(), 61.0);
    // The nominal 1920 x 1080 at 60 Hz needs 124,416,000 pixels a second and so fits this rate.
    EXPECT_EQ(drune.getMaximumPixelRate(), 135000000.0);
    EXPECT_EQ(drune.getDefaultGenlockSource(), internalReference);
    // Accepted although the model's own genlock list holds only dvi0, so the default source need
    // not be in that list.
    EXPECT_TRUE(drune.supportsGenlockSource(internalReference));
    EXPECT_FALSE(drune.supportsGenlockSource(activeInput));
    EXPECT_EQ(drune.getMaximumFrameDelay(), 5u);
    EXPECT_EQ(drune.getMaximumStoredFrames(), 1u);
    EXPECT_EQ(drune.getNominalCanvasCapacity(), capacity(1920, 1080, 60));
    EXPECT_EQ(drune.getRedundantLoopCount(), 0u);
    // A family without redundant loops still has to answer the question, and an empty loop state
    // reads as NoLoop.
    EXPECT_EQ(drune.getCableRedundancyState(PanelInterface(0, 0), ChannelLoopState()), State::NoLoop);
    // No capability of its own: the model's words stand.
    EXPECT_EQ(TestDrune(0x84).capabilityFlags(), 0x84u);
    EXPECT_EQ(TestDrune(0x84).capabilityFlags2(), 0x84u);
    EXPECT_EQ(drune.getPanelRotationMode(), P::PanelRotationMode::None);

    EXPECT_EQ(displayNames(drune),
              (QStringList{"1920 x 1080 up to 60Hz", "1600 x 1200 up to 60Hz", "1080 x 1920 up to 60Hz",
                           "2880 x 720 up to 60Hz", "720 x 2880 up to 60Hz"}));
}

// No limits are computed for this family: a capacity is accepted only as an exact predefined
// entry. 1280 x 720 is smaller than the nominal size and still refused, and 1920 x 1080 is refused
// once it is marked custom, fractional or ultra-low latency.
TEST(PlatformFamilies, DruneAcceptsOnlyItsPredefinedCapacities)
{
    struct Case {
        char const* name;
        CanvasCapacity capacity;
        bool supported;
    };
    Case const cases[] = {
        {"1920 x 1080", capacity(1920, 1080, 60), true},
        {"1600 x 1200", capacity(1600, 1200, 60), true},
        {"1080 x 1920", capacity(1080, 1920, 60), true},
        {"2880 x 720", capacity(2880, 720, 60), true},
        {"720 x 2880", capacity(720, 2880, 60), true},
        {"59.94 Hz", capacity(1920, 1080, 60, false, true), false},
        {"custom predefined size", custom(1920, 1080, 60), false},
        {"custom small size", custom(800, 600, 60), false},
        {"ultra-low latency", capacity(1920, 1080, 60, false, false, true), false},
        {"other size", capacity(1280, 720, 60), false},
    };
    // The whole table runs again with the high-frame-rate capability set, because that bit must
    // not widen what is accepted. The shift starts from a 64-bit one since capability words reach
    // past bit 31.
    for (quint64 flags : {quint64(0), quint64(1) << P::HighFrameRateCanvas}) {
        TestDrune const drune(flags);
        for (Case const& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " flags " << flags);
            EXPECT_EQ(drune.supportsCanvasCapacity(c.capacity), c.supported);
        }
    }
}

TEST(PlatformFamilies, DruneLeavesCustomCapacitiesAlone)
{
    TestDrune const drune;
    // This capacity is too wide, odd in width, too low and over budget by the Welk rules, so any
    // clamping at all would show in the comparison.
    CanvasCapacity fixed = custom(5001, 77, 250, true);
    drune.fixUpCustomCanvasCapacity(fixed);
    EXPECT_EQ(fixed, custom(5001, 77, 250, true));
}

} // namespace
