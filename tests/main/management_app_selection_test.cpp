/*
 * Drives the application's selection operations against an engine project database and checks
 * which undo command each one leaves on the stack. The test class fills the database with
 * fixtures, two groups, two layers and a panel, and connects the real selection manager to the
 * application; a test then selects something, calls an operation and reads back the stack and the
 * stored objects. The application instance, the geometry sources and the selection and action
 * managers are shared by the whole process, so set-up and tear-down keep a fixed order. Where an
 * operation asks the user, the answer is queued before the operation is called.
 */
#include "recording_management_app.h"

#include "engine_project_database.h"

#include <main/project/halcyte_project.h>
#include <main/project/project_session.h>
#include <main/selection_operations.h>

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <commands/layers/create_layer_and_send_fixtures_command.h>
#include <commands/groups/add_fixtures_to_group_command.h>
#include <commands/groups/create_group_command.h>
#include <commands/fixtures/delete_fixtures_command.h>
#include <commands/groups/delete_groups_command.h>
#include <commands/association/disassociate_fixtures_command.h>
#include <commands/groups/fixture_bounds_source.h>
#include <commands/transforms/fixture_transform_source.h>
#include <commands/groups/remove_fixtures_from_group_command.h>
#include <commands/links/send_fixtures_to_back_command.h>
#include <commands/links/send_fixtures_to_layer_command.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/usage/group_usage_tracker.h>

#include <modal_answer.h>

#include <QAction>
#include <QMessageBox>
#include <QRectF>
#include <QTransform>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace ManagementAppSelectionTestCases {

// The ids as a set of the fixture array's width.
inline bitvector idSet(std::vector<unsigned int> const& list)
{
    // The width is fixed at 2200 bits, so the ids passed in have to stay below that. The list {3,
    // 5} sets bits 3 and 5; a repeated id changes nothing, and an empty list gives a set of full
    // width with no bit set.
    bitvector set(2200);
    for (unsigned int id : list)
        set.set(id);
    return set;
}

// The canvas geometry the group commands ask: every fixture a 10 by 10
// square at its position, groups and fixtures untransformed.
class SelectionTestGeometry : public FixtureBoundsSource, public FixtureTransformSource
{
public:
    // Registers this object's own address as both sources, so it has to stay in place and outlive
    // the commands that ask it.
    SelectionTestGeometry()
    {
        FixtureBoundsSource::install(this);
        FixtureTransformSource::install(this);
    }
    // Withdraws both sources together with the object, so that no pointer to it stays installed
    // for the next test.
    ~SelectionTestGeometry() override
    {
        FixtureBoundsSource::install(nullptr);
        FixtureTransformSource::install(nullptr);
    }
    // The destructor of a copy would uninstall the sources while the first object is still in use,
    // so copying is ruled out.
    SelectionTestGeometry(SelectionTestGeometry const&) = delete;
    SelectionTestGeometry& operator=(SelectionTestGeometry const&) = delete;

