/*
 * Checks the association corrections and the root node corrections together with the actions and
 * notifications that offer them. The tests fill both stores directly instead of running a
 * validation, then trigger the actions and read the undo stack, the stored fixtures and the
 * remaining entries. Association corrections leave their store once applied, whereas root node
 * entries stay after applying. Actions and notifications can lag behind the data: blocking holds
 * them back for associations, and a timer does so for root nodes.
 */
#include "topology_corrections_project.h"

#include <appengine/action_manager.h>

#include <gorvik_core/bitvector.h>

#include <QAction>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace CorrectionsActionsTestCases {

using Corrections = std::map<unsigned int, NodeAddress>;

class CorrectionsActionsTest : public TopologyCorrectionsProjectTest
{
protected:
    // Replaces the selection rather than adding to it, so after select({f[5]}) an earlier f[3] is
    // no longer selected.
    void select(std::vector<unsigned int> const& ids)
    {
        bitvector bits(2200);
        for (unsigned int id : ids)
            bits.set(id);
        HalcyteSelectionManager::get()->selectFixtures(bits, SelectionManager::ClearAndSelect);
    }

    bool notified(QUuid const& id) const { return NotificationController::exists(id); }
};

TEST_F(CorrectionsActionsTest, AssociationCorrectionsStayOneToOne)
{
    AssociationCorrections& corrections = associationCorrections();
    corrections.add(3, address(30));
    // Refused, not overwritten: fixture 3 already has a correction and keeps address 30. Fixture 4
    // is then refused as well, because address 30 is taken.
    corrections.add(3, address(31));
    corrections.add(4, address(30));
    EXPECT_EQ(corrections.corrections(), (Corrections{{3, address(30)}}));
    EXPECT_TRUE(corrections.remove(3));
    // The second removal finds nothing and reports that.
    EXPECT_FALSE(corrections.remove(3));
    corrections.add(4, address(30));
    EXPECT_EQ(corrections.corrections(), (Corrections{{4, address(30)}})) << "the address is free again";
}

TEST_F(CorrectionsActionsTest, TheActionsAndTheNotificationFollowTheCorrectionsAndTheSelection)
{
    std::vector<unsigned int> f;
    for (int i = 0; i < 8; ++i)
        f.push_back(addFixture(templateX, layer, QPointF(40.0 * i, 0)));
    AssociationCorrections& corrections = associationCorrections();
    select({f[3]});
    // While blocked, corrections are still stored, but the actions and the notification do not
    // move. Unblocking has to catch up with everything added in between, without another add.
    corrections.blockNotification(true);
    corrections.add(f[3], address(30));
    corrections.add(f[7], address(70));
    EXPECT_FALSE(corrections.allAction()->isEnabled()) << "blocked";
    EXPECT_FALSE(notified(AssociationCorrections::repairTopologyNotificationId));
    corrections.blockNotification(false);
    // Enabled because f[3] is both selected and corrected; f[7] counts for the other action only.
    EXPECT_TRUE(corrections.selectedAction()->isEnabled());
    EXPECT_TRUE(corrections.allAction()->isEnabled());
    EXPECT_TRUE(notified(AssociationCorrections::repairTopologyNotificationId));
    // The notification carries the very same action, so it is enabled and applied in one place.
    EXPECT_EQ(NotificationController::notification(AssociationCorrections::repairTopologyNotificationId)->action,
              corrections.allAction());

    select({f[5]});
    // Refreshes the actions for the new selection. Corrections exist for f[3] and f[7], so with
    // f[5] selected just the action for all stays enabled.
    corrections.updateActions();
    EXPECT_FALSE(corrections.selectedAction()->isEnabled());
    EXPECT_TRUE(corrections.allAction()->isEnabled());
    EXPECT_FALSE(corrections.hasCorrectionForFixtures(HalcyteSelectionManager::get()->getSelection(2)));

    corrections.clear();
    EXPECT_FALSE(corrections.allAction()->isEnabled());
    EXPECT_FALSE(notified(AssociationCorrections::repairTopologyNotificationId));
}

