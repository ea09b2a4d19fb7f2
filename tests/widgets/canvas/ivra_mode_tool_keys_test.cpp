/*
 * Drives the IVRA mode tool through key, wheel and pointer input and checks what it selects, what
 * it signals and what it sends. SetUp enters the mode on one fixture and shows a view, so most
 * keys go to the view's viewport, while wheel and pointer tests mostly call the tool directly.
 * Results are read from three places: the tool's own state, the stored items of the fixture, and
 * the lists that link keeps of sent records. Those lists grow through a test, so checks either
 * compare with a size taken earlier or clear the list first. The correction and fine-control
 * switches are shared actions, so a test sets the ones it depends on before sending input.
 */
#include "ivra_mode_tool_fixture.h"

#include <modal_answer.h>

#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>
#include <memory>
#include <vector>

namespace IvraModeToolKeysTestCases {

using namespace IvraModeToolFixture;
using namespace CanvasSceneFixture;
using Mode = Halcyte::IvraModes;
using Type = Halcyte::IvraAdjustmentType;

// The tool entered on one configured fixture, with a real view of the
// scene shown offscreen to take the keys, wheel and pointer.
class IvraModeToolKeysTest : public HalcyteIvraModeToolTest
{
protected:
    // Order matters: the fixture has to exist before the project is opened, and the mode is
    // entered before the view is made. The last steps make the view active and focused, as it
    // would be for a user typing.
    void SetUp() override
    {
        // A fatal assertion in a called function returns only from that function, so the base
        // SetUp is wrapped to stop this one as well.
        ASSERT_NO_FATAL_FAILURE(HalcyteIvraModeToolTest::SetUp());
        fixture = addGridFixture(QPointF(100, 100), NodeAddress(5) << 16, {}, wideTemplate);
        openConfigured();
        post({EnterIvraModeEventType});
        // Every test here works on an entered tool, so a failed entry ends the setup instead of
        // showing up as odd failures later.
        ASSERT_TRUE(tool().isInitialised());
        setCorrections(true, true);
        view = std::make_unique<QGraphicsView>(scene);
        view->resize(800, 600);
        view->show();
        QApplication::setActiveWindow(view.get());
        view->setFocus();
        settle();
    }

    void TearDown() override
    {
        // The view shows the scene of the base class and as a member would outlive TearDown, so it
        // is destroyed before the base class takes its part down.
        view.reset();
        HalcyteIvraModeToolTest::TearDown();
    }

    // Changes both switches without emitting their signals, so that slots connected to the actions
    // do not run and a test sees only the effect of the state. The blockers lift when the function
    // returns.
    static void setCorrections(bool seams, bool modules)
    {
        QSignalBlocker const seamBlock(HalcyteActions::enableSeamCorrection);
        QSignalBlocker const moduleBlock(HalcyteActions::enableModuleCms);
        HalcyteActions::enableSeamCorrection->setChecked(seams);
        HalcyteActions::enableModuleCms->setChecked(modules);
    }
    // Sets the switch silently, for the same reason as setCorrections.
    // ControlHeldTogglesFineControls is the test where the tool itself changes this switch.
    static void setFine(bool on)
    {
        QSignalBlocker const block(HalcyteActions::ivraFineControls);
        HalcyteActions::ivraFineControls->setChecked(on);
    }

    // A key event through the application, as the keyboard sends it.
    void key(QEvent::Type type, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false,
             QWidget* target = nullptr)
    {
        // The event carries no text, only the key code, modifiers and repeat flag. It can live on
        // the stack because sendEvent delivers it before returning.
        QKeyEvent event(type, code, modifiers, QString(), repeat);
        QApplication::sendEvent(target ? target : view->viewport(), &event);
    }
    void press(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false)
    {
        key(QEvent::KeyPress, code, modifiers, repeat);
    }
    // With repeat set this is the release that auto-repeat produces while the key is still
    // physically down; the tool has to tell it from the real one.
    void release(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false)
    {
        key(QEvent::KeyRelease, code, modifiers, repeat);
    }

