/*
 * Drives an adjustment control through its wheel, reset button, keys and the notifier's signals,
 * and reads the results from its labels, its timer and the link. Wheel steps are not sent as they
 * come: they add up in pendingSteps() while a single-shot timer runs, and the commit sends their
 * sum as one adjustment. The cases therefore nudge first, check the pending state, then call
 * settle() so that the timer can fire before they look at the link. Resets and title changes do
 * not pass through that timer and are checked straight away.
 */
#include "ivra_adjustment_fixture.h"

#include <widgets/controls/thumb_wheel_widget.h>
#include <widgets/ivra/adjustment/ivra_mode_adjustment_control.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace IvraModeAdjustmentControlTestCases {

using namespace IvraAdjustmentFixture;
using Type = Halcyte::IvraAdjustmentType;

class IvraModeAdjustmentControlTest : public IvraAdjustmentTest
{
protected:
    // The type and the tool are both set before the control is handed out, so a case can nudge it
    // at once. The control has no parent, so the returned pointer is its owner.
    std::unique_ptr<IvraModeAdjustmentControl> makeControl(Type type)
    {
        auto control = std::make_unique<IvraModeAdjustmentControl>();
        control->setAdjustmentType(type);
        control->setIvraModeTool(&tool());
        // The gathering interval is scaled down to the next event-loop pass.
        control->commitTimer()->setInterval(0);
        return control;
    }
};

TEST_F(IvraModeAdjustmentControlTest, GathersOnANarrowEndlessWheelForThirtyMilliseconds)
{
    // Built directly and not by makeControl(), which would overwrite the 30 ms interval under test
    // with 0.
    IvraModeAdjustmentControl plain;
    EXPECT_EQ(plain.commitTimer()->interval(), 30);
    EXPECT_TRUE(plain.commitTimer()->isSingleShot());
    EXPECT_EQ(plain.thumbWheel()->width(), 32);
    EXPECT_TRUE(plain.thumbWheel()->wrapsAround());
}

TEST_F(IvraModeAdjustmentControlTest, StepsWithinTheIntervalGoAsOneAdjustment)
{
    setSwitch(HalcyteActions::enableSeamCorrection, true);
    auto control = makeControl(Type::SeamLuminance);
    // The running sum is 3, then 2, then 7. No event loop runs between the nudges, so even a timer
    // of 0 ms cannot fire and split them.
    control->thumbWheel()->externalNudge(3);
    control->thumbWheel()->externalNudge(-1);
    control->thumbWheel()->externalNudge(5);
    EXPECT_TRUE(control->commitTimer()->isActive());
    EXPECT_EQ(control->pendingSteps(), 7);
    // Nothing may reach the link while the timer is still active.
    EXPECT_TRUE(link.seamAdjustments.empty());

    settle();
    // An ASSERT and not an EXPECT, because the next lines index the first element.
    ASSERT_EQ(link.seamAdjustments.size(), 1u);
    // One step is worth 50 here: 7 pending steps become 350.
    EXPECT_EQ(link.seamAdjustments[0].amount, 350);
    EXPECT_EQ(link.seamAdjustments[0].adjustment, Type::SeamLuminance);
    EXPECT_EQ(control->pendingSteps(), 0);

    // The next turn starts a new interval.
    control->thumbWheel()->externalNudge(-2);
    settle();
    ASSERT_EQ(link.seamAdjustments.size(), 2u);
    // Two steps back give -100. A value of 250 would mean that the 7 steps already sent had been
    // kept and counted again.
    EXPECT_EQ(link.seamAdjustments[1].amount, -100);
}

TEST_F(IvraModeAdjustmentControlTest, StepsSummingToZeroSendNothing)
{
    setSwitch(HalcyteActions::enableSeamCorrection, true);
    auto control = makeControl(Type::SeamStartLuminance);
    // 4 and -4 leave a sum of 0. The timer still runs out, but its commit has nothing to send.
    control->thumbWheel()->externalNudge(4);
    control->thumbWheel()->externalNudge(-4);
    settle();
    EXPECT_FALSE(control->commitTimer()->isActive());
    EXPECT_TRUE(link.seamAdjustments.empty());
    // A commit by hand with nothing pending must be just as silent as the one from the timer.
    control->commit();
    EXPECT_TRUE(link.seamAdjustments.empty());
}

TEST_F(IvraModeAdjustmentControlTest, ANudgeTurnsOnlyTheWheelOfItsType)
{
    setSwitch(HalcyteActions::enableModuleCms, true);
    auto control = makeControl(Type::ModuleRedGain);
    // The notifier's signal carries the type it is meant for, and the control compares it with its
    // own. A nudge for green must neither count steps nor start the timer of the red control.
    emit notifier().nudgeThumbWheel(Type::ModuleGreenGain, 10);
    EXPECT_EQ(control->pendingSteps(), 0);
    EXPECT_FALSE(control->commitTimer()->isActive());

    emit notifier().nudgeThumbWheel(Type::ModuleRedGain, 10);
    EXPECT_EQ(control->pendingSteps(), 10);
    settle();
    ASSERT_EQ(link.moduleAdjustments.size(), 1u);
    // A nudge from outside is gathered like a turn of the wheel: 10 steps of 50 arrive as a single
    // 500.
    EXPECT_EQ(link.moduleAdjustments[0].amount, 500);
    EXPECT_EQ(link.moduleAdjustments[0].adjustment, Type::ModuleRedGain);
}

