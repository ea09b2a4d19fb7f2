/*
 * Compares three platform definitions, W6, J4 and Q7, side by side so that their differences stand
 * out. Most tests are tables whose rows hold one question and the expected answer per model, run
 * through a shared loop with a trace naming the row. The questions build on each other: the
 * capability bits say what a model offers, the output count determines the loops, and the canvas
 * capacity decides whether low latency is forced. The W6 is the one whose output count is changed
 * here, so its loops and interfaces are checked again after each change.
 */
#include <platform_configurations/j4_platform_definition.h>
#include <platform_configurations/q7_platform_definition.h>
#include <platform_configurations/w6_platform_definition.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/panel/channel_loop_state.h>

#include <qt_printers.h>

#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

using P = PlatformDefinition;
using State = CableRedundancyState;

constexpr VideoInputKey internal0{VideoInputType::Internal, 0};
// Offered by the W6 as a genlock source, though it is not among its video inputs.
constexpr VideoInputKey referenceInput{VideoInputType::Internal, 1};
constexpr VideoInputKey dvi0{VideoInputType::Dvi, 0};
// This key, sdi2 and hdmi0 are there to be refused by all three models.
constexpr VideoInputKey dvi1{VideoInputType::Dvi, 1};
constexpr VideoInputKey sdi0{VideoInputType::Sdi, 0};
constexpr VideoInputKey sdi1{VideoInputType::Sdi, 1};
constexpr VideoInputKey sdi2{VideoInputType::Sdi, 2};
constexpr VideoInputKey hdmi0{VideoInputType::Hdmi, 0};

// The fractional flag is separate from the rate, so 59.94 Hz is passed as 59.94 together with
// true.
CanvasCapacity capacity(int width, int height, double rate, bool fractional = false)
{
    return CanvasCapacity(QSize(width, height), FrameRate{rate, fractional});
}

class DruneModels : public ::testing::Test
{
protected:
    // googletest builds a new fixture for each test, so a W6 whose output count was changed does
    // not leak into the next test.
    W6PlatformDefinition w6;
    J4PlatformDefinition j4;
    Q7PlatformDefinition q7;
};

TEST_F(DruneModels, CapabilityBitsMeanWhatTheModelsOffer)
{
    // Per bit: offered on W6, J4, Q7, and marked as taken away by low latency
    // on W6, Q7 (the J4 marks nothing; the W6 also marks the fade time and
    // the eye dropper).
    struct Case {
        unsigned int bit;
        bool w6, j4, q7;
        bool w6LowLatency, q7LowLatency;
    };
    // In the CrossFade row, for example, the W6 alone offers the bit and loses it in low latency.
    // Snapshots is offered and lost on both W6 and Q7. The last two rows ask for plain bit
    // numbers, 34 and 37, which no model here offers.
    Case const cases[] = {
        {P::LowLatencyMode, true, false, true, false, false},
        {P::ActiveAreaBeyondCanvasOrigin, true, true, true, false, false},
        {P::SourceScaling, true, false, true, true, true},
        {P::PresetFadeTime, true, false, false, true, false},
        {P::CrossFade, true, false, false, true, false},
        {P::PixelInterpolation, true, false, true, false, false},
        {P::PanelRotationSteps90, false, true, false, false, false},
        {P::PanelRotationAnyAngle, true, false, true, false, false},
        {P::LiveControlDmx, true, false, true, false, false},
        {P::LiveControlArtNet, true, true, true, false, false},
        {P::LiveControlSacn, true, true, true, false, false},
        {P::SwitchableButtons, false, true, false, false, false},
        {P::Snapshots, true, false, true, true, true},
        {P::InterlacedSources, true, false, false, true, false},
        {P::EyeDropper, true, false, false, true, false},
        {P::EyeDropperAlternate, true, false, false, true, false},
        {P::GenlockSourceChoice, true, false, true, true, true},
        {P::CableRedundancy, true, true, false, false, false},
        {P::SubFixtures, true, true, true, false, false},
        {P::Failover, false, false, false, false, false},
        {P::GenlockPhaseAndFrameMultiplication, true, false, true, true, true},
        {P::Hdr, false, false, false, false, false},
        {P::DynamicCalibration, true, true, true, false, false},
        {P::BlackoutFadeTime, false, false, false, false, false},
        {P::FrameRemapping, false, false, false, false, false},
        {34, false, false, false, false, false},
        {37, false, false, false, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.bit);
        EXPECT_EQ(w6.hasCapability(c.bit), c.w6);
        EXPECT_EQ(j4.hasCapability(c.bit), c.j4);
        EXPECT_EQ(q7.hasCapability(c.bit), c.q7);
        EXPECT_EQ(w6.isDisabledInLowLatency(c.bit), c.w6LowLatency);
        // The J4 has no column for this because false is expected in every row.
        EXPECT_FALSE(j4.isDisabledInLowLatency(c.bit));
        EXPECT_EQ(q7.isDisabledInLowLatency(c.bit), c.q7LowLatency);
    }
    // The mode has to agree with the two rotation bits in the table: any angle on W6 and Q7, steps
    // of 90 degrees on the J4.
    EXPECT_EQ(w6.getPanelRotationMode(), P::PanelRotationMode::AnyAngle);
    EXPECT_EQ(j4.getPanelRotationMode(), P::PanelRotationMode::Steps90);
    EXPECT_EQ(q7.getPanelRotationMode(), P::PanelRotationMode::AnyAngle);
}

