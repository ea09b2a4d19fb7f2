/*
 * Checks that updating the stored PanelNetworkState from interface statistics changes a trunk's
 * mode only when the traffic calls for it. Each test stores a state in the project database,
 * builds an updater around the strategy for a platform, feeds it statistics with a fixed snapshot
 * time and reads the state back. The fixture counts database edits through a notifier and zeroes
 * the count after storing, so a test can tell a committed change from an update that was dropped.
 */
#include <appengine/topology/drune_state_update_strategy.h>
#include <appengine/topology/hardware_state_update_strategy.h>
#include <appengine/topology/hardware_state_updater.h>
#include <appengine/topology/welk_state_update_strategy.h>

#include <platform_configurations/create_platform_definition.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/panel/interface_statistics.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/notifier.h>
#include <archive/object_access.h>

#include "project_database_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using Mode = PanelNetworkState::TrunkDistributionMode;

// KV70 trunk B: outputs 10 to 19, its trunk interface 41 and its VQ interface 45.
constexpr unsigned int trunkB = 1;
// Adding 10, as one case below does, gives output 22, which lies outside trunk B's range.
constexpr unsigned int outputB3 = 12;
constexpr unsigned int trunkInterfaceB = 41;
constexpr unsigned int vqInterfaceB = 45;

// Microseconds; the snapshot is taken at `now`.
constexpr qint64 now = 50'000'000;
// 999 ms before the snapshot, the near side of the one-second limit on what counts as traffic.
constexpr qint64 recent = now - 999'000;
// Exactly one second old, which must already be too old: the limit itself is excluded.
constexpr qint64 stale = now - 1'000'000;

// Interfaces in neither list get no receive time and have to be treated as idle.
InterfaceStatistics statistics(std::vector<unsigned int> const& recentInterfaces,
                               std::vector<unsigned int> const& staleInterfaces = {})
{
    InterfaceStatistics result;
    result.setSnapshotTime(now);
    for (unsigned int interface : recentInterfaces)
        result.setLastReceivedPacket(interface, recent);
    for (unsigned int interface : staleInterfaces)
        result.setLastReceivedPacket(interface, stale);
    return result;
}

// Tests that need a state must go through storeState() before they look at `commits`; otherwise
// edits made while storing would be counted too.
class HardwareStateUpdaterTest : public ProjectDatabaseFixture
{
protected:
    void SetUp() override
    {
        // The lines below use m_db, so a fatal failure in the base set-up has to end this one as
        // well.
        ASSERT_NO_FATAL_FAILURE(ProjectDatabaseFixture::SetUp());
        Archive::Notifier notifier;
        notifier.edited = [this](unsigned int) { ++commits; };
        m_db->setNotifier(notifier);
    }

    // Callers pass a newly allocated state and do not delete it afterwards.
    void storeState(PanelNetworkState* state)
    {
        // The tag stands for one fixed object id, so an earlier state is removed in its own commit
        // first. This lets a test store a new state on each turn of a loop.
        if (Archive::get(Halcyte::panelNetworkStateTag)) {
            m_db->createContext();
            m_db->removeObject(Halcyte::panelNetworkStateTag.getArrayId(), Archive::get(Halcyte::panelNetworkStateTag));
            m_db->commitContext();
        }
        addCommitted(Halcyte::panelNetworkStateTag.getArrayId(), Halcyte::panelNetworkStateTag.getObjId(), state);
        // The removal and the addition are edits themselves and must not count towards the update
        // under test.
        commits = 0;
    }

    // Looks the object up anew on each call, so it shows the result of the latest commit; it is
    // null while no state is stored.
    Archive::ConstObjectPtr<PanelNetworkState> state() const { return Archive::get(Halcyte::panelNetworkStateTag); }

    static HardwareStateUpdater updaterFor(Platform platform)
    {
        return HardwareStateUpdater(HardwareStateUpdateStrategy::create(createPlatformDefinition(platform)));
    }

    int commits = 0;
};

// A dynamic_cast of null gives null, so the last three checks also prove that a strategy was
// created.
TEST(HardwareStateUpdateStrategyTest, FamilyDecidesTheStrategy)
{
    EXPECT_EQ(HardwareStateUpdateStrategy::create(nullptr), nullptr);
    std::unique_ptr<HardwareStateUpdateStrategy> const kv70 =
        HardwareStateUpdateStrategy::create(createPlatformDefinition(Platform::KV70));
    std::unique_ptr<HardwareStateUpdateStrategy> const x9 =
        HardwareStateUpdateStrategy::create(createPlatformDefinition(Platform::X9));
    std::unique_ptr<HardwareStateUpdateStrategy> const w6 =
        HardwareStateUpdateStrategy::create(createPlatformDefinition(Platform::W6));
    EXPECT_NE(dynamic_cast<WelkStateUpdateStrategy*>(kv70.get()), nullptr);
    EXPECT_NE(dynamic_cast<WelkStateUpdateStrategy*>(x9.get()), nullptr);
    EXPECT_NE(dynamic_cast<DruneStateUpdateStrategy*>(w6.get()), nullptr);
}

