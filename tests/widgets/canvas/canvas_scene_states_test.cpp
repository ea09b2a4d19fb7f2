/*
 * Moves a canvas scene through its interaction states and checks what comes along with a state:
 * the rotate tool, display mode, layer opacity, online state, topology lines and status tips. The
 * first test calls setState directly; the others send enter and exit events through post() or a
 * key press, then read the scene's private object through d(). HalcyteActions is shared by the
 * tests and the scene, so a check mark set in a test is input to the scene. Each test brings the
 * scene back to Idle.
 */
#include "canvas_scene_fixture.h"

#include <widgets/canvas/scene/record_preset_interaction.h>

namespace CanvasSceneStatesTestCases {

using CanvasSceneFixture::CanvasSceneTest;
using CanvasSceneFixture::TipView;
using State = CanvasScenePrivate::State;

// The tips are compared word for word, so a new wording in the scene has to be repeated here.
QString const initialTip = QStringLiteral("Cmd+wheel to zoom, Space+drag to pan");
QString const addOfflineTip =
    QStringLiteral("Click to add fixture, Shift+click to start new string, Click+drag to create array, Alt+wheel to "
                   "rotate, Alt+Shift+wheel to fine rotate, Escape to finish");
QString const associateTip =
    QStringLiteral("Click fixtures to associate, Shift+click fixtures to accept proposed topology, Alt+wheel to "
                   "rotate, Enter to commit, Escape to discard");
QString const editTopologyTip = QStringLiteral(
    "Click and drag to create links, Double click or Shift+click to select a string, Delete to remove, Escape to finish");
QString const ivraTip = QStringLiteral("Move mouse cursor to select items. Hold Cmd to select multiple items.");
QString const recordPresetTip = QStringLiteral("Click groups to edit group mask, Escape to cancel");

// Selecting, zooming and dragging a selection leave the rotate tool on, while a task begun from
// Idle turns it off. RecordPreset shows that the origin counts: entered from Idle it turns the
// tool off, entered from AddOfflineFixture it leaves it on and stateBefore() holds
// AddOfflineFixture.
TEST_F(CanvasSceneTest, StateChangeRuleTurnsTheRotateToolOff)
{
    struct Case {
        char const* name;
        State from;
        State to;
        bool rotateStaysOn;
        State beforeRecordPreset;
    };
    Case const cases[] = {
        {"rubber band from idle", State::Idle, State::RubberBandSelect, true, State::Idle},
        {"zoom box from idle", State::Idle, State::RubberBandZoom, true, State::Idle},
        {"selection drag from idle", State::Idle, State::DragSelection, true, State::Idle},
        {"a task from idle", State::Idle, State::AddOfflineFixture, false, State::Idle},
        {"anchor drag from idle", State::Idle, State::DragGroupAnchor, false, State::Idle},
        {"record preset from idle", State::Idle, State::RecordPreset, false, State::Idle},
        {"record preset inside a task", State::AddOfflineFixture, State::RecordPreset, true,
         State::AddOfflineFixture},
        {"back to idle", State::DragSelection, State::Idle, true, State::Idle},
        {"the same state", State::Idle, State::Idle, true, State::Idle},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        d().setState(c.from);
        // Checked only after the starting state is entered, because going from Idle to a task such
        // as AddOfflineFixture would itself turn the tool off.
        rotate->setChecked(true);
        d().setState(c.to);
        EXPECT_EQ(d().state(), c.to);
        EXPECT_EQ(rotate->isChecked(), c.rotateStaysOn);
        EXPECT_EQ(d().recordPreset().stateBefore(), c.beforeRecordPreset);
        // The detour makes the step to Idle a real change even for rows that already ended there,
        // and the next row's starting state is then entered from Idle, not from this row's target.
        d().setState(State::ColourPicker);
        d().setState(State::Idle);
    }
    d().setState(State::RecordPreset);
    d().setState(State::Idle);
    EXPECT_EQ(d().recordPreset().stateBefore(), State::Idle) << "leaving the preset state forgets where it began";
}

// Adding replaces the heat map by Edit and brings it back afterwards, but leaves RearEdit alone
// because it already allows editing. A mode the user picks during the task cancels the return to
// the old one.
TEST_F(CanvasSceneTest, AddStatesForceEditUnlessTheUserChose)
{
    addFixture(panelTemplate, layer);
    open();
    struct Case {
        char const* name;
        int mode;
        int during;
        // The mode picked during the task, or -1 when the user picks none.
        int userChoice;
        int after;
    };
    Case const cases[] = {
        {"heat map comes back", CanvasScenePrivate::HeatMap, CanvasScenePrivate::Edit, -1, CanvasScenePrivate::HeatMap},
        {"rear edit is kept", CanvasScenePrivate::RearEdit, CanvasScenePrivate::RearEdit, -1,
         CanvasScenePrivate::RearEdit},
        {"the user's choice stays", CanvasScenePrivate::HeatMap, CanvasScenePrivate::Edit,
         CanvasScenePrivate::WholeVideoWithFixturesOverlaid, CanvasScenePrivate::WholeVideoWithFixturesOverlaid},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        scene->setCanvasDisplayMode(c.mode);
        post({EnterAddOfflineFixtureModeEventType});
        EXPECT_EQ(d().state(), State::AddOfflineFixture);
        EXPECT_EQ(d().displayMode(), c.during);
        if (c.userChoice >= 0)
            scene->setCanvasDisplayMode(c.userChoice);
        post({EnterIdleModeEventType});
        EXPECT_EQ(d().state(), State::Idle);
        EXPECT_EQ(d().displayMode(), c.after);
        // The timer id is -1 while no timer runs. The heat map row must end with a running timer,
        // the other two without one.
        EXPECT_EQ(d().heatMapTimerId != -1, c.after == CanvasScenePrivate::HeatMap) << "refreshed while shown";
    }
}

// The hidden layer is drawn at opacity 0.4 during both kinds of adding. Leaving must undo both
// changes, since an item hidden again but left at 0.4 would look faint once the user shows it.
TEST_F(CanvasSceneTest, AHiddenCurrentLayerShowsFaintlyWhileAdding)
{
    unsigned int const fixture = addFixture(panelTemplate, layer);
    edit([&] {
        Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, layer, Archive::CurrentDatabase))
            ->setVisible(false);
    });
    open();
    d().setCurrentLayerId(layer);
    CanvasLayer* const item = d().layerItem(layer);
    ASSERT_EQ(d().currentLayerItem(), item);
    EXPECT_FALSE(item->isVisible());
    for (QEvent::Type enter : {EnterAddOfflineFixtureModeEventType, EnterAddOnlineFixtureModeEventType}) {
        post({enter});
        EXPECT_TRUE(item->isVisible());
        EXPECT_DOUBLE_EQ(item->opacity(), 0.4);
        post({EnterIdleModeEventType});
        EXPECT_FALSE(item->isVisible());
        EXPECT_DOUBLE_EQ(item->opacity(), 1.0);
    }
    static_cast<void>(fixture);
}

