/*
 * Checks how the adjustment panel picks its pages, texts and enabled resets from the mode actions,
 * the two correction switches and the selected colour. Triggering a mode action or flipping a
 * switch changes the main and colour stacks, while the hint for the switch key follows the
 * notifier's mode signal instead. Resetting modules goes through a message box before the action
 * is triggered. The fixture keeps one visible panel on the shared tool, and a second panel made
 * through the main widget's slot reacts to the same notifier.
 */
#include "ivra_adjustment_fixture.h"

#include <widgets/ivra/adjustment/ivra_adjustment_panel_part.h>
#include <widgets/ivra/adjustment/ivra_mode_adjustment_control.h>
#include <widgets/ivra/adjustment/ivra_mode_adjustment_widget.h>
#include <widgets/main_widget/main_widget_parts.h>
#include <widgets/stacking/stacking_overlay_widget.h>

#include <gorvik_widgets/buttons/action_check_box.h>

#include <modal_answer.h>

#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace IvraModeAdjustmentWidgetTestCases {

using namespace IvraAdjustmentFixture;
using Type = Halcyte::IvraAdjustmentType;

class IvraModeAdjustmentWidgetTest : public IvraAdjustmentTest
{
protected:
    // The base comes first because the panel is built on its tool. A failed ASSERT only leaves the
    // function it stands in, so the wrapper is needed to stop here when the base's set-up fails.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(IvraAdjustmentTest::SetUp());
        panel = std::make_unique<IvraModeAdjustmentWidget>(&tool());
        panel->resize(320, 700);
        panel->show();
        // The cases read isVisible(), which is true for a child only when its window is shown too.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void TearDown() override
    {
        // The panel was given a pointer to the tool, so it has to go before the base takes its own
        // parts down.
        panel.reset();
        IvraAdjustmentTest::TearDown();
    }

    // Pages are compared by object name. The stack must have a current page, since it is
    // dereferenced.
    static QString pageOf(QStackedWidget* stack) { return stack->currentWidget()->objectName(); }

    std::unique_ptr<IvraModeAdjustmentWidget> panel;
};

TEST_F(IvraModeAdjustmentWidgetTest, StartsOnTheSeamPageWithItsControls)
{
    EXPECT_EQ(panel->currentMode(), IvraModeAdjustmentWidget::Seams);
    // The panel starts in a seam mode, where neither the colours nor the module reset apply, so
    // both are hidden and not just disabled.
    EXPECT_FALSE(panel->colourStack->isVisible());
    EXPECT_FALSE(panel->resetModulesButton->isVisible());
    std::pair<IvraModeAdjustmentControl*, Type> const controls[] = {
        {panel->hueEdit, Type::ColourHue},
        {panel->luminanceEdit, Type::ColourLuminance},
        {panel->whiteLuminanceEdit, Type::WhiteLuminance},
        {panel->blueEdit, Type::WhiteBlueGain},
        {panel->masterLuminanceEdit, Type::ModuleLuminance},
        {panel->masterBlueEdit, Type::ModuleBlueGain},
        {panel->seamLuminanceEdit, Type::SeamLuminance},
        {panel->seamEndLuminanceEdit, Type::SeamEndLuminance},
    };
    // The object name is added to the message because a bare type mismatch would not tell which
    // control of the list failed.
    for (auto const& [control, type] : controls)
        EXPECT_EQ(control->adjustmentType(), type) << control->objectName().toStdString();
    // A property that was never set reads as 0, so a label without its style fails here.
    EXPECT_EQ(panel->seamAdjustmentLabel->property("label_style").toInt(), 1);
    EXPECT_EQ(panel->disabledColourAdjustmentLabel->property("label_style").toInt(), 1);
    EXPECT_EQ(panel->enableSeamBrightnessEdit->action(), HalcyteActions::enableSeamCorrection);
    EXPECT_EQ(panel->ivraFineControlsEdit->action(), HalcyteActions::ivraFineControls);
    EXPECT_TRUE(panel->luminanceOverlay()->isCoveredWidgetAutoEnabled());
}

