#include "panel_tools_database.h"

#include <appengine/panel_tools/halcyte_panel_osd_controller.h>

#include <qt_printers.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcutEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace PanelOsdControllerTestCases {

namespace {

constexpr NodeAddress first = 0x0000111100000000ull;
constexpr NodeAddress second = 0x0000222200000000ull;

class PanelOsdControllerTest : public PanelToolsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelToolsDatabaseTest::SetUp());
        panels = {addPanel(first), addPanel(second)};
    }

    void selectBoth() { selection().selectPanels(idsOf(panels), SelectionManager::ClearAndSelect); }

    static bitvector idsOf(std::vector<unsigned int> const& ids)
    {
        bitvector set(4096);
        for (unsigned int id : ids)
            set.set(id);
        return set;
    }

    // Delivers the shortcut event that the shortcut map sends to the action
    // bound to `keys`; false when no action has them.
    bool pressShortcut(QString const& keys)
    {
        QKeySequence const sequence(keys);
        for (QAction* action : controller.actions()) {
            if (action->shortcut() != sequence)
                continue;
            QShortcutEvent event(sequence, 0);
            QCoreApplication::sendEvent(action, &event);
            return true;
        }
        return false;
    }

    std::vector<unsigned int> panels;
    HalcytePanelOsdController controller{writer};
    QSignalSpy repaints{&controller, &HalcytePanelOsdController::repaintOsdWidget};
};

TEST_F(PanelOsdControllerTest, ActiveAndPageGoTogetherInThatOrderToEverySelectedPanel)
{
    selectBoth();
    controller.writeOsdParams(HalcytePanelOsdController::Active | HalcytePanelOsdController::PageControl, 1);
    EXPECT_EQ(writer.single(), (QStringList{"111100000000: 25=01 26=01", "222200000000: 25=01 26=01"}));
    EXPECT_FALSE(writer.calls.front().persistent);
    EXPECT_TRUE(controller.isOsdActive());
    EXPECT_EQ(repaints.count(), 1);
}