TEST_F(HardwareStateUpdaterTest, TrunksWithAutomaticDetectionFollowTheirTraffic)
{
    struct Case {
        char const* name;
        bool automatic;
        Mode start;
        InterfaceStatistics traffic;
        Mode expected;
    };
    Case const cases[] = {
        {"trunk output traffic switches to YX", true, Mode::Vq, statistics({outputB3}), Mode::Yx},
        {"trunk interface traffic switches to YX", true, Mode::Vq, statistics({trunkInterfaceB}), Mode::Yx},
        {"VQ traffic switches to VQ", true, Mode::Yx, statistics({vqInterfaceB}), Mode::Vq},
        {"both kinds leave the mode", true, Mode::Vq, statistics({outputB3, vqInterfaceB}), Mode::Vq},
        {"neither leaves the mode", true, Mode::Yx, statistics({}), Mode::Yx},
        {"traffic a full second old does not count", true, Mode::Vq, statistics({}, {outputB3}), Mode::Vq},
        {"another trunk's traffic does not count", true, Mode::Vq, statistics({outputB3 + 10, 46}), Mode::Vq},
        {"without automatic detection nothing changes", false, Mode::Vq, statistics({outputB3}), Mode::Vq},
    };
    // One updater serves all the cases, so a result must not depend on the statistics of an
    // earlier case.
    HardwareStateUpdater const updater = updaterFor(Platform::KV70);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto* stored = new PanelNetworkState(4);
        stored->setTrunkDistributionMode(trunkB, c.start);
        stored->setAutomaticTrunkDistributionModeDetection(trunkB, c.automatic);
        storeState(stored);

        updater.updatePanelNetworkState(c.traffic);
        EXPECT_EQ(state()->getTrunkDistributionMode(trunkB), c.expected);
        // With output 12 active, Vq becomes Yx in one commit; with 12 and 45 both active, Vq stays
        // and nothing is committed.
        EXPECT_EQ(commits, c.start == c.expected ? 0 : 1);

        updater.updatePanelNetworkState(c.traffic);
        EXPECT_EQ(state()->getTrunkDistributionMode(trunkB), c.expected);
        EXPECT_EQ(commits, c.start == c.expected ? 0 : 1) << "the second update changes nothing";
    }
}

TEST_F(HardwareStateUpdaterTest, EveryTrunkIsUpdatedInOnePass)
{
    // Automatic detection is not set here, so the expected switches rely on a new state having it
    // on.
    auto* stored = new PanelNetworkState(4);
    stored->setTrunkDistributionMode(0, Mode::Vq);
    stored->setTrunkDistributionMode(3, Mode::Yx);
    storeState(stored);
    // Output 2 belongs to trunk 0, and 47 is the VQ interface of trunk 3, two above trunk B's 45.
    updaterFor(Platform::KV70).updatePanelNetworkState(statistics({2, 47}));
    EXPECT_EQ(state()->getTrunkDistributionMode(0), Mode::Yx);
    EXPECT_EQ(state()->getTrunkDistributionMode(3), Mode::Vq);
    // Two trunks change, yet the update commits once for both.
    EXPECT_EQ(commits, 1);
}

TEST_F(HardwareStateUpdaterTest, OutputLinksAreLeftAlone)
{
    // No strategy can tell an output's link yet: clearing the flags would
    // report every output of a single-trunk platform as unlinked.
    for (Platform const platform : {Platform::W6, Platform::Q7, Platform::J4, Platform::KV70}) {
        SCOPED_TRACE(int(platform));
        auto* stored = new PanelNetworkState(1);
        stored->setHasLink(PanelInterface(0, 0), true);
        stored->setHasLink(PanelInterface(3, 0), true);
        storeState(stored);
        updaterFor(platform).updatePanelNetworkState(statistics({0, 3}));
        EXPECT_TRUE(state()->hasLink(PanelInterface(0, 0)));
        EXPECT_TRUE(state()->hasLink(PanelInterface(3, 0)));
        // Output 1 was never flagged, so the update must not add links either.
        EXPECT_FALSE(state()->hasLink(PanelInterface(1, 0)));
        EXPECT_EQ(commits, 0) << "an update that changes nothing is dropped";
    }
}

TEST_F(HardwareStateUpdaterTest, DruneFamilyChangesNothing)
{
    auto* stored = new PanelNetworkState(1);
    stored->setTrunkDistributionMode(0, Mode::Vq);
    storeState(stored);
    // On KV70, traffic on a trunk's output would turn Vq into Yx; here it must not.
    updaterFor(Platform::W6).updatePanelNetworkState(statistics({0, 1, 2}));
    EXPECT_EQ(state()->getTrunkDistributionMode(0), Mode::Vq);
    EXPECT_EQ(commits, 0);
}

TEST_F(HardwareStateUpdaterTest, WithoutAStateOrStrategyNothingHappens)
{
    // No state has been stored, so the update must neither fail nor create one.
    updaterFor(Platform::KV70).updatePanelNetworkState(statistics({outputB3}));
    HardwareStateUpdater(nullptr).updatePanelNetworkState(statistics({outputB3}));
    EXPECT_FALSE(state());
    EXPECT_EQ(commits, 0);
}

} // namespace