TEST_F(IvraModeAdjustmentWidgetTest, PagesFollowTheModeActionsAndSwitches)
{
    struct Case {
        char const* name;
        QAction* mode;
        bool seams;
        bool modules;
        char const* main;
        char const* colour; // null: the colour stack is hidden
        char const* notice;
    };
    char const* const seamNotice = "Enable Seam Correction to make adjustments";
    char const* const moduleNotice = "Enable Module Colour Correction to Make Adjustments";
    // In each row the switch of the other family has the opposite value. "seams off" has module
    // correction on and must still show the disabled page, which proves that a mode looks at its
    // own switch only.
    Case const cases[] = {
        {"seams on", HalcyteActions::selectAllSeams, true, false, "seamLuminancePage", nullptr, seamNotice},
        {"seams off", HalcyteActions::selectHorizontalSeams, false, true, "disabledMainPage", nullptr, seamNotice},
        {"edge seams on", HalcyteActions::selectVerticalEdgeSeams, true, false, "seamLuminancePage", nullptr,
         seamNotice},
        {"modules on", HalcyteActions::selectIvraModules, false, true, "masterControlsPage", "lumGainsPage",
         moduleNotice},
        {"modules off", HalcyteActions::selectIvraModules, true, false, "disabledMainPage", "disabledColourPage",
         moduleNotice},
        {"panels on", HalcyteActions::selectPanelMode, false, true, "masterControlsPage", "lumGainsPage", moduleNotice},
        {"panels off", HalcyteActions::selectPanelMode, true, false, "disabledMainPage", "disabledColourPage",
         moduleNotice},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode is chosen before the switches are set, so the pages must also follow a switch
        // that changes while the mode stays.
        c.mode->trigger();
        setSwitch(HalcyteActions::enableSeamCorrection, c.seams);
        setSwitch(HalcyteActions::enableModuleCms, c.modules);
        EXPECT_EQ(pageOf(panel->mainStack), QString::fromLatin1(c.main));
        EXPECT_EQ(panel->colourStack->isVisible(), c.colour != nullptr);
        EXPECT_EQ(panel->resetModulesButton->isVisible(), c.colour != nullptr);
        // The page of the colour stack matters just in the rows that show it. In the seam rows the
        // stack is hidden and its page is left unchecked.
        if (c.colour) {
            EXPECT_EQ(pageOf(panel->colourStack), QString::fromLatin1(c.colour));
        }
        // The notice is set by the mode alone: in "seams on" it is expected although the disabled
        // page is not the current one.
        EXPECT_EQ(panel->disabledMainAdjustmentLabel->text(), QString::fromLatin1(c.notice));
        // Exactly one of the two resets is enabled, and the family of the mode decides which. The
        // switches do not count: in "modules off" the module reset stays enabled.
        EXPECT_EQ(HalcyteActions::resetSelectedSeams->isEnabled(), c.colour == nullptr);
        EXPECT_EQ(HalcyteActions::resetSelectedModules->isEnabled(), c.colour != nullptr);
    }
}

