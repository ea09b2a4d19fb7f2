/*
 * Creates the application's actions, words them and keeps their enabled state in step with the
 * open project and the selection. createActions fills the shared HalcyteActions pointers, and
 * retranslateActions then sets the texts, so it has to run after it. A selection change enters
 * through handleSelectionChange, which refreshes the cached selection values, lets validateActions
 * recompute the flags and then passes the change on to the clipboard, the tools, the scene and the
 * platform. activateGui and deactivateGui switch the project-dependent actions on and off together
 * with the state machine, the tools and the main window. Pointers that may be null are checked
 * along the way, so a missing tool or action is skipped.
 */
#include "management_app.h"
#include "app_texts.h"

#include "log_saving.h"
#include "selection_operations.h"

#include <main/project/project_session.h>

#include <platform_configurations/platform_configuration.h>
#include <appengine/parts/canvas_scene.h>
#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/parts/canvas_active_area.h>
#include <appengine/parts/fixture_topology_corrections_tool.h>
#include <appengine/topology_corrections/association_corrections.h>
#include <appengine/parts/gravisk_tool.h>
#include <appengine/parts/preset_tool.h>
#include <appengine/parts/highlight_tool.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <fixture_library/fixture_library.h>
#include <gorvik_core/bitvector.h>
#include <gorvik_core/progress_handler.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <halcyte_objects/vocabulary/domain_enums.h>
#include <appengine/topology/fixture_topology.h>
#include <widgets/clipboard/clipboard.h>
#include <widgets/fixture_library/fixture_packs_widget.h>
#include <widgets/main_window/main_window.h>
#include <widgets/solvenor/upload_dialog.h>

#include <QAction>
#include <QKeySequence>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>