    // Unites the squares of the fixtures found in the current database. An id without a stored
    // fixture is skipped, and an empty set gives a null rectangle. Fixtures at (0, 0) and (20, 0)
    // give a rectangle from (0, 0), 30 wide and 10 high. The flag is ignored, since the answer is
    // the same either way here.
    QRectF fixturesBoundingRect(bitvector const& fixtureIds, bool) const override
    {
        QRectF bounds;
        for (std::size_t id : make_bitvector_range(fixtureIds)) {
            Archive::ConstObjectPtr<Fixture> const fixture(
                Archive::get(Halcyte::FIXTURE_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
            if (fixture)
                bounds |= QRectF(fixture->position(), QSizeF(10, 10));
        }
        return bounds;
    }
    QTransform groupTransform(unsigned int) const override { return QTransform(); }
    QTransform fixtureTransform(unsigned int, bool) const override { return QTransform(); }
};

// Plain fixtures (plain[3] bound to a discovered panel), two grouped ones in
// `group`, one in `otherGroup`, on two layers; the real selection manager and
// an undo stack behind the application's command runner.
class ManagementAppSelectionTest : public EngineProjectDatabaseTest
{
protected:
    // The application is made before the base set-up and destroyed after the base tear-down, so
    // its lifetime encloses that of the database.
    void SetUp() override
    {
        m_app = std::make_unique<RecordingManagementApp>();
        ManagementApp::setInstance(m_app.get());
        // A fatal failure inside the base set-up returns from that function alone. The wrapper
        // stops here too, so no ids are made on top of a half-built database.
        ASSERT_NO_FATAL_FAILURE(EngineProjectDatabaseTest::SetUp());
        stack = m_app->giveUndoStack().mainStack();
        unsigned int const panelType = addTemplate(makeTemplate(keyA));
        layer = addLayer();
        otherLayer = addLayer();
        // The last fixture gets the address that the panel is added with below. That shared value
        // ties the two together, and selecting the panel reaches plain[3] and none of the others.
        plain = {addFixture(panelType, layer), addFixture(panelType, layer), addFixture(panelType, layer),
                 addFixture(panelType, layer, QPointF(), NodeAddress(7) << 16)};
        // These start on the same layer as the plain fixtures; otherLayer gets none until a test
        // moves some there.
        grouped = {addFixture(panelType, layer), addFixture(panelType, layer), addFixture(panelType, layer)};
        group = addGroup({grouped[0], grouped[1]});
        otherGroup = addGroup({grouped[2]});
        panel = addPanel(NodeAddress(7) << 16);
        // The selection manager is reached through a static get(), so it has to be initialised
        // before the pointer is taken, and again for each test because TearDown cleans it up.
        HalcyteSelectionManager::initialise(propertyWidgets, topology);
        selection = HalcyteSelectionManager::get();
        // Passes each selection change on to the application, whose operations the tests call
        // next. Qt drops the connection when either end is destroyed.
        QObject::connect(selection, &SelectionManager::selectionChanged, m_app.get(),
                         &ManagementApp::handleSelectionChange);
    }

    void TearDown() override
    {
        // The selection manager goes first, while the application and the database still exist,
        // then the actions and the database. The instance pointer is cleared before the
        // application it points to is destroyed.
        HalcyteSelectionManager::cleanup();
        ActionManager::cleanup();
        EngineProjectDatabaseTest::TearDown();
        ManagementApp::setInstance(nullptr);
        m_app.reset();
    }

    // Gives the group a position preset, so that emptying it asks first.
    void placeInPositionPreset(unsigned int groupId)
    {
        // Two records have to agree: the preset holds the placement, and the usage tracker notes
        // that this preset uses the group. The tracker entry is made from the stored preset, so
        // the preset must be added first.
        unsigned int const id = addPreset(1, [&](Preset& preset) {
            smart_ptr<PositionPreset> part(new PositionPreset);
            part->addGroup(groupId, QPointF(5, 5), QPointF(1, 1), 45);
            preset.swapContents(part);
        });
        edit([&] {
            Archive::ObjectPtr<GroupUsageTracker> usage(Archive::getMod(Halcyte::groupUsageTag));
            usage->addPositionPreset(id, *stored<Preset>(Halcyte::PRESET_ARRAY_ID, id)->positionPreset());
        });
    }

    // The stack's index counts the commands now in effect, so the last one run sits one below it:
    // with two done, it is command(1). The result is null when nothing has run or all has been
    // undone, even if undone commands are still on the stack.
    QUndoCommand const* top() const { return stack->index() ? stack->command(stack->index() - 1) : nullptr; }

    // Members are destroyed in reverse order, so the home outlasts the geometry and the
    // application.
    TemporaryHome m_home;
    // Installs itself when the test object is constructed, before SetUp runs, and uninstalls
    // itself after TearDown.
    SelectionTestGeometry geometry;
    std::unique_ptr<RecordingManagementApp> m_app;
    QUndoStack* stack = nullptr;
    HalcyteSelectionManager* selection = nullptr;
    unsigned int layer = 0;
    unsigned int otherLayer = 0;
    std::vector<unsigned int> plain;
    std::vector<unsigned int> grouped;
    unsigned int group = 0;
    unsigned int otherGroup = 0;
    unsigned int panel = 0;
};

// Gives a check that holds when the command's dynamic type is Command or derives from it. A null
// command fails the check, because the cast of a null pointer is null.
template <class Command>
std::function<bool(QUndoCommand const*)> is()
{
    return [](QUndoCommand const* command) { return dynamic_cast<Command const*>(command) != nullptr; };
}

// Each operation turns the selected kind into its one command, run through
// the undo stack, and acts on the ids the kind gives; other kinds, and
// selections the operation cannot use, build nothing.
TEST_F(ManagementAppSelectionTest, EachOperationBuildsItsCommandFromEachSelectedKind)
{
    // addSelectionToGroup() takes an action, and the id of the target group travels in that
    // action's data.
    QAction addToOtherGroup;
    addToOtherGroup.setData(otherGroup);
    // This one turns the stored pointer into a bool and so can be asked about a deleted fixture.
    // The three getters below dereference the pointer and need the fixture to be there.
    auto const exists = [](unsigned int id) { return bool(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id)); };
    auto const layerOf = [](unsigned int id) { return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id)->layerId(); };
    auto const groupOf = [](unsigned int id) { return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id)->groupId(); };
    auto const zOf = [](unsigned int id) { return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id)->zValue(); };
    using Check = std::function<bool(QUndoCommand const*)>;
    // One row of the table: select, operate, compare. A row whose command is null expects an
    // unmoved stack, and its effect is not read. Otherwise the effect is read after the operation
    // and before the undo.
    struct Case {
        char const* name;
        std::function<void()> select;
        std::function<void()> operation;
        Check command; // null: nothing is built
        std::function<bool()> effect;
    };
    // The list is copied into the returned function because the parameter refers to a temporary of
    // the table row; a reference would dangle by the time the loop calls it.
    auto const fixtures = [&](std::vector<unsigned int> const& list) {
        return [&, list] { selection->selectFixtures(idSet(list), SelectionManager::ClearAndSelect); };
    };
    auto const groups = [&](std::vector<unsigned int> const& list) {
        return [&, list] { selection->selectGroups(idSet(list), SelectionManager::ClearAndSelect); };
    };
    // This test stores no preset for id 0. The rows that use it need just the selected kind, which
    // none of their operations accepts.
    auto const presets = [&] { selection->selectPresets(ids({0}), SelectionManager::ClearAndSelect); };
    auto const panels = [&] { selection->selectPanels(ids({panel}), SelectionManager::ClearAndSelect); };
    ManagementApp* const app = m_app.get();
    // A fixture in no group has the group id 0xFFFFFFFF. Ungrouping selected fixtures works when
    // they share one group: grouped[0] with grouped[1] builds a command, grouped[0] with
    // grouped[2] spans two groups and builds none. Two groups selected as groups are ungrouped
    // together by one command. For the layer operation -1 asks for a new layer, while -2 is
    // refused.
    std::vector<Case> const cases = {
        {"delete fixtures", fixtures({plain[0], plain[2]}), [app] { app->selectionOperations().deleteSelection(); },
         is<DeleteFixturesCommand>(), [&] { return !exists(plain[0]) && !exists(plain[2]) && exists(plain[1]); }},
        {"delete groups deletes their fixtures", groups({group, otherGroup}), [app] { app->selectionOperations().deleteSelection(); },
         is<DeleteFixturesCommand>(),
         [&] { return !exists(grouped[0]) && !exists(grouped[1]) && !exists(grouped[2]) && exists(plain[0]); }},
        {"delete panels deletes their fixtures", panels, [app] { app->selectionOperations().deleteSelection(); },
         is<DeleteFixturesCommand>(), [&] { return !exists(plain[3]) && exists(plain[0]); }},
        {"delete presets: nothing", presets, [app] { app->selectionOperations().deleteSelection(); }, nullptr, nullptr},
        {"group fixtures", fixtures({plain[0], plain[1]}), [app] { app->selectionOperations().groupSelection(); },
         is<CreateGroupCommand>(), [&] { return groupOf(plain[0]) != 0xFFFFFFFFu && groupOf(plain[0]) == groupOf(plain[1]); }},
        {"group with nothing selected", fixtures({}), [app] { app->selectionOperations().groupSelection(); }, nullptr, nullptr},
        {"ungroup a group's fixtures", fixtures({grouped[0], grouped[1]}), [app] { app->selectionOperations().ungroupSelection(); },
         is<DeleteGroupsCommand>(), [&] { return groupOf(grouped[0]) == 0xFFFFFFFFu && groupOf(grouped[2]) == otherGroup; }},
        {"ungroup fixtures of two groups: nothing", fixtures({grouped[0], grouped[2]}),
         [app] { app->selectionOperations().ungroupSelection(); }, nullptr, nullptr},
        {"ungroup ungrouped fixtures: nothing", fixtures({plain[0]}), [app] { app->selectionOperations().ungroupSelection(); }, nullptr,
         nullptr},
        {"ungroup two groups at once", groups({group, otherGroup}), [app] { app->selectionOperations().ungroupSelection(); },
         is<DeleteGroupsCommand>(),
         [&] { return groupOf(grouped[0]) == 0xFFFFFFFFu && groupOf(grouped[2]) == 0xFFFFFFFFu; }},
        {"ungroup presets: nothing", presets, [app] { app->selectionOperations().ungroupSelection(); }, nullptr, nullptr},
        {"remove from group", fixtures({grouped[0]}), [app] { app->selectionOperations().removeSelectionFromGroup(); },
         is<RemoveFixturesFromGroupCommand>(), [&] { return groupOf(grouped[0]) == 0xFFFFFFFFu; }},
        {"send groups to back", groups({group}), [app] { app->selectionOperations().sendSelectionToBack(); },
         is<SendFixturesToBackCommand>(),
         [&] {
             // Compares order, not exact z values. Both fixtures of the sent group end up below
             // plain[0], while grouped[2] of the other group stays at or above it, so just the
             // selected group has moved.
             return zOf(grouped[0]) < zOf(plain[0]) && zOf(grouped[1]) < zOf(plain[0]) &&
                    zOf(grouped[0]) < zOf(grouped[2]) && zOf(grouped[2]) >= zOf(plain[0]);
         }},
        {"send presets to back: nothing", presets, [app] { app->selectionOperations().sendSelectionToBack(); }, nullptr, nullptr},
        {"disassociate", fixtures({plain[3]}), [app] { app->selectionOperations().disassociateSelection(); },
         is<DisassociateFixturesCommand>(),
         [&] { return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, plain[3])->address() == 0; }},
        {"move a group's fixtures to a layer", groups({otherGroup}),
         [app, this] { app->selectionOperations().setLayerOfSelectedFixtures(int(otherLayer)); }, is<SendFixturesToLayerCommand>(),
         [&] { return layerOf(grouped[2]) == otherLayer && layerOf(grouped[0]) == layer; }},
        {"move to a new layer", fixtures({plain[0]}), [app] { app->selectionOperations().setLayerOfSelectedFixtures(-1); },
         is<CreateLayerAndSendFixturesCommand>(), [&] { return layerOf(plain[0]) != layer; }},
        {"move to a negative layer id other than -1: nothing", fixtures({plain[0]}),
         [app] { app->selectionOperations().setLayerOfSelectedFixtures(-2); }, nullptr, nullptr},
        {"add to a group", fixtures({plain[1]}), [app, &addToOtherGroup] { app->selectionOperations().addSelectionToGroup(&addToOtherGroup); },
         is<AddFixturesToGroupCommand>(), [&] { return groupOf(plain[1]) == otherGroup; }},
        {"add groups to a group: nothing", groups({group}),
         [app, &addToOtherGroup] { app->selectionOperations().addSelectionToGroup(&addToOtherGroup); }, nullptr, nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        c.select();
        // The index is compared and not the count, because an undone command stays on the stack
        // until the next push. After the first row's undo the index is 0 but the count is 1.
        int const before = stack->index();
        c.operation();
        if (!c.command) {
            EXPECT_EQ(stack->index(), before);
            continue;
        }
        // Stops the test on failure, because top() would then give an older command or null, and
        // typeid throws on a dereferenced null pointer.
        ASSERT_EQ(stack->index(), before + 1);
        QUndoCommand const* const built = top();
        // typeid of the dereferenced pointer names the dynamic type, so a failing row shows which
        // command was built instead.
        EXPECT_TRUE(c.command(built)) << typeid(*built).name();
        if (c.effect) {
            EXPECT_TRUE(c.effect());
        }
        // Puts the database back for the next row. The first row deletes plain[0] and plain[2],
        // for instance, and later rows select plain[0] again.
        stack->undo();
    }
}