    // Only the vertical angle delta is filled in; the pixel delta stays null. Qt counts in eighths
    // of a degree, so one notch of a common mouse, 15 degrees, is 120.
    static QWheelEvent wheel(int delta, QPoint const& global = QPoint())
    {
        return QWheelEvent(QPointF(), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
    }

    // Fires the pointer-redraw timer, as 20 ms passing would.
    void fireRedrawTimer()
    {
        // An id of 0 means that no redraw is pending, so there would be nothing to fire.
        ASSERT_NE(tool().redrawTimerId(), 0);
        // The event carries the tool's current timer id and is delivered directly, so the tests
        // need not wait for real time.
        QTimerEvent event(tool().redrawTimerId());
        QCoreApplication::sendEvent(&tool(), &event);
    }

    // In scene coordinates, the same ones updateMousePosition takes in the pointer tests.
    QPointF fixtureCentre() const { return item(fixture)->sceneBoundingRect().center(); }

    // The id returned by addGridFixture, used to look up stored items and as the key of the tool's
    // selection maps.
    unsigned int fixture = 0;
    std::unique_ptr<QGraphicsView> view;
};

// The first row of the key table whose condition holds wins, under the
// tool's own reading of the mode, the switches and the pattern colour.
TEST_F(IvraModeToolKeysTest, AdjustmentForTakesTheFirstMatchingRow)
{
    struct Case {
        char const* name;
        Mode mode;
        bool seamCorrection;
        bool moduleCorrection;
        // Held as a plain int and cast to the tool's colour enum when the row is applied.
        int colour;
        int key;
        Type expected;
    };
    // The rows come in contrasts. Q gives hue on red but luminance on white; 1 gives the module or
    // the seam luminance by mode. Turning off the switch that belongs to the mode leaves the digit
    // without an adjustment, while 3 in a seam mode still works with module correction off.
    Case const cases[] = {
        {"Q on a colour", Mode::Modules, true, true, HalcyteIvraModeTool::Red, Qt::Key_Q, Type::ColourHue},
        {"Q on white", Mode::Modules, true, true, HalcyteIvraModeTool::White, Qt::Key_Q, Type::WhiteLuminance},
        {"W on white", Mode::Panels, true, true, HalcyteIvraModeTool::White, Qt::Key_W, Type::WhiteRedGain},
        {"R on a colour", Mode::Modules, true, true, HalcyteIvraModeTool::Blue, Qt::Key_R, Type::NoAdjustment},
        {"1 with modules", Mode::Modules, true, true, HalcyteIvraModeTool::White, Qt::Key_1, Type::ModuleLuminance},
        {"1 with seams", Mode::AllSeams, true, true, HalcyteIvraModeTool::White, Qt::Key_1, Type::SeamLuminance},
        {"3 with seams", Mode::HorizontalSeams, true, false, HalcyteIvraModeTool::Red, Qt::Key_3,
         Type::SeamEndLuminance},
        {"1 seams off", Mode::AllSeams, false, true, HalcyteIvraModeTool::White, Qt::Key_1, Type::NoAdjustment},
        {"4 modules off", Mode::Modules, true, false, HalcyteIvraModeTool::White, Qt::Key_4, Type::NoAdjustment},
        {"Q in a seam mode", Mode::AllEdgeSeams, true, true, HalcyteIvraModeTool::White, Qt::Key_Q,
         Type::NoAdjustment},
        {"X", Mode::Modules, true, true, HalcyteIvraModeTool::White, Qt::Key_X, Type::NoAdjustment},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(c.mode);
        // Each row sets mode, switches and colour anew, so no row depends on the one before it.
        setCorrections(c.seamCorrection, c.moduleCorrection);
        tool().setCurrentColour(HalcyteIvraModeTool::IvraPatternSelectColour(c.colour));
        EXPECT_EQ(tool().adjustmentForKey(c.key), c.expected);
    }
}

// Holding W activates its adjustment once; holding "+" nudges on every
// repeat, in ascending type order for two held adjustments.
TEST_F(IvraModeToolKeysTest, HeldAdjustmentKeyActivatesOncePlusRepeats)
{
    setMode(Mode::Modules);
    setFine(false);
    // The spies are made after the mode is set, so the counts below hold only what the keys cause.
    QSignalSpy mask(&tool(), &HalcyteIvraModeTool::adjustmentMaskChanged);
    QSignalSpy nudges(tool().notifier(), &IvraModeToolNotifier::nudgeThumbWheel);
    press(Qt::Key_W);
    // Twenty auto-repeats follow the real press; a tool that handled them as presses would report
    // 21 mask changes instead of one.
    for (int i = 0; i < 20; ++i)
        press(Qt::Key_W, Qt::NoModifier, true);
    EXPECT_EQ(mask.count(), 1);
    EXPECT_TRUE(tool().adjustmentMask()[std::size_t(Type::WhiteRedGain)]);
    // Adjustments hide while a key is held: the interrupt goes off.
    ASSERT_EQ(link.interrupts.size(), 1u);
    EXPECT_FALSE(link.interrupts[0]);
    EXPECT_EQ(d().statusTips().current(),
              QStringLiteral("Press +/- to make adjustments, or use mouse wheel. Hold Cmd to toggle fine control."));

    // A second key adds its adjustment to the held one instead of replacing it.
    press(Qt::Key_1);
    press(Qt::Key_Plus);
    press(Qt::Key_Plus, Qt::NoModifier, true);
    press(Qt::Key_Plus, Qt::NoModifier, true);
    // Two held adjustments times one press and two repeats make six nudges. They come in pairs, so
    // entries 0 and 1 belong to the first press, with WhiteRedGain ahead of ModuleLuminance.
    ASSERT_EQ(nudges.count(), 6);
    EXPECT_EQ(nudges[0][0].value<Type>(), Type::WhiteRedGain);
    EXPECT_EQ(nudges[1][0].value<Type>(), Type::ModuleLuminance);
    EXPECT_EQ(nudges[0][1].toInt(), 10);
    press(Qt::Key_Minus);
    EXPECT_EQ(nudges.back()[1].toInt(), -10);
    // Up and Down nudge while an adjustment is held.
    press(Qt::Key_Up);
    EXPECT_EQ(nudges.back()[1].toInt(), 10);

    // An auto-repeat release must leave the adjustment held; only the real release below clears
    // it, and it clears that bit alone.
    release(Qt::Key_W, Qt::NoModifier, true);
    EXPECT_TRUE(tool().adjustmentMask()[std::size_t(Type::WhiteRedGain)]);
    release(Qt::Key_W);
    EXPECT_FALSE(tool().adjustmentMask()[std::size_t(Type::WhiteRedGain)]);
    EXPECT_TRUE(tool().adjustmentMask()[std::size_t(Type::ModuleLuminance)]);
    // The last interrupt sent is true by now, even though ModuleLuminance is still in the mask.
    EXPECT_EQ(link.interrupts.back(), true);
    // Shift with a key starts over with that adjustment alone.
    press(Qt::Key_2, Qt::ShiftModifier);
    EXPECT_FALSE(tool().adjustmentMask()[std::size_t(Type::ModuleLuminance)]);
    EXPECT_TRUE(tool().adjustmentMask()[std::size_t(Type::ModuleRedGain)]);

    // Fine controls: "+" is one step.
    setFine(true);
    nudges.clear();
    // The equals key counts as plus. Only ModuleRedGain is held after the Shift press, so there is
    // a single nudge, and its size drops from 10 to 1.
    press(Qt::Key_Equal);
    ASSERT_EQ(nudges.count(), 1);
    EXPECT_EQ(nudges[0][1].toInt(), 1);
}

// Holding Control switches fine controls on until it goes up.
TEST_F(IvraModeToolKeysTest, ControlHeldTogglesFineControls)
{
    setFine(false);
    // Qt reports modifiers as they are just after the event, so Control is set on its own press
    // and missing on its release.
    press(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(HalcyteActions::ivraFineControls->isChecked());
    // A repeat must not flip the switch back; a plain toggle on each press event would turn fine
    // controls off here.
    press(Qt::Key_Control, Qt::ControlModifier, true);
    EXPECT_TRUE(HalcyteActions::ivraFineControls->isChecked());
    release(Qt::Key_Control);
    EXPECT_FALSE(HalcyteActions::ivraFineControls->isChecked());
}

// Tab sends one mode switch of false on the press and one of true on the release. Comparing the
// whole list also shows that the repeated press and the repeated release add nothing.
TEST_F(IvraModeToolKeysTest, TabShowsVideoWhileHeld)
{
    press(Qt::Key_Tab);
    press(Qt::Key_Tab, Qt::NoModifier, true);
    EXPECT_EQ(link.modeSwitches, std::vector<bool>({false}));
    release(Qt::Key_Tab, Qt::NoModifier, true);
    release(Qt::Key_Tab);
    EXPECT_EQ(link.modeSwitches, std::vector<bool>({false, true}));
}

// Space steps forward and Shift+Space back through a ring in which White lies between Yellow and
// Red. Two steps back from Red pass White and reach Yellow, and one step forward wraps to White
// again.
TEST_F(IvraModeToolKeysTest, SpaceCyclesThePatternColour)
{
    ASSERT_EQ(tool().currentColour(), HalcyteIvraModeTool::White);
    press(Qt::Key_Space);
    EXPECT_EQ(tool().currentColour(), HalcyteIvraModeTool::Red);
    EXPECT_TRUE(HalcyteActions::selectIvraRed->isChecked());
    press(Qt::Key_Space, Qt::ShiftModifier);
    press(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(tool().currentColour(), HalcyteIvraModeTool::Yellow);
    press(Qt::Key_Space);
    EXPECT_EQ(tool().currentColour(), HalcyteIvraModeTool::White);
}

TEST_F(IvraModeToolKeysTest, SpaceBeforeAnyColourDoesNothing)
{
    // The tool from SetUp leaves the mode first, so the fresh one is the only tool under test and
    // has had no colour chosen.
    post({ExitIvraModeEventType});
    HalcyteIvraModeTool fresh(&d());
    ASSERT_EQ(fresh.currentColour(), -1);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // The handler is called directly, since the fresh tool has not entered the mode. False means
    // that it did not take the key, and the colour stays at -1.
    EXPECT_FALSE(fresh.keyPressEvent(&space));
    EXPECT_EQ(fresh.currentColour(), -1);
}

// Escape closes an open context menu first and deselects only without one.
TEST_F(IvraModeToolKeysTest, EscapeClosesAMenuFirst)
{
    tool().selectAll();
    ASSERT_FALSE(tool().selectedSeams().empty());
    ActionManager* const actions = ActionManager::get();
    QMenu menu;
    // The menu is never shown; the tool only has to find currentMenu set. It points to a local
    // object and must be cleared before the test ends, which also prepares the second Escape.
    actions->currentMenu = &menu;
    QSignalSpy closes(actions, &ActionManager::closeContextMenu);
    press(Qt::Key_Escape);
    actions->currentMenu = nullptr;
    EXPECT_EQ(closes.count(), 1);
    // The first Escape is used up by the menu, so the selection survives it.
    EXPECT_FALSE(tool().selectedSeams().empty());
    press(Qt::Key_Escape);
    EXPECT_EQ(closes.count(), 1);
    EXPECT_TRUE(tool().selectedSeams().empty());
    // The tool's list and the selected flags of the stored seams are kept separately, so both have
    // to be checked.
    for (IvraSeam const& seam : items(fixture)->seams())
        EXPECT_FALSE(seam.selected);
}

// Control+A selects every enabled seam of the mode; Control+D deselects.
TEST_F(IvraModeToolKeysTest, ControlASelectsAllOfTheMode)
{
    // Three vertical lines with two seams each give the six seams of this mode; seam 1 is disabled
    // before the key is sent.
    setMode(Mode::VerticalSeams);
    changeItems(fixture, [](IvraItems& items) { items.seams()[1].enabled = false; });
    press(Qt::Key_A, Qt::ControlModifier);
    // Stops the test if the fixture has no entry, since at() below would throw.
    ASSERT_EQ(tool().selectedSeams().count(fixture), 1u);
    // Six vertical seams on a 2 x 2 grid, one of them disabled.
    EXPECT_EQ(tool().selectedSeams().at(fixture).size(), 5u);
    // Counts over all stored seams, horizontal ones included, so 5 also shows that no seam of the
    // other kind was selected.
    int stored = 0;
    for (IvraSeam const& seam : items(fixture)->seams())
        stored += seam.selected ? 1 : 0;
    EXPECT_EQ(stored, 5);
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(tool().selectedSeams().empty());
}

// In each mode Control+A stores as selected exactly the items the tool then
// tracks as selected, all of the mode's kind.
TEST_F(IvraModeToolKeysTest, ControlAStoresWhatItTracksInEachMode)
{
    struct Case {
        char const* name;
        Mode mode;
    };
    Case const cases[] = {{"all seams", Mode::AllSeams},
                          {"horizontal seams", Mode::HorizontalSeams},
                          {"modules", Mode::Modules},
                          {"panels", Mode::Panels}};
    // Seam 0 stays disabled through every case, and each pass checks that it was not selected.
    changeItems(fixture, [](IvraItems& items) { items.seams()[0].enabled = false; });
    // Returns the tracked ids of the fixture in ascending order. A missing entry and an empty list
    // both come out as an empty vector. The stored ids are collected in list order, so the
    // comparison relies on that order being ascending too.
    auto const tracked = [this](FixtureToIvraMap const& map) {
        auto const found = map.find(fixture);
        std::vector<int> ids = found == map.end() ? std::vector<int>() : found->second;
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(c.mode);
        press(Qt::Key_A, Qt::ControlModifier);
        // Fetched after the key press, so that the flags read are those the selection has just
        // stored.
        Archive::ConstObjectPtr<IvraItems> const stored = items(fixture);
        std::vector<int> seams;
        for (IvraSeam const& seam : stored->seams())
            if (seam.selected)
                seams.push_back(seam.id);
        std::vector<int> modules;
        for (IvraModule const& module : stored->modules())
            if (module.selected)
                modules.push_back(module.id);
        // A fixture has a single panel, so its flag is turned into a list of one id or none to
        // compare like the others.
        std::vector<int> const panel =
            stored->panel().selected ? std::vector<int>{stored->panel().id} : std::vector<int>();
        EXPECT_EQ(seams, tracked(tool().selectedSeams()));
        EXPECT_EQ(modules, tracked(tool().selectedModules()));
        EXPECT_EQ(panel, tracked(tool().selectedPanels()));
        // Exactly one kind may be selected. Without this check a pass in which nothing was
        // selected at all would satisfy the three comparisons above.
        EXPECT_EQ(int(!seams.empty()) + int(!modules.empty()) + int(!panel.empty()), 1);
        EXPECT_FALSE(stored->seams()[0].selected);
        // Clears the selection so that the next mode starts empty; leftovers of another kind would
        // break the count of one.
        press(Qt::Key_D, Qt::ControlModifier);
    }
}

// Keys typed into a spin box or a text edit reach it, not the tool.
TEST_F(IvraModeToolKeysTest, KeysInSpinBoxOrTextEditPass)
{
    // In this mode key 1 on the canvas would activate ModuleLuminance, so a key that leaked to the
    // tool would show in the mask.
    setMode(Mode::Modules);
    QSpinBox spin;
    QTextEdit text;
    for (QWidget* target : {static_cast<QWidget*>(&spin), static_cast<QWidget*>(&text)}) {
        SCOPED_TRACE(target->metaObject()->className());
        target->show();
        QApplication::setActiveWindow(target);
        target->setFocus();
        settle();
        // If the widget did not get the focus, the keys would not be tested as typed input, so the
        // test stops here.
        ASSERT_EQ(QApplication::focusWidget(), target);
        // Selects the initial 0 so that the typed 1 replaces it; otherwise the result would depend
        // on the cursor position.
        spin.selectAll();
        QTest::keyClick(target, Qt::Key_1);
        EXPECT_FALSE(tool().adjustmentMask()[std::size_t(Type::ModuleLuminance)]);
        target->hide();
    }
    // Shows that the keys really arrived, not merely that the tool ignored them.
    EXPECT_EQ(spin.value(), 1);
    EXPECT_EQ(text.toPlainText(), QStringLiteral("1"));
}

// One notch is 15 steps without fine controls and one with them; small
// deltas still make one step in their direction.
TEST_F(IvraModeToolKeysTest, WheelDeltasMakeSteps)
{
    struct Case {
        int delta;
        bool fine;
        int steps;
    };
    // Without fine controls 8 units make a step: 120 gives 15, while 4 is half a step and is
    // raised to 1. With them 120 units make a step: 240 gives 2 and 60 is raised to 1. A delta of
    // 0 counts as upward and gives 1.
    Case const cases[] = {{120, false, 15}, {4, false, 1},   {-4, false, -1}, {0, false, 1},
                          {120, true, 1},   {240, true, 2},  {60, true, 1},   {-60, true, -1}};
    setMode(Mode::Modules);
    // Puts the adjustment in the mask without a key, since the wheel needs only an active
    // adjustment.
    tool().updateAdjustmentMask(unsigned(Type::WhiteBlueGain), true);
    QSignalSpy nudges(&tool(), &HalcyteIvraModeTool::nudgeThumbWheel);
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta << (c.fine ? " fine" : ""));
        setFine(c.fine);
        nudges.clear();
        QWheelEvent event = wheel(c.delta);
        tool().wheelEvent(&event);
        ASSERT_EQ(nudges.count(), 1);
        EXPECT_EQ(nudges[0][0].value<Type>(), Type::WhiteBlueGain);
        EXPECT_EQ(nudges[0][1].toInt(), c.steps);
    }
    // With an empty mask the wheel has nothing to adjust, so even a full notch emits no nudge.
    tool().clearAdjustmentMask();
    nudges.clear();
    QWheelEvent idle = wheel(120);
    tool().wheelEvent(&idle);
    EXPECT_EQ(nudges.count(), 0);
}

// Over the canvas the tool takes the wheel (the view never zooms); over a
// line edit the widget gets it.
TEST_F(IvraModeToolKeysTest, WheelOverLineEditReachesIt)
{
    setMode(Mode::Modules);
    setFine(false);
    tool().updateAdjustmentMask(unsigned(Type::ModuleLuminance), true);
    QSignalSpy nudges(&tool(), &HalcyteIvraModeTool::nudgeThumbWheel);
    QPoint const overView = view->viewport()->mapToGlobal(QPoint(10, 10));
    QWheelEvent onCanvas(QPointF(10, 10), QPointF(overView), QPoint(), QPoint(0, 120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    // The filter is called directly. True stops the event, so the view does not get it, and the
    // nudge shows that the tool used it.
    EXPECT_TRUE(tool().eventFilter(view->viewport(), &onCanvas));
    EXPECT_EQ(nudges.count(), 1);

    QLineEdit edit;
    edit.setGeometry(900, 700, 200, 30);
    edit.show();
    settle();
    // The edit is shown first so that its global position is real, and the event then carries
    // matching local and global points.
    QPoint const overEdit = edit.mapToGlobal(edit.rect().center());
    QWheelEvent onEdit(QPointF(edit.rect().center()), QPointF(overEdit), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
    // False lets the event go on to the edit. The count stays at 1 although ModuleLuminance is
    // still active.
    EXPECT_FALSE(tool().eventFilter(&edit, &onEdit));
    EXPECT_EQ(nudges.count(), 1);
}

// The value is 5 a step for hue and saturation and 50 for the others; a
// seam type goes only with seam correction on, another only with module
// correction on, with the pattern colour.
TEST_F(IvraModeToolKeysTest, AdjustmentsAreSentByTypeAndSwitch)
{
    struct Case {
        char const* name;
        Type type;
        int steps;
        bool seams;
        bool modules;
        int seamValue;   // -1: no seam packet
        int moduleValue; // -1: no module packet
    };
    // Hue 3 × 5 = 15 and saturation -2 × 5 = -10; white gain 2 × 50 = 100 and seam end -3 × 50 =
    // -150. No row expects a real amount of -1, so that value is free to mean no packet.
    Case const cases[] = {
        {"hue", Type::ColourHue, 3, true, true, -1, 15},
        {"saturation", Type::ColourSaturation, -2, true, true, -1, -10},
        {"white gain", Type::WhiteGreenGain, 2, true, true, -1, 100},
        {"master", Type::ModuleBlueGain, -1, false, true, -1, -50},
        {"module off", Type::ModuleLuminance, 1, true, false, -1, -1},
        {"seam", Type::SeamLuminance, 10, true, false, 500, -1},
        {"seam end", Type::SeamEndLuminance, -3, true, true, -150, -1},
        {"seam off", Type::SeamStartLuminance, 1, false, true, -1, -1},
    };
    tool().setCurrentColour(HalcyteIvraModeTool::Cyan);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setCorrections(c.seams, c.modules);
        // Both lists are emptied for each row, so their sizes count what this one call sent.
        link.seamAdjustments.clear();
        link.moduleAdjustments.clear();
        tool().onColourAdjustment(c.type, c.steps);
        // The sizes are asserted first because the checks below read element 0.
        ASSERT_EQ(link.seamAdjustments.size(), c.seamValue == -1 ? 0u : 1u);
        ASSERT_EQ(link.moduleAdjustments.size(), c.moduleValue == -1 ? 0u : 1u);
        if (c.seamValue != -1) {
            EXPECT_EQ(link.seamAdjustments[0].amount, c.seamValue);
            EXPECT_EQ(link.seamAdjustments[0].adjustment, c.type);
        }
        if (c.moduleValue != -1) {
            IvraModuleAdjustmentData const& sent = link.moduleAdjustments[0];
            EXPECT_EQ(sent.amount, c.moduleValue);
            EXPECT_EQ(sent.adjustment, c.type);
            // Cyan is no red with full green and blue, so the packet has 0, 255, 255 whatever the
            // type of the adjustment.
            EXPECT_EQ(sent.red, 0u);
            EXPECT_EQ(sent.green, 255u);
            EXPECT_EQ(sent.blue, 255u);
        }
    }
}

// A seam reset asks first; a module reset is sent at once with the colour.
TEST_F(IvraModeToolKeysTest, SeamResetAsksModuleResetDoesNot)
{
    tool().setCurrentColour(HalcyteIvraModeTool::Red);
    QString title;
    // The answer is set up before the call, because the call returns only once the box has been
    // closed.
    ModalAnswer::next<QMessageBox>([&title](QMessageBox* box) {
        title = box->windowTitle();
        ModalAnswer::click(box, box->button(QMessageBox::Cancel));
    });
    tool().onIvraResetAdjustment(Type::SeamStartLuminance);
    EXPECT_EQ(title, QStringLiteral("Reset Selected Seams?"));
    // Cancel sends no reset at all.
    EXPECT_TRUE(link.resetAdjustments.empty());

    ModalAnswer::next<QMessageBox>(
        [](QMessageBox* box) { ModalAnswer::click(box, box->button(QMessageBox::Yes)); });
    tool().onIvraResetAdjustment(Type::SeamStartLuminance);
    ASSERT_EQ(link.resetAdjustments.size(), 1u);
    EXPECT_EQ(link.resetAdjustments[0].adjustment, Type::SeamStartLuminance);
    // Red is the current colour, yet the seam reset carries 0 for red; the module reset below
    // carries 255.
    EXPECT_EQ(link.resetAdjustments[0].red, 0u);

    tool().onIvraResetAdjustment(Type::ColourHue);
    ASSERT_EQ(link.resetAdjustments.size(), 2u);
    EXPECT_EQ(link.resetAdjustments[1].adjustment, Type::ColourHue);
    EXPECT_EQ(link.resetAdjustments[1].red, 255u);

    // Key "0" resets each held adjustment.
    setMode(Mode::Modules);
    // Holding 1 puts ModuleLuminance in the mask, and 0 then resets it without a question, as it
    // is not a seam type.
    press(Qt::Key_1);
    press(Qt::Key_0);
    ASSERT_EQ(link.resetAdjustments.size(), 3u);
    EXPECT_EQ(link.resetAdjustments[2].adjustment, Type::ModuleLuminance);
    // With module correction off a module reset is dropped, so the count stays at 3.
    setCorrections(true, false);
    tool().onIvraResetAdjustment(Type::ColourHue);
    EXPECT_EQ(link.resetAdjustments.size(), 3u);
}

// Pointer moves are coalesced: one record per redraw interval with the
// latest position; a press restarts the interval at once.
TEST_F(IvraModeToolKeysTest, PointerRedrawsOncePerIntervalWithTheLatestPosition)
{
    // Earlier steps may have sent records already, so the checks count from here.
    std::size_t const before = link.redraws.size();
    QPointF const centre = fixtureCentre();
    tool().updateMousePosition(centre, false);
    int const timer = tool().redrawTimerId();
    ASSERT_NE(timer, 0);
    tool().updateMousePosition(centre + QPointF(1, 0), false);
    tool().updateMousePosition(centre + QPointF(2, 0), false);
    // Later moves replace the pending position but keep the running timer. If each move restarted
    // it, steady movement would hold the record back.
    EXPECT_EQ(tool().redrawTimerId(), timer);
    EXPECT_EQ(link.redraws.size(), before);
    fireRedrawTimer();
    ASSERT_EQ(link.redraws.size(), before + 1);
    // This reference is read only before the press below adds another record to the list.
    IvraRedrawData const& sent = link.redraws.back();
    EXPECT_EQ(sent.x, centre.x() + 2);
    EXPECT_EQ(sent.y, centre.y());
    EXPECT_FALSE(sent.reentered);
    EXPECT_EQ(sent.pitch, 1.0);
    EXPECT_EQ(sent.red, -1);
    // The timer is stopped once it has fired; the next move has to start a new interval.
    EXPECT_EQ(tool().redrawTimerId(), 0);

    // A press sends the cleared record at once and restarts the interval
    // with its own position.
    tool().updateMousePosition(centre, false);
    // View positions are whole pixels, so the press may land slightly off centre + 3. The expected
    // x is therefore mapped back from pressAt.
    QPoint const pressAt = view->mapFromScene(centre + QPointF(3, 0));
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, pressAt);
    // One record from the timer and one from the press. The move that was pending is not sent on
    // its own; the position of the press takes its place.
    ASSERT_EQ(link.redraws.size(), before + 2);
    EXPECT_EQ(link.redraws.back().x, -1.0);
    EXPECT_FALSE(link.redraws.back().reentered);
    EXPECT_NE(tool().redrawTimerId(), 0);
    EXPECT_EQ(tool().pendingRedraw().x, view->mapToScene(pressAt).x());
    EXPECT_TRUE(tool().pendingRedraw().buttonDown);
    fireRedrawTimer();
    EXPECT_EQ(link.redraws.size(), before + 3);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, pressAt);
}

// Leaving the fixtures sends one record with pointerLeft and the position;
// empty canvas then sends nothing while no button is held.
TEST_F(IvraModeToolKeysTest, PointerLeavingAndClamping)
{
    QPointF const centre = fixtureCentre();
    // The pointer has to be on a fixture first, with that record sent, for the next move to count
    // as leaving.
    tool().updateMousePosition(centre, false);
    fireRedrawTimer();
    std::size_t const before = link.redraws.size();
    QPointF const empty(700, 500);
    tool().updateMousePosition(empty, false);
    fireRedrawTimer();
    ASSERT_EQ(link.redraws.size(), before + 1);
    // On leaving, reentered is true and the pitch is -1, where a record over the fixture has false
    // and 1.
    EXPECT_TRUE(link.redraws.back().reentered);
    EXPECT_EQ(link.redraws.back().x, 700.0);
    EXPECT_EQ(link.redraws.back().pitch, -1.0);
    // A move on empty canvas and one outside it both start no timer, because the departure has
    // already been reported.
    tool().updateMousePosition(empty + QPointF(5, 5), false);
    tool().updateMousePosition(QPointF(-10, 5), false);
    EXPECT_EQ(tool().redrawTimerId(), 0);
    EXPECT_EQ(link.redraws.size(), before + 1);

    // With the button held the position always goes, clamped and marked.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(empty));
    // Taken after the press, so that records sent by the press itself are not counted.
    std::size_t const pressed = link.redraws.size();
    // The x of -10 is clamped to 0 while 40 is within range and kept. buttonDown is true although
    // the call passes false, so it follows the press on the viewport.
    tool().updateMousePosition(QPointF(-10, 40), false);
    EXPECT_EQ(tool().pendingRedraw().x, 0.0);
    EXPECT_EQ(tool().pendingRedraw().y, 40.0);
    EXPECT_TRUE(tool().pendingRedraw().reentered);
    EXPECT_TRUE(tool().pendingRedraw().buttonDown);
    fireRedrawTimer();
    EXPECT_EQ(link.redraws.size(), pressed + 1);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(empty));
}

// Leaving the canvas from a fixture tells the wall at once.
TEST_F(IvraModeToolKeysTest, LeavingTheCanvasSendsAtOnce)
{
    tool().updateMousePosition(fixtureCentre(), false);
    // Sends the pending move first, so the record counted below can come only from leaveEvent,
    // which does not wait for a timer.
    fireRedrawTimer();
    std::size_t const before = link.redraws.size();
    tool().leaveEvent();
    ASSERT_EQ(link.redraws.size(), before + 1);
    EXPECT_EQ(link.redraws.back().x, -1.0);
    EXPECT_TRUE(link.redraws.back().reentered);
    // After the first leave the pointer is no longer on a fixture, so a second one has nothing to
    // report.
    tool().leaveEvent();
    EXPECT_EQ(link.redraws.size(), before + 1);
}

} // namespace IvraModeToolKeysTestCases