TEST_F(DruneModels, W6PairsItsOutputsIntoLoops)
{
    EXPECT_EQ(w6.getOutputCount(), 4u);
    EXPECT_EQ(w6.getRedundantLoopCount(), 2u);
    // Two neighbouring outputs form a loop, so the loop index is the output index halved: 2 and 3
    // both give 1.
    EXPECT_EQ(w6.getRedundantLoopIndex(2), 1u);
    EXPECT_EQ(w6.getRedundantLoopIndex(3), 1u);
    // Bit n of the mask stands for loop n. Output 3 is in loop 1; with bit 1 set its primary is
    // the even partner 2, and with only bit 0 set it remains its own primary.
    EXPECT_EQ(w6.getPrimaryOutputIndex(3, 0b10), 2u);
    EXPECT_EQ(w6.getPrimaryOutputIndex(3, 0b01), 3u);
    // The backup is the odd output of the pair, whichever of the two is asked about.
    EXPECT_EQ(w6.getBackupOutputIndex(2), 3u);
    EXPECT_EQ(w6.getBackupOutputIndex(3), 3u);
    EXPECT_EQ(w6.getRedundantLoopName(3), QStringLiteral("3&4"));
    EXPECT_EQ(w6.getOutputName(0), QStringLiteral("1"));
    EXPECT_EQ(w6.getTrunkName(0), QString());
    // The outputs count as one trunk without a name, yet hasTrunks() is false, so a count of 1
    // must not be read as having trunks.
    EXPECT_EQ(w6.getTrunkCount(), 1u);
    EXPECT_FALSE(w6.hasTrunks());
    EXPECT_FALSE(w6.isVQOutput(0));

    // Loop 35 has no bit in the mask, so 70 is its own primary.
    for (unsigned int mask : {0u, 0b1u, 0xFFFFFFFFu})
        EXPECT_EQ(w6.getPrimaryOutputIndex(70, mask), 70u) << mask;
}