TEST_F(IvraModeAdjustmentControlTest, ResetButtonResetsItsType)
{
    setSwitch(HalcyteActions::enableModuleCms, true);
    auto control = makeControl(Type::ModuleBlueGain);
    // There is no settle() after the click: a reset has to be at the link by the time the click
    // returns, without waiting for the gathering timer.
    QTest::mouseClick(control->resetButton(), Qt::LeftButton);
    ASSERT_EQ(link.resetAdjustments.size(), 1u);
    EXPECT_EQ(link.resetAdjustments[0].adjustment, Type::ModuleBlueGain);
}

TEST_F(IvraModeAdjustmentControlTest, TitleAndKeyFollowTheType)
{
    struct Case {
        Type type;
        char const* title;
        char const* key;
    };
    // A key alone does not name a type: "3" stands both for the module green gain and for the seam
    // end luminance.
    Case const cases[] = {
        {Type::ColourHue, "Hue", "Q"},
        {Type::ColourSaturation, "Saturation", "W"},
        {Type::WhiteBlueGain, "Blue Gain", "R"},
        {Type::ModuleLuminance, "Luminance", "1"},
        {Type::ModuleGreenGain, "Green Gain", "3"},
        {Type::SeamStartLuminance, "Start Luminance", "2"},
        {Type::SeamEndLuminance, "End Luminance", "3"},
    };
    // Each row gets a new control, so no title or key can be left over from the row before.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.title);
        auto control = makeControl(c.type);
        EXPECT_EQ(control->titleLabel()->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(control->shortcutLabel()->text(), QString::fromLatin1(c.key));
        EXPECT_EQ(control->resetButton()->toolTip(), QStringLiteral("Reset"));
    }
}

TEST_F(IvraModeAdjustmentControlTest, EndControlsRetitleBySeamOrientation)
{
    struct Case {
        char const* name;
        bool vertical;
        bool horizontal;
        char const* start;
        char const* end;
    };
    // Top and bottom are the ends of a vertical seam, left and right those of a horizontal one.
    // With both kinds selected neither pair fits, so the neutral titles are used. The horizontal
    // row must stay last, because the check after the loop expects its titles to be still there.
    Case const cases[] = {
        {"vertical only", true, false, "Top Luminance", "Bottom Luminance"},
        {"both kinds", true, true, "Start Luminance", "End Luminance"},
        {"horizontal only", false, true, "Left Luminance", "Right Luminance"},
    };
    auto start = makeControl(Type::SeamStartLuminance);
    auto end = makeControl(Type::SeamEndLuminance);
    // The control for the whole seam has no end to name, so its title must stay the same in every
    // row.
    auto plain = makeControl(Type::SeamLuminance);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        emit notifier().onSeamSelectionStateChanged(c.vertical, c.horizontal);
        EXPECT_EQ(start->titleLabel()->text(), QString::fromLatin1(c.start));
        EXPECT_EQ(end->titleLabel()->text(), QString::fromLatin1(c.end));
        EXPECT_EQ(plain->titleLabel()->text(), QStringLiteral("Luminance"));
    }
    // No seam selected keeps the last titles.
    emit notifier().onSeamSelectionStateChanged(false, false);
    // With neither kind selected the title is left alone, so it still reads as the last row of the
    // table set it.
    EXPECT_EQ(start->titleLabel()->text(), QStringLiteral("Left Luminance"));

    // A language change brings the type's own titles back.
    emit notifier().onSeamSelectionStateChanged(true, false);
    // The start control now reads "Top Luminance", so finding "Start Luminance" afterwards proves
    // that the event itself put the title back.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(start.get(), &change);
    QApplication::sendEvent(end.get(), &change);
    EXPECT_EQ(start->titleLabel()->text(), QStringLiteral("Start Luminance"));
    EXPECT_EQ(end->titleLabel()->text(), QStringLiteral("End Luminance"));
}

TEST_F(IvraModeAdjustmentControlTest, HeldKeyFramesItsControl)
{
    setSwitch(HalcyteActions::enableSeamCorrection, true);
    post({EnterIvraModeEventType});
    // The key press below relies on the tool being initialised, so the case stops here if entering
    // the mode did not do that.
    ASSERT_TRUE(tool().isInitialised());
    auto control = makeControl(Type::SeamLuminance);
    // A second control of another type shows that the mark goes by type and not to all controls at
    // once.
    auto other = makeControl(Type::SeamEndLuminance);
    control->resize(60, 160);
    control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    // The pixel is taken close to the corner, where the frame is drawn, and before the key goes
    // down, to have a colour to compare with.
    QColor const unmarked = control->grab().toImage().pixelColor(1, 1);

    // "1" in a seam mode with seam correction on is the seam luminance.
    QTest::keyPress(control.get(), Qt::Key_1);
    EXPECT_TRUE(control->isMarked());
    EXPECT_FALSE(other->isMarked());
    QImage const marked = control->grab().toImage();
    EXPECT_EQ(marked.pixelColor(1, 1), QColor(Qt::white));
    // Without this check the case would also pass on a control whose corner was white all along.
    EXPECT_NE(marked.pixelColor(1, 1), unmarked);

    QTest::keyRelease(control.get(), Qt::Key_1);
    EXPECT_FALSE(control->isMarked());
    // Release has to repaint the control as well as clear the flag, so the pixel must be back at
    // its first colour.
    EXPECT_EQ(control->grab().toImage().pixelColor(1, 1), unmarked);
}

} // namespace IvraModeAdjustmentControlTestCases
