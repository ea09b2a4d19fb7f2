#include "selection_operations.h"
#include "app_texts.h"

#include "management_app.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <commands/layers/create_layer_and_send_fixtures_command.h>
#include <commands/groups/add_fixtures_to_group_command.h>
#include <commands/archive_command.h>
#include <commands/groups/create_group_command.h>
#include <commands/fixtures/delete_fixtures_command.h>
#include <commands/groups/delete_groups_command.h>
#include <commands/association/disassociate_fixtures_command.h>
#include <commands/groups/remove_fixtures_from_group_command.h>
#include <commands/links/send_fixtures_to_back_command.h>
#include <commands/links/send_fixtures_to_layer_command.h>
#include <gorvik_core/bitvector.h>
#include <os/logging.h>
#include <gorvik_widgets/actions/feedback_action.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <fixture_library/fixture_library.h>
#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <appengine/topology/fixture_topology.h>
#include <widgets/fixture_library/fixture_packs_widget.h>
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <optional>

namespace {

constexpr unsigned int managementAppSelectionNoGroup = 0xFFFFFFFF;
// The layer id that asks for a new layer for the moved fixtures.
constexpr int managementAppSelectionNewLayer = -1;

QWidget* managementAppSelectionParent()
{
    return MainWindow::get();
}

// The selection manager's fixture selection when any fixture is selected.
std::optional<bitvector> managementAppSelectedFixtures()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return std::nullopt;
    bitvector const& fixtures = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
    if (fixtures.none())
        return std::nullopt;
    return fixtures;
}

// The fixtures an operation on "the selection" acts on: the fixture
// selection when fixtures or panels were selected last, the fixtures of the
// selected groups when groups were; nothing for any other kind.
std::optional<bitvector> managementAppFixturesOfSelection()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return std::nullopt;
    unsigned int const selected = selection->selectedArrayId();
    if (selected == Halcyte::FIXTURE_ARRAY_ID || selected == Halcyte::PANEL_ARRAY_ID)
        return managementAppSelectedFixtures();
    if (selected == Halcyte::GROUP_ARRAY_ID) {
        bitvector fixtures;
        Group::fixtureIdUnion(selection->getSelection(Halcyte::GROUP_ARRAY_ID), fixtures);
        if (fixtures.none())
            return std::nullopt;
        return fixtures;
    }
    return std::nullopt;
}

// Ok and Cancel, no default button; true only for Ok.
bool managementAppConfirm(char const* title, char const* text)
{
    return QMessageBox::question(managementAppSelectionParent(), QObject::tr(title), QObject::tr(text),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
        == QMessageBox::Ok;
}

bool managementAppConfirmUngroup()
{
    return managementAppConfirm(
        QT_TR_NOOP("Ungroup Selection"),
        QT_TR_NOOP("Ungrouping will delete position preset information for the group. Continue?"));
}

bool managementAppConfirmRemoveFromGroup()
{
    return managementAppConfirm(QT_TR_NOOP("Remove Fixtures From Group"),
                                QT_TR_NOOP("Removing all fixtures from a group will delete position preset "
                                           "information for the group. Continue?"));
}

} // namespace

SelectionOperations::SelectionOperations(ManagementApp& app)
    : m_app(app)
{
}

void SelectionOperations::deleteSelection()
{
    if (std::optional<bitvector> const fixtures = managementAppFixturesOfSelection())
        m_app.executeCommand(std::make_unique<DeleteFixturesCommand>(*fixtures));
}

void SelectionOperations::groupSelection()
{
    if (std::optional<bitvector> const fixtures = managementAppSelectedFixtures())
        m_app.executeCommand(std::make_unique<CreateGroupCommand>(*fixtures));
}

void SelectionOperations::ungroupSelection()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    unsigned int const selected = selection->selectedArrayId();
    if (selected == Halcyte::FIXTURE_ARRAY_ID || selected == Halcyte::PANEL_ARRAY_ID) {
        if (!m_inOneGroup || m_groupId == managementAppSelectionNoGroup)
            return;
        m_app.executeCommand(std::make_unique<DeleteGroupsCommand>(m_groupId, &managementAppConfirmUngroup));
    } else if (selected == Halcyte::GROUP_ARRAY_ID) {
        bitvector const& groups = selection->getSelection(Halcyte::GROUP_ARRAY_ID);
        if (groups.none())
            return;
        m_app.executeCommand(std::make_unique<DeleteGroupsCommand>(groups, &managementAppConfirmUngroup));
    }
}

void SelectionOperations::removeSelectionFromGroup()
{
    if (std::optional<bitvector> const fixtures = managementAppSelectedFixtures())
        m_app.executeCommand(
            std::make_unique<RemoveFixturesFromGroupCommand>(*fixtures, &managementAppConfirmRemoveFromGroup));
}

