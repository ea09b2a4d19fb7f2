/*
 * Keeps pending pairs of fixture and address in two maps that mirror each other, one keyed by
 * fixture and one by address, and offers them through two actions and a notification. Changes to
 * the maps end in updateActions(), which derives the enabled states and the notification from the
 * map by fixture, or notes that this is due while updates are blocked. Both actions trigger
 * apply(), which hands the selected or the complete set to an AssociateFixturesCommand. The
 * applied pairs are dropped after the command reports success, so a failed command leaves them on
 * offer.
 */
#include "association_corrections.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>

#include <commands/archive_command.h>
#include <commands/association/associate_fixtures_command.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <QAction>
#include <QCoreApplication>

#include <vector>

QUuid const AssociationCorrections::repairTopologyNotificationId = NotificationController::createNotificationId();

namespace {

constexpr unsigned int associationFixtureArray = Halcyte::FIXTURE_ARRAY_ID;

QAction* makeAssociationCorrectionAction(QObject* parent)
{
    auto* const action = new QAction(parent);
    action->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/correct_association_16x16.png"),
                                              QStringLiteral(":/icons/correct_association_22x22.png")}));
    action->setEnabled(false);
    // Shown by the remote client while it is connected to a processor.
    action->setVisible(false);
    return action;
}

// Returns an empty bitvector when there is no selection manager or no selected fixture, so callers
// need no separate null check.
bitvector selectedAssociationFixtures()
{
    SelectionManager const* const selection = HalcyteSelectionManager::get();
    if (!selection || !selection->isSelected(associationFixtureArray, 0xFFFFFFFF))
        return {};
    return selection->getSelection(associationFixtureArray);
}

} // namespace

AssociationCorrections::AssociationCorrections()
{
    m_selectedAction = makeAssociationCorrectionAction(this);
    m_allAction = makeAssociationCorrectionAction(this);
    connect(m_selectedAction, &QAction::triggered, this, &AssociationCorrections::apply);
    connect(m_allAction, &QAction::triggered, this, &AssociationCorrections::apply);
    HalcyteActions::correctAssociation = m_selectedAction;
    HalcyteActions::correctAllAssociation = m_allAction;
    // Has to follow the creation of both actions, because it writes to them without a null check.
    retranslate();
}

// Each pointer is reset only if it still holds this object's action, so a pointer that has since
// been set to another action stays as it is.
AssociationCorrections::~AssociationCorrections()
{
    // The process-wide pointers must not outlive the actions.
    if (HalcyteActions::correctAssociation == m_selectedAction)
        HalcyteActions::correctAssociation = nullptr;
    if (HalcyteActions::correctAllAssociation == m_allAction)
        HalcyteActions::correctAllAssociation = nullptr;
    NotificationController::clear(repairTopologyNotificationId);
}

void AssociationCorrections::add(unsigned int fixtureId, NodeAddress const& address)
{
    // The first pair wins. With 5 -> A stored, both 5 -> B and 6 -> A are ignored, which keeps the
    // two maps exact inverses of each other.
    if (m_byFixture.count(fixtureId) || m_byAddress.count(address))
        return;
    m_byFixture.emplace(fixtureId, address);
    m_byAddress.emplace(address, fixtureId);
    updateActions();
}

bool AssociationCorrections::remove(unsigned int fixtureId)
{
    if (!m_byFixture.count(fixtureId))
        return false;
    erase(fixtureId);
    updateActions();
    return true;
}

// Leaves updateActions() to the caller, so that several pairs can go before a single update. An id
// without a correction is ignored.
void AssociationCorrections::erase(unsigned int fixtureId)
{
    auto const it = m_byFixture.find(fixtureId);
    if (it == m_byFixture.end())
        return;
    // The address is read through the iterator, so this line must come before the pair is erased
    // from m_byFixture.
    m_byAddress.erase(it->second);
    m_byFixture.erase(it);
}

void AssociationCorrections::clear()
{
    // With nothing to drop there is no update either, so a blocked clear() of an empty set leaves
    // no update pending.
    if (m_byFixture.empty())
        return;
    m_byFixture.clear();
    m_byAddress.clear();
    updateActions();
}

