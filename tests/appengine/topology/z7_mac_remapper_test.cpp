/*
 * Checks how Z7MacRemapper moves a fixture from an address in the old block to that of a newly
 * discovered panel of the same type. The database tests store fixtures first, then call start(),
 * which indexes them by address, and then hand over panel insertions as an ArrayChange. The
 * resulting edit is queued, so posted events have to be delivered before the fixture's address is
 * read back. The index is separate from the stored fixtures and follows the fixture changes
 * reported to the remapper, not its own edits.
 */
#include <appengine/topology/z7_mac_remapper.h>

#include "topology_database_test.h"

#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

FixTemplateKey const typeX{0x0101, 0x01, 0x01};
FixTemplateKey const typeY{0x0202, 0x02, 0x02};
constexpr unsigned int templateX = 1;
constexpr unsigned int templateY = 2;
// What fixtureAt() gives for an address that no indexed fixture has.
constexpr unsigned int none = 0xFFFFFFFF;

// A device address of the receiver cards' vendor: fourth byte `block`, fifth
// and sixth `tail`, then the sub-address.
constexpr NodeAddress cardAddress(unsigned int block, unsigned int tail, unsigned int subAddress = 0)
{
    // The casts come before the shifts because a 32-bit value can't be shifted by 32 or more. The
    // parts are not masked, so `tail` and `subAddress` must each fit in 16 bits. With (0x17,
    // 0xABCD, 5), 0x17 lands in bits 32 to 39, 0xABCD in bits 16 to 31 and 5 in the lowest 16.
    return (NodeAddress(Z7MacRemapper::vendorPrefix) << 40) | (NodeAddress(block) << 32) | (NodeAddress(tail) << 16)
        | subAddress;
}

class Z7MacRemapperTest : public TopologyDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp() ends only that function; the macro also stops here,
        // before the templates are written to a database that did not open.
        ASSERT_NO_FATAL_FAILURE(TopologyDatabaseTest::SetUp());
        addTemplate(templateX, typeX);
        addTemplate(templateY, typeY);
    }

    NodeAddress addressOf(unsigned int fixtureId)
    {
        Archive::ConstObjectPtr<Fixture> const fixture =
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase);
        // A fixture that is not stored reads as 0, the same as one without an address.
        return fixture ? fixture->address() : 0;
    }

    // Stores the panels, hands their insertion to the remapper and runs its queued work.
    void discover(std::vector<std::pair<unsigned int, Panel*>> const& panels)
    {
        Archive::ArrayChange<Panel> change;
        for (auto const& [panelId, panel] : panels) {
            addPanel(panelId, panel);
            change.added.push_back(Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase));
        }
        remapper.onPanelArrayChange(change);
        deliverQueued();
    }

    // Queued calls arrive as MetaCall events. This runs those waiting for this remapper at once,
    // without an event loop.
    void deliverQueued() { QCoreApplication::sendPostedEvents(&remapper, QEvent::MetaCall); }

    Z7MacRemapper remapper;
};

TEST(Z7MacRemapperBlocks, NewBlockAndItsOldAddresses)
{
    EXPECT_TRUE(Z7MacRemapper::isInNewBlock(cardAddress(0x17, 0xABCD)));
    EXPECT_TRUE(Z7MacRemapper::isInNewBlock(cardAddress(0x18, 0x0000, 7)));
    EXPECT_FALSE(Z7MacRemapper::isInNewBlock(cardAddress(0x14, 0xABCD)));
    // 0x16 and 0x19 are the direct neighbours of the new block's 0x17 and 0x18, so they pin down
    // both ends of the range.
    EXPECT_FALSE(Z7MacRemapper::isInNewBlock(cardAddress(0x16, 0xABCD)));
    EXPECT_FALSE(Z7MacRemapper::isInNewBlock(cardAddress(0x19, 0xABCD)));
    // The XOR flips the lowest bit of the vendor prefix and leaves the fourth byte at 0x17, so the
    // vendor alone decides.
    EXPECT_FALSE(Z7MacRemapper::isInNewBlock(cardAddress(0x17, 0xABCD) ^ (NodeAddress(1) << 40)))
        << "another vendor";
    // The fourth byte goes down by 3, 0x17 to 0x14 and 0x18 to 0x15, while tail and sub-address
    // stay as they are. The second check fills all the lower bits to show that nothing carries
    // over into the block.
    EXPECT_EQ(Z7MacRemapper::oldBlockAddress(cardAddress(0x17, 0xABCD, 5)), cardAddress(0x14, 0xABCD, 5));
    EXPECT_EQ(Z7MacRemapper::oldBlockAddress(cardAddress(0x18, 0xFFFF, 0xFFFF)), cardAddress(0x15, 0xFFFF, 0xFFFF));
}