TEST_F(PanelOsdControllerTest, PageValuesDecideTheDisplayFlagOnlyWithASelection)
{
    struct Case {
        char const* name;
        bool selected;
        unsigned int value;
        bool startActive;
        bool expectActive;
    };
    Case const cases[] = {
        {"next sub-page keeps off", true, 253, false, false},
        {"previous sub-page keeps on", true, 254, true, true},
        {"page 0 clears", true, 0, true, false},
        {"page 8 sets", true, 8, false, true},
        {"next page sets", true, 251, false, true},
        {"previous page sets", true, 252, false, true},
        {"page 0 without a selection leaves it", false, 0, true, true},
        {"page 3 without a selection leaves it", false, 3, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        selection().clear(0xFFFFFFFF);
        if (c.startActive != controller.isOsdActive()) {
            selectBoth();
            controller.writeOsdParams(HalcytePanelOsdController::Active, c.startActive ? 1 : 0);
            selection().clear(0xFFFFFFFF);
        }
        ASSERT_EQ(controller.isOsdActive(), c.startActive);
        if (c.selected)
            selectBoth();
        writer.take();
        if (c.value <= 8)
            controller.setCurrentPage(int(c.value));
        else
            controller.writeOsdParams(HalcytePanelOsdController::PageControl, c.value);
        EXPECT_EQ(controller.isOsdActive(), c.expectActive);
        ASSERT_EQ(writer.calls.size(), 1u);
        EXPECT_EQ(writer.calls.front().panels.size(), c.selected ? 2 : 0);
    }
}

TEST_F(PanelOsdControllerTest, OnlyNumberedPagesAreSet)
{
    selectBoth();
    for (int page : {-1, -5, 9, 251, 254, 256}) {
        SCOPED_TRACE(page);
        controller.setCurrentPage(page);
        EXPECT_TRUE(writer.calls.empty());
    }
    controller.setCurrentPage(8);
    EXPECT_EQ(writer.single(), (QStringList{"111100000000: 26=08", "222200000000: 26=08"}));
}

TEST_F(PanelOsdControllerTest, SubPageCallsNeverTouchTheFlag)
{
    selectBoth();
    controller.writeOsdParams(HalcytePanelOsdController::Active, 1);
    controller.nextSubpage();
    controller.previousSubpage();
    EXPECT_TRUE(controller.isOsdActive());
    controller.writeOsdParams(HalcytePanelOsdController::Active, 0);
    controller.nextSubpage();
    EXPECT_FALSE(controller.isOsdActive());
    EXPECT_EQ(writer.calls.back().panels.front(), "111100000000: 26=fd");
}

TEST_F(PanelOsdControllerTest, TogglingWithoutASelectionFlipsSendsNothingAndRepaints)
{
    controller.toggleOsdMode();
    EXPECT_TRUE(controller.isOsdActive());
    ASSERT_EQ(writer.calls.size(), 1u);
    EXPECT_TRUE(writer.calls.front().panels.isEmpty());
    EXPECT_EQ(repaints.count(), 1);
    controller.writeOsdParams(0, 1);
    EXPECT_EQ(writer.calls.size(), 1u);
    EXPECT_EQ(repaints.count(), 1);
}

TEST_F(PanelOsdControllerTest, FontShortcutsWriteTheFontAndLeaveTheFlag)
{
    selectBoth();

    ASSERT_TRUE(pressShortcut(QStringLiteral("Ctrl+Alt+=")));
    EXPECT_EQ(writer.single(), (QStringList{"111100000000: 27=01", "222200000000: 27=01"}));
    EXPECT_FALSE(controller.isLargeFont());
    writer.take();
    ASSERT_TRUE(pressShortcut(QStringLiteral("Ctrl+Alt+-")));
    EXPECT_EQ(writer.single(), (QStringList{"111100000000: 27=00", "222200000000: 27=00"}));
    writer.take();
    ASSERT_TRUE(pressShortcut(QStringLiteral("Ctrl+Alt+5")));
    EXPECT_EQ(writer.single(), (QStringList{"111100000000: 26=05", "222200000000: 26=05"}));
    EXPECT_TRUE(controller.isOsdActive());
    writer.take();
    ASSERT_TRUE(pressShortcut(QStringLiteral("Ctrl+Alt+0")));
    EXPECT_EQ(writer.single(), (QStringList{"111100000000: 25=00", "222200000000: 25=00"}));
    EXPECT_FALSE(controller.isOsdActive());

    controller.toggleOsdFontSize();
    EXPECT_TRUE(controller.isLargeFont());
    controller.setFontSize(false);
    EXPECT_FALSE(controller.isLargeFont());
}

TEST_F(PanelOsdControllerTest, FifteenActionsWithoutRepeat)
{
    QList<QAction*> const actions = controller.actions();
    ASSERT_EQ(actions.size(), 15);
    EXPECT_EQ(actions.front()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+0")));
    EXPECT_EQ(actions.back()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Up")));
    for (QAction* action : actions) {
        EXPECT_FALSE(action->autoRepeat());
        EXPECT_TRUE(action->text().isEmpty());
    }
}

TEST_F(PanelOsdControllerTest, SwitchingOffEveryPanelOrAGivenSet)
{
    selectBoth();
    controller.writeOsdParams(HalcytePanelOsdController::Active, 1);
    writer.take();
    repaints.clear();

    controller.setOsdDisabledOnAssociatedPanels({});
    EXPECT_TRUE(writer.calls.empty());
    EXPECT_EQ(repaints.count(), 0);

    controller.setOsdDisabledOnAssociatedPanels({second});
    EXPECT_EQ(writer.single(), QStringList{"222200000000: 25=00"});
    EXPECT_TRUE(writer.calls.front().persistent);
    EXPECT_TRUE(controller.isOsdActive());
    writer.take();

    controller.setOsdDisabledOnAllPanels();
    EXPECT_EQ(writer.single(), QStringList{"111100000000,222200000000: 25=00"});
    EXPECT_FALSE(controller.isOsdActive());
    EXPECT_EQ(repaints.count(), 2);
}

TEST_F(PanelOsdControllerTest, NoPanelsMeansNothingToSwitchOff)
{
    removePanels({panels[0], panels[1]});
    selectBoth();
    controller.writeOsdParams(HalcytePanelOsdController::Active, 1);
    writer.take();
    repaints.clear();
    controller.setOsdDisabledOnAllPanels();
    EXPECT_FALSE(controller.isOsdActive());
    EXPECT_TRUE(writer.calls.empty());
    EXPECT_EQ(repaints.count(), 0);
}

} // namespace

} // namespace PanelOsdControllerTestCases
