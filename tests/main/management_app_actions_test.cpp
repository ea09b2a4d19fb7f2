/*
 * Checks the application's shared actions: their state when made, how the selection switches them,
 * what the selection helpers select, and the import offered when the library is empty. SetUp
 * creates the application, fills a project database, and puts the fixture topology and the
 * selection manager on top. It also connects selectionChanged to the application's handler, so a
 * case only has to change the selection and read the actions. The actions, the selection manager
 * and the library are reached through statics, so what a case sets up has to be taken down again
 * before the next one.
 */
#include <main/remote_management_app.h>
#include <main/selection_operations.h>

#include "remote_app_arguments.h"
#include "test_management_app.h"

#include "engine_project_database.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <fixture_library/fixture_library.h>
#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <appengine/topology/fixture_topology.h>

#include "test_fixture_library.h"

#include <modal_answer.h>
#include <process_events_until.h>
#include <qt_printers.h>

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace ManagementAppActionsTestCases {

using Flags = SelectionManager::Flags;

// The application's actions on a project of plain fixtures, root nodes and
// one group, with the real selection manager and fixture topology.
//   plain[0] -> plain[1] (ordinary link), plain[2] alone, grouped[0..1] in
//   group g, root[0] alone, root[1] and root[2] (root nodes), plain[3]
//   associated with a panel address.
class ManagementAppActionsTest : public EngineProjectDatabaseTest
{
protected:
    // The order matters. The application comes first, because the topology is stored in its
    // engine. The project's data follows, then the topology and the selection manager that work on
    // it, and activateGui comes last, when the selection is already connected to the actions.
    void SetUp() override
    {
        // Held in a member so that argc and argv stay valid until TearDown has destroyed the
        // application.
        m_arguments = std::make_unique<RemoteAppArguments>(std::initializer_list<QByteArray>{"--offline"});
        m_app = static_cast<RemoteManagementApp*>(
            RemoteManagementApp::create(m_arguments->argc(), m_arguments->argv()));
        // These cases run the actions without the launch.
        QCoreApplication::removePostedEvents(m_app, ManagementApp::applicationLaunchedEventType());
        ASSERT_NO_FATAL_FAILURE(EngineProjectDatabaseTest::SetUp());
        // Two templates, so that selecting by type has something to tell apart: the plain and
        // grouped fixtures use keyA, the root nodes keyB.
        unsigned int const panel = addTemplate(makeTemplate(keyA));
        unsigned int const rootTemplate = addTemplate(makeTemplate(keyB, FixtureClass::RootNode));
        unsigned int const layer = addLayer();
        // Only the fourth fixture is given an address here, 7 << 16 or 0x70000, and that is what
        // makes it the associated one.
        plain = {addFixture(panel, layer), addFixture(panel, layer), addFixture(panel, layer),
                 addFixture(panel, layer, QPointF(), NodeAddress(7) << 16)};
        grouped = {addFixture(panel, layer), addFixture(panel, layer)};
        // Two root nodes, roots[0] and roots[1], neither linked nor in a group.
        roots = {addFixture(rootTemplate, layer), addFixture(rootTemplate, layer)};
        link(plain[0], 255, plain[1]);
        group = addGroup({grouped[0], grouped[1]});
        // A group without fixtures is enough here: it only serves as the second id when two groups
        // are selected.
        otherGroup = addGroup({});

        // The engine's smart pointer takes ownership. The local pointer is kept for the call to
        // onProjectOpened, which is made by hand because the project is built directly in the
        // database.
        auto* const fixtureTopology = new FixtureTopology(topology);
        m_app->engine().fixtureTopology.reset(fixtureTopology);
        fixtureTopology->onProjectOpened();
        HalcyteSelectionManager::initialise(propertyWidgets, topology);
        selection = HalcyteSelectionManager::get();
        // This connection is what makes the actions follow the selection. Without it the cases
        // would read states left from before their selection.
        QObject::connect(selection, &SelectionManager::selectionChanged, m_app,
                         &ManagementApp::handleSelectionChange);
        m_app->activateGui();
    }

    // Roughly the reverse of SetUp. The application goes last, because its engine is still needed
    // to release the topology, and the topology goes before the database it was built on.
    void TearDown() override
    {
        HalcyteSelectionManager::cleanup();
        ActionManager::cleanup();
        m_app->engine().fixtureTopology.reset();
        EngineProjectDatabaseTest::TearDown();
        ManagementApp::destroy();
    }

    // The set is 2200 bits wide whatever the list, so the ids have to be below 2200. ids({3, 5})
    // sets bits 3 and 5, and an empty list gives an empty set.
    static bitvector ids(std::vector<unsigned int> const& list)
    {
        bitvector set(2200);
        for (unsigned int id : list)
            set.set(id);
        return set;
    }

    // The enabled state of the switched actions, by name.
    static std::map<std::string, bool> enabled()
    {
        // Some actions are static pointers in HalcyteActions, others are looked up in the
        // ActionManager. The cases compare the whole map, so an action added here also needs an
        // entry in the expected maps.
        ActionManager* const manager = ActionManager::get();
        return {
            {"delete", HalcyteActions::deleteSelection->isEnabled()},
            {"group", manager->getAction(ActionManager::GroupSelection)->isEnabled()},
            {"ungroup", manager->getAction(ActionManager::UngroupSelection)->isEnabled()},
            {"removeFromGroup", manager->getAction(ActionManager::RemoveSelectionFromGroup)->isEnabled()},
            {"sendToBack", manager->getAction(ActionManager::SendSelectionToBack)->isEnabled()},
            {"disassociate", manager->getAction(ActionManager::DisassociateSelection)->isEnabled()},
            {"selectGrouped", HalcyteActions::selectAllInGroup->isEnabled()},
            {"selectString", HalcyteActions::selectAllInString->isEnabled()},
            {"sameType", HalcyteActions::selectFixturesByType->isEnabled()},
            {"subFixtures", HalcyteActions::addSubfixturesToRootNode->isEnabled()},
        };
    }

    std::unique_ptr<RemoteAppArguments> m_arguments;
    // Not owned here: ManagementApp::destroy ends it. The selection pointer below is borrowed in
    // the same way and is no longer valid after HalcyteSelectionManager::cleanup.
    RemoteManagementApp* m_app = nullptr;
    HalcyteSelectionManager* selection = nullptr;
    // The ids in the order in which the fixtures were made. Some cases compare these lists
    // directly with the bits of a selection.
    std::vector<unsigned int> plain;
    std::vector<unsigned int> grouped;
    std::vector<unsigned int> roots;
    unsigned int group = 0;
    unsigned int otherGroup = 0;
};

// Runs without the fixture class and without a project, so the states are those from before
// activateGui.
TEST(ManagementAppActions, TheActionsAreMadeWithTheirStartingStateAndTextsAndGoWithTheObject)
{
    // Declared first, so it is still in place when the application is created and when it is
    // destroyed.
    TemporaryHome home;
    RemoteAppArguments arguments({"--offline"});
    RemoteManagementApp::create(arguments.argc(), arguments.argv())->retranslateActions();
    struct Case {
        char const* name;
        QAction* action;
        char const* text;
        bool enabledAtStart;
    };
    // The table copies the static pointers, so it has to be built after create.
    Case const cases[] = {
        {"save as", HalcyteActions::saveProjectAs, "Save As...", false},
        {"save copy", HalcyteActions::saveProjectCopy, "Save A Copy...", false},
        {"close", HalcyteActions::closeProject, "Close", false},
        {"exit", HalcyteActions::exit, "Exit", true},
        // Hidden until a processor is connected, and so not enabled.
        {"colour adjustment", HalcyteActions::ivraMode, "On-Screen Colour Adjustment", false},
        {"sub-fixtures", HalcyteActions::addSubfixturesToRootNode, "Add Sub-fixtures", true},
        {"grouped", HalcyteActions::selectAllInGroup, "Select Grouped Fixtures", true},
        {"string", HalcyteActions::selectAllInString, "Select String", true},
        {"same type", HalcyteActions::selectFixturesByType, "Select Fixtures With Same Type", true},
        {"delete", HalcyteActions::deleteSelection, "Delete", false},
        {"restore", HalcyteActions::restoreFactorySettings, "Restore Factory Settings", true},
        {"format", HalcyteActions::formatInternalStorage, "Format Internal Storage", true},
        {"profiles", HalcyteActions::solvenorProfilesUpload, "Solvenor Profiles", true},
        {"log", HalcyteActions::saveLog, "Save Log...", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops here on a null pointer, which the checks below would dereference.
        ASSERT_NE(c.action, nullptr);
        EXPECT_EQ(c.action->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(c.action->isEnabled(), c.enabledAtStart);
        // Having the application as parent means that Qt deletes the actions along with it.
        EXPECT_EQ(c.action->parent(), ManagementApp::instance());
    }
    EXPECT_FALSE(HalcyteActions::ivraMode->isVisible());
    // The standard Quit key differs between platforms, so it is compared by its role and not as a
    // fixed key.
    EXPECT_EQ(HalcyteActions::exit->shortcut(), QKeySequence(QKeySequence::Quit));
    EXPECT_EQ(HalcyteActions::closeProject->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_W));
    EXPECT_EQ(HalcyteActions::ivraMode->shortcut(), QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_O));
    EXPECT_EQ(HalcyteActions::deleteSelection->shortcuts().size(), 2);
    // With this context the shortcut works whichever of the application's windows is active.
    EXPECT_EQ(HalcyteActions::deleteSelection->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(HalcyteActions::restoreFactorySettings->state(), FeedbackAction::Idle);
    EXPECT_TRUE(HalcyteActions::restoreFactorySettings->toolTip().contains(QStringLiteral("reset the processor")));
    EXPECT_EQ(HalcyteActions::selectAllInString->statusTip(), QStringLiteral("Select all of the fixtures in the string"));
    for (QAction* action : {HalcyteActions::exit, HalcyteActions::saveProjectAs, HalcyteActions::closeProject,
                            HalcyteActions::ivraMode, HalcyteActions::deleteSelection, HalcyteActions::saveLog})
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();

    // The process-wide pointers go with the object.
    ManagementApp::destroy();
    // These read the statics again. The pointers copied into the table are not cleared by destroy
    // and must not be used from here on.
    EXPECT_EQ(HalcyteActions::exit, nullptr);
    EXPECT_EQ(HalcyteActions::restoreFactorySettings, nullptr);
    EXPECT_EQ(HalcyteActions::saveLog, nullptr);
}

// The states of all ten actions are compared for each selection, so an action wrongly left on by
// the previous row fails as well.
TEST_F(ManagementAppActionsTest, TheSelectionDecidesWhichActionsAreEnabled)
{
    using Expect = std::map<std::string, bool>;
    auto const allOff = [] {
        return Expect{{"delete", false},       {"group", false},       {"ungroup", false},
                      {"removeFromGroup", false}, {"sendToBack", false}, {"disassociate", false},
                      {"selectGrouped", false}, {"selectString", false}, {"sameType", false},
                      {"subFixtures", false}};
    };
    // Starts from everything off and turns on what is named: with({{"delete", true}}) expects
    // delete on and the other nine off. A misspelt name would add an eleventh key, and the
    // comparison would fail.
    auto const with = [&allOff](std::map<std::string, bool> const& on) {
        Expect expect = allOff();
        for (auto const& entry : on)
            expect[entry.first] = entry.second;
        return expect;
    };
    struct Case {
        char const* name;
        // Called only when its row is reached, so each selection is made just before its check.
        std::function<void()> select;
        Expect expect;
    };
    // Neighbouring rows mark the edges of a rule. One root node turns sub-fixtures on, two leave
    // it off. The group's two fixtures can be ungrouped, but not with plain[2] added. plain[1]
    // alone offers its string, while plain[0], linked as well, does not when plain[2] is selected
    // with it. Selecting groups leaves the same-type action off, as no fixture is selected.
    std::vector<Case> const cases = {
        {"nothing selected", [&] { selection->clear(0xFFFFFFFF); }, allOff()},
        {"ungrouped plain fixtures can be grouped",
         [&] { selection->selectFixtures(ids({plain[0], plain[2]}), SelectionManager::ClearAndSelect); },
         with({{"delete", true}, {"group", true}, {"sendToBack", true}, {"sameType", true}})},
        {"one fixture of a group can leave it",
         [&] { selection->selectFixtures(ids({grouped[0]}), SelectionManager::ClearAndSelect); },
         with({{"delete", true}, {"removeFromGroup", true}, {"sendToBack", true}, {"sameType", true}})},
        {"exactly the group's fixtures can be ungrouped",
         [&] { selection->selectFixtures(ids(grouped), SelectionManager::ClearAndSelect); },
         with({{"delete", true}, {"ungroup", true}, {"removeFromGroup", true}, {"sendToBack", true},
               {"sameType", true}})},
        {"the group's fixtures and one more cannot",
         [&] { selection->selectFixtures(ids({grouped[0], grouped[1], plain[2]}), SelectionManager::ClearAndSelect); },
         with({{"delete", true}, {"removeFromGroup", true}, {"sendToBack", true}, {"sameType", true}})},
        {"only root nodes: neither group nor ungroup",
         [&] { selection->selectFixtures(ids(roots), SelectionManager::ClearAndSelect); },
         with({{"delete", true}, {"sendToBack", true}, {"sameType", true}})},
        {"a single root node takes sub-fixtures",
         [&] { selection->selectFixtures(ids({roots[0]}), SelectionManager::ClearAndSelect); },
         with({{"delete", true}, {"sendToBack", true}, {"sameType", true}, {"subFixtures", true}})},
        {"a linked fixture's string can be selected",
         [&] { selection->selectFixtures(ids({plain[1]}), SelectionManager::ClearAndSelect); },
         with({{"delete", true}, {"group", true}, {"sendToBack", true}, {"sameType", true}, {"selectString", true}})},
        {"an associated fixture can be disassociated",
         [&] { selection->selectFixtures(ids({plain[3]}), SelectionManager::ClearAndSelect); },
         with({{"delete", true}, {"group", true}, {"sendToBack", true}, {"sameType", true}, {"disassociate", true}})},
        {"two groups: ungroup but no grouped selection",
         [&] { selection->selectGroups(ids({group, otherGroup}), SelectionManager::ClearAndSelect); },
         with({{"delete", true}, {"ungroup", true}, {"sendToBack", true}})},
        {"one group: its fixtures can be selected",
         [&] { selection->selectGroups(ids({group}), SelectionManager::ClearAndSelect); },
         with({{"delete", true}, {"ungroup", true}, {"sendToBack", true}, {"selectGrouped", true}})},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // No events are processed between the selection and the check, so the handler has to
        // update the actions within the call.
        c.select();
        EXPECT_EQ(enabled(), c.expect);
    }
}

// The two answers are separate. Ungrouped fixtures count as sharing one group, yet the id is then
// 0xFFFFFFFF, the same as for an empty or mixed selection. The id alone therefore does not tell
// these three apart.
TEST_F(ManagementAppActionsTest, TheCachedGroupFollowsTheSelectedFixtures)
{
    struct Case {
        char const* name;
        std::vector<unsigned int> fixtures;
        bool oneGroup;
        // Whether the expected id is the real group's. For the other rows it is 0xFFFFFFFF.
        bool inGroup;
    };
    // Filled after SetUp made the ids.
    std::vector<Case> const cases = {
        {"none", {}, false, false},
        {"ungrouped share the empty group", {plain[0], plain[2]}, true, false},
        {"the group's fixtures", {grouped[0], grouped[1]}, true, true},
        {"mixed", {grouped[0], plain[0]}, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        selection->selectFixtures(ids(c.fixtures), SelectionManager::ClearAndSelect);
        EXPECT_EQ(m_app->selectionOperations().selectionInOneGroup(), c.oneGroup);
        EXPECT_EQ(m_app->selectionOperations().selectionGroupId(), c.inGroup ? group : 0xFFFFFFFFu);
    }
}

TEST_F(ManagementAppActionsTest, TheSelectionHelpersReplaceTheFixtureSelection)
{
    selection->selectGroups(ids({group}), SelectionManager::ClearAndSelect);
    // Begins with a group selected and no fixture. Afterwards the fixture selection holds exactly
    // the group's two members.
    HalcyteActions::selectAllInGroup->trigger();
    EXPECT_EQ(bits(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID)), grouped);

    selection->selectFixtures(ids({plain[1]}), SelectionManager::ClearAndSelect);
    // Begins at plain[1], the far end of the link, so the result also shows that the string is
    // followed back to plain[0].
    HalcyteActions::selectAllInString->trigger();
    EXPECT_EQ(bits(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID)), (std::vector<unsigned int>{plain[0], plain[1]}));

    selection->selectFixtures(ids({roots[1]}), SelectionManager::ClearAndSelect);
    // From one root node to both. The panels stay out because they use the other template.
    HalcyteActions::selectFixturesByType->trigger();
    EXPECT_EQ(bits(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID)), roots);
}