TEST_F(ManagementAppSelectionTest, MovingToLayerMinusOneSendsTheFixturesToANewLayer)
{
    unsigned int const before = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, grouped[0])->layerId();
    // The group is selected as a group, not by its fixtures, so the operation has to find
    // grouped[0] and grouped[1] through it.
    selection->selectGroups(ids({group}), SelectionManager::ClearAndSelect);
    m_app->selectionOperations().setLayerOfSelectedFixtures(-1);
    // One command covers both the new layer and the move, so a single undo would take back the two
    // together.
    ASSERT_EQ(stack->count(), 1);
    EXPECT_NE(dynamic_cast<CreateLayerAndSendFixturesCommand const*>(top()), nullptr);
    unsigned int const moved = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, grouped[0])->layerId();
    EXPECT_NE(moved, before);
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, grouped[1])->layerId(), moved);
    // An unselected fixture of the old layer stays behind, which shows that the selection moved
    // and not the whole layer.
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, plain[0])->layerId(), before);
}

// Emptying a group that a position preset places asks first, with Ok and
// Cancel; only Ok goes on.
TEST_F(ManagementAppSelectionTest, GroupConfirmationsAreAnsweredThroughTheirButtons)
{
    placeInPositionPreset(group);
    struct Case {
        char const* name;
        std::function<void()> run;
        char const* title;
        QMessageBox::StandardButton answer;
        bool ran;
    };
    ManagementApp* const app = m_app.get();
    std::vector<Case> const cases = {
        {"ungroup, cancelled", [app] { app->selectionOperations().ungroupSelection(); }, "Ungroup Selection", QMessageBox::Cancel, false},
        {"ungroup, ok", [app] { app->selectionOperations().ungroupSelection(); }, "Ungroup Selection", QMessageBox::Ok, true},
        {"remove, cancelled", [app] { app->selectionOperations().removeSelectionFromGroup(); }, "Remove Fixtures From Group",
         QMessageBox::Cancel, false},
        {"remove, ok", [app] { app->selectionOperations().removeSelectionFromGroup(); }, "Remove Fixtures From Group", QMessageBox::Ok, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both members are selected in each row, so either operation would leave the group empty,
        // which is the condition for the question.
        selection->selectFixtures(ids({grouped[0], grouped[1]}), SelectionManager::ClearAndSelect);
        QString title;
        // Queued before the operation runs, because a modal box holds up its caller until it is
        // closed. The title is copied while the box exists; if no box came up it would stay empty
        // and fail the comparison below.
        ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            ModalAnswer::click(box, box->button(c.answer));
        });
        c.run();
        EXPECT_EQ(title, QString::fromLatin1(c.title));
        EXPECT_EQ(stack->count(), c.ran ? 1 : 0);
        EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, grouped[0])->groupId(), c.ran ? 0xFFFFFFFFu : group);
        // The undo has to come before the clear. Clearing drops the command without reverting it,
        // and the next row would then find the fixtures already out of their group.
        if (c.ran)
            stack->undo();
        stack->clear();
    }
}

