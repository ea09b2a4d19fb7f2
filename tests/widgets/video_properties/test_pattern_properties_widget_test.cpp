/*
 * Checks the panel that puts either a test pattern or a stored frame on the output, with one tab
 * for each. The tests click in the tabs or change the stored state, then compare the model's
 * properties, the marks in the pattern array and the number of edits on m_stack. Property 5 is
 * whether the output is on, 6 the pattern chosen for editing and 7 what is active; 6 and 7 hold a
 * pattern or a frame. Choosing for editing is not an edit, activating is.
 */
#include "frame_panel_database.h"

#include <widgets/video_properties/frame_store/frame_store_widget.h>
#include <widgets/video_properties/frame_store/test_pattern_properties_widget.h>
#include <widgets/video_properties/frame_store/test_pattern_widget.h>

#include <widgets/controls/colour_picker_widget.h>
#include <widgets/frame_store/frame_store_array_widget.h>
#include <widgets/frame_store/test_pattern_array_widget.h>
#include <widgets/frame_store/test_pattern_button.h>
#include <widgets/stacking/stacking_overlay_widget.h>

#include <models/frames/frame_meta_types.h>
#include <models/frames/frame_property_model.h>

#include <appengine/halcyte_state.h>
#include <appengine/state_machine_events.h>

#include <halcyte_objects/video/video_pipeline_state.h>

#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/input/segmented_control.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <variant>

namespace TestPatternPropertiesWidgetTestCases {

// Patterns picked for how they behave: grid can scroll and has no colours to set, customColour has
// one colour, and customGradient has two colours and an orientation. TestPatternType(0) is what
// the array reports when no pattern is marked.
constexpr TestPatternType white{8};
constexpr TestPatternType grid{10};
constexpr TestPatternType customColour{24};
constexpr TestPatternType customGradient{19};

class TestPatternPropertiesWidgetTest : public FramePanelDatabaseTest
{
protected:
    // The picker is shared and doesn't belong to the panel, so an open one would stay on screen
    // into the next test. It is null if there is none.
    void TearDown() override
    {
        if (ColourPickerWidget* picker = ColourPickerWidget::sharedPicker())
            picker->hide();
        m_panel.reset();
        FramePanelDatabaseTest::TearDown();
    }

    // Several tests call this more than once. The old panel is dropped before openFrames, so that
    // it never sees its configuration being replaced.
    void makePanel(quint64 capabilities, bool offline = false)
    {
        m_panel.reset();
        openFrames(capabilities, offline);
        m_panel = std::make_unique<TestPatternPropertiesWidget>(m_configuration);
        m_panel->resize(420, 760);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
        m_stack.clear();
    }

    TestPatternWidget& patterns() const { return *m_panel->testPatternWidget(); }
    AbstractPropertyModel& model() const { return *m_configuration->getPropertyModel(PropertyId::TestPattern); }
    TestPatternButton* button(TestPatternType type) const
    {
        return patterns().testPatternArrayWidget->findButton(type);
    }

    // The pattern the model's property holds, or the stored frame.
    TestPatternTypeOrFrame held(int property) const
    {
        return model().value(property).value<TestPatternTypeOrFrame>();
    }
    // The alternative is named by its index: 0 is the pattern, while a stored frame is held as its
    // unsigned int id.
    static TestPatternTypeOrFrame pattern(TestPatternType type)
    {
        return TestPatternTypeOrFrame(std::in_place_index<0>, type);
    }

    // Changes the output through the stored mode state, not through the panel, so the pattern
    // arrives as a reported value and the user's edits can be counted separately.
    void showPattern(TestPatternType type, bool enabled)
    {
        change<VideoModeState>(Halcyte::videoModeStateTag, [&](VideoModeState& state) {
            state.testPatternOrFrame = pattern(type);
            state.testPatternEnabled = enabled;
        });
    }

    // A point on the box itself: the check boxes have no text.
    static QPoint indicator(QCheckBox const* box) { return QPoint(6, box->height() / 2); }

    std::unique_ptr<TestPatternPropertiesWidget> m_panel;
};

TEST_F(TestPatternPropertiesWidgetTest, BuildsBothTabsAndTheHeaderToggle)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(0));
    EXPECT_EQ(m_panel->tabWidget()->count(), 2);
    EXPECT_EQ(m_panel->tabWidget()->tabText(0), QStringLiteral("Test Patterns"));
    EXPECT_EQ(m_panel->tabWidget()->tabText(1), QStringLiteral("Frame Store"));
    EXPECT_EQ(m_panel->titleLabel()->text(), QStringLiteral("Test Pattern"));
    EXPECT_EQ(m_panel->getToggleAction(), model().action(0));
    // Both sides must be the same object: the frame tab shares the configuration's frame model.
    // The cast gives the two pointers a common type for the comparison.
    EXPECT_EQ(m_panel->frameStoreWidget()->propertyModel(),
              static_cast<AbstractPropertyModel*>(m_configuration->frameModels().framePropertyModel()));
    EXPECT_GT(patterns().testPatternArrayWidget->widgetCount(), 0);
}

