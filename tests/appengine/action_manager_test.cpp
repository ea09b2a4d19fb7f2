/*
 * Checks the action manager's context menus, sub-menus, group actions, shortcuts and badges
 * against a small project database. SetUp() fills the project and initialises the selection
 * manager before fetching the action manager, and TearDown() undoes this in reverse. Sub-menus are
 * built directly through the manager, whereas runMenu() opens the blocking context menu and acts
 * on it from a timer. The global action pointers are static state shared with the manager:
 * GlobalActions fills them when a test's fixture is made and nulls them when it goes. Most menu
 * checks compare the text form that describe() gives.
 */
#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>

#include "engine_project_database.h"

#include <archive/array_change_signal.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QImage>
#include <QActionEvent>
#include <QKeySequence>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ActionManagerTestCases {

using Flags = SelectionManager::Flags;
constexpr Flags selectFlag = SelectionManager::Select;
constexpr Flags replaceFlags = SelectionManager::ClearAndSelect;

// A menu as text: "-" for a separator, "[title]" for a sub-menu ("[title]~"
// when disabled), an action's text with "*" when checked.
QStringList describe(QMenu const* menu)
{
    QStringList out;
    if (!menu)
        return out;
    // Reads the action list rather than the drawn menu, so adjacent and trailing separators are
    // listed even where QMenu would collapse them on screen. Expected lists must therefore name
    // every separator.
    for (QAction const* action : menu->actions()) {
        // A sub-menu's title is the text of its menu action, and that action's enabled state
        // decides the "~" mark. A disabled plain action gets no mark, so the lists do not tell
        // whether one is enabled.
        if (action->isSeparator())
            out << QStringLiteral("-");
        else if (action->menu())
            out << QStringLiteral("[%1]%2").arg(action->text(), action->isEnabled() ? QString() : QStringLiteral("~"));
        else
            out << action->text() + (action->isChecked() ? QStringLiteral("*") : QString());
    }
    return out;
}