TEST_F(CorrectionsActionsTest, TheContextMenuAppliesTheSelectedCorrectionsAndTheNotificationAll)
{
    std::vector<unsigned int> const f = addString({{templateX, address(1)}, {templateX, address(2)},
                                                   {templateX, address(3)}, {templateX, address(4)}});
    fixtures->onProjectOpened();
    AssociationCorrections& corrections = associationCorrections();
    corrections.add(f[1], address(21));
    corrections.add(f[3], address(41));
    // f[2] is selected without a correction and f[3] has a correction without being selected, so
    // the action may touch f[1] alone.
    select({f[1], f[2]});

    ActionManager::get()->currentContext = ActionContext(std::nullopt, 2, f[1]);
    corrections.selectedAction()->trigger();
    // The action manager is reached through get() and not owned by the test, so the context is
    // taken back before anything else can read it.
    ActionManager::get()->currentContext.clear();
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, f[1])->address(), address(21));
    // The applied correction is gone from the store at once, without a new validation.
    EXPECT_EQ(corrections.corrections(), (Corrections{{f[3], address(41)}}));
    EXPECT_TRUE(notified(AssociationCorrections::repairTopologyNotificationId)) << "one correction remains";

    // The notification's action applies the rest in one command.
    corrections.allAction()->trigger();
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, f[3])->address(), address(41));
    EXPECT_FALSE(corrections.hasCorrections());
    EXPECT_FALSE(notified(AssociationCorrections::repairTopologyNotificationId));
}

TEST_F(CorrectionsActionsTest, RootNodeEntriesNeedConfiguringOnlyWhenDiscoveredAndDifferent)
{
    RootNodeConfigurationCorrections& roots = rootNodeCorrections();
    // Logical entries are what the project expects at a position of the root node, physical ones
    // what was discovered there.
    roots.addLogicalSubfixture(1, 1, subKey);
    roots.addLogicalSubfixture(1, 2, subKey);
    roots.addPhysicalSubfixture(1, 1, subKey);
    roots.addPhysicalSubfixture(1, 2, subKey);
    roots.addRootNode(1);
    EXPECT_FALSE(roots.needsConfiguring()) << "same types";
    // A second type for the same position replaces the first. Position 2 of root node 1 now
    // expects subKey but has otherSubKey, and that one difference is enough.
    roots.addPhysicalSubfixture(1, 2, otherSubKey);
    EXPECT_TRUE(roots.needsConfiguring());

    // Discovered with sub-fixtures but nothing expected; positions outside
    // 1 to 255 and the id of no fixture are ignored.
    roots.addPhysicalSubfixture(2, 1, subKey);
    roots.addRootNode(2);
    // 0 and 256 lie one step outside the range at either end. Had they been kept, root node 2
    // would no longer be without expectations.
    roots.addLogicalSubfixture(2, 0, subKey);
    roots.addLogicalSubfixture(2, 256, subKey);
    roots.addPhysicalSubfixture(0xFFFFFFFF, 1, subKey);
    roots.addRootNode(0xFFFFFFFF);
    EXPECT_FALSE(roots.entries().at(2).needsConfiguring());
    // Uses count() because at() would throw for an id that has no entry.
    EXPECT_FALSE(roots.entries().count(0xFFFFFFFF));
}