TEST_F(TestPatternPropertiesWidgetTest, ChoosingAPatternForEditingIsNoEdit)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(0));
    // A single click only changes property 6 and the array's selection for editing; the output and
    // the undo stack are left alone.
    QTest::mouseClick(button(grid), Qt::LeftButton);
    EXPECT_EQ(held(6), pattern(grid));
    EXPECT_EQ(patterns().testPatternArrayWidget->testPatternSelectedForEditing(), grid);
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(TestPatternPropertiesWidgetTest, DoubleClickingTogglesTheActivePatternOrActivatesAnother)
{
    struct Case {
        char const* name;
        TestPatternType clicked;
        bool enabledAfter;
        TestPatternType activeAfter;
    };
    // White is on the output and switched on.
    Case const cases[] = {
        {"the active pattern switches the output off", white, false, white},
        {"another pattern takes its place, still on", grid, true, grid},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each case empties the stack and puts white back on the output, so the
        // cases don't depend on each other.
        ASSERT_NO_FATAL_FAILURE(makePanel(0));
        showPattern(white, true);
        EXPECT_EQ(patterns().testPatternArrayWidget->activeTestPattern(), white);
        QTest::mouseDClick(button(c.clicked), Qt::LeftButton);
        EXPECT_EQ(m_stack.count(), 1) << "one undo step";
        EXPECT_EQ(model().value(5).toBool(), c.enabledAfter);
        EXPECT_EQ(held(7), pattern(c.activeAfter));
        EXPECT_EQ(patterns().testPatternArrayWidget->activeTestPattern(), c.activeAfter);
    }
    // Twice on the active pattern switches the output back on.
    QTest::mouseDClick(button(grid), Qt::LeftButton);
    QTest::mouseDClick(button(grid), Qt::LeftButton);
    // One edit is left from the last case, which ended with grid active and on. The two double
    // clicks add one each, first off and then on.
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_TRUE(model().value(5).toBool());
}

TEST_F(TestPatternPropertiesWidgetTest, AStoredFrameOnTheOutputMarksNoPatternAndAnyPatternReplacesIt)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(0));
    std::vector<unsigned int> const frames = storeFrames({QStringLiteral("Logo")});
    // White is active first, so the test shows that the frame really takes its place.
    showPattern(white, true);
    // The frame array has to be on the visible tab before it is clicked.
    m_panel->tabWidget()->setCurrentIndex(1);
    FrameStoreWidget& store = *m_panel->frameStoreWidget();
    QTest::mouseDClick(store.frameArray()->widget(0), Qt::LeftButton);
    ASSERT_EQ(m_stack.count(), 1);
    ASSERT_TRUE(std::holds_alternative<unsigned int>(held(7)));
    EXPECT_EQ(std::get<unsigned int>(held(7)), frames[0]);
    EXPECT_EQ(patterns().testPatternArrayWidget->activeTestPattern(), TestPatternType(0));

    // Property 6 is given the frame's value directly. The array must then mark nothing for
    // editing, and not take the frame's id for a pattern number.
    patterns().updatePropertyValue(6, model().value(7));
    EXPECT_EQ(patterns().testPatternArrayWidget->testPatternSelectedForEditing(), TestPatternType(0));

    m_panel->tabWidget()->setCurrentIndex(0);
    // White was the active pattern before the frame. If the array still remembered it, this double
    // click would switch the output off instead of activating white.
    QTest::mouseDClick(button(white), Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(held(7), pattern(white)) << "activated, not toggled";
    EXPECT_TRUE(model().value(5).toBool());
}