namespace {

// A groupId equal to this means the fixture is in no group. Group id 0 therefore counts as a real
// group in the tests below.
constexpr unsigned int managementAppActionsNoGroup = 0xFFFFFFFF;

// Creates the action under the application object and publishes it; the
// pointer goes back to null when the action goes with the application.
template <class Action>
Action* makeManagementAppAction(QObject* owner, Action*& slot)
{
    // The owner becomes the QObject parent and deletes the action with itself, so callers must not
    // delete it.
    auto* const action = new Action(owner);
    slot = action;
    // The slot is captured by reference because the handler has to clear the shared pointer
    // itself, so the slot must outlive the action. The action is captured by value and is merely
    // compared, never dereferenced, as its derived part is already gone when destroyed is emitted.
    QObject::connect(action, &QObject::destroyed, [&slot, action] {
        // If the slot has meanwhile been given a newer action, the end of the older one must not
        // wipe it out.
        if (slot == action)
            slot = nullptr;
    });
    return action;
}

// Whether two id sets hold the same ids, whatever their widths.
bool managementAppSameIds(bitvector a, bitvector b)
{
    // Sets of different width would not compare equal even with the same ids. With ids 1 and 3
    // held 8 bits wide in one set and 16 bits wide in the other, both are brought to 16 and then
    // match. Taking the larger width means no id is cut off, and the by-value parameters leave the
    // caller's sets as they were.
    std::size_t const width = std::max(a.size(), b.size());
    a.resize(width);
    b.resize(width);
    return a == b;
}

// Accepts null, which is what a HalcyteActions pointer holds once its action has been destroyed.
// Callers can therefore pass the shared pointers without checking them.
void setManagementAppActionEnabled(QAction* action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

// Both the manager and the action it returns for the id may be null; the second case is caught by
// the function above.
void setManagementAppManagerActionEnabled(ActionManager* manager, ActionManager::ActionId id, bool enabled)
{
    if (manager)
        setManagementAppActionEnabled(manager->getAction(id), enabled);
}

// Leaves the status tip untouched; the overload with four arguments is the one that sets it.
void setManagementAppActionTexts(QAction* action, QString const& text, QString const& toolTip)
{
    if (!action)
        return;
    action->setText(text);
    action->setToolTip(toolTip);
}

void setManagementAppActionTexts(QAction* action, QString const& text, QString const& toolTip,
                                 QString const& statusTip)
{
    setManagementAppActionTexts(action, text, toolTip);
    // Checked again because the call above returns quietly on null and does not report it.
    if (action)
        action->setStatusTip(statusTip);
}

// What the selected fixtures allow, read from the current project.
struct ManagementAppFixtureFacts {
    // At least one selected fixture is not a root node. Grouping and ungrouping depend on it.
    bool nonRoot = false;
    // At least one selected fixture is in a group, which is enough to offer removal from the
    // group.
    bool grouped = false;
    // At least one selected fixture has a non-zero address.
    bool associated = false;
    // The selection is exactly one fixture and that fixture is a root node.
    bool singleRoot = false;
};

// Reads each selected fixture and its template once and gathers the answers in one pass. The first
// three facts mean "at least one", so for a mixed selection several of them can be true together.
// An empty set leaves them all false.
ManagementAppFixtureFacts managementAppFixtureFacts(bitvector const& fixtures)
{
    ManagementAppFixtureFacts facts;
    // Counts the selected ids, including ids whose fixture can't be found. With ids 4 and 9
    // selected and 9 a root node, the count is 2, so singleRoot stays false while 4 sets nonRoot.
    std::size_t const count = fixtures.count();
    for (std::size_t id : make_bitvector_range(fixtures)) {
        Archive::ConstObjectPtr<Fixture> const fixture =
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, unsigned(id), Archive::CurrentDatabase);
        // A selected id may have no object in the current database; it then contributes nothing to
        // the facts.
        if (!fixture)
            continue;
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
            Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId(), Archive::CurrentDatabase);
        // A fixture whose template can't be found is treated as not being a root node, so it sets
        // nonRoot.
        bool const root = fixtureTemplate && fixtureTemplate->fixtureClass() == FixtureClass::RootNode;
        if (!root)
            facts.nonRoot = true;
        if (fixture->groupId() != managementAppActionsNoGroup)
            facts.grouped = true;
        if (fixture->address() != 0)
            facts.associated = true;
        if (count == 1 && root)
            facts.singleRoot = true;
    }
    return facts;
}

} // namespace