// Offline adding hides the online state and online adding shows it, whatever the action says. Back
// in Idle the action's mark at that moment decides.
TEST_F(CanvasSceneTest, OnlineStateFollowsTheTaskAndThenTheAction)
{
    unsigned int const fixture = addFixture(panelTemplate, layer);
    open();
    ASSERT_NE(HalcyteActions::showOnlineState, nullptr);
    auto shown = [&] { return item(fixture)->has(CanvasFixture::OnlineStateVisible); };
    EXPECT_TRUE(shown());
    post({EnterAddOfflineFixtureModeEventType});
    EXPECT_FALSE(shown());
    // Unchecked in the middle of the task, so a scene that merely restored the value saved on
    // entry would show the state again and fail below.
    HalcyteActions::showOnlineState->setChecked(false);
    post({EnterIdleModeEventType});
    EXPECT_FALSE(shown()) << "the action's mark, not the value before the task";

    post({EnterAddOnlineFixtureModeEventType});
    EXPECT_TRUE(shown()) << "adding online fixtures shows it whatever the action says";
    post({EnterIdleModeEventType});
    EXPECT_FALSE(shown());
    HalcyteActions::showOnlineState->setChecked(true);
    EXPECT_TRUE(shown());
}

TEST_F(CanvasSceneTest, IvraModeHidesTheLinesForItsDuration)
{
    unsigned int const a = addFixture(panelTemplate, layer, QPointF(0, 0));
    unsigned int const b = addFixture(panelTemplate, layer, QPointF(50, 0));
    link(a, 255, b);
    open();
    ASSERT_EQ(d().links().count(), 1u);
    // Enabled first, so that the disabled action seen inside the mode is the mode's own doing.
    HalcyteActions::showTopologyErrors->setEnabled(true);
    post({EnterIvraModeEventType});
    EXPECT_EQ(d().state(), State::IvraMode);
    EXPECT_FALSE(d().links().line(a, 255)->visible);
    EXPECT_FALSE(HalcyteActions::showTopologyErrors->isEnabled());
    EXPECT_TRUE(HalcyteActions::showTopology->isChecked()) << "the user's mark stays";
    EXPECT_EQ(d().displayMode(), CanvasScenePrivate::IvraDisplay);
    post({ExitIvraModeEventType});
    EXPECT_TRUE(d().links().line(a, 255)->visible);
    EXPECT_TRUE(HalcyteActions::showTopologyErrors->isEnabled());
    EXPECT_EQ(d().displayMode(), CanvasScenePrivate::Edit);

    // Lines hidden before the mode stay hidden after it.
    HalcyteActions::showTopology->setChecked(false);
    // Leaving has to follow the showTopology mark; showing the lines unconditionally on exit would
    // fail here.
    post({EnterIvraModeEventType, ExitIvraModeEventType});
    EXPECT_FALSE(d().links().line(a, 255)->visible);
}

