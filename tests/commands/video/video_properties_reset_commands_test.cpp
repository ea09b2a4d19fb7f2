/*
 * Checks the two commands that reset video properties to their defaults: one for the network side,
 * one for the camera side. changeEverything moves the fields off their defaults first, so that a
 * test can tell what a reset touches from what it leaves. The network reset also takes a callback
 * that is asked before redundant loops are switched off, and its result depends on the platform
 * definition set beforehand. Tests copy the whole VideoProperties before a step and compare it
 * again after undo.
 */
#include "video_database.h"

#include <commands/video/video_properties_reset_commands.h>

#include <platform_configurations/j4_platform_definition.h>
#include <platform_configurations/kv70_platform_definition.h>
#include <platform_configurations/w6_platform_definition.h>

#include <QString>

#include <tuple>
#include <vector>

namespace VideoPropertiesResetCommandsTestCases {

using Question = std::tuple<unsigned int, unsigned int, QString>;

class VideoPropertiesResetCommandsTest : public VideoDatabaseTest
{
protected:
    // Every field away from its default, camera settings included.
    void changeEverything()
    {
        editVideo([](VideoProperties& v) {
            v.colourSpace.gamma = 4096;
            v.outputBitDepth = 10;
            v.frameDelay = 2;
            GenlockSettings genlock;
            genlock.source = VideoInputKey{VideoInputType::Internal, 1};
            genlock.frameRate = FrameRate{50.0, false};
            genlock.phaseOffsetType = PhaseOffsetType::Fraction;
            genlock.phaseOffset = 0.5;
            v.setGenlockSettings(genlock);
            v.frameRateMultiplicationFactor = 3;
            v.inputRotation = 90;
            v.lowLatencyEnabled = true;
            v.ultraLowLatencyEnabled = true;
            // Starts from default camera settings and replaces the stored ones whole. Group 4 gets
            // a marker value of its own, because the camera reset has to leave the per-group
            // values alone.
            CameraSettings camera;
            camera.frameRemappingEnabled = false;
            camera.blinkwardSettings.angle = 90.0;
            camera.hiddenMarkerLockEnabled = true;
            camera.groupHiddenMarkerParameters[4].backgroundGain = 7;
            v.setCameraSettings(camera);
        });
    }

    // Builds a network reset whose question is recorded in m_questions and answered with the given
    // value. The answer is copied into the callback, while m_questions is reached through the
    // fixture, so the callback may run only while the fixture lives.
    std::unique_ptr<ResetNetworkPropertiesCommand> networkReset(bool answer)
    {
        return std::make_unique<ResetNetworkPropertiesCommand>(
            [this, answer](unsigned int current, unsigned int next, QString const& title) {
                m_questions.emplace_back(current, next, title);
                return answer;
            });
    }