// Builds each action, stores it in its shared pointer and connects its trigger. The handlers read
// m_session, m_selection and m_engine when the action fires, not now, so these matter at trigger
// time. No texts are set here; retranslateActions supplies them.
void ManagementApp::createActions()
{
    QAction* action = makeManagementAppAction(this, HalcyteActions::saveProjectAs);
    action->setShortcut(QKeySequence::SaveAs);
    action->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/project_save_as_16x16.png"), QStringLiteral(":/icons/project_save_as_32x32.png")}));
    // Saving and closing need an open project, so these actions start disabled and activateGui
    // enables them.
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this] { saveProjectAs(); });

    action = makeManagementAppAction(this, HalcyteActions::saveProjectCopy);
    action->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/project_save_as_32x32.png")}));
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this] { m_session->saveCopy(); });

    action = makeManagementAppAction(this, HalcyteActions::closeProject);
    // Qt maps CTRL to the Command key on macOS, so this one sequence serves each platform.
    action->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_W));
    action->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/project_close_16x16.png"), QStringLiteral(":/icons/project_close_32x32.png")}));
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this] { closeProject(true); });

    action = makeManagementAppAction(this, HalcyteActions::exit);
    action->setShortcut(QKeySequence::Quit);
    action->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/exit_16x16.png"), QStringLiteral(":/icons/exit_32x32.png")}));
    // Not disabled at the start and not in the lists of activateGui and deactivateGui, so leaving
    // the program works without a project.
    connect(action, &QAction::triggered, this, [this] { shutdownPrivate(true); });

    action = makeManagementAppAction(this, HalcyteActions::ivraMode);
    action->setShortcut(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_O));
    action->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/ivra_16x16.png"), QStringLiteral(":/icons/ivra_32x32.png")}));
    connect(action, &QAction::triggered, this, [this] { beginEnterIvraMode(true); });

    action = makeManagementAppAction(this, HalcyteActions::addSubfixturesToRootNode);
    connect(action, &QAction::triggered, this, [this] { m_selection->addSubfixturesToSelectedRootNode(); });

    action = makeManagementAppAction(this, HalcyteActions::selectAllInGroup);
    connect(action, &QAction::triggered, this, [this] { m_selection->selectGroupedFixtures(); });

    action = makeManagementAppAction(this, HalcyteActions::selectAllInString);
    connect(action, &QAction::triggered, this, [this] { m_selection->selectString(); });

    action = makeManagementAppAction(this, HalcyteActions::selectFixturesByType);
    connect(action, &QAction::triggered, this, [this] { m_selection->selectFixturesWithSameType(); });

    action = makeManagementAppAction(this, HalcyteActions::deleteSelection);
    // Backspace is added because QKeySequence::Delete does not cover it on its own, and compact
    // keyboards often have just that key.
    action->setShortcuts({QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)});
    // The default context needs the action's widget to be in the active window. With the
    // application context the keys also work while another window of the program is active.
    action->setShortcutContext(Qt::ApplicationShortcut);
    action->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/delete_16x16.png")}));
    // Starts disabled because nothing is selected yet; validateActions enables it once there is
    // something to delete.
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, [this] { m_selection->deleteSelection(); });

    action = makeManagementAppAction(this, HalcyteActions::restoreFactorySettings);
    connect(action, &QAction::triggered, this, [this] { restoreFactorySettings(); });
    action = makeManagementAppAction(this, HalcyteActions::formatInternalStorage);
    connect(action, &QAction::triggered, this, [this] { formatInternalStorage(); });
    action = makeManagementAppAction(this, HalcyteActions::solvenorProfilesUpload);
    // The delegate and the main window are fetched on each trigger, so the dialog gets the window
    // that exists then, not the one at creation.
    connect(action, &QAction::triggered, this, [this] { Solvenor::Widgets::UploadDialog::spawn(solvenorOperationDelegate(), MainWindow::get()); });

    action = makeManagementAppAction(this, HalcyteActions::saveLog);
    action->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/log_save_22x22.png")}));
    connect(action, &QAction::triggered, this, [this] { LogSaving::askAndSave(m_engine); });

    // Shown by the remote client while it is connected to a processor.
    HalcyteActions::ivraMode->setVisible(false);
}