TEST_F(CorrectionsActionsTest, RootNodeUpdatesComeOnceAfterTheFirstChange)
{
    RootNodeConfigurationCorrections& roots = rootNodeCorrections();
    QTimer* const timer = roots.updateTimer();
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_TRUE(timer->isSingleShot());
    roots.addLogicalSubfixture(1, 1, subKey);
    ASSERT_TRUE(timer->isActive());
    // Restarting a running QTimer gives it a new id, so an unchanged id proves that later changes
    // left it alone. The update thus comes 5000 ms after the first change of a burst, however many
    // follow.
    int const id = timer->timerId();
    roots.addPhysicalSubfixture(1, 1, otherSubKey);
    roots.addRootNode(1);
    EXPECT_EQ(timer->timerId(), id) << "a running timer is not restarted";
    // The types already differ, but the action is not brought up to date until updateActions()
    // runs.
    EXPECT_FALSE(roots.action()->isEnabled());

    // The timer's expiry, without waiting for it.
    timer->stop();
    roots.updateActions();
    EXPECT_TRUE(roots.action()->isEnabled());
    EXPECT_TRUE(notified(RootNodeConfigurationCorrections::configureRootNodesNotificationId));
    roots.clear();
    roots.updateActions();
    EXPECT_FALSE(roots.action()->isEnabled());
    EXPECT_FALSE(notified(RootNodeConfigurationCorrections::configureRootNodesNotificationId));
}

TEST_F(CorrectionsActionsTest, ApplyingReassociatesTheRootNodesAndAsksTheProcessor)
{
    constexpr NodeAddress rootAt = address(0x40);
    unsigned int const placed = addFixture(templateRoot, layer, QPointF(), rootAt);
    unsigned int const unplaced = addFixture(templateRoot, layer, QPointF(40, 0));
    fixtures->onProjectOpened();
    std::vector<std::vector<unsigned int>> requests;
    RootNodeConfigurationCorrections& roots = rootNodeCorrections();
    // Stands in for the processor and records the ids of each call, so both the number of requests
    // and their contents can be checked.
    roots.setConfigurator([&](bitvector const& ids) { requests.push_back(EngineProjectDatabaseTest::bits(ids)); });
    // Both root nodes get the same difference at position 1; the address is all that sets them
    // apart.
    for (unsigned int root : {placed, unplaced}) {
        roots.addLogicalSubfixture(root, 1, subKey);
        roots.addPhysicalSubfixture(root, 1, otherSubKey);
        roots.addRootNode(root);
    }
    roots.updateActions();
    ASSERT_TRUE(notified(RootNodeConfigurationCorrections::configureRootNodesNotificationId));

    roots.action()->trigger();
    EXPECT_EQ(requests, (std::vector<std::vector<unsigned int>>{{placed}})) << "only root nodes with an address";
    EXPECT_EQ(stack.count(), 1);
    // The notification goes although needsConfiguring() still holds, so it can't be derived from
    // the entries alone.
    EXPECT_FALSE(notified(RootNodeConfigurationCorrections::configureRootNodesNotificationId));
    EXPECT_TRUE(roots.needsConfiguring()) << "the entries stay until the next validation";
}

TEST_F(CorrectionsActionsTest, ApplyingWithoutAddressesSendsNothingAndClearsTheNotification)
{
    unsigned int const unplaced = addFixture(templateRoot, layer);
    fixtures->onProjectOpened();
    int requests = 0;
    RootNodeConfigurationCorrections& roots = rootNodeCorrections();
    roots.setConfigurator([&](bitvector const&) { ++requests; });
    roots.addLogicalSubfixture(unplaced, 1, subKey);
    // An expected type with nothing discovered at its position does count as a difference, unlike
    // a discovered type that nothing expects. The root node therefore raises the notification even
    // without an address.
    roots.addRootNode(unplaced);
    roots.updateActions();
    ASSERT_TRUE(notified(RootNodeConfigurationCorrections::configureRootNodesNotificationId));
    // With no address to send to, neither a request nor an empty undo command may result, yet the
    // notification still has to go.
    roots.applyAllRootNodeCorrections();
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(stack.count(), 0);
    EXPECT_FALSE(notified(RootNodeConfigurationCorrections::configureRootNodesNotificationId));
}

} // namespace CorrectionsActionsTestCases