TEST_F(ManagementAppActionsTest, DeactivatingTheProjectSwitchesItsActionsOff)
{
    // Both actions are disabled when the application is made, so finding them on here is due to
    // activateGui, and finding them off below is due to deactivateGui.
    EXPECT_TRUE(HalcyteActions::saveProjectAs->isEnabled());
    EXPECT_TRUE(HalcyteActions::closeProject->isEnabled());
    m_app->deactivateGui();
    for (QAction* action : {HalcyteActions::saveProjectAs, HalcyteActions::saveProjectCopy,
                            HalcyteActions::closeProject, HalcyteActions::deleteSelection,
                            HalcyteActions::selectAllInString, HalcyteActions::addSubfixturesToRootNode})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    // Exit does not depend on a project, so it has to stay available.
    EXPECT_TRUE(HalcyteActions::exit->isEnabled());
}

// A library that takes every pack it is asked to add, noting the file and id.
class RecordingImportLibrary : public TestFixtureLibrary
{
public:
    // Nothing is unpacked or checked. Returning true lets the import go on as after a successful
    // add.
    bool addPack(QString const& path, FixturePack::Id const& id, bool, ProgressHandler&, MessageHandler*) override
    {
        added.emplace_back(path, id);
        return true;
    }
    std::vector<std::pair<QString, FixturePack::Id>> added;
};