// Leaving the preset state goes back one level, not straight to Idle: begun while adding fixtures
// it returns to AddOfflineFixture, and a separate idle event is needed to end that task.
TEST_F(CanvasSceneTest, RecordPresetReturnsToTheStateItBeganIn)
{
    open();
    post({EnterRecordPresetEventType});
    EXPECT_EQ(d().state(), State::RecordPreset);
    post({ExitRecordPresetEventType});
    EXPECT_EQ(d().state(), State::Idle);

    post({EnterAddOfflineFixtureModeEventType, EnterRecordPresetEventType});
    EXPECT_EQ(d().state(), State::RecordPreset);
    post({ExitRecordPresetEventType});
    EXPECT_EQ(d().state(), State::AddOfflineFixture);
    post({EnterIdleModeEventType});
    EXPECT_EQ(d().state(), State::Idle);
}

// Tips behave like a stack whose top goes to the view. A task adds its tip and takes it away on
// leaving, so after each row the count is 1 again and the initial tip is on top.
TEST_F(CanvasSceneTest, StatusTipsArePairedWithTheirTasks)
{
    open();
    TipView view;
    scene->setMouseView(&view);
    ASSERT_EQ(view.tips, QStringList{initialTip});
    struct Case {
        // Events sent in order. The associate row enters online adding first, and its single idle
        // event must remove whatever both steps added.
        std::vector<QEvent::Type> enter;
        QString tip;
        std::vector<QEvent::Type> leave;
    };
    Case const cases[] = {
        {{EnterAddOfflineFixtureModeEventType}, addOfflineTip, {EnterIdleModeEventType}},
        {{EnterAddOnlineFixtureModeEventType, EnterAssociateFixtureModeEventType}, associateTip, {EnterIdleModeEventType}},
        {{EnterEditTopologyModeEventType}, editTopologyTip, {ExitEditTopologyModeEventType}},
        {{EnterIvraModeEventType}, ivraTip, {ExitIvraModeEventType}},
        {{EnterRecordPresetEventType}, recordPresetTip, {ExitRecordPresetEventType}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.tip.toStdString());
        view.tips.clear();
        for (QEvent::Type type : c.enter)
            post({type});
        ASSERT_FALSE(view.tips.isEmpty());
        EXPECT_EQ(view.tips.last(), c.tip);
        EXPECT_EQ(d().statusTips().current(), c.tip);
        for (QEvent::Type type : c.leave)
            post({type});
        EXPECT_EQ(view.tips.last(), initialTip);
        EXPECT_EQ(d().statusTips().count(), 1u);
    }

    // Nested: the preset tip over the add-fixture tip, and back.
    post({EnterAddOfflineFixtureModeEventType, EnterRecordPresetEventType});
    EXPECT_EQ(view.tips.last(), recordPresetTip);
    post({ExitRecordPresetEventType});
    EXPECT_EQ(view.tips.last(), addOfflineTip);

    // Another view: the old one is cleared, the new one gets the top tip.
    TipView other;
    view.tips.clear();
    scene->setMouseView(&other);
    EXPECT_EQ(view.tips, QStringList{QString()});
    EXPECT_EQ(other.tips, QStringList{addOfflineTip});

    // A new language sends the tip again.
    scene->retranslate();
    // The same text twice in a row: retranslating must send the tip even though the top has not
    // changed.
    EXPECT_EQ(other.tips, (QStringList{addOfflineTip, addOfflineTip}));
    post({EnterIdleModeEventType});
    EXPECT_EQ(other.tips.last(), initialTip);
    // Both views are locals of this test while the scene lives on, so the scene must drop its
    // pointer before they are destroyed.
    scene->setMouseView(nullptr);
}

TEST_F(CanvasSceneTest, EnterEndsAddingFixtures)
{
    open();
    post({EnterAddOfflineFixtureModeEventType});
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(scene, &enter);
    EXPECT_TRUE(enter.isAccepted());
    settle();
    EXPECT_EQ(d().state(), State::Idle);
}

} // namespace CanvasSceneStatesTestCases