TEST_F(DruneModels, W6FollowsTheExpansionCard)
{
    // Loops, outputs per trunk and interface indices must all follow the new count, with no other
    // call needed: 6 outputs make 3 loops.
    w6.setOutputCount(6);
    EXPECT_EQ(w6.getOutputCount(), 6u);
    EXPECT_EQ(w6.getOutputsPerTrunk(), 6u);
    EXPECT_EQ(w6.getRedundantLoopCount(), 3u);
    EXPECT_EQ(w6.getVideoOutputInterfaceIndices(), (std::vector<unsigned int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(w6.getInterfaceType(5u), P::InterfaceType::VideoOutput);
    // Output 5 is in the added loop 2, whose bit is 0b100, so its primary is 4.
    EXPECT_EQ(w6.getPrimaryOutputIndex(5, 0b100), 4u);

    // Shrinking has to undo the growth: interface 5 existed a moment ago and now has no type at
    // all.
    w6.setOutputCount(4);
    EXPECT_EQ(w6.getRedundantLoopCount(), 2u);
    EXPECT_FALSE(w6.getInterfaceType(5u));
}

TEST_F(DruneModels, J4PairsLikeTheW6AndQ7HasNoLoops)
{
    EXPECT_EQ(j4.getOutputCount(), 4u);
    EXPECT_EQ(j4.getRedundantLoopCount(), 2u);
    // Bit 0 is set, so output 1 yields to 0; with 0b10 the set bit belongs to loop 1 and output 1
    // keeps itself.
    EXPECT_EQ(j4.getPrimaryOutputIndex(1, 0b01), 0u);
    EXPECT_EQ(j4.getPrimaryOutputIndex(1, 0b10), 1u);
    EXPECT_EQ(j4.getBackupOutputIndex(0), 1u);

    EXPECT_EQ(q7.getOutputCount(), 1u);
    EXPECT_EQ(q7.getRedundantLoopCount(), 0u);
    // Without loops the index still has to be a number, and it is 0. Use the loop count, not the
    // index, to tell whether there are loops.
    EXPECT_EQ(q7.getRedundantLoopIndex(0), 0u);
    // Even a mask with every bit set changes nothing, and the one output is its own backup.
    EXPECT_EQ(q7.getPrimaryOutputIndex(1, 0xFFFFFFFFu), 1u);
    EXPECT_EQ(q7.getBackupOutputIndex(0), 0u);
}

TEST_F(DruneModels, CableRedundancyFollowsTheLoopbackRuleExceptOnTheQ7)
{
    // The signal leaves on output 0, whose partner is output 1. Coming back there alone is a
    // proper loop; any other single output, itself included, is an incorrect one, and two at once
    // are one-to-many even when the partner is among them.
    PanelInterface const tx(0, 0);
    struct Case {
        char const* name;
        P::InterfaceSet rx;
        State looped;
    };
    Case const cases[] = {
        {"nothing back", {}, State::NoLoop},
        {"back on the partner", {PanelInterface(1, 0)}, State::Loop},
        {"back on another output", {PanelInterface(2, 0)}, State::IncorrectLoop},
        {"back on itself", {PanelInterface(0, 0)}, State::IncorrectLoop},
        {"back on two", {PanelInterface(1, 0), PanelInterface(2, 0)}, State::OneToMany},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(w6.getCableRedundancyState(tx, c.rx), c.looped);
        EXPECT_EQ(j4.getCableRedundancyState(tx, c.rx), c.looped);
        // The Q7 answers NoLoop for every row, including the one where the signal comes back on
        // output 1.
        EXPECT_EQ(q7.getCableRedundancyState(tx, c.rx), State::NoLoop);

        // The same cases go through the overload that takes a collected loop state, which has to
        // give the same answers as the plain set of receivers.
        ChannelLoopState loopState;
        // Entered on its own first, because in the "nothing back" row the loop below adds no pair
        // and the sender would otherwise be missing.
        loopState.insert(tx);
        for (PanelInterface const& rx : c.rx)
            loopState.insert(tx, rx);
        EXPECT_EQ(w6.getCableRedundancyState(tx, loopState), c.looped);
        EXPECT_EQ(j4.getCableRedundancyState(tx, loopState), c.looped);
        EXPECT_EQ(q7.getCableRedundancyState(tx, loopState), State::NoLoop);
    }
}

TEST_F(DruneModels, VideoInputsAndGenlockSources)
{
    struct Case {
        VideoInputKey key;
        bool w6, j4, q7;
    };
    Case const cases[] = {
        {dvi0, true, true, true},     {dvi1, false, false, false}, {sdi0, true, false, false},
        {sdi1, true, false, false},   {sdi2, false, false, false}, {hdmi0, false, false, false},
        {internal0, false, false, false},
    };
    for (Case const& c : cases) {
        // The type is streamed as a number together with the index, so a failure names the key
        // that was asked.
        SCOPED_TRACE(testing::Message() << int(c.key.type) << "/" << c.key.index);
        EXPECT_EQ(w6.supportsVideoInput(c.key), c.w6);
        EXPECT_EQ(j4.supportsVideoInput(c.key), c.j4);
        EXPECT_EQ(q7.supportsVideoInput(c.key), c.q7);
    }
    EXPECT_EQ(w6.getVideoInputs(), (std::vector<VideoInputKey>{dvi0, sdi0, sdi1}));
    // The genlock list is the video input list with the reference input added at the end.
    // Comparing vectors checks the order too.
    EXPECT_EQ(w6.getGenlockSources(), (std::vector<VideoInputKey>{dvi0, sdi0, sdi1, referenceInput}));
    // Pointers to the common base let both models run through the same expectations without
    // slicing them.
    for (P const* model : std::initializer_list<P const*>{&j4, &q7}) {
        SCOPED_TRACE(int(model->getPlatform()));
        EXPECT_EQ(model->getVideoInputs(), std::vector<VideoInputKey>{dvi0});
        EXPECT_EQ(model->getGenlockSources(), std::vector<VideoInputKey>{dvi0});
        EXPECT_FALSE(model->supportsGenlockSource(referenceInput));
    }
    EXPECT_TRUE(w6.supportsGenlockSource(referenceInput));
}

TEST_F(DruneModels, LimitsAndDefaults)
{
    EXPECT_EQ(w6.getPlatform(), Platform::W6);
    EXPECT_EQ(j4.getPlatform(), Platform::J4);
    EXPECT_EQ(q7.getPlatform(), Platform::Q7);
    EXPECT_EQ(w6.getMaximumFrameMultiplier(), 6u);
    EXPECT_EQ(j4.getMaximumFrameMultiplier(), 1u);
    EXPECT_EQ(q7.getMaximumFrameMultiplier(), 6u);
    for (P const* model : std::initializer_list<P const*>{&w6, &j4, &q7}) {
        SCOPED_TRACE(int(model->getPlatform()));
        EXPECT_EQ(model->getDefaultVideoInput(), dvi0);
        // The default genlock source is Internal 0, which none of the models lists in
        // getGenlockSources(). Code that looks the default up in that list will not find it.
        EXPECT_EQ(model->getDefaultGenlockSource(), internal0);
        EXPECT_EQ(model->getMinimumFrameRate(), 23.5);
        EXPECT_EQ(model->getMaximumFrameRate(), 61.0);
        EXPECT_EQ(model->getMaximumPixelRate(), 135000000.0);
        EXPECT_EQ(model->getMaximumFrameDelay(), 5u);
        EXPECT_EQ(model->getMaximumStoredFrames(), 1u);
        EXPECT_EQ(model->getDefaultTestPattern(), TestPatternType(22));
        EXPECT_EQ(model->getDefaultCanvasCapacities().size(), 5u);
        // 720 x 2880 at 60 Hz is 124,416,000 pixels a second, below the limit of 135,000,000. 1280
        // x 720 needs just 55,296,000 and is still refused, so a low pixel rate alone does not
        // make a canvas supported.
        EXPECT_TRUE(model->supportsCanvasCapacity(capacity(720, 2880, 60)));
        EXPECT_FALSE(model->supportsCanvasCapacity(capacity(1280, 720, 60)));
    }
}

TEST_F(DruneModels, LowLatencyForcedByTheCanvas)
{
    // This capacity and the custom one below have the nominal size and rate, so the flag alone
    // must be what forces low latency.
    CanvasCapacity ultraLowLatency = capacity(1920, 1080, 60);
    ultraLowLatency.ultraLowLatency = true;
    CanvasCapacity custom = capacity(1920, 1080, 60);
    custom.custom = true;
    struct Case {
        char const* name;
        CanvasCapacity capacity;
        bool w6AndQ7;
    };
    Case const cases[] = {
        {"nominal", capacity(1920, 1080, 60), false},
        {"fractional rate", capacity(1920, 1080, 59.94, true), true},
        {"another predefined size", capacity(1600, 1200, 60), true},
        {"lower rate", capacity(1920, 1080, 50), true},
        {"ultra-low latency", ultraLowLatency, true},
        {"custom", custom, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(w6.forcesLowLatency(c.capacity), c.w6AndQ7);
        EXPECT_EQ(q7.forcesLowLatency(c.capacity), c.w6AndQ7);
        // The J4 forces low latency for the nominal canvas as well, so its expectation needs no
        // column.
        EXPECT_TRUE(j4.forcesLowLatency(c.capacity));

        // Asks again through the canvas properties, where nothing but the capacity is filled in;
        // the answer has to match that for the bare capacity.
        CanvasProperties properties;
        properties.capacity = c.capacity;
        EXPECT_EQ(w6.enforcesLowLatencyMode(properties), c.w6AndQ7);
        EXPECT_TRUE(j4.enforcesLowLatencyMode(properties));
    }
}

TEST_F(DruneModels, LowLatencyNotes)
{
    QString const canvasNote = QStringLiteral("Canvas sizes other than 1920x1080 will enforce Low Latency mode.");
    QString const scalerNote = QStringLiteral("Scaler is not available in Low Latency mode.");
    P::DisplayString const canvas = P::DisplayString::NonNominalCanvasEnforcesLowLatency;
    P::DisplayString const scaler = P::DisplayString::ScalerUnavailableInLowLatency;
    // A value other than the two above, to see that an unknown string gives empty text and not one
    // of the notes.
    P::DisplayString const unknown = P::DisplayString(2);
    for (P const* model : std::initializer_list<P const*>{&w6, &q7}) {
        SCOPED_TRACE(int(model->getPlatform()));
        EXPECT_EQ(model->getDisplayString(canvas), canvasNote);
        EXPECT_EQ(model->getDisplayString(scaler), scalerNote);
        EXPECT_EQ(model->getDisplayString(unknown), QString());
    }
    // The J4 has no notes: its low latency does not depend on the canvas, and it offers no source
    // scaling.
    for (P::DisplayString which : {canvas, scaler, unknown})
        EXPECT_EQ(j4.getDisplayString(which), QString());
}

} // namespace