// Sets texts and tips and nothing else, so it can be run again after a language change without
// disturbing shortcuts, icons or enabled states.
void ManagementApp::retranslateActions()
{
    // This local name hides QObject::tr inside the method, so the literals below are looked up
    // through managementAppText.
    auto const tr = [](char const* text) { return managementAppText(text); };
    setManagementAppActionTexts(HalcyteActions::saveProjectAs, tr("Save As..."), tr("Save As..."));
    setManagementAppActionTexts(HalcyteActions::saveProjectCopy, tr("Save A Copy..."), tr("Save A Copy..."));
    setManagementAppActionTexts(HalcyteActions::closeProject, tr("Close"), tr("Close"));
    setManagementAppActionTexts(HalcyteActions::exit, tr("Exit"), tr("Exit"));
    setManagementAppActionTexts(HalcyteActions::ivraMode, tr("On-Screen Colour Adjustment"),
                                tr("On-Screen Colour Adjustment"));
    // With a null tool tip QAction falls back to showing its text, so the tip reads "Add
    // Sub-fixtures" as well.
    setManagementAppActionTexts(HalcyteActions::addSubfixturesToRootNode, tr("Add Sub-fixtures"), QString(),
                                QString());
    setManagementAppActionTexts(HalcyteActions::selectAllInGroup, tr("Select Grouped Fixtures"),
                                tr("Select Grouped Fixtures"), tr("Select all of the fixtures in the group"));
    setManagementAppActionTexts(HalcyteActions::selectAllInString, tr("Select String"), tr("Select String"),
                                tr("Select all of the fixtures in the string"));
    setManagementAppActionTexts(HalcyteActions::selectFixturesByType, tr("Select Fixtures With Same Type"),
                                tr("Select Fixtures With Same Type"), tr("Select all fixtures with the same type"));
    setManagementAppActionTexts(HalcyteActions::deleteSelection, tr("Delete"), tr("Delete"),
                                tr("Delete the selected items"));
    setManagementAppActionTexts(HalcyteActions::restoreFactorySettings, tr("Restore Factory Settings"),
                                tr("This will delete all projects, fixture packs and other imported resources from "
                                   "the processor, and reset the processor's preferences and settings."));
    setManagementAppActionTexts(
        HalcyteActions::formatInternalStorage, tr("Format Internal Storage"),
        tr("This will delete all projects, fixture packs and other imported resources from the processor."));
    setManagementAppActionTexts(HalcyteActions::solvenorProfilesUpload, tr("Solvenor Profiles"),
                                tr("Upload Solvenor Profiles"), tr("Upload Solvenor Profiles"));
    setManagementAppActionTexts(HalcyteActions::saveLog, tr("Save Log..."), tr("Save the log"));
}