TEST_F(IvraModeAdjustmentWidgetTest, ColourPageIsTintedAndNamed)
{
    // Both steps are needed before any colour page can show. In a seam mode the stack is hidden,
    // and with module correction off it shows its notice.
    HalcyteActions::selectIvraModules->trigger();
    setSwitch(HalcyteActions::enableModuleCms, true);
    struct Case {
        QAction* action;
        char const* page;
        QColor tint;
        char const* label;
    };
    // The last number of each tint is the alpha: 64 of 255 lets about three quarters of what lies
    // behind show through.
    Case const cases[] = {
        {HalcyteActions::selectIvraRed, "hueSatLumPage", QColor(255, 128, 128, 64), "Red Adjustments"},
        {HalcyteActions::selectIvraGreen, "hueSatLumPage", QColor(128, 255, 128, 64), "Green Adjustments"},
        {HalcyteActions::selectIvraBlue, "hueSatLumPage", QColor(128, 128, 255, 64), "Blue Adjustments"},
        {HalcyteActions::selectIvraCyan, "hueSatLumPage", QColor(128, 255, 255, 64), "Cyan Adjustments"},
        {HalcyteActions::selectIvraMagenta, "hueSatLumPage", QColor(255, 128, 255, 64), "Magenta Adjustments"},
        {HalcyteActions::selectIvraYellow, "hueSatLumPage", QColor(255, 255, 128, 64), "Yellow Adjustments"},
        {HalcyteActions::selectIvraWhite, "lumGainsPage", QColor(196, 196, 196, 64), "Yellow Adjustments"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        c.action->trigger();
        EXPECT_EQ(pageOf(panel->colourStack), QString::fromLatin1(c.page));
        QWidget* const page = panel->colourStack->currentWidget();
        // Without the automatic fill the page would not paint its palette's window colour, and the
        // tint would be set but not seen.
        EXPECT_TRUE(page->autoFillBackground());
        // Qt takes the colour from another group when the window loses focus or the page is
        // disabled, so the tint must be in all three.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(page->palette().color(group, QPalette::Window), c.tint);
        EXPECT_EQ(panel->colourLabel->text(), QString::fromLatin1(c.label));
    }
    // An unknown index has no tint and no name.
    panel->setCurrentColour(9);
    // The index 9 gives an invalid colour, which differs from a valid black or a fully transparent
    // one.
    EXPECT_FALSE(IvraModeAdjustmentWidget::tintOf(9).isValid());
    EXPECT_TRUE(panel->colourLabel->text().isEmpty());
    // Module correction off: the colour stack shows its notice whatever the colour.
    HalcyteActions::selectIvraRed->trigger();
    setSwitch(HalcyteActions::enableModuleCms, false);
    EXPECT_EQ(pageOf(panel->colourStack), QStringLiteral("disabledColourPage"));
}

TEST_F(IvraModeAdjustmentWidgetTest, SwitchKeyHintOnlyInTheAllSeamModes)
{
    QString const hint = QStringLiteral("Press ` or \u00a7 key to switch between horizontal and vertical seams");
    struct Case {
        int mode;
        bool shown;
    };
    // The two values with the hint are sums of the single ones: 60 is 4 + 8 + 16 + 32 and 48 is 16
    // + 32. Each of the parts alone shows nothing, and neither do 1 and 2. Shown and empty rows
    // alternate at the start, so the text has to be both set and cleared.
    Case const cases[] = {{60, true}, {4, false}, {48, true}, {8, false}, {16, false}, {32, false}, {1, false},
                          {2, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mode);
        emit notifier().emitIvraModeChange(c.mode);
        // Outside those modes the label is emptied, so a null QString is expected and not a hidden
        // label.
        EXPECT_EQ(panel->seamSwitchKeyLabel->text(), c.shown ? hint : QString());
    }
    // The hint follows the tool's mode signal, not the mode actions.
    emit notifier().emitIvraModeChange(60);
    HalcyteActions::selectIvraModules->trigger();
    EXPECT_EQ(panel->seamSwitchKeyLabel->text(), hint);
}

TEST_F(IvraModeAdjustmentWidgetTest, ResetOfSelectedModulesAsksFirst)
{
    HalcyteActions::selectIvraModules->trigger();
    // The button leads to this action, so a disabled action would make the count of 0 below prove
    // nothing.
    ASSERT_TRUE(HalcyteActions::resetSelectedModules->isEnabled());
    // The spy sits on the action and not on the button, because a click by itself must not count
    // as a reset.
    QSignalSpy resets(HalcyteActions::resetSelectedModules, &QAction::triggered);
    QString title;
    QString text;
    // The answer is arranged before the click, since the checks right after the click rely on the
    // box having been opened and closed by then. Title and text are copied out while the box
    // exists.
    ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        ModalAnswer::click(box, box->button(QMessageBox::Cancel));
    });
    QTest::mouseClick(panel->resetModulesButton, Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Reset Selected Modules?"));
    EXPECT_EQ(text, QStringLiteral("This will reset all colour adjustments on all selected modules. Do you want to "
                                   "proceed?"));
    // Cancel must end the matter: the click was made, the box was answered, and the action was
    // still not triggered.
    EXPECT_EQ(resets.count(), 0);

    ModalAnswer::next<QMessageBox>([](QMessageBox* box) { ModalAnswer::click(box, box->button(QMessageBox::Yes)); });
    QTest::mouseClick(panel->resetModulesButton, Qt::LeftButton);
    // The spy has counted since before the first click, so 1 means that Yes triggered the action
    // once and Cancel never did.
    EXPECT_EQ(resets.count(), 1);
}

TEST_F(IvraModeAdjustmentWidgetTest, MainWidgetSlotMakesThePanelOnTheEnginesTool)
{
    // A local set of parts is filled, so the installer is tested without touching the process-wide
    // one.
    MainWidgetParts parts;
    installIvraAdjustmentPanelPart(parts);
    ASSERT_TRUE(parts.ivraModeAdjustmentWidget);
    // The panel is made with no parent, so the unique_ptr is its one owner and deletes it at the
    // end of the case.
    std::unique_ptr<MainWidgetPanel> made(parts.ivraModeAdjustmentWidget(engine, nullptr));
    auto* const madePanel = dynamic_cast<IvraModeAdjustmentWidget*>(made.get());
    ASSERT_NE(madePanel, nullptr);
    setSwitch(HalcyteActions::enableSeamCorrection, true);
    // Both panels hear the nudge, so both timers are shortened. Otherwise one of them could still
    // be gathering when the link is checked.
    madePanel->seamLuminanceEdit->commitTimer()->setInterval(0);
    panel->seamLuminanceEdit->commitTimer()->setInterval(0);
    emit notifier().nudgeThumbWheel(Type::SeamLuminance, 2);
    settle();
    // Both panels' seam controls sent their turn.
    ASSERT_EQ(link.seamAdjustments.size(), 2u);
    // Each panel gathers its own 2 steps and sends 2 x 50 = 100. They are not merged, because
    // every control has its own timer and sum.
    EXPECT_EQ(link.seamAdjustments[0].amount, 100);
}

} // namespace IvraModeAdjustmentWidgetTestCases
