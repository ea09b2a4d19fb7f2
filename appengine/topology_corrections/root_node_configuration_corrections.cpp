/*
 * Collects expected and discovered sub-fixture types per root node and offers an action and a
 * notification when they differ. The add functions and clear() change the entries and start a
 * single-shot timer, whose timeout runs updateActions(), so the display follows the data with a
 * delay. Triggering the action re-associates the root nodes concerned and then passes their ids to
 * the configurator, if one is set. The entries themselves stay until clear() is called.
 */
#include "root_node_configuration_corrections.h"

#include <appengine/halcyte_actions.h>

#include <commands/archive_command.h>
#include <commands/association/associate_fixtures_command.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <gorvik_core/bitvector.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <QAction>
#include <QCoreApplication>
#include <QTimer>

#include <vector>

QUuid const RootNodeConfigurationCorrections::configureRootNodesNotificationId =
    NotificationController::createNotificationId();

namespace {

// Size of the bitvector passed to the configurator; root nodes with an id of 2200 or more are left
// out when corrections are applied.
constexpr unsigned int rootNodeFixtureBits = 2200;

bool isValidSubfixturePosition(unsigned int position)
{
    return position >= 1 && position <= 255;
}

// One of the three marker values is enough to make the key invalid.
bool isValidSubfixtureKey(FixTemplateKey const& key)
{
    return key.manufacturerId != 0xFFFF && key.familyId != 0xFF && key.productId != 0xFF;
}

} // namespace

bool RootNodeConfigurationCorrections::Entry::needsConfiguring() const
{
    // The lists are compared over all 255 positions. Those that were never written hold the same
    // initial value in both lists and so count as equal. Without a valid expected type there is
    // nothing to configure towards, and a difference is ignored.
    return hasExpectedType && discoveredAsRootNode && !(expected == discovered);
}

RootNodeConfigurationCorrections::RootNodeConfigurationCorrections()
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(updateIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &RootNodeConfigurationCorrections::updateActions);

    m_action = new QAction(this);
    m_action->setText(tr("Configure Root Nodes"));
    m_action->setToolTip(tr("Correct Topology"));
    m_action->setStatusTip(tr("Configure all root nodes that don't match the topology"));
    m_action->setEnabled(false);
    // Shown by the remote client while it is connected to a processor.
    m_action->setVisible(false);
    connect(m_action, &QAction::triggered, this, &RootNodeConfigurationCorrections::applyAllRootNodeCorrections);
    HalcyteActions::applyAllRootNodeCorrections = m_action;
}

RootNodeConfigurationCorrections::~RootNodeConfigurationCorrections()
{
    if (HalcyteActions::applyAllRootNodeCorrections == m_action)
        HalcyteActions::applyAllRootNodeCorrections = nullptr;
    NotificationController::clear(configureRootNodesNotificationId);
}

void RootNodeConfigurationCorrections::addRootNode(unsigned int rootId)
{
    // The caller passes this value for a discovered root node that has no known fixture; without
    // the check all of those would share one entry.
    if (rootId == 0xFFFFFFFF)
        return;
    m_entries[rootId].discoveredAsRootNode = true;
    startDirtyTimer();
}

void RootNodeConfigurationCorrections::addLogicalSubfixture(unsigned int rootId, unsigned int position,
                                                            FixTemplateKey const& key)
{
    if (!isValidSubfixturePosition(position))
        return;
    Entry& entry = m_entries[rootId];
    // Position 1 is stored at index 0 and position 255 at index 254, which is why the range is
    // checked first. A second key for the same position replaces the first.
    entry.expected[position - 1] = key;
    // An invalid key is still stored and compared, but does not by itself make the root node a
    // candidate for configuring. The flag stays set until clear().
    if (isValidSubfixtureKey(key))
        entry.hasExpectedType = true;
    startDirtyTimer();
}

void RootNodeConfigurationCorrections::addPhysicalSubfixture(unsigned int rootId, unsigned int position,
                                                             FixTemplateKey const& key)
{
    if (rootId == 0xFFFFFFFF || !isValidSubfixturePosition(position))
        return;
    m_entries[rootId].discovered[position - 1] = key;
    startDirtyTimer();
}

void RootNodeConfigurationCorrections::clear()
{
    m_entries.clear();
    // The action and the notification are not touched here. When the entries are cleared and
    // refilled in one go, the timeout sees the new state and the display does not flicker.
    startDirtyTimer();
}

void RootNodeConfigurationCorrections::startDirtyTimer()
{
    // A running timer is not restarted: updates come at most 5000 ms after
    // the first change.
    if (!m_timer->isActive())
        m_timer->start();
}

bool RootNodeConfigurationCorrections::needsConfiguring() const
{
    for (auto const& [rootId, entry] : m_entries) {
        static_cast<void>(rootId);
        if (entry.needsConfiguring())
            return true;
    }
    return false;
}

void RootNodeConfigurationCorrections::updateActions()
{
    bool const needed = needsConfiguring();
    m_action->setEnabled(needed);
    // The notification is raised or cleared only when the need and the display disagree, so
    // repeated calls with the same result change nothing.
    bool const shown = NotificationController::exists(configureRootNodesNotificationId);
    if (needed && !shown) {
        Notification notification;
        notification.text = [] {
            return QCoreApplication::translate(
                "RootNodeConfigurationCorrections",
                "The configuration of some discovered root nodes doesn't match the fixture topology.");
        };
        notification.action = m_action;
        notification.type = Notification::Tip;
        notification.flags = Notification::NotDismissable;
        NotificationController::notify(notification, configureRootNodesNotificationId);
    } else if (!needed && shown) {
        NotificationController::clear(configureRootNodesNotificationId);
    }
}

void RootNodeConfigurationCorrections::applyAllRootNodeCorrections()
{
    bitvector rootIds(rootNodeFixtureBits);
    std::vector<AssociateFixturesCommand::Element> elements;
    for (auto const& [rootId, entry] : m_entries) {
        // The id is checked before it is used as a bit index below.
        if (!entry.needsConfiguring() || rootId >= rootNodeFixtureBits)
            continue;
        Archive::ConstObjectPtr<Fixture> const fixture =
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, rootId, Archive::CurrentDatabase);
        // A root node that is gone from the project or has address 0 is skipped for both the
        // command and the configurator, since there is no address to associate it with.
        if (!fixture || fixture->address() == 0)
            continue;
        rootIds.set(rootId);
        elements.emplace_back(AssociateFixturesCommand::ExistingFixture{rootId, fixture->address()});
    }
    // The root nodes keep their addresses; their sub-fixture associations
    // are derived again. The command refuses an empty list by itself.
    if (!elements.empty())
        ArchiveCommand::execute(std::make_unique<AssociateFixturesCommand>(elements, false, nullptr));
    // The processor is asked whether or not the project changed.
    if (rootIds.any() && m_configurator)
        m_configurator(rootIds);
    // The entries are kept, so the next updateActions() raises the notification again if they
    // still show a difference.
    NotificationController::clear(configureRootNodesNotificationId);
}