// Works out what the current selection allows and then writes the result to every action
// concerned, enabled or disabled, so no state is left over from the previous selection. It reads
// group data from m_selection, which handleSelectionChange refreshes first. Without a selection
// manager it returns and leaves the actions as they are.
void ManagementApp::validateActions()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    unsigned int const selectedArray = selection->selectedArrayId();
    bitvector const& fixtures = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
    // A panel selection is judged by the fixture ids the manager holds alongside it, so both kinds
    // share one branch.
    bool const fixtureKind = selectedArray == Halcyte::FIXTURE_ARRAY_ID || selectedArray == Halcyte::PANEL_ARRAY_ID;
    bool const groupKind = selectedArray == Halcyte::GROUP_ARRAY_ID;

    // The flags start false, so a selection of another kind, such as presets, ends up disabling
    // whatever depends on them.
    bool copyAndDelete = false;
    bool canGroup = false;
    bool canUngroup = false;
    bool grouped = false;
    bool associated = false;
    bool oneGroup = false;
    bool stringSelectable = false;
    bool singleRoot = false;
    if (fixtureKind) {
        std::size_t const count = fixtures.count();
        ManagementAppFixtureFacts const facts = managementAppFixtureFacts(fixtures);
        copyAndDelete = count > 0;
        // Grouping is offered when a non-root fixture is selected and the selection shares one
        // group value, the no-group one. Members of an existing group fail this test and are
        // considered for ungrouping below.
        canGroup = facts.nonRoot && m_selection->selectionInOneGroup() && m_selection->selectionGroupId() == managementAppActionsNoGroup;
        if (facts.nonRoot && m_selection->selectionGroupId() != managementAppActionsNoGroup) {
            Archive::ConstObjectPtr<Group> const group =
                Archive::get(Halcyte::GROUP_ARRAY_ID, m_selection->selectionGroupId(), Archive::CurrentDatabase);
            // Ungrouping needs the selection to be the whole group. With a group of fixtures 3, 4
            // and 5 and just 3 and 4 selected, this is false, yet facts.grouped is true, so
            // removing the two from the group is still offered. A group that can't be found gives
            // false.
            canUngroup = group && managementAppSameIds(group->fixtureIds(), fixtures);
        }
        grouped = facts.grouped;
        associated = facts.associated;
        singleRoot = facts.singleRoot;
        // A string is followed from one fixture, so a multiple selection leaves stringSelectable
        // false, as does a missing topology.
        if (count == 1 && m_engine.fixtureTopology) {
            quint32 const id = quint32(fixtures.find_first());
            std::pair<quint32, quint8> const previous = m_engine.fixtureTopology->getPreviousFixture(id);
            // There is a string to select if the fixture has a neighbour on either side through
            // the ordinary port. The last fixture of a string has no next one but is reached from
            // the previous one by that port, so it qualifies. A fixture with no next one, whose
            // previous link uses another port, does not.
            stringSelectable
                = m_engine.fixtureTopology->getNextFixture(id, FixtureTopology::ordinaryPort) != FixtureTopology::noFixture
                || (previous.first != FixtureTopology::noFixture && previous.second == FixtureTopology::ordinaryPort);
        }
    } else if (groupKind) {
        // Selected groups can be copied, deleted and ungrouped whatever they contain, so no
        // fixture is read here.
        copyAndDelete = true;
        canUngroup = true;
        // Selecting the members is offered for a single group; with two groups selected it is
        // disabled.
        oneGroup = selection->getSelection(Halcyte::GROUP_ARRAY_ID).count() == 1;
    }
    // Asked outside the branches, so it applies to any kind of selection for which the manager
    // reports a template.
    bool const commonTemplate = selection->getSelectedFixtureTemplate() != nullptr;

    ActionManager* const manager = ActionManager::get();
    setManagementAppActionEnabled(HalcyteActions::copy, copyAndDelete);
    setManagementAppActionEnabled(HalcyteActions::deleteSelection, copyAndDelete);
    setManagementAppManagerActionEnabled(manager, ActionManager::GroupSelection, canGroup);
    setManagementAppManagerActionEnabled(manager, ActionManager::UngroupSelection, canUngroup);
    // One grouped fixture among the selected ones is enough here, unlike for ungrouping.
    setManagementAppManagerActionEnabled(manager, ActionManager::RemoveSelectionFromGroup, grouped);
    setManagementAppManagerActionEnabled(manager, ActionManager::SendSelectionToBack, copyAndDelete);
    setManagementAppActionEnabled(HalcyteActions::selectAllInGroup, oneGroup);
    setManagementAppActionEnabled(HalcyteActions::selectAllInString, stringSelectable);
    setManagementAppActionEnabled(HalcyteActions::selectFixturesByType, commonTemplate);
    setManagementAppManagerActionEnabled(manager, ActionManager::DisassociateSelection, associated);
    // With no fixture selected, whether any association correction exists at all.
    bool associationFixable = false;
    // For a group or another kind of selection the flag stays false, even if corrections exist.
    if (fixtureKind) {
        ProcessorUiCore* const core = m_engine.processorUiCore.get();
        // Either the core or its tool may be absent; the null result then leaves the correction
        // action disabled.
        AssociationCorrections const* const corrections = core && core->fixtureTopologyCorrectionsTool
            ? core->fixtureTopologyCorrectionsTool->getAssociationCorrections()
            : nullptr;
        if (corrections)
            associationFixable = fixtures.none() ? corrections->hasCorrections()
                                                 : corrections->hasCorrectionForFixtures(fixtures);
    }
    setManagementAppActionEnabled(HalcyteActions::correctAssociation, associationFixable);
    // Overrides the blanket enabling in activateGui, so sub-fixtures can be added with exactly one
    // root node selected.
    setManagementAppActionEnabled(HalcyteActions::addSubfixturesToRootNode, singleRoot);
    setManagementAppActionEnabled(HalcyteActions::zoomToSelection, copyAndDelete);
    setManagementAppActionEnabled(HalcyteActions::solvenorProfilesUpload, commonTemplate);
}

