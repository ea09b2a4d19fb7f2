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
#include <widgets/main_window/main_window.h>

#include <QAction>
#include <QMessageBox>
#include <QPushButton>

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

// The maintenance request's question; true unless it ended with Cancel.
bool managementAppConfirmMaintenance(char const* title, QAction* action)
{
    QMessageBox box(managementAppSelectionParent());
    box.setWindowTitle(QCoreApplication::translate("ManagementApp", title));
    box.setText(action ? action->toolTip() : QString());
    box.setInformativeText(QCoreApplication::translate("ManagementApp", "Are you sure?"));
    box.addButton(QCoreApplication::translate("ManagementApp", "Ok"), QMessageBox::AcceptRole);
    QPushButton* const cancel = box.addButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() != cancel;
}

} // namespace

void ManagementApp::deleteSelection()
{
    if (std::optional<bitvector> const fixtures = managementAppFixturesOfSelection())
        executeCommand(std::make_unique<DeleteFixturesCommand>(*fixtures));
}

void ManagementApp::groupSelection()
{
    if (std::optional<bitvector> const fixtures = managementAppSelectedFixtures())
        executeCommand(std::make_unique<CreateGroupCommand>(*fixtures));
}

void ManagementApp::ungroupSelection()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    unsigned int const selected = selection->selectedArrayId();
    if (selected == Halcyte::FIXTURE_ARRAY_ID || selected == Halcyte::PANEL_ARRAY_ID) {
        if (!m_selectionInOneGroup || m_selectionGroupId == managementAppSelectionNoGroup)
            return;
        executeCommand(std::make_unique<DeleteGroupsCommand>(m_selectionGroupId, &managementAppConfirmUngroup));
    } else if (selected == Halcyte::GROUP_ARRAY_ID) {
        bitvector const& groups = selection->getSelection(Halcyte::GROUP_ARRAY_ID);
        if (groups.none())
            return;
        executeCommand(std::make_unique<DeleteGroupsCommand>(groups, &managementAppConfirmUngroup));
    }
}

void ManagementApp::removeSelectionFromGroup()
{
    if (std::optional<bitvector> const fixtures = managementAppSelectedFixtures())
        executeCommand(
            std::make_unique<RemoveFixturesFromGroupCommand>(*fixtures, &managementAppConfirmRemoveFromGroup));
}

void ManagementApp::sendSelectionToBack()
{
    if (std::optional<bitvector> const fixtures = managementAppFixturesOfSelection())
        executeCommand(std::make_unique<SendFixturesToBackCommand>(*fixtures));
}

void ManagementApp::disassociateSelection()
{
    if (std::optional<bitvector> const fixtures = managementAppSelectedFixtures())
        executeCommand(std::make_unique<DisassociateFixturesCommand>(*fixtures));
}

void ManagementApp::setLayerOfSelectedFixtures(int layerId)
{
    // Any other negative id names no layer: nothing is built for it.
    if (layerId < 0 && layerId != managementAppSelectionNewLayer)
        return;
    std::optional<bitvector> const fixtures = managementAppFixturesOfSelection();
    if (!fixtures)
        return;
    if (layerId != managementAppSelectionNewLayer) {
        executeCommand(std::make_unique<SendFixturesToLayerCommand>(*fixtures, quint32(layerId)));
        return;
    }
    executeCommand(std::make_unique<CreateLayerAndSendFixturesCommand>(*fixtures));
}

void ManagementApp::addSelectionToGroup(QAction* action)
{
    std::optional<bitvector> const fixtures = managementAppSelectedFixtures();
    if (!fixtures || !action)
        return;
    bool converted = false;
    unsigned int const groupId = action->data().toUInt(&converted);
    if (!converted)
        return;
    executeCommand(std::make_unique<AddFixturesToGroupCommand>(*fixtures, groupId));
}

void ManagementApp::restoreFactorySettings()
{
    if (hasCurrentProject())
        return;
    if (managementAppConfirmMaintenance(QT_TRANSLATE_NOOP("ManagementApp", "Restore Factory Settings"),
                                        HalcyteActions::restoreFactorySettings))
        restoreFactorySettingsInternal();
}

bool ManagementApp::formatInternalStorage()
{
    if (hasCurrentProject())
        return false;
    if (!managementAppConfirmMaintenance(QT_TRANSLATE_NOOP("ManagementApp", "Format Internal Storage"),
                                         HalcyteActions::formatInternalStorage))
        return false;
    return formatInternalStorageInternal();
}
