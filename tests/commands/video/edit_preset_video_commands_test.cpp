/*
 * Checks the commands that edit video parts of the edit preset: the current input, per-input
 * properties, the active area and the scaler. SetUp builds one preset with known parts, and each
 * test runs commands through the undo stack and reads the stored preset back through editPreset,
 * activeArea and input. Many cases look at side effects as well as the field named by the command,
 * above all the scaler flag and the fade time. Refusals are checked by calling prepare alone,
 * which leaves the stored preset as it was.
 */
#include "video_database.h"

#include <commands/video/edit_preset_video_commands.h>

#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>

#include <platform_configurations/w6_platform_definition.h>

#include <qt_printers.h>

#include <QRect>

namespace EditPresetVideoCommandsTestCases {

VideoInputKey const hdmi1{VideoInputType::Hdmi, 0};
VideoInputKey const hdmi2{VideoInputType::Hdmi, 1};
VideoInputKey const sdi1{VideoInputType::Sdi, 0};

// An edit preset with parts for two HDMI inputs, the first current, an
// active area (0, 0)-(99, 89) with the scaler off, and a fade time of 2 s.
class EditPresetVideoCommandsTest : public VideoDatabaseTest
{
protected:
    void SetUp() override
    {
        VideoDatabaseTest::SetUp();
        edit([&] {
            Archive::ObjectPtr<Preset> const preset = modPreset(0);
            // Only the two HDMI inputs get a part; sdi1 has none and serves as the input that
            // commands must refuse.
            for (VideoInputKey const& key : {hdmi1, hdmi2}) {
                smart_ptr<VideoInputPreset> part(new VideoInputPreset);
                part->properties = VideoInputProperties(key);
                preset->swapContents(part);
            }
            preset->setCurrentInputKey(hdmi1);
            smart_ptr<ActiveAreaPreset> activeArea(new ActiveAreaPreset);
            // QRect built from two points includes both corners, so this area is 100 wide and 90
            // high. The aspect ratio test computes its widths from that height.
            activeArea->activeArea = QRect(QPoint(0, 0), QPoint(99, 89));
            activeArea->scalerEnabled = false;
            preset->swapContents(activeArea);
            // A fade time other than 0 lets the tests see that a command sets it to 0.
            preset->fadeTime = 2000;
        });
    }

    static Archive::ConstObjectPtr<Preset> editPreset() { return stored<Preset>(Halcyte::editPresetTag); }
    // Returns a copy of the part, so a value taken before a command does not follow later changes.
    // The part must exist, as the pointer is dereferenced unchecked; SetUp provides it.
    static ActiveAreaPreset activeArea() { return *editPreset()->activeAreaPreset(); }
    static VideoInputProperties input(VideoInputKey const& key)
    {
        return editPreset()->videoInputPreset(key)->properties;
    }
    void setFadeTime(quint32 fadeTime)
    {
        edit([&] { modPreset(0)->fadeTime = fadeTime; });
    }
};

TEST_F(EditPresetVideoCommandsTest, InputSourceNeedsAnotherInputWithAPart)
{
    EXPECT_FALSE(SetInputSourceCommand(hdmi1).prepare()) << "already current";
    EXPECT_FALSE(SetInputSourceCommand(sdi1).prepare()) << "no part";
    ASSERT_TRUE(run(std::make_unique<SetInputSourceCommand>(hdmi2)));
    EXPECT_TRUE(editPreset()->currentInputKey() == hdmi2);
    EXPECT_EQ(editPreset()->fadeTime, 0u);
    // The fade time is moved off 0 between run and undo. Without this the 0 left by the command
    // would still be there, and the last check could not tell whether undo writes it.
    setFadeTime(500);
    m_stack.undo();
    EXPECT_TRUE(editPreset()->currentInputKey() == hdmi1);
    EXPECT_EQ(editPreset()->fadeTime, 0u) << "undo sets it to 0 too";
}

TEST_F(EditPresetVideoCommandsTest, OnlyViewportAndZoomChangesSwitchTheScalerOn)
{
    struct Case {
        char const* name;
        std::function<void(VideoInputProperties&)> change;
        bool switchesScaler;
    };
    Case const cases[] = {
        {"brightness", [](VideoInputProperties& p) { p.brightness = 50; }, false},
        {"viewport x", [](VideoInputProperties& p) { p.regionLeft = 10; }, true},
        {"viewport height", [](VideoInputProperties& p) { p.regionHeight = 720; }, true},
        {"zoom mode", [](VideoInputProperties& p) { p.inputMode = 1; }, true},
    };
    unsigned int sequence = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The edited input is hdmi2 while hdmi1 is current, so the scaler is switched by edits to
        // an input that is not on show as well.
        VideoInputProperties properties = input(hdmi2);
        c.change(properties);
        ASSERT_TRUE(run(std::make_unique<SetInputPropertiesCommand>(properties, ++sequence)));
        EXPECT_TRUE(input(hdmi2) == properties);
        EXPECT_EQ(activeArea().scalerEnabled, c.switchesScaler);
        m_stack.undo();
        EXPECT_TRUE(input(hdmi2) == VideoInputProperties(hdmi2));
        // The scaler flag belongs to the active area part, not to the input properties, so the
        // command has to restore both parts in one undo.
        EXPECT_FALSE(activeArea().scalerEnabled);
    }
    EXPECT_FALSE(SetInputPropertiesCommand(input(hdmi2), 99).prepare()) << "unchanged";
    EXPECT_FALSE(SetInputPropertiesCommand(VideoInputProperties(sdi1), 99).prepare()) << "no part";
}