// Passes one selection change to everything that follows the selection. The steps are ordered, and
// each optional receiver is checked because it may not exist.
void ManagementApp::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    // Has to come first: validateActions asks m_selection for the group of the selection and would
    // otherwise judge by the previous one.
    m_selection->cacheSelectedValues();
    validateActions();
    Clipboard::handleSelectionChange();
    if (ProcessorUiCore* const core = m_engine.processorUiCore.get()) {
        if (core->canvasActiveArea)
            core->canvasActiveArea->handleSelectionChange();
        if (core->presetTool)
            core->presetTool->handleSelectionChange();
        // The scene and the platform configuration are given the two change sets; the receivers
        // above are merely told that something changed.
        if (core->canvasScene)
            core->canvasScene->handleSelectionChange(deselected, selected);
    }
    if (m_platformConfiguration)
        m_platformConfiguration->handleSelectionChange(deselected, selected);
}

// Switches the interface on for an open project, starting with the state machine and ending with
// the main window.
void ManagementApp::activateGui()
{
    if (m_engine.processorUiCore && m_engine.processorUiCore->stateMachine)
        m_engine.processorUiCore->stateMachine->activateGui();
    // These are enabled whatever is selected. Actions that depend on the selection are left to
    // validateActions.
    for (QAction* action : {HalcyteActions::saveProjectAs, HalcyteActions::saveProjectCopy, HalcyteActions::closeProject,
                            HalcyteActions::addSubfixturesToRootNode, HalcyteActions::zoomToFit,
                            HalcyteActions::canvasEditMode, HalcyteActions::canvasRearEditMode,
                            HalcyteActions::canvasHeatMapMode, HalcyteActions::showRootNodes,
                            HalcyteActions::showTopology, HalcyteActions::showTopologyErrors,
                            HalcyteActions::showGroupNames, HalcyteActions::showOnlineState})
        setManagementAppActionEnabled(action, true);
    // Must follow the loop. The loop enables addSubfixturesToRootNode unconditionally, and this
    // call takes that back unless a single root node is selected.
    validateActions();
    if (m_engine.processorUiCore && m_engine.processorUiCore->graviskTool)
        m_engine.processorUiCore->graviskTool->activateGui();
    if (MainWindow* const window = MainWindow::get())
        window->activateGui();
}

// Counterpart of activateGui, taking the same parts in the same order.
void ManagementApp::deactivateGui()
{
    if (m_engine.processorUiCore && m_engine.processorUiCore->stateMachine)
        m_engine.processorUiCore->stateMachine->deactivateGui();
    // Besides the actions activateGui enables, this list holds selection-dependent ones such as
    // copy and deleteSelection. They are disabled directly because validateActions would judge
    // them by the selection and could switch them on again.
    for (QAction* action : {HalcyteActions::saveProjectAs, HalcyteActions::saveProjectCopy,
                            HalcyteActions::closeProject, HalcyteActions::addSubfixturesToRootNode,
                            HalcyteActions::copy, HalcyteActions::selectAllInGroup, HalcyteActions::selectAllInString,
                            HalcyteActions::selectFixturesByType, HalcyteActions::deleteSelection,
                            HalcyteActions::zoomToFit, HalcyteActions::canvasEditMode,
                            HalcyteActions::canvasRearEditMode, HalcyteActions::canvasHeatMapMode,
                            HalcyteActions::showRootNodes, HalcyteActions::showTopology,
                            HalcyteActions::showTopologyErrors, HalcyteActions::showGroupNames,
                            HalcyteActions::showOnlineState})
        setManagementAppActionEnabled(action, false);
    if (ProcessorUiCore* const core = m_engine.processorUiCore.get()) {
        if (core->graviskTool)
            core->graviskTool->deactivateGui();
        // The highlight is cleared here and has no counterpart in activateGui, so it does not come
        // back by itself when the GUI is activated again.
        if (core->highlightTool)
            core->highlightTool->clear();
    }
    if (MainWindow* const window = MainWindow::get())
        window->deactivateGui();
}