TEST_F(Z7MacRemapperTest, MovesOnlyFixturesOfTheSameTypeAtTheOldAddress)
{
    struct Case {
        char const* name;
        unsigned int fixtureTemplate;
        NodeAddress fixtureAddress;
        FixTemplateKey panelType;
        NodeAddress panelAddress;
        bool moved;
    };
    // Each case has tails of its own, so no panel can match the fixture of another case although
    // all of them go into one change. The pair 0x13 and 0x16 is also 3 apart, which leaves the
    // block check as the one reason to refuse it.
    Case const cases[] = {
        {"same type, fourth byte 0x17", templateX, cardAddress(0x14, 0x0001), typeX, cardAddress(0x17, 0x0001), true},
        {"same type, fourth byte 0x18", templateX, cardAddress(0x15, 0x0002), typeX, cardAddress(0x18, 0x0002), true},
        {"sub-address carried over", templateX, cardAddress(0x14, 0x0003, 5), typeX, cardAddress(0x17, 0x0003, 5),
         true},
        {"another type", templateX, cardAddress(0x14, 0x0004), typeY, cardAddress(0x17, 0x0004), false},
        {"panel outside the new block", templateX, cardAddress(0x13, 0x0005), typeX, cardAddress(0x16, 0x0005),
         false},
        {"no fixture at the old address", templateX, cardAddress(0x14, 0x0006), typeX, cardAddress(0x17, 0x0007),
         false},
        {"other sub-address", templateX, cardAddress(0x14, 0x0008, 1), typeX, cardAddress(0x17, 0x0008, 2), false},
    };
    // Fixture and panel of a case share an id, counted up from 10; the checks at the end walk the
    // table in the same order to find them again.
    unsigned int id = 10;
    std::vector<std::pair<unsigned int, Panel*>> panels;
    for (Case const& c : cases) {
        addFixture(id, c.fixtureTemplate, c.fixtureAddress);
        panels.emplace_back(id, makePanel(c.panelAddress, c.panelType, 0, 0));
        ++id;
    }
    // Has to follow the fixtures: they are stored without a reported fixture change, so start() is
    // what brings them into the index.
    remapper.start();

    // Done by hand instead of through discover(), which would deliver the queued work before the
    // address could be checked.
    Archive::ArrayChange<Panel> change;
    for (auto const& [panelId, panel] : panels) {
        addPanel(panelId, panel);
        change.added.push_back(Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase));
    }
    remapper.onPanelArrayChange(change);
    EXPECT_EQ(addressOf(10), cases[0].fixtureAddress) << "the edit waits for the event loop";
    deliverQueued();

    id = 10;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(addressOf(id), c.moved ? c.panelAddress : c.fixtureAddress);
        ++id;
    }
}

TEST_F(Z7MacRemapperTest, IndexFollowsTheFixtureChange)
{
    NodeAddress const oldAddress = cardAddress(0x14, 0x1234, 3);
    NodeAddress const newAddress = cardAddress(0x17, 0x1234, 3);
    addFixture(1, templateX, oldAddress);
    addFixture(2, templateX, 0);
    remapper.start();
    EXPECT_EQ(remapper.indexSize(), 1u) << "fixtures without an address are not indexed";
    // Taken before the edit, so that the change reported below pairs the old address with the new
    // one.
    Archive::ConstObjectPtr<Fixture> const before = Archive::get(Halcyte::FIXTURE_ARRAY_ID, 1, Archive::CurrentDatabase);

    discover({{5, makePanel(newAddress, typeX, 0, 0)}});
    // The stored fixture has moved by now, but the index still answers for the old address until
    // the fixture change is reported.
    EXPECT_EQ(remapper.fixtureAt(oldAddress), 1u) << "the remapper's own edit leaves the index alone";

    Archive::ArrayChange<Fixture> change;
    change.changed.emplace_back(before, Archive::get(Halcyte::FIXTURE_ARRAY_ID, 1, Archive::CurrentDatabase));
    remapper.onFixtureArrayChange(change);
    EXPECT_EQ(remapper.fixtureAt(newAddress), 1u);
    EXPECT_EQ(remapper.fixtureAt(oldAddress), none);

    Archive::ArrayChange<Fixture> removal;
    removal.removed.push_back(Archive::get(Halcyte::FIXTURE_ARRAY_ID, 1, Archive::CurrentDatabase));
    remapper.onFixtureArrayChange(removal);
    EXPECT_EQ(remapper.indexSize(), 0u);

    // The removal above was only reported; fixture 1 is still stored. start() therefore indexes it
    // again, which gives stop() an entry to drop.
    remapper.start();
    remapper.stop();
    EXPECT_EQ(remapper.indexSize(), 0u);
}

TEST_F(Z7MacRemapperTest, ModifiedAndRemovedPanelsAreNeverRemapped)
{
    NodeAddress const oldAddress = cardAddress(0x14, 0x0042);
    NodeAddress const newAddress = cardAddress(0x17, 0x0042);
    addFixture(1, templateX, oldAddress);
    remapper.start();
    addPanel(7, makePanel(newAddress, typeX, 0, 0));
    Archive::ConstObjectPtr<Panel> const panel = Archive::get(Halcyte::PANEL_ARRAY_ID, 7, Archive::CurrentDatabase);

    Archive::ArrayChange<Panel> change;
    // Type and address would match fixture 1, so the panel is passed over just because it is not
    // among the added ones.
    change.changed.emplace_back(panel, panel);
    change.removed.push_back(panel);
    remapper.onPanelArrayChange(change);
    deliverQueued();
    EXPECT_EQ(addressOf(1), oldAddress);
}

TEST_F(Z7MacRemapperTest, QueuedWorkIsDroppedWithTheRemapper)
{
    addFixture(1, templateX, cardAddress(0x14, 0x0050));
    // On the heap, so that it can be deleted while its work is still queued.
    auto* early = new Z7MacRemapper;
    early->start();
    addPanel(3, makePanel(cardAddress(0x17, 0x0050), typeX, 0, 0));
    Archive::ArrayChange<Panel> change;
    change.added.push_back(Archive::get(Halcyte::PANEL_ARRAY_ID, 3, Archive::CurrentDatabase));
    early->onPanelArrayChange(change);
    delete early;
    // A null receiver delivers the waiting calls of all objects in this thread. Qt discards events
    // posted to an object when it is destroyed, so nothing is left here to move the fixture.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(addressOf(1), cardAddress(0x14, 0x0050));
}

} // namespace