TEST_F(EditPresetVideoCommandsTest, OneSequenceNumberIsOneUndoStep)
{
    VideoInputProperties properties = input(hdmi1);
    // The three edits share sequence number 7 and merge into one step, with the last value, 70,
    // stored.
    for (qint16 brightness : {90, 80, 70}) {
        properties.brightness = brightness;
        ASSERT_TRUE(run(std::make_unique<SetInputPropertiesCommand>(properties, 7)));
    }
    ASSERT_TRUE(run(std::make_unique<SetActiveAreaCommand>(QRect(0, 0, 200, 100), FreeAspectRatio, 8)));
    ASSERT_TRUE(run(std::make_unique<SetActiveAreaCommand>(QRect(0, 0, 300, 100), FreeAspectRatio, 8)));
    ASSERT_TRUE(run(std::make_unique<SetActiveAreaCommand>(QRect(0, 0, 400, 100), FreeAspectRatio, 9)));
    // One step each for the numbers 7, 8 and 9, although six commands were run.
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_EQ(input(hdmi1).brightness, 70);
    m_stack.undo();
    // Undoing number 9 returns to the last rectangle of number 8, 300 wide.
    EXPECT_EQ(activeArea().activeArea, QRect(0, 0, 300, 100));
    m_stack.undo();
    // The merged step goes straight back to the area from SetUp. The 200 wide rectangle in between
    // is not a stop, and the scaler flag also returns to its value before the first of the merged
    // edits.
    EXPECT_EQ(activeArea().activeArea, QRect(QPoint(0, 0), QPoint(99, 89)));
    EXPECT_FALSE(activeArea().scalerEnabled);
    m_stack.undo();
    EXPECT_TRUE(input(hdmi1) == VideoInputProperties(hdmi1));
}

TEST_F(EditPresetVideoCommandsTest, ResetToDefaultsNeedsAChangedPart)
{
    // The properties still equal a fresh VideoInputProperties for this key, so a reset would
    // change nothing and is refused.
    EXPECT_FALSE(ResetVideoInputPropertiesToDefaultsCommand(hdmi1).prepare());
    EXPECT_FALSE(ResetVideoInputPropertiesToDefaultsCommand(sdi1).prepare()) << "no part";
    VideoInputProperties properties = input(hdmi1);
    properties.contrast = 20;
    ASSERT_TRUE(run(std::make_unique<SetInputPropertiesCommand>(properties, 1)));
    ASSERT_TRUE(run(std::make_unique<ResetVideoInputPropertiesToDefaultsCommand>(hdmi1)));
    EXPECT_TRUE(input(hdmi1) == VideoInputProperties(hdmi1));
    m_stack.undo();
    // Undo brings back the edited contrast rather than the default, since the reset is a step of
    // its own on top of the edit.
    EXPECT_EQ(input(hdmi1).contrast, 20);
}