TEST_F(TestPatternPropertiesWidgetTest, CustomRowsFollowThePatternAndTheCapability)
{
    // The flags first and second say whether the first and the second colour are expected to show.
    // The first colour's label depends on the pattern: it is "Custom Colour" alone, but "Start
    // Colour" when an end colour goes with it.
    struct Case {
        char const* name;
        quint64 capabilities;
        TestPatternType selected;
        bool first;
        bool second;
        QString firstLabel;
    };
    Case const cases[] = {
        {"custom colour", customColoursBit, customColour, true, false, QStringLiteral("Custom Colour")},
        {"custom gradient", customColoursBit, customGradient, true, true, QStringLiteral("Start Colour")},
        {"a fixed pattern", customColoursBit, grid, false, false, QString()},
        {"no capability", 0, customColour, false, false, QString()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(makePanel(c.capabilities));
        // The rows follow the pattern chosen for editing, so nothing has to be active on the
        // output.
        model().setValue(6, QVariant::fromValue(pattern(c.selected)));
        TestPatternWidget& w = patterns();
        EXPECT_EQ(w.foregroundCustomColourButton->isVisible(), c.first);
        EXPECT_EQ(w.testPatternSettingsLabel->isVisible(), c.first);
        EXPECT_EQ(w.backgroundCustomColourButton->isVisible(), c.second);
        EXPECT_EQ(w.gradientOrientationWidget->isVisible(), c.second);
        // The labels' texts are compared only where their rows are expected to show.
        if (c.first) {
            EXPECT_EQ(w.foregroundCustomColourLabel->text(), c.firstLabel);
        }
        if (c.second) {
            EXPECT_EQ(w.backgroundCustomColourLabel->text(), QStringLiteral("End Colour"));
        }
    }
    // The orientation is an edit of its own.
    ASSERT_NO_FATAL_FAILURE(makePanel(customColoursBit));
    model().setValue(6, QVariant::fromValue(pattern(customGradient)));
    SegmentedControl* const orientation = patterns().gradientOrientationWidget;
    EXPECT_EQ(orientation->getCurrentData().toInt(), int(Qt::Horizontal));
    // The orientation has two segments, and three quarters of the width lies in the middle of the
    // second one: at a width of 400 the click lands at 300, on Vertical.
    QTest::mouseClick(orientation, Qt::LeftButton, {}, QPoint(orientation->width() * 3 / 4, orientation->height() / 2));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(model().value(16).toInt(), int(Qt::Vertical));
}

TEST_F(TestPatternPropertiesWidgetTest, TheFormatRowNeedsItsCapability)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(0));
    // Without the capability the control isn't even filled, besides being hidden.
    EXPECT_EQ(patterns().formatEdit->count(), 0);
    EXPECT_FALSE(patterns().formatLabel->isVisible());
    EXPECT_FALSE(patterns().formatEdit->isVisible());

    ASSERT_NO_FATAL_FAILURE(makePanel(0x8000000));
    SegmentedControl* const format = patterns().formatEdit;
    ASSERT_EQ(format->count(), 4);
    EXPECT_EQ(format->text(0), QStringLiteral("From Input"));
    EXPECT_EQ(format->text(3), QStringLiteral("HLG"));
    EXPECT_TRUE(format->isVisible());
    // Seven eighths of the width is the middle of the last of four segments: at a width of 400
    // each takes 100 and the click lands at 350.
    QTest::mouseClick(format, Qt::LeftButton, {}, QPoint(format->width() * 7 / 8, format->height() / 2));
    EXPECT_EQ(m_stack.count(), 1);
    // The fourth segment has index 3 but stands for HdrFormat(4), so the model must get the
    // segment's own value and not its index.
    EXPECT_EQ(model().value(9).value<HdrFormat>(), HdrFormat(4));
    EXPECT_EQ(format->currentIndex(), 3);
}

TEST_F(TestPatternPropertiesWidgetTest, TheBitDepthReachesAnOpenPicker)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(customColoursBit));
    // The colour button shows only for a pattern with a custom colour, so one is chosen before the
    // button is clicked.
    model().setValue(6, QVariant::fromValue(pattern(customColour)));
    QTest::mouseClick(patterns().foregroundCustomColourButton, Qt::LeftButton);
    auto* const picker = qobject_cast<ColourPickerWidget*>(patterns().colourPopover().get());
    ASSERT_NE(picker, nullptr);
    // The picker is already open, so the new depth has to be passed on to it. Going to 10 and back
    // to 8 shows that it follows each change and didn't just start with the right value.
    change<VideoProperties>(Halcyte::videoPropertiesTag, [](VideoProperties& p) { p.outputBitDepth = 10; });
    EXPECT_EQ(picker->bitDepth(), 10);
    change<VideoProperties>(Halcyte::videoPropertiesTag, [](VideoProperties& p) { p.outputBitDepth = 8; });
    EXPECT_EQ(picker->bitDepth(), 8);
    EXPECT_EQ(m_stack.count(), 0) << "showing values sends nothing";
}

TEST_F(TestPatternPropertiesWidgetTest, ThePixelRateWarningFollowsTheModel)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(0));
    EXPECT_FALSE(patterns().dynamicTestPatternErrorDisplay->isVisible());
    // The two states are given to the model directly. 16384 x 16384 pixels at 240 frames a second
    // are about 64 billion pixels a second, while 64 x 64 at the same rate are under a million.
    // Only the area changes the second time, which is enough to clear the warning.
    VideoPipelineState pipeline;
    pipeline.pipelineArea = QRect(0, 0, 16384, 16384);
    m_configuration->testPatternPropertyModel()->refreshVideoPipelineState(pipeline);
    VideoTimingState timing;
    timing.outputFrameRate = 240.0;
    m_configuration->testPatternPropertyModel()->refreshVideoTimingState(timing);
    EXPECT_TRUE(patterns().dynamicTestPatternErrorDisplay->isVisible());
    EXPECT_EQ(patterns().dynamicTestPatternErrorDisplay->text(), QStringLiteral("Dynamic test patterns are disabled"));
    pipeline.pipelineArea = QRect(0, 0, 64, 64);
    m_configuration->testPatternPropertyModel()->refreshVideoPipelineState(pipeline);
    EXPECT_FALSE(patterns().dynamicTestPatternErrorDisplay->isVisible());
}