QMenu* subMenu(QMenu& menu, QString const& title)
{
    for (QAction* action : menu.actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// The global actions the menus place, each named after itself; those listed
// in `absent` stay null, as when their owner has not made them yet.
class GlobalActions
{
public:
    // Fills the static pointers with fresh actions. beaconPanel is passed over and stays null,
    // which lets the menu tests show that an action not yet made is left out instead of breaking
    // the menu.
    GlobalActions()
    {
        for (auto& [slot, name] : entries()) {
            if (std::string(name) == "beaconPanel")
                continue;
            // The slot gets a raw pointer to an action on the heap, so it stays valid when the
            // vector grows and moves its unique_ptrs.
            m_owned.push_back(std::make_unique<QAction>(QString::fromLatin1(name)));
            *slot = m_owned.back().get();
        }
    }
    // Runs before m_owned is destroyed, so the static pointers are already null when the actions
    // they named are deleted, and the next test starts with no dangling pointer.
    ~GlobalActions()
    {
        for (auto& entry : entries())
            *entry.first = nullptr;
    }

private:
    // Pairs the address of each static pointer with the text its action gets. Constructor and
    // destructor share this one list, so a pointer added here is both filled and reset.
    static std::vector<std::pair<QAction**, char const*>> entries()
    {
        return {{&HalcyteActions::copy, "copy"},
                {&HalcyteActions::paste, "paste"},
                {&HalcyteActions::deleteSelection, "deleteSelection"},
                {&HalcyteActions::reorientFixture, "reorientFixture"},
                {&HalcyteActions::selectAllInString, "selectAllInString"},
                {&HalcyteActions::selectFixturesByType, "selectFixturesByType"},
                {&HalcyteActions::selectAllInGroup, "selectAllInGroup"},
                {&HalcyteActions::correctAssociation, "correctAssociation"},
                {&HalcyteActions::beaconPanel, "beaconPanel"},
                {&HalcyteActions::changeFixtureType, "changeFixtureType"},
                {&HalcyteActions::configureRootNode, "configureRootNode"},
                {&HalcyteActions::addSubfixturesToRootNode, "addSubfixturesToRootNode"},
                {&HalcyteActions::reloadSelectedPanelFirmware, "reloadSelectedPanelFirmware"},
                {&HalcyteActions::zoomToFit, "zoomToFit"},
                {&HalcyteActions::zoomToSelection, "zoomToSelection"},
                {&HalcyteActions::zoomOneToOne, "zoomOneToOne"},
                {&HalcyteActions::showMinimap, "showMinimap"},
                {&HalcyteActions::snapActiveArea, "snapActiveArea"},
                {&HalcyteActions::snapActiveAreaToSelection, "snapActiveAreaToSelection"},
                {&HalcyteActions::showRootNodes, "showRootNodes"},
                {&HalcyteActions::showTopology, "showTopology"},
                {&HalcyteActions::showTopologyErrors, "showTopologyErrors"},
                {&HalcyteActions::showGroupNames, "showGroupNames"},
                {&HalcyteActions::showOnlineState, "showOnlineState"},
                {&HalcyteActions::canvasShowGrid, "canvasShowGrid"},
                {&HalcyteActions::canvasSnapToGrid, "canvasSnapToGrid"},
                {&HalcyteActions::canvasSnapToFixtures, "canvasSnapToFixtures"},
                {&HalcyteActions::canvasEditsEnabled, "canvasEditsEnabled"}};
    }

    // Owns the actions; the static pointers merely refer to them.
    std::vector<std::unique_ptr<QAction>> m_owned;
};

// Layers "Front" and "Back"; fixtures f[0] and f[1] on the front, f[2] and
// the grouped f[3] on the back, the root node `root` on the front.
class ActionManagerTest : public EngineProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp() would otherwise return from that function alone, and
        // the lines below would go on without a database.
        ASSERT_NO_FATAL_FAILURE(EngineProjectDatabaseTest::SetUp());
        unsigned int const panelType = addTemplate(makeTemplate(keyA));
        unsigned int const rootType = addTemplate(makeTemplate(keyB, FixtureClass::RootNode));
        front = addLayer();
        back = addLayer();
        // These names are what the Move To Layer sub-menu shows, so the expected entries of its
        // test depend on them.
        edit([&] {
            modLayer(front)->setName(QStringLiteral("Front"));
            modLayer(back)->setName(QStringLiteral("Back"));
        });
        f = {addFixture(panelType, front), addFixture(panelType, front), addFixture(panelType, back),
             addFixture(panelType, back)};
        root = addFixture(rootType, front);
        p = addPanel(NodeAddress(5) << 16);
        // The selection manager is initialised before the action manager is first fetched; keep
        // this order, which TearDown() mirrors.
        HalcyteSelectionManager::initialise(propertyWidgets, topology);
        selection = HalcyteSelectionManager::get();
        manager = ActionManager::get();
    }

    void TearDown() override
    {
        // Takes things down in the reverse of SetUp(): action manager, selection manager, then the
        // database of the base class.
        ActionManager::cleanup();
        HalcyteSelectionManager::cleanup();
        EngineProjectDatabaseTest::TearDown();
    }

public:
    // Public, for the cases of the tables.
    static Archive::ObjectPtr<Layer> modLayer(unsigned int id)
    {
        // Gives a modifiable layer of the current database; the tests call this, like modGroup(),
        // from within an edit() callback.
        return Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, id, Archive::CurrentDatabase));
    }
    static Archive::ObjectPtr<Group> modGroup(unsigned int id)
    {
        return Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, id, Archive::CurrentDatabase));
    }

    // Runs the context menu; `whileShown` acts on the open menu and must close it.
    void runMenu(ActionContext const& context, std::function<void(QMenu&)> const& whileShown)
    {
        // execContextMenu() does not return while the menu is open, so the test cannot act after
        // the call. A zero timer started beforehand fires once the menu's own event loop runs, and
        // the callback then works on the open menu.
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // Returns from the callback alone when it fails: the null menu is not dereferenced,
            // the failure is recorded and the test goes on.
            ASSERT_NE(manager->currentMenu, nullptr);
            whileShown(*manager->currentMenu);
        });
        // Closes a menu that a faulty case left open, so that the run ends.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            // Records the failure before closing, so a case that forgot to close its menu is
            // reported instead of just taking ten seconds longer.
            ADD_FAILURE() << "the menu stayed open";
            if (manager->currentMenu)
                manager->currentMenu->close();
        });
        timer.start(0);
        watchdog.start(10000);
        // Blocks until the menu closes, by the callback or by the watchdog; both timers have to be
        // running before this line.
        manager->execContextMenu(context, QPoint(10, 10));
        timer.stop();
        watchdog.stop();
    }

    unsigned int front = 0;
    unsigned int back = 0;
    // Ids of the four plain fixtures, in the order SetUp() adds them: two on the front layer, then
    // two on the back.
    std::vector<unsigned int> f;
    unsigned int root = 0;
    unsigned int p = 0;
    HalcyteSelectionManager* selection = nullptr;
    ActionManager* manager = nullptr;
    // A member, so it is built before SetUp() and destroyed after TearDown(): the manager finds
    // the global actions in place for its whole life in a test.
    GlobalActions globals;
};

