/*
 * Checks a colour-replace panel against its model, its colour popover and the application's state
 * machine. editColour() changes the preset from the model's side without raising
 * presetEditor->edits or adding an undo step, so those two counters show what the panel itself has
 * sent. The popover test keeps the picker open while colours change under it. The state machine
 * exists only after startStateMachine(), which puts it into the engine for the panel to reach, and
 * TearDown() then removes popovers, panel and engine core in that order.
 */
#include "colour_stage_panels_database.h"

#include <widgets/colour_properties/colour_replace_properties_widget.h>
#include <widgets/controls/colour_picker_widget.h>

#include <appengine/halcyte_state.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <appengine/undo_stack.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/input/drag_val_widget.h>
#include <gorvik_widgets/popovers/popover.h>

#include <marking_translator.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolButton>

namespace ColourReplacePanelTestCases {

class ColourReplacePropertiesWidgetTest : public ColourStagePanelsDatabaseTest
{
protected:
    void TearDown() override
    {
        Popover::closeAll();
        // Objects passed to deleteLater() are freed only when their DeferredDelete event is
        // delivered. Sending it here frees them while the panel and the engine core still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Hiding the panel acts on the state machine, so the panel goes before the core that owns
        // the machine.
        m_panel.reset();
        engine.processorUiCore.reset();
        ColourStagePanelsDatabaseTest::TearDown();
    }

    // The configuration is a parameter so that a test can pass null and get a panel without a
    // model.
    void makePanel(std::shared_ptr<PlatformConfiguration> const& with)
    {
        m_panel = std::make_unique<ColourReplacePropertiesWidget>(with);
        ASSERT_NO_FATAL_FAILURE(showPanel(*m_panel, QSize(420, 220)));
    }
    void makePanel() { makePanel(configuration); }

    // A running application state machine reached through the engine.
    StateMachine& startStateMachine()
    {
        engine.processorUiCore = std::make_unique<ProcessorUiCore>();
        engine.processorUiCore->stateMachine = std::make_unique<StateMachine>(m_undoStack, nullptr);
        // A QStateMachine starts through the event loop, so it is not yet in its first state when
        // the constructor returns.
        settleMachine();
        return *engine.processorUiCore->stateMachine;
    }
    static void settleMachine()
    {
        // Work done in one pass can post more events. Repeating it lets those run too before a
        // test looks at the active states.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    bool pickingColour() const
    {
        // configuration() is the set of active states. The engine core is dereferenced unchecked,
        // so startStateMachine() must have been called.
        return engine.processorUiCore->stateMachine->configuration().contains(
            engine.processorUiCore->stateMachine->colourPickerState);
    }

    // Clicks the middle of the indicator as the style places it. A click without a position would
    // go to the centre of the widget, which can lie beyond indicator and text when a layout
    // stretches the box.
    static void clickBox(QCheckBox* box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        QRect const indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    }

    // Used by the state machine only; the steps that the tests count are in m_stack. As a member
    // it outlives the machine, which TearDown() destroys.
    UndoStack m_undoStack{100};
    std::unique_ptr<ColourReplacePropertiesWidget> m_panel;
};

TEST_F(ColourReplacePropertiesWidgetTest, ShowsAmountsAsPercentagesOfTheirRanges)
{
    // The amounts are tenths of a percent, so 455 reads 45.5%. All four differ, so a field bound
    // to the wrong property would show a wrong text.
    editColour([](ColourPreset& colour) {
        colour.colourReplace.colourTolerance = 100;
        colour.colourReplace.brightnessTolerance = 455;
        colour.colourReplace.softness = 60;
        colour.colourReplace.strength = 1000;
    });
    ASSERT_NO_FATAL_FAILURE(makePanel());
    struct Case {
        DragValWidget* field;
        QString text;
    } const cases[] = {
        {m_panel->colourToleranceEdit, QStringLiteral("10.0%")},
        {m_panel->brightnessToleranceEdit, QStringLiteral("45.5%")},
        {m_panel->softnessEdit, QStringLiteral("6.0%")},
        {m_panel->strengthEdit, QStringLiteral("100.0%")},
    };
    for (Case const& c : cases) {
        // Names the field in a failure message, as the loop shares one check.
        SCOPED_TRACE(c.field->objectName().toStdString());
        EXPECT_EQ(c.field->valueText(false), c.text);
    }
    EXPECT_EQ(m_panel->headerLabel()->text(), QStringLiteral("Colour Replace"));
    EXPECT_EQ(presetEditor->edits, 0);
}

TEST_F(ColourReplacePropertiesWidgetTest, SwitchesAndTheMethodSendTheirProperty)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    EXPECT_TRUE(m_panel->hueEnableEdit->isChecked());
    clickBox(m_panel->saturationEnableEdit);
    EXPECT_EQ(presetEditor->edits, 1);
    EXPECT_TRUE(colour().colourReplace.changeSaturation);
    clickBox(m_panel->viewMatteEdit);
    EXPECT_TRUE(colour().colourReplace.viewMatte);
    EXPECT_EQ(m_stack.count(), 2);