bool AssociationCorrections::hasCorrectionForFixtures(bitvector const& fixtureIds) const
{
    for (auto const& [fixtureId, address] : m_byFixture) {
        static_cast<void>(address);
        // The size check comes first because a fixture id may lie beyond the end of the bitvector;
        // such a fixture counts as not selected.
        if (fixtureId < fixtureIds.size() && fixtureIds.test(fixtureId))
            return true;
    }
    return false;
}

// A plain flag, not a counter: one call with false ends the blocking however many calls with true
// came before. A clear() and ten add() calls in between lead to one update on unblocking, and
// without a change there is none.
void AssociationCorrections::blockNotification(bool block)
{
    m_blocked = block;
    if (!block && m_updatePending)
        updateActions();
}

void AssociationCorrections::updateActions()
{
    if (m_blocked) {
        m_updatePending = true;
        return;
    }
    m_updatePending = false;
    if (m_byFixture.empty()) {
        m_selectedAction->setEnabled(false);
        m_allAction->setEnabled(false);
        if (NotificationController::exists(repairTopologyNotificationId))
            NotificationController::clear(repairTopologyNotificationId);
        return;
    }
    // The selection is read at this moment, so the state of the selected action holds until the
    // next call of updateActions().
    bitvector const selected = selectedAssociationFixtures();
    m_selectedAction->setEnabled(selected.any() && hasCorrectionForFixtures(selected));
    m_allAction->setEnabled(true);
    // A notification that is already up stays in place; raising it again for each added pair would
    // be needless.
    if (NotificationController::exists(repairTopologyNotificationId))
        return;
    Notification notification;
    // The text is handed over as a function, so the translation is looked up when that function is
    // called and not here.
    notification.text = [] {
        return QCoreApplication::translate("AssociationCorrections",
                                           "The discovered topology doesn't match the expected topology but "
                                           "contains errors that can be corrected.");
    };
    notification.action = m_allAction;
    notification.type = Notification::Tip;
    notification.flags = Notification::NotDismissable;
    NotificationController::notify(notification, repairTopologyNotificationId);
}

void AssociationCorrections::apply()
{
    ActionManager const* const actions = ActionManager::get();
    // Only while the fixture context menu runs does the action mean the
    // selected fixtures; from anywhere else it applies every correction.
    if (actions && actions->currentContext.arrayId == associationFixtureArray)
        applySelected();
    else
        applyAll();
}

// Corrections of fixtures outside the selection stay stored and on offer.
void AssociationCorrections::applySelected()
{
    bitvector const selected = selectedAssociationFixtures();
    if (selected.none())
        return;
    std::vector<AssociateFixturesCommand::Element> elements;
    // The ids are collected first and erased after the command, since erasing inside the loop
    // would invalidate the iterator that walks m_byFixture.
    std::vector<unsigned int> applied;
    for (auto const& [fixtureId, address] : m_byFixture) {
        if (fixtureId >= selected.size() || !selected.test(fixtureId))
            continue;
        elements.emplace_back(AssociateFixturesCommand::ExistingFixture{fixtureId, address});
        applied.push_back(fixtureId);
    }
    // On failure both maps stay untouched, so the user can try again.
    if (!ArchiveCommand::execute(std::make_unique<AssociateFixturesCommand>(elements, false, nullptr)))
        return;
    for (unsigned int const fixtureId : applied)
        erase(fixtureId);
    updateActions();
}

void AssociationCorrections::applyAll()
{
    if (m_byFixture.empty())
        return;
    std::vector<AssociateFixturesCommand::Element> elements;
    for (auto const& [fixtureId, address] : m_byFixture)
        elements.emplace_back(AssociateFixturesCommand::ExistingFixture{fixtureId, address});
    if (!ArchiveCommand::execute(std::make_unique<AssociateFixturesCommand>(elements, false, nullptr)))
        return;
    // Both maps are emptied together before the update, which then disables the actions and takes
    // the notification down.
    m_byFixture.clear();
    m_byAddress.clear();
    updateActions();
}

void AssociationCorrections::retranslate()
{
    QString const text = tr("Correct Association");
    m_selectedAction->setText(text);
    m_selectedAction->setToolTip(text);
    m_selectedAction->setStatusTip(tr("Apply the detected correction"));
    m_allAction->setText(text);
    m_allAction->setToolTip(text);
    m_allAction->setStatusTip(tr("Apply all detected corrections to association"));
}