void SelectionOperations::sendSelectionToBack()
{
    if (std::optional<bitvector> const fixtures = managementAppFixturesOfSelection())
        m_app.executeCommand(std::make_unique<SendFixturesToBackCommand>(*fixtures));
}

void SelectionOperations::disassociateSelection()
{
    if (std::optional<bitvector> const fixtures = managementAppSelectedFixtures())
        m_app.executeCommand(std::make_unique<DisassociateFixturesCommand>(*fixtures));
}

void SelectionOperations::setLayerOfSelectedFixtures(int layerId)
{
    // Any other negative id names no layer: nothing is built for it.
    if (layerId < 0 && layerId != managementAppSelectionNewLayer)
        return;
    std::optional<bitvector> const fixtures = managementAppFixturesOfSelection();
    if (!fixtures)
        return;
    if (layerId != managementAppSelectionNewLayer) {
        m_app.executeCommand(std::make_unique<SendFixturesToLayerCommand>(*fixtures, quint32(layerId)));
        return;
    }
    m_app.executeCommand(std::make_unique<CreateLayerAndSendFixturesCommand>(*fixtures));
}

void SelectionOperations::addSelectionToGroup(QAction* action)
{
    std::optional<bitvector> const fixtures = managementAppSelectedFixtures();
    if (!fixtures || !action)
        return;
    bool converted = false;
    unsigned int const groupId = action->data().toUInt(&converted);
    if (!converted)
        return;
    m_app.executeCommand(std::make_unique<AddFixturesToGroupCommand>(*fixtures, groupId));
}

void SelectionOperations::cacheSelectedValues()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    bitvector const* const fixtures = selection ? &selection->getSelection(Halcyte::FIXTURE_ARRAY_ID) : nullptr;
    if (fixtures && fixtures->any()) {
        m_inOneGroup = Fixture::commonGroupId(*fixtures, m_groupId);
    } else {
        m_groupId = managementAppSelectionNoGroup;
        m_inOneGroup = false;
    }
}

void SelectionOperations::cacheGroupOf(bitvector const& fixtures)
{
    m_inOneGroup = Fixture::commonGroupId(fixtures, m_groupId);
}

void SelectionOperations::addSubfixturesToSelectedRootNode()
{
    if (!fixturesAvailableElseImport())
        return;
    // Placing the sub-fixtures is the fixture painter's; it takes the one
    // selected root node once it offers that operation.
}

void SelectionOperations::selectGroupedFixtures()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    bitvector const& groups = selection->getSelection(Halcyte::GROUP_ARRAY_ID);
    if (groups.none())
        return;
    Archive::ConstObjectPtr<Group> const group =
        Archive::get(Halcyte::GROUP_ARRAY_ID, unsigned(groups.find_first()), Archive::CurrentDatabase);
    if (!group)
        return;
    selection->selectFixtures(group->fixtureIds(), SelectionManager::ClearAndSelect);
}

void SelectionOperations::selectString()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection || !m_app.engine().fixtureTopology)
        return;
    bitvector const& fixtures = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
    if (fixtures.none())
        return;
    bitvector const string = m_app.engine().fixtureTopology->fixtureIdsInString(quint32(fixtures.find_first()), false);
    selection->selectFixtures(string, SelectionManager::ClearAndSelect);
}

void SelectionOperations::selectFixturesWithSameType()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    FixtureTemplate const* const common = selection->getSelectedFixtureTemplate();
    if (!common)
        return;
    quint32 templateId = 0xFFFFFFFF;
    if (Archive::ConstObjectPtr<FixtureUsageTracker> const tracker = Archive::get(Halcyte::fixtureUsageTag))
        templateId = tracker->getFixtureTemplateId(common->key());
    bitvector same(FixtureTopology::fixtureBits);
    Archive::TypedObjectIterator<Fixture> it = Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next()) {
        if (templateId != 0xFFFFFFFF && it->templateId() == templateId && it->getObjectId() < same.size())
            same.set(it->getObjectId());
    }
    selection->selectFixtures(same, SelectionManager::ClearAndSelect);
}

bool SelectionOperations::fixturesAvailableElseImport()
{
    bool const available = FixtureLibrary::fixturesAvailable();
    if (available)
        return true;
    QMessageBox::StandardButton const answer = QMessageBox::question(
        QApplication::activeWindow(), managementAppText("No Fixture Packs"),
        managementAppText("There are no fixtures present in the Fixture Library. Would you like to import packs?"),
        QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Ok) {
        // The offer leads to the import itself: the file chooser of the packs
        // page, then the library's import with its errors told.
        QTimer::singleShot(0, [] {
            FixtureLibrary* const library = FixtureLibrary::pInstance.get();
            if (!library)
                return;
            ProgressHandler progress;
            FixturePacksWidget::importPackFromChooser(MainWindow::get(), *library, progress);
        });
    }
    return available;
}