    m_panel->methodEdit->setFocus();
    // Down moves from the first method to the second. With the two switches before it, this makes
    // three edits.
    QTest::keyClick(m_panel->methodEdit, Qt::Key_Down);
    EXPECT_EQ(colour().colourReplace.mode, ColourReplace::Mode(1));
    EXPECT_EQ(m_panel->methodEdit->currentData().toInt(), 1);
    EXPECT_EQ(presetEditor->edits, 3);
}

TEST_F(ColourReplacePropertiesWidgetTest, TheMethodIsShownByItsItemData)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    // The items in another order: the data decides, not the position.
    m_panel->methodEdit->insertItem(0, QStringLiteral("spare"), 7);
    // The inserted item has pushed mode 1 to position 2. A panel that used the mode as an index
    // would now show the item for mode 0.
    editColour([](ColourPreset& colour) { colour.colourReplace.mode = ColourReplace::Mode(1); });
    EXPECT_EQ(m_panel->methodEdit->currentText(), QStringLiteral("Transform To Colour"));
    // No item carries 5 as its data, so the lookup finds nothing and the box shows no method at
    // all.
    editColour([](ColourPreset& colour) { colour.colourReplace.mode = ColourReplace::Mode(5); });
    EXPECT_EQ(m_panel->methodEdit->currentIndex(), -1);
    {
        MarkingTranslator translator;
        QApplication::processEvents();
        EXPECT_EQ(m_panel->methodEdit->itemText(m_panel->methodEdit->findData(0)),
                  MarkingTranslator::marked("ColourReplacePropertiesWidget", QStringLiteral("Set To Colour")));
        // The spare item is not one of the panel's own, so relabelling must leave it alone.
        // Relabelling by position would have overwritten it.
        EXPECT_EQ(m_panel->methodEdit->itemText(0), QStringLiteral("spare"));
    }
    QApplication::processEvents();
    EXPECT_EQ(presetEditor->edits, 0);
}

TEST_F(ColourReplacePropertiesWidgetTest, AnOpenPickerFollowsTheCopyButtons)
{
    editColour([](ColourPreset& colour) {
        colour.colourReplace.sourceColour = {200, 40, 40};
        colour.colourReplace.targetColour = {10, 120, 240};
    });
    ASSERT_NO_FATAL_FAILURE(makePanel());
    ASSERT_TRUE(m_panel->sourceColourButton->colour().has_value());
    EXPECT_EQ(m_panel->sourceColourButton->colour()->toQColor(), QColor(200, 40, 40));
    EXPECT_EQ(m_panel->sourceToTargetButton->defaultAction(), configuration->replace->action(4));
    EXPECT_EQ(m_panel->targetToSourceButton->defaultAction(), configuration->replace->action(5));

    QTest::mouseClick(m_panel->sourceColourButton, Qt::LeftButton);
    ASSERT_TRUE(m_panel->sourcePopover().isVisible());
    // The cast gives null for any other kind of content, and the assertion then stops the test
    // before the pointer is used.
    auto* const picker = qobject_cast<ColourPickerWidget*>(m_panel->sourcePopover().get());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->colour().toQColor(), QColor(200, 40, 40));

    // Copies (10, 120, 240) over the source in one undo step. The button and the picker that is
    // already open must both follow; the picker pointer is used again, so the popover's content
    // has to survive the click.
    QTest::mouseClick(m_panel->targetToSourceButton, Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_panel->sourceColourButton->colour()->toQColor(), QColor(10, 120, 240));
    EXPECT_EQ(picker->colour().toQColor(), QColor(10, 120, 240));

    // An undo while the picker is open shows in the picker too.
    m_stack.undo();
    EXPECT_EQ(picker->colour().toQColor(), QColor(200, 40, 40));
}

TEST_F(ColourReplacePropertiesWidgetTest, HidingEndsAnEyedropperPickEvenWhenNoneRuns)
{
    StateMachine& machine = startStateMachine();
    // A QStateMachine ignores events posted while it is not running, so the pick below could not
    // start. postEvent() takes ownership of the event.
    ASSERT_TRUE(machine.isRunning());
    ASSERT_NO_FATAL_FAILURE(makePanel());
    machine.postEvent(new QEvent(EnterColourPickerEventType));
    settleMachine();
    ASSERT_TRUE(pickingColour());

    m_panel->hide();
    settleMachine();
    EXPECT_FALSE(pickingColour());
    EXPECT_TRUE(machine.configuration().contains(machine.idleState));

    // This time no pick is running when the panel is hidden, and the machine must simply remain
    // idle.
    m_panel->show();
    m_panel->hide();
    settleMachine();
    EXPECT_TRUE(machine.configuration().contains(machine.idleState));
}

TEST_F(ColourReplacePropertiesWidgetTest, WithoutAModelTheButtonsHaveNoActionsAndNothingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(makePanel(nullptr));
    QToolButton* const buttons[] = {m_panel->pickSourceFromVideoButton, m_panel->pickTargetFromVideoButton,
                                    m_panel->sourceToTargetButton, m_panel->targetToSourceButton};
    for (QToolButton* const button : buttons)
        EXPECT_EQ(button->defaultAction(), nullptr) << button->objectName().toStdString();
    // Both ways in are tried, a real click and a direct call of the handler. Neither may touch the
    // missing model or reach the preset editor.
    clickBox(m_panel->hueEnableEdit);
    m_panel->strengthChanged(500);
    EXPECT_EQ(presetEditor->edits, 0);
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace ColourReplacePanelTestCases