TEST_F(TestPatternPropertiesWidgetTest, OfflineHidesThePatternsAndScrolling)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(0, true));
    EXPECT_FALSE(patterns().testPatternArrayWidget->isVisible());
    EXPECT_FALSE(patterns().scrollingTestPatternEdit->isVisible());
    EXPECT_FALSE(patterns().scrollingTestPatternLabel->isVisible());
    // Restricting the colours remains available offline, so the whole tab isn't simply hidden.
    EXPECT_TRUE(patterns().restrictColoursEdit->isVisible());
    // The same panel online shows that it was the offline state that hid the widgets, not the
    // missing capabilities.
    ASSERT_NO_FATAL_FAILURE(makePanel(0, false));
    EXPECT_TRUE(patterns().testPatternArrayWidget->isVisible());
    EXPECT_TRUE(patterns().scrollingTestPatternEdit->isVisible());
}

TEST_F(TestPatternPropertiesWidgetTest, ScrollingAndRestrictedColoursAreOneEditEach)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(0));
    // The starting value is read rather than assumed, so the click is checked as an inversion
    // whatever the default is.
    bool const restricted = model().value(10).toBool();
    QTest::mouseClick(patterns().restrictColoursEdit, Qt::LeftButton, {}, indicator(patterns().restrictColoursEdit));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(model().value(10).toBool(), !restricted);
    EXPECT_EQ(patterns().restrictColoursEdit->isChecked(), !restricted);

    showPattern(grid, true);
    m_stack.clear();
    // The scrolling box is enabled according to the pattern chosen for editing. This is asserted
    // before the click, because a disabled box would ignore it and the failure would be harder to
    // read.
    model().setValue(6, QVariant::fromValue(pattern(grid)));
    ASSERT_TRUE(patterns().scrollingTestPatternEdit->isEnabled()) << "the grid can scroll";
    QTest::mouseClick(patterns().scrollingTestPatternEdit, Qt::LeftButton, {},
                      indicator(patterns().scrollingTestPatternEdit));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(model().value(8).toBool());
}

TEST_F(TestPatternPropertiesWidgetTest, HidingThePatternTabEndsColourPicking)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(0));
    // The posted event belongs to the receiving side, so it is allocated here and not deleted. It
    // is only queued, hence the settling before the state is checked.
    machine().postEvent(new QEvent(EnterColourPickerEventType));
    settleMachine();
    ASSERT_TRUE(machine().colourPickerState->active());
    // Changing the tab hides the pattern tab, which must take the machine out of colour picking
    // and back to idle, or it would go on picking for a widget nobody sees.
    m_panel->tabWidget()->setCurrentIndex(1);
    settleMachine();
    EXPECT_FALSE(machine().colourPickerState->active());
    EXPECT_TRUE(machine().idleState->active());
}

TEST_F(TestPatternPropertiesWidgetTest, AStackMemberCoversThePatternsAndRefusesFrameToggles)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(0));
    storeFrames({QStringLiteral("Logo")});
    FrameStoreWidget& store = *m_panel->frameStoreWidget();
    // What the stacking container does while the stage follows a leader.
    m_panel->enableStackedProperties(false);
    EXPECT_FALSE(store.isFrameToggleEnabled());
    // The one overlay covers the pattern tab's content only. The frame tab stays reachable, so its
    // toggles are refused by a switch of their own.
    ASSERT_EQ(m_panel->stackingOverlays().size(), 1u);
    EXPECT_EQ(m_panel->stackingOverlays().front()->coveredWidget(), &patterns());
    m_panel->tabWidget()->setCurrentIndex(1);
    // A refused double click is reported by a signal instead of being dropped silently. The spy
    // has to be connected before the click to count it.
    QSignalSpy refused(&store, &FrameStoreWidget::disabledActionAttempt);
    QTest::mouseDClick(store.frameArray()->widget(0), Qt::LeftButton);
    EXPECT_EQ(refused.count(), 1);
    EXPECT_EQ(m_stack.count(), 0);
    // Enabling must undo both measures: the overlay is removed and the frame toggles work again.
    m_panel->enableStackedProperties(true);
    EXPECT_TRUE(store.isFrameToggleEnabled());
    EXPECT_TRUE(m_panel->stackingOverlays().empty());
}

} // namespace TestPatternPropertiesWidgetTestCases