TEST_F(EditPresetVideoCommandsTest, ActiveAreaMustLieWithinTheConstraints)
{
    // The canvas is 1920 x 1080.
    struct Case {
        char const* name;
        QRect rect;
        bool negativeOrigin;
        bool accepted;
    };
    // Width and height must be at least 32 and no more than the canvas, and the origin must lie
    // left of 1920 and above 1080. Where a negative origin is allowed, it must stay above -1920
    // and -1080: x = -1919 passes and -1920 fails. An origin inside the canvas is not the only
    // test, as 1921 wide at (0, 0) shows.
    Case const cases[] = {
        {"31 wide", QRect(0, 0, 31, 100), false, false},
        {"32 wide", QRect(0, 0, 32, 100), false, true},
        {"31 high", QRect(0, 0, 100, 31), false, false},
        {"whole canvas", QRect(0, 0, 1920, 1080), false, true},
        {"wider than the canvas", QRect(0, 0, 1921, 100), false, false},
        {"x past the canvas", QRect(1920, 0, 32, 32), false, false},
        {"y past the canvas", QRect(0, 1080, 32, 32), false, false},
        {"x negative", QRect(-1, 0, 32, 32), false, false},
        {"x negative, allowed", QRect(-1919, 0, 32, 32), true, true},
        {"x too negative, allowed", QRect(-1920, 0, 32, 32), true, false},
        {"y negative, allowed", QRect(0, -1079, 32, 32), true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Whether a negative origin is allowed comes from the platform definition, which has to be
        // in place before prepare is called. With none set, negative origins are refused. TearDown
        // clears the last one.
        HalcyteOperations::setPlatformDefinition(
            c.negativeOrigin ? std::make_shared<W6PlatformDefinition>() : nullptr);
        SetActiveAreaCommand command(c.rect, FreeAspectRatio, 1);
        // Only prepare is called, so no accepted rectangle is stored and each case is judged
        // against the same preset.
        EXPECT_EQ(command.prepare(), c.accepted);
        // A refusal is silent: the command gives no error message for a rectangle out of range.
        EXPECT_FALSE(command.errorMessage());
    }
}

TEST_F(EditPresetVideoCommandsTest, ActiveAreaStoresTheDraggedLockAsFreeAndSwitchesTheScaler)
{
    // A stored lock other than free is needed to show that the command replaces it and that undo
    // restores it.
    edit([&] { modPreset(0)->activeAreaPreset()->aspectRatioLock = AspectRatio4x3; });
    // KeepAspectRatio is a request that is never stored as such here; the lock becomes free. This
    // QRect takes x, y, width and height, unlike the two corner points used in SetUp.
    ASSERT_TRUE(run(std::make_unique<SetActiveAreaCommand>(QRect(10, 10, 200, 100), KeepAspectRatio, 1)));
    EXPECT_EQ(activeArea().aspectRatioLock, FreeAspectRatio);
    EXPECT_EQ(activeArea().activeArea, QRect(10, 10, 200, 100));
    EXPECT_TRUE(activeArea().scalerEnabled);
    EXPECT_EQ(editPreset()->fadeTime, 0u);
    m_stack.undo();
    EXPECT_EQ(activeArea().aspectRatioLock, AspectRatio4x3);
    EXPECT_FALSE(activeArea().scalerEnabled);
}

TEST_F(EditPresetVideoCommandsTest, AFixedRatioMovesTheRightEdge)
{
    struct Case {
        AspectRatioLock lock;
        int right;
    };
    // The top left corner and the height of 90 stay. 16:9 gives 90 * 16 / 9 = 160 wide, so the
    // right edge is 159; 4:3 gives 120 wide and a right edge of 119.
    Case const cases[] = {{AspectRatio16x9, 159}, {AspectRatio4x3, 119}};
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.lock));
        ASSERT_TRUE(run(std::make_unique<SetActiveAreaAspectRatioCommand>(c.lock)));
        EXPECT_EQ(activeArea().activeArea, QRect(QPoint(0, 0), QPoint(c.right, 89)));
        EXPECT_EQ(activeArea().aspectRatioLock, c.lock);
        EXPECT_TRUE(activeArea().scalerEnabled);
        // As the command has already set the fade time to 0, another value is stored here so that
        // the 0 after undo must come from undo.
        setFadeTime(300);
        m_stack.undo();
        EXPECT_EQ(activeArea().activeArea, QRect(QPoint(0, 0), QPoint(99, 89)));
        EXPECT_FALSE(activeArea().scalerEnabled);
        EXPECT_EQ(editPreset()->fadeTime, 0u);
    }
    // Free is the lock stored after the undos above, so it is refused as unchanged.
    // KeepAspectRatio is refused as well, although it is not the stored lock.
    EXPECT_FALSE(SetActiveAreaAspectRatioCommand(FreeAspectRatio).prepare()) << "the stored lock";
    EXPECT_FALSE(SetActiveAreaAspectRatioCommand(KeepAspectRatio).prepare());
    // Widens the area to 160 first, so the step back to the free lock has a rectangle that differs
    // from the one in SetUp.
    ASSERT_TRUE(run(std::make_unique<SetActiveAreaAspectRatioCommand>(AspectRatio16x9)));
    ASSERT_TRUE(run(std::make_unique<SetActiveAreaAspectRatioCommand>(FreeAspectRatio)));
    EXPECT_EQ(activeArea().activeArea, QRect(QPoint(0, 0), QPoint(159, 89))) << "the free lock keeps the rectangle";
}

TEST_F(EditPresetVideoCommandsTest, ScalerFlagAndMode)
{
    // The flag command compares with the stored value and refuses an equal one. The mode command
    // does not, so the second request for mode 2 below is run as well.
    EXPECT_FALSE(SetScalerEnabledCommand(false).prepare());
    ASSERT_TRUE(run(std::make_unique<SetScalerEnabledCommand>(true)));
    EXPECT_TRUE(activeArea().scalerEnabled);
    ASSERT_TRUE(run(std::make_unique<SetScalerModeCommand>(2)));
    ASSERT_TRUE(run(std::make_unique<SetScalerModeCommand>(2))) << "always accepted";
    EXPECT_EQ(activeArea().scalingMode, 2u);
    m_stack.undo();
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(activeArea().scalingMode, 0u);
    EXPECT_FALSE(activeArea().scalerEnabled);
}

} // namespace EditPresetVideoCommandsTestCases
