/*
 * Runs the Blinkward shutter commands against a database fixture and compares the stored settings
 * with worked values, before and after undo. Tests set up state with editShutter, editVideo or
 * setReportedFrameRate, which do not go through the undo stack, then hand a command to run and
 * read the result back through shutter. Where only a refusal matters, a command is built on its
 * own and just prepare is called, so nothing is written. Several expectations rest on the defaults
 * of BlinkwardSettings, which undo has to bring back.
 */
#include "video_database.h"

#include <commands/video/blinkward_commands.h>

#include <QString>

namespace BlinkwardCommandsTestCases {

class BlinkwardCommandsTest : public VideoDatabaseTest
{
protected:
    // The camera settings are copied out, changed and stored back whole. A change to the copy
    // alone would not reach the database, so the setter call has to come last.
    void editShutter(std::function<void(BlinkwardSettings&)> const& change)
    {
        editVideo([&](VideoProperties& v) {
            CameraSettings camera = v.cameraSettings();
            change(camera.blinkwardSettings);
            v.setCameraSettings(camera);
        });
    }
    static BlinkwardSettings shutter() { return video()->cameraSettings().blinkwardSettings; }
};

TEST_F(BlinkwardCommandsTest, ModeFillsUnsetValuesFromTheVideoFrameRate)
{
    struct Case {
        char const* name;
        double reported;
        unsigned int factor;
        BlinkwardSettings::BlinkwardMode mode;
        double customFrameRate;
        double time;
    };
    // The rate used is the reported rate over the factor: 100 / 2 gives 50. With a reported -1 or
    // a factor of 0 it falls back to 60. Angle fills customFrameRate with that rate. Speed fills
    // time with half a frame in ms: 500 / 50 is 10, and the fallback gives 500 / 60, about 8.33.
    Case const cases[] = {
        {"angle, nothing reported", -1.0, 1, BlinkwardSettings::Angle, 60.0, 0.0},
        {"angle, 100 Hz over 2", 100.0, 2, BlinkwardSettings::Angle, 50.0, 0.0},
        {"speed at 50 Hz", 50.0, 1, BlinkwardSettings::Speed, 0.0, 10.0},
        {"speed, factor 0 counts as no rate", 50.0, 0, BlinkwardSettings::Speed, 0.0, 500.0 / 60.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_stack.clear();
        setReportedFrameRate(c.reported);
        editVideo([&](VideoProperties& v) { v.frameRateMultiplicationFactor = c.factor; });
        ASSERT_TRUE(run(std::make_unique<BlinkwardCommands::SetMode>(c.mode)));
        EXPECT_EQ(shutter().mode, c.mode);
        EXPECT_DOUBLE_EQ(shutter().customFrameRate, c.customFrameRate);
        EXPECT_DOUBLE_EQ(shutter().time, c.time);
        m_stack.undo();
        // The mode and the value filled in with it go back in one undo, which also leaves the next
        // case with unset values to start from.
        EXPECT_TRUE(shutter() == BlinkwardSettings());
    }
    // A value already set stays.
    editShutter([](BlinkwardSettings& s) { s.customFrameRate = 24.0; });
    BlinkwardSettings settings = shutter();
    // This works on the settings passed in, here a local copy, so neither the stack nor the
    // database takes part.
    BlinkwardCommands::SetUsingCustomFrameRate::initialise(settings, true);
    EXPECT_EQ(settings.customFrameRate, 24.0);
}

TEST_F(BlinkwardCommandsTest, DarkTimeModeConvertsBetweenMsAndPercent)
{
    // At 50 Hz a frame lasts 20 ms, so 5 ms of dark time is 5 / 20, or 25 percent.
    editShutter([](BlinkwardSettings& s) { s.darkFrameTimeMs = BlinkwardSettings::MsAsDouble(5.0); });
    ASSERT_TRUE(run(
        std::make_unique<BlinkwardCommands::SetDarkFrameTimeMode>(BlinkwardSettings::DarkTimeAsPercentage, 50.0)));
    EXPECT_DOUBLE_EQ(shutter().darkFrameTimePercent, 25.0);

    editShutter([](BlinkwardSettings& s) {
        // The ms value is cleared first, since the 5.0 expected below would otherwise still be
        // there from the first half.
        s.darkFrameTimeMs = BlinkwardSettings::MsAsDouble(0.0);
        s.darkFrameTimePercent = 25.0;
    });
    ASSERT_TRUE(
        run(std::make_unique<BlinkwardCommands::SetDarkFrameTimeMode>(BlinkwardSettings::DarkTimeAsTime, 50.0)));
    EXPECT_DOUBLE_EQ(shutter().darkFrameTimeMs.count(), 5.0);

    struct Case {
        char const* name;
        std::optional<double> rate;
    };
    Case const unconverted[] = {{"no rate", std::nullopt}, {"rate 0", 0.0}};
    for (Case const& c : unconverted) {
        SCOPED_TRACE(c.name);
        // Without a usable rate there is no frame length to convert with, so the old percentage
        // stays. The command is driven by hand here, and its undo puts the mode back to time for
        // the next case.
        BlinkwardCommands::SetDarkFrameTimeMode command(BlinkwardSettings::DarkTimeAsPercentage, c.rate);
        ASSERT_TRUE(command.prepare());
        command.redo();
        EXPECT_EQ(shutter().darkFrameTimeMode, BlinkwardSettings::DarkTimeAsPercentage);
        EXPECT_EQ(shutter().darkFrameTimePercent, 25.0) << "only the mode changes";
        command.undo();
    }
    // The stored mode is time again after the undo above, so asking for it is refused even with a
    // valid rate.
    EXPECT_FALSE(BlinkwardCommands::SetDarkFrameTimeMode(BlinkwardSettings::DarkTimeAsTime, 50.0).prepare());
}

TEST_F(BlinkwardCommandsTest, ReadoutTimeCountsOnlyForARollingShutter)
{
    // The same 8 ms request is refused here and accepted below; only the sensor type set in
    // between differs.
    EXPECT_FALSE(BlinkwardCommands::SetSensorReadoutTime(BlinkwardSettings::MsAsDouble(8.0)).prepare());
    ASSERT_TRUE(run(std::make_unique<BlinkwardCommands::SetSensorType>(BlinkwardSettings::RollingShutter)));
    ASSERT_TRUE(run(std::make_unique<BlinkwardCommands::SetSensorReadoutTime>(BlinkwardSettings::MsAsDouble(8.0))));
    EXPECT_EQ(shutter().sensorReadoutTime, 8.0);
}

TEST_F(BlinkwardCommandsTest, SuccessiveEditsOfOneMergingFieldAreOneStep)
{
    ASSERT_TRUE(run(std::make_unique<BlinkwardCommands::SetAngle>(90.0)));
    ASSERT_TRUE(run(std::make_unique<BlinkwardCommands::SetAngle>(45.0)));
    ASSERT_TRUE(run(std::make_unique<BlinkwardCommands::SetAngle>(30.0)));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(shutter().angle, 30.0);
    ASSERT_TRUE(run(std::make_unique<BlinkwardCommands::SetTime>(4.0)));
    ASSERT_TRUE(run(std::make_unique<BlinkwardCommands::SetViewer>(BlinkwardSettings::Camera)));
    ASSERT_TRUE(run(std::make_unique<BlinkwardCommands::SetArriIpAddress>(0x0A000001)));
    ASSERT_TRUE(run(std::make_unique<BlinkwardCommands::SetArriIpAddress>(0x0A000002)));
    // The three angles make one step, the time and the viewer one each, and the two addresses stay
    // two: 1 + 1 + 2 + 1 = 5.
    EXPECT_EQ(m_stack.count(), 5) << "other classes and unmerging leaves stay apart";
    while (m_stack.canUndo())
        m_stack.undo();
    EXPECT_TRUE(shutter() == BlinkwardSettings());
}

TEST_F(BlinkwardCommandsTest, UndoOfAPasswordRestoresOnlyThePassword)
{
    // An earlier change to another field, which the undo of the password must leave alone.
    ASSERT_TRUE(run(std::make_unique<BlinkwardCommands::SetInsertDarkTime>(true)));
    ASSERT_TRUE(run(std::make_unique<BlinkwardCommands::SetArriPassword>(QStringLiteral("open sesame"))));
    EXPECT_EQ(shutter().cameraPassword, "open sesame");
    EXPECT_EQ(m_stack.undoText(), "Set Blinkward ARRI Password");
    m_stack.undo();
    EXPECT_TRUE(shutter().cameraPassword.isEmpty());
    EXPECT_TRUE(shutter().insertDarkTime);
    EXPECT_FALSE(BlinkwardCommands::SetArriPassword(QString()).prepare());
}

} // namespace BlinkwardCommandsTestCases