// The two maintenance requests ask, and reach the mode only after Ok; with
// a project open they show nothing at all.
TEST_F(ManagementAppSelectionTest, MaintenanceRequestsAskFirstAndAreIgnoredWithAProjectOpen)
{
    m_app->retranslateActions();
    struct Case {
        char const* name;
        char const* answer; // button text, or null when no box may show
        bool projectOpen;
        int restores;
        int formats;
    };
    Case const cases[] = {
        {"cancel", "Cancel", false, 0, 0},
        {"ok", "Ok", false, 1, 1},
        {"project open", nullptr, true, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters are reset for each row, so the expected numbers stand for one call of each
        // request.
        m_app->restoreRequests = 0;
        m_app->formatRequests = 0;
        // Set in each row, with null meaning no open project, so that a row does not inherit the
        // state of the one before.
        m_app->projectSession().setCurrentProject(c.projectOpen ? std::make_unique<HalcyteProject>() : nullptr);
        QStringList seen;
        // Each box is noted as its title and informative text joined by a bar. One comparison of
        // the list then checks the wording, the order and that each box came up once.
        auto const answer = [&seen, &c](QMessageBox* box) {
            seen << box->windowTitle() + QLatin1Char('|') + box->informativeText();
            ModalAnswer::clickButton(box, QString::fromLatin1(c.answer));
        };
        // An answer is queued afresh before each of the two requests. The row with a project open
        // queues none, and its list must stay empty.
        if (c.answer)
            ModalAnswer::next<QMessageBox>(answer);
        m_app->restoreFactorySettings();
        if (c.answer)
            ModalAnswer::next<QMessageBox>(answer);
        bool const formatted = m_app->formatInternalStorage();
        // A cancelled or ignored request returns false, just as a failed format does, so the
        // counters below are needed to tell whether the mode was reached.
        EXPECT_EQ(formatted, c.formats == 1);
        EXPECT_EQ(m_app->restoreRequests, c.restores);
        EXPECT_EQ(m_app->formatRequests, c.formats);
        if (c.answer)
            EXPECT_EQ(seen, (QStringList{QStringLiteral("Restore Factory Settings|Are you sure?"),
                                         QStringLiteral("Format Internal Storage|Are you sure?")}));
        else
            EXPECT_TRUE(seen.isEmpty());
    }
    // Closes the project left by the last row, as the format request below would be ignored with
    // one open.
    m_app->projectSession().setCurrentProject(nullptr);
    // The mode's failure comes back as the result.
    m_app->formatResult = false;
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) { ModalAnswer::clickButton(box, QStringLiteral("Ok")); });
    EXPECT_FALSE(m_app->formatInternalStorage());
    // The last row left this counter at 0, so 1 stands for the single call just made: the mode was
    // asked and its false was passed on.
    EXPECT_EQ(m_app->formatRequests, 1);
}

// The global delete action and the action manager's actions reach the
// operations once the start-up has connected them.
TEST_F(ManagementAppSelectionTest, TheActionsRunTheOperations)
{
    selection->selectFixtures(ids({plain[0]}), SelectionManager::ClearAndSelect);
    // Enabled by hand, because triggering a disabled QAction does nothing.
    HalcyteActions::deleteSelection->setEnabled(true);
    HalcyteActions::deleteSelection->trigger();
    // The test does not call the operation itself, so a command on the stack can have come just
    // through the action's connection.
    ASSERT_EQ(stack->count(), 1);
    EXPECT_NE(dynamic_cast<DeleteFixturesCommand const*>(top()), nullptr);
}

} // namespace ManagementAppSelectionTestCases