TEST_F(ActionManagerTest, BuildsTheMenuOfEachContextAndEmptiesTheContextAfterwards)
{
    // objectId is a function of the fixture, so that a row can name an id that SetUp() handed out.
    struct Case {
        char const* name;
        unsigned int arrayId;
        std::function<unsigned int(ActionManagerTest&)> objectId;
        QStringList menu;
    };
    // The entries a fixture's menu starts with, shared by plain fixtures and root nodes. Add To
    // Group is disabled because this test adds no group, and the null beaconPanel has no entry.
    // The two separators in a row are expected as they stand.
    QStringList const fixtureHead = {"copy", "paste", "-", "Group", "Ungroup", "[Add To Group]~", "Remove From Group",
                                     "-", "reorientFixture", "Rotate Selection", "selectAllInString",
                                     "selectFixturesByType", "Send To Back", "[Move To Layer]", "-", "Disassociate",
                                     "correctAssociation", "-", "-", "changeFixtureType", "-"};
    // The closing entries of the same menu. A root node has its two own actions and a separator
    // between head and tail; a plain fixture has the tail directly after the head.
    QStringList const fixtureTail = {"zoomToSelection", "snapActiveArea", "snapActiveAreaToSelection", "-",
                                     "deleteSelection"};
    // The array id picks the menu, except in array 0, where the object id decides as well: 0 gives
    // the canvas menu and 5 the colour settings. The group row uses id 0 although no group is
    // added here, so its menu does not depend on a group this test made.
    Case const cases[] = {
        {"canvas", 0, [](auto&) { return 0u; },
         {"paste", "-", "zoomToFit", "zoomToSelection", "zoomOneToOne", "showMinimap", "-", "snapActiveArea", "-",
          "showRootNodes", "showTopology", "showTopologyErrors", "showGroupNames", "showOnlineState", "-",
          "canvasShowGrid", "canvasSnapToGrid", "canvasSnapToFixtures", "-", "canvasEditsEnabled"}},
        {"colour adjustment module", 0, [](auto&) { return 5u; },
         {"Copy IVRA colour settings", "Paste IVRA colour settings", "Export IVRA colour settings",
          "Import IVRA colour settings"}},
        {"fixture", 2, [](auto& t) { return t.f[0]; }, fixtureHead + fixtureTail},
        {"root node", 2, [](auto& t) { return t.root; },
         fixtureHead + QStringList{"configureRootNode", "addSubfixturesToRootNode", "-"} + fixtureTail},
        {"group", 3, [](auto&) { return 0u; },
         {"copy", "paste", "-", "Ungroup", "selectAllInGroup", "Send To Back", "[Move To Layer]", "-",
          "zoomToSelection", "snapActiveArea", "snapActiveAreaToSelection", "-"}},
        {"panel", 6, [](auto& t) { return t.p; }, {"reloadSelectedPanelFirmware"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ActionContext const context(QPointF(1.5, 2.5), c.arrayId, c.objectId(*this));
        QStringList shown;
        // The context exists just while the menu is open, so it is compared inside the callback
        // and the outcome kept in this flag for the checks after the call.
        bool contextWhileShown = false;
        runMenu(context, [&](QMenu& menu) {
            shown = describe(&menu);
            contextWhileShown = manager->currentContext.arrayId == context.arrayId &&
                                manager->currentContext.objectId == context.objectId &&
                                manager->currentContext.scenePosition == context.scenePosition;
            // Ends the blocking call, so everything read from the open menu has to be read before
            // this.
            menu.close();
        });
        EXPECT_EQ(shown, c.menu);
        EXPECT_TRUE(contextWhileShown);
        // Once execContextMenu() has returned, a leftover context would let an action triggered
        // later, say by its shortcut, act on an object clicked earlier.
        EXPECT_TRUE(manager->currentContext.isEmpty());
        EXPECT_EQ(manager->currentMenu, nullptr);
    }
}

TEST_F(ActionManagerTest, ContextsNamingNothingShowNoMenu)
{
    struct Case {
        char const* name;
        ActionContext context;
    };
    // Array 0 has menus for objects 0 and 5, so object 7 tells whether an unknown object there
    // falls through to one of them. Array 10 has no menu for any object tried here.
    Case const cases[] = {
        {"another object of the misc array", ActionContext(QPointF(), 0, 7)},
        {"an array without a menu", ActionContext(QPointF(), 10, 0)},
        {"the empty context", ActionContext()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The zero timer needs an event loop to fire. If no menu opens, execContextMenu() returns
        // without running one and the flag stays false.
        bool shown = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            shown = true;
            // Closes a menu that opened against expectation, so that the call returns and the case
            // fails instead of hanging.
            if (manager->currentMenu)
                manager->currentMenu->close();
        });
        timer.start(0);
        manager->execContextMenu(c.context, QPoint());
        // Stopped before the flag and the timer go out of use, so that a timer still pending
        // cannot fire in a later loop.
        timer.stop();
        EXPECT_FALSE(shown);
        EXPECT_TRUE(manager->currentContext.isEmpty());
    }
    // A menu whose every action is still to be made is not shown either.
    HalcyteActions::reloadSelectedPanelFirmware = nullptr;
    // The panel menu has this one entry, so with its pointer null nothing is left to show. No
    // timer closes a menu here: the call has to return by itself.
    manager->execContextMenu(ActionContext(QPointF(), 6, p), QPoint());
    EXPECT_TRUE(manager->currentContext.isEmpty());
}

TEST_F(ActionManagerTest, EveryWayOfClosingLeavesTheContextEmpty)
{
    std::optional<ActionContext> seenByHandler;
    // Copies the context at the moment the action's handler runs. The manager must not empty it
    // before then, as handlers learn from it which object and position were clicked.
    QObject::connect(HalcyteActions::copy, &QAction::triggered, [&] { seenByHandler = manager->currentContext; });
    struct Case {
        char const* name;
        std::function<void(ActionManagerTest&, QMenu&)> close;
        bool triggered;
    };
    // Three ways out of the menu: a chosen entry, the Escape key and the manager's own close
    // signal. The first alone triggers an action, so the handler must have seen a context in that
    // case and in no other.
    Case const cases[] = {
        {"a chosen action",
         [](auto&, QMenu& menu) {
             // The first entry of a fixture's menu is copy, the action whose handler records the
             // context, so Return on it reaches that handler.
             menu.setActiveAction(menu.actions().front());
             QTest::keyClick(&menu, Qt::Key_Return);
         },
         true},
        {"escape", [](auto&, QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); }, false},
        {"the close request", [](auto& t, QMenu&) { emit t.manager->closeContextMenu(); }, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier case recorded; without this the Escape case would still see the
        // context of the chosen action.
        seenByHandler.reset();
        runMenu(ActionContext(QPointF(4, 5), 2, f[1]), [&](QMenu& menu) { c.close(*this, menu); });
        EXPECT_TRUE(manager->currentContext.isEmpty());
        EXPECT_EQ(manager->currentMenu, nullptr);
        // Asserted, not just expected, because the lines below dereference the optional.
        ASSERT_EQ(seenByHandler.has_value(), c.triggered);
        if (c.triggered) {
            EXPECT_EQ(seenByHandler->objectId, f[1]);
            EXPECT_EQ(seenByHandler->scenePosition, QPointF(4, 5));
        }
    }
}

TEST_F(ActionManagerTest, AddToGroupIsOfferedOnlyForUngroupedFixturesThatAreNotAllRootNodes)
{
    // Without any group the sub-menu is disabled whatever is selected.
    selection->selectFixture(f[0], selectFlag);
    {
        QMenu menu;
        EXPECT_FALSE(manager->makeAddToGroupSubMenu(menu)->isEnabled());
    }
    // f[3] becomes the one grouped fixture, while the second group stays empty, which shows that
    // empty groups are offered too.
    unsigned int const firstGroup = addGroup({f[3]});
    unsigned int const secondGroup = addGroup({});
    // Makes the manager build the group actions that the sub-menu lists.
    manager->onProjectOpened();

    struct Case {
        char const* name;
        std::function<void(ActionManagerTest&)> select;
        bool enabled;
    };
    // The order of the rows matters, as selectFlag adds to what the row before left while
    // replaceFlags starts afresh. The third row thus has f[0] and the grouped f[3] selected,
    // giving disabled; the fifth has the root node and f[1], giving enabled, since one fixture
    // that is not a root node is enough.
    Case const cases[] = {
        {"nothing selected", [](auto& t) { t.selection->clear(0xFFFFFFFF); }, false},
        {"an ungrouped fixture", [](auto& t) { t.selection->selectFixture(t.f[0], replaceFlags); }, true},
        {"with a grouped fixture", [](auto& t) { t.selection->selectFixture(t.f[3], selectFlag); }, false},
        {"only a root node", [](auto& t) { t.selection->selectFixture(t.root, replaceFlags); }, false},
        {"a root node and a fixture", [](auto& t) { t.selection->selectFixture(t.f[1], selectFlag); }, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        c.select(*this);
        QMenu menu;
        QMenu* const sub = manager->makeAddToGroupSubMenu(menu);
        EXPECT_EQ(sub->title(), QStringLiteral("Add To Group"));
        EXPECT_EQ(sub->isEnabled(), c.enabled);
        EXPECT_EQ(sub->menuAction()->isEnabled(), c.enabled);
        // A disabled sub-menu is also empty; an enabled one lists the groups in the order they
        // were added.
        EXPECT_EQ(describe(sub), c.enabled ? QStringList({Halcyte::groupName(firstGroup), Halcyte::groupName(secondGroup)})
                                           : QStringList());
        if (c.enabled) {
            std::vector<QAction*> triggered;
            // With sub as the context object, the connection ends with the sub-menu, so its lambda
            // does not stay connected for good.
            QObject::connect(manager, &ActionManager::addToGroupTriggered, sub,
                             [&](QAction* action) { triggered.push_back(action); });
            // The last entry is the second group's. Its action carries the group id as data, which
            // is how a receiver of the signal learns the chosen group.
            sub->actions().back()->trigger();
            ASSERT_EQ(triggered.size(), 1u);
            EXPECT_EQ(triggered.front()->data().toUInt(), secondGroup);
        }
    }
}

TEST_F(ActionManagerTest, MoveToLayerChecksTheCommonLayerAndOffersANewOne)
{
    unsigned int const group = addGroup({f[3]});
    struct Case {
        char const* name;
        std::function<void(ActionManagerTest&)> select;
        QStringList entries;
    };
    // Selections build up here as well: the third row adds f[2] on the back to f[0] and f[1] on
    // the front, so no common layer is left to check. The group row replaces all that with f[3],
    // which lies on the back, hence "Back*".
    Case const cases[] = {
        {"nothing selected", [](auto&) {}, {"Front", "Back", "Move To New Layer"}},
        {"fixtures on one layer", [](auto& t) { t.selection->selectFixtures(t.ids({t.f[0], t.f[1]}), replaceFlags); },
         {"Front*", "Back", "Move To New Layer"}},
        {"fixtures on two layers", [](auto& t) { t.selection->selectFixture(t.f[2], selectFlag); },
         {"Front", "Back", "Move To New Layer"}},
        {"a group's fixtures", [group](auto& t) { t.selection->selectGroup(group, replaceFlags); },
         {"Front", "Back*", "Move To New Layer"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        c.select(*this);
        QMenu menu;
        QMenu* const sub = manager->makeLayerSubMenu(menu);
        EXPECT_EQ(sub->title(), QStringLiteral("Move To Layer"));
        EXPECT_TRUE(sub->isEnabled());
        EXPECT_EQ(describe(sub), c.entries);
        // The last entry is a command and not a layer, so it must not be able to take a check
        // mark.
        EXPECT_FALSE(sub->actions().back()->isCheckable());

        QSignalSpy spy(manager, &ActionManager::setLayerOfSelectedFixturesTriggered);
        // Triggers the new-layer entry first and "Back" second. The signal carries a layer id,
        // with -1 standing for a layer still to be made, so the spy holds -1 and then the id of
        // the back layer.
        sub->actions().back()->trigger();
        sub->actions().at(1)->trigger();
        ASSERT_EQ(spy.count(), 2);
        EXPECT_EQ(spy.at(0).at(0).toInt(), -1);
        EXPECT_EQ(spy.at(1).at(0).toInt(), int(back));
    }
}

TEST_F(ActionManagerTest, GroupActionsFollowTheGroups)
{
    unsigned int const group = addGroup({f[0]});
    manager->onProjectOpened();
    ASSERT_NE(manager->getGroupAction(group), nullptr);
    EXPECT_EQ(manager->getGroupAction(group)->text(), Halcyte::groupName(group));
    EXPECT_EQ(manager->getGroupAction(group)->data().toUInt(), group);

    // Edits the group and then hands the manager the change signal directly. The stored group is
    // taken before and after the edit, and the change lists them as id, after, before; swapping
    // the two would report the old state as the new one.
    auto const change = [&](std::function<void()> const& edit) {
        Archive::ConstObjectPtr<Group> const before = stored<Group>(Halcyte::GROUP_ARRAY_ID, group);
        this->edit(edit);
        Archive::ConstObjectPtr<Group> const after = stored<Group>(Halcyte::GROUP_ARRAY_ID, group);
        std::vector<Archive::ArrayObjectChange> const changes = {{group, after, before}};
        manager->onGroupArrayChange(Archive::ArrayChangeSignal(
            m_dbId, Halcyte::GROUP_ARRAY_ID,
            std::make_shared<Archive::ArrayObjectChangeSet const>(changes.begin(), changes.end())));
    };
    // Name and colour change in one edit, so a single signal has to renew the text, the tool tip
    // and the icon.
    change([&] {
        modGroup(group)->setName(QStringLiteral("Stage left"));
        modGroup(group)->setColour(QColor(10, 200, 30));
    });
    QAction const* const action = manager->getGroupAction(group);
    EXPECT_EQ(action->text(), QStringLiteral("Stage left"));
    EXPECT_EQ(action->toolTip(), QStringLiteral("Stage left"));
    // Samples the middle of the 16 x 16 icon, so a border round the edge would not matter.
    EXPECT_EQ(action->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(10, 200, 30));

    change([&] {
        Archive::removeObject(Halcyte::GROUP_ARRAY_ID, stored<Group>(Halcyte::GROUP_ARRAY_ID, group),
                              Archive::CurrentDatabase);
    });
    // After the removal the manager must answer null for the id instead of keeping an action for a
    // group that is gone.
    EXPECT_EQ(manager->getGroupAction(group), nullptr);

    unsigned int const other = addGroup({f[1]});
    manager->onProjectOpened();
    // The group is still in the database at this point; closing the project alone must drop its
    // action.
    manager->onProjectClosed();
    EXPECT_EQ(manager->getGroupAction(other), nullptr);
}

// Groups sharing a colour, and one between them that does not: each icon
// shows its own group's colour.
TEST_F(ActionManagerTest, GroupIconsShowEachGroupsColour)
{
    // The third colour interrupts a run of equal ones. Were an icon simply carried over from the
    // group before, the last group would show (200, 0, 90) instead of (10, 200, 30).
    QColor const colours[] = {QColor(10, 200, 30), QColor(10, 200, 30), QColor(200, 0, 90), QColor(10, 200, 30)};
    std::vector<unsigned int> groups;
    for (QColor const& colour : colours) {
        unsigned int const group = addGroup({});
        edit([&] { modGroup(group)->setColour(colour); });
        groups.push_back(group);
    }
    // Called after all the colours are set, so the actions are built from the final groups.
    manager->onProjectOpened();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        QAction const* const action = manager->getGroupAction(groups[i]);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->icon().pixmap(16, 16).toImage().pixelColor(8, 8), colours[i]);
    }
}

TEST_F(ActionManagerTest, ActionsCarryTheirShortcutsAndOnlyDisabling)
{
    struct Case {
        ActionManager::ActionId id;
        char const* text;
        QKeySequence shortcut;
        bool disabledByManager;
    };
    // disabledByManager marks the actions that deactivateGui() must switch off. Finish and Remove
    // From Group are not among them and keep the state they were given.
    Case const cases[] = {
        {ActionManager::CommitIvraMode, "Finish", {}, false},
        {ActionManager::GroupSelection, "Group", QKeySequence(Qt::CTRL | Qt::Key_G), true},
        {ActionManager::UngroupSelection, "Ungroup", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), true},
        {ActionManager::RemoveSelectionFromGroup, "Remove From Group", {}, false},
        {ActionManager::RotateSelection, "Rotate Selection", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), true},
        {ActionManager::SendSelectionToBack, "Send To Back", {}, true},
        {ActionManager::DisassociateSelection, "Disassociate", {}, true},
    };
    // Switches each action on first, so that one found disabled below was disabled by
    // deactivateGui() and not by its starting state.
    for (Case const& c : cases)
        manager->getAction(c.id)->setEnabled(true);
    manager->setEnabled(true);
    manager->deactivateGui();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        QAction const* const action = manager->getAction(c.id);
        EXPECT_EQ(action->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(action->shortcut(), c.shortcut);
        // Rotate Selection is the one action in the table that can be checked.
        EXPECT_EQ(action->isCheckable(), c.id == ActionManager::RotateSelection);
        EXPECT_EQ(action->isEnabled(), !c.disabledByManager);
    }
    // Enabling is left to the selection's owner.
    manager->setEnabled(true);
    // setEnabled(true) does not bring back what deactivateGui() switched off.
    EXPECT_FALSE(manager->getAction(ActionManager::GroupSelection)->isEnabled());
    EXPECT_EQ(manager->getAction(ActionManager::NoAction), nullptr);
    // NoAction is no usable key: an action added under it is not kept, and looking it up still
    // gives null.
    manager->addAction(ActionManager::NoAction, HalcyteActions::copy);
    EXPECT_EQ(manager->getAction(ActionManager::NoAction), nullptr);
}

TEST_F(ActionManagerTest, ABadgeReachesEveryWidgetShowingTheAction)
{
    // Counts the action-changed events of the action it shows.
    class Watcher : public QWidget
    {
    public:
        int changes = 0;

    protected:
        void actionEvent(QActionEvent* event) override
        {
            // Adding an action to a widget sends an event of its own kind, which is not counted,
            // so the totals hold changes alone.
            if (event->type() == QEvent::ActionChanged)
                ++changes;
        }
    };
    Watcher first;
    Watcher second;
    QAction* const action = manager->getAction(ActionManager::GroupSelection);
    first.addAction(action);
    second.addAction(action);
    QVariant badge(3);
    // Setting a dynamic property does not by itself tell the widgets showing an action, so the
    // badge call has to announce the change. One event for each widget is expected, not several.
    ActionManager::setActionBadge(action, badge);
    EXPECT_EQ(action->property("badge"), QVariant(3));
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(second.changes, 1);
}

} // namespace ActionManagerTestCases