// Without fixtures in the library, adding sub-fixtures asks once and stops
// in the same call whichever the answer; Ok leads to the import afterwards:
// the pack chooser, and the chosen bundle handed to the library.
TEST_F(ManagementAppActionsTest, AnEmptyLibraryOffersToImportAndNeverContinues)
{
    // The earlier library is shut down before the new one is put in. The static library and the
    // engine's pointer have to name the same object, since code may reach it either way.
    FixtureLibrary::shutdown();
    auto* const library = new RecordingImportLibrary;
    FixtureLibrary::initialise(library);
    m_app->engine().fixtureLibrary = library;
    ASSERT_FALSE(FixtureLibrary::fixturesAvailable());
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    FixturePack::Id const id{QUuid::createUuid(), 0x01000000, 2};
    QString const bundle = files.filePath(QStringLiteral("chosen.qfp"));
    {
        QFile file(bundle);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file holds only a header. That is enough, because the recording library never opens
        // the bundle, and the id it is handed can be compared with the one written here.
        file.write(FixturePack::Header(id, 2).toBytes());
    }
    struct Case {
        char const* name;
        QMessageBox::StandardButton answer;
        // How many packs should reach the library for this answer.
        std::size_t imports;
    };
    Case const cases[] = {{"cancel", QMessageBox::Cancel, 0}, {"ok", QMessageBox::Ok, 1}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows share the library, so what the previous one added is removed first.
        library->added.clear();
        QString title;
        bool chooserShown = false;
        // Set up before the call below, which shows the question and returns only once it is
        // answered.
        ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            if (c.answer == QMessageBox::Ok) {
                // The chooser's answer is queued from within the question's, before Ok is clicked,
                // so it is ready when the import opens the chooser. For Cancel nothing is queued
                // and chooserShown stays false.
                ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
                    chooserShown = true;
                    ModalAnswer::enter(dialog, bundle);
                });
            }
            ModalAnswer::click(box, box->button(c.answer));
        });
        EXPECT_FALSE(SelectionOperations::fixturesAvailableElseImport());
        EXPECT_EQ(title, QStringLiteral("No Fixture Packs"));
        EXPECT_TRUE(library->added.empty()) << "nothing before the question has returned";
        // For Cancel the count is 0, so the condition holds at once and the wait ends. The
        // processEvents after it gives an unwanted import the chance to show itself. For Ok the
        // wait lasts until the pack has been added, at most ten seconds.
        QvTest::processEventsUntil([&] { return library->added.size() >= c.imports; }, std::chrono::seconds(10));
        QCoreApplication::processEvents();
        EXPECT_EQ(chooserShown, c.imports == 1);
        // Stops on a wrong count, so front() below is not called on an empty list.
        ASSERT_EQ(library->added.size(), c.imports);
        if (c.imports == 1) {
            EXPECT_EQ(library->added.front().first, bundle);
            EXPECT_EQ(library->added.front().second, id);
        }
    }
    // The engine's pointer is cleared before the shutdown, so that it does not point to a library
    // that is gone when TearDown runs.
    m_app->engine().fixtureLibrary = nullptr;
    FixtureLibrary::shutdown();
}

} // namespace ManagementAppActionsTestCases