    std::vector<Question> m_questions;
};

TEST_F(VideoPropertiesResetCommandsTest, TheLoopsQuestionIsAskedOnlyWhenLoopsAreOn)
{
    changeEverything();
    // The answer would be no, yet the reset runs, because with a loop mask of 0 the callback is
    // not called.
    ASSERT_TRUE(run(networkReset(false)));
    EXPECT_TRUE(m_questions.empty()) << "mask 0 asks nothing";
    m_stack.undo();

    editProject([](ProjectProperties& p) { p.redundantNetworkLoops = 0x5; });
    VideoProperties const before = *video();
    EXPECT_FALSE(run(networkReset(false)));
    ASSERT_EQ(m_questions.size(), 1u);
    // The question carries the current mask, the mask after the reset and the title.
    EXPECT_EQ(m_questions[0], Question(0x5, 0, "Reset Network Properties To Default"));
    // The one step counted is the reset undone above, which stays on the stack for redo.
    EXPECT_EQ(m_stack.count(), 1) << "a no pushes nothing";
    EXPECT_TRUE(*video() == before);

    ASSERT_TRUE(run(networkReset(true)));
    // The reset spans two objects, the project properties with the loop mask and the video
    // properties. One undo has to restore both, as the checks below show.
    EXPECT_EQ(stored<ProjectProperties>(Halcyte::projectPropertiesTag)->redundantNetworkLoops, 0u);
    m_stack.undo();
    EXPECT_EQ(stored<ProjectProperties>(Halcyte::projectPropertiesTag)->redundantNetworkLoops, 0x5u);
    EXPECT_TRUE(*video() == before);
}

TEST_F(VideoPropertiesResetCommandsTest, NetworkResetKeepsTheCameraAndOnBit40PlatformsThePhase)
{
    struct Case {
        char const* name;
        std::shared_ptr<PlatformDefinition const> platform;
        bool keepsPhase;
    };
    // Only the platform with bit 40 keeps the phase type, the phase offset and the multiplication
    // factor. Without a platform definition the command resets them, just as for a platform that
    // lacks the bit.
    Case const cases[] = {
        {"no platform", nullptr, false},
        {"without bit 40", std::make_shared<W6PlatformDefinition>(), false},
        {"with bit 40", std::make_shared<KV70PlatformDefinition>(), true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_stack.clear();
        // The reset of the previous case is not undone, so the fields have to be moved off their
        // defaults again.
        changeEverything();
        HalcyteOperations::setPlatformDefinition(c.platform);
        CameraSettings const camera = video()->cameraSettings();
        ASSERT_TRUE(run(networkReset(true)));
        VideoProperties const reset = *video();
        EXPECT_TRUE(reset.cameraSettings() == camera);
        EXPECT_EQ(reset.outputBitDepth, 12);
        EXPECT_EQ(reset.frameDelay, 0);
        EXPECT_EQ(reset.inputRotation, 0);
        EXPECT_FALSE(reset.lowLatencyEnabled);
        EXPECT_TRUE(reset.colourSpace == VideoProperties().colourSpace);
        // The inner parentheses keep the comma in the braced key from splitting the macro
        // argument.
        EXPECT_TRUE(reset.genlockSettings().source == (VideoInputKey{VideoInputType::Internal, 0}));
        EXPECT_EQ(reset.genlockSettings().frameRate.rate, 60.0);
        EXPECT_EQ(reset.genlockSettings().phaseOffsetType,
                  c.keepsPhase ? PhaseOffsetType::Fraction : PhaseOffsetType::None);
        // The genlock settings are not kept or reset as a whole: the source and the rate go back
        // to defaults in each case, while the phase follows the platform. So 0.5 and a factor of 3
        // stay with bit 40, and become 0.0 and 1 without it.
        EXPECT_EQ(reset.genlockSettings().phaseOffset, c.keepsPhase ? 0.5 : 0.0);
        EXPECT_EQ(reset.frameRateMultiplicationFactor, c.keepsPhase ? 3u : 1u);
        EXPECT_FALSE(reset.ultraLowLatencyEnabled) << "a nominal canvas";
    }
}

TEST_F(VideoPropertiesResetCommandsTest, NetworkResetSetsTheNonNominalFlagFromThePlatform)
{
    // The flag is not simply reset to false: for this platform the reset asks for true. The second
    // reset below is then refused, which shows that the comparison uses the platform's value too.
    HalcyteOperations::setPlatformDefinition(std::make_shared<J4PlatformDefinition>());
    changeEverything();
    ASSERT_TRUE(run(networkReset(true)));
    EXPECT_TRUE(video()->ultraLowLatencyEnabled);
    // Already at the defaults, with the flag the platform asks for.
    EXPECT_FALSE(networkReset(true)->prepare());
}

TEST_F(VideoPropertiesResetCommandsTest, CameraResetTouchesOnlyGenlockMultiplicationAndCamera)
{
    changeEverything();
    // A copy of the whole object, needed both for the fields that must stay and for the comparison
    // after undo.
    VideoProperties const before = *video();
    ASSERT_TRUE(run(std::make_unique<ResetCameraPropertiesCommand>()));
    VideoProperties const reset = *video();
    EXPECT_TRUE(reset.genlockSettings() == GenlockSettings());
    EXPECT_EQ(reset.frameRateMultiplicationFactor, 1u);
    EXPECT_TRUE(reset.cameraSettings().frameRemappingEnabled);
    EXPECT_EQ(reset.cameraSettings().blinkwardSettings.angle, 180.0);
    EXPECT_FALSE(reset.cameraSettings().hiddenMarkerLockEnabled);
    // The per-group marker parameters are part of the camera settings but are carried over from
    // the old ones, unlike the marker lock and the shutter angle.
    EXPECT_TRUE(reset.cameraSettings().groupHiddenMarkerParameters
                == before.cameraSettings().groupHiddenMarkerParameters);
    EXPECT_TRUE(reset.colourSpace == before.colourSpace);
    EXPECT_EQ(reset.outputBitDepth, 10);
    EXPECT_EQ(reset.frameDelay, 2);
    EXPECT_EQ(reset.inputRotation, 90);
    EXPECT_TRUE(reset.lowLatencyEnabled);
    EXPECT_TRUE(reset.ultraLowLatencyEnabled);
    m_stack.undo();
    EXPECT_TRUE(*video() == before);
}

TEST_F(VideoPropertiesResetCommandsTest, CameraDefaultsAreRefusedEvenWithPerGroupMarkers)
{
    EXPECT_FALSE(ResetCameraPropertiesCommand().prepare());
    editVideo([](VideoProperties& v) {
        CameraSettings camera = v.cameraSettings();
        camera.groupHiddenMarkerParameters[2].backgroundGain = 5;
        v.setCameraSettings(camera);
    });
    // The per-group values differ from the defaults, but the reset would keep them anyway. They do
    // not count as a change, so the command is still refused.
    EXPECT_FALSE(ResetCameraPropertiesCommand().prepare());
}

} // namespace VideoPropertiesResetCommandsTestCases
