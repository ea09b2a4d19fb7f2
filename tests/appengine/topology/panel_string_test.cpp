/*
 * Checks what a PanelString derives from the panels added to it: their common type key, the number
 * of supported panels, the root nodes and whether fixtures match them. The fixture registers three
 * templates in the project database, and items are built by hand with addresses derived from their
 * ids. Counts and keys follow from the items added, while the association check looks at the
 * fixtures in the database each time it is called.
 */
#include <appengine/topology/panel_string.h>

#include "topology_database_test.h"

#include <gtest/gtest.h>

namespace {

FixTemplateKey const tile{0x0100, 1, 1};
FixTemplateKey const other{0x0100, 1, 2};
FixTemplateKey const root{0x0100, 2, 1};
// Left out of SetUp() on purpose: having no template is what makes a panel of this type
// unsupported.
FixTemplateKey const unknown{0x0900, 9, 9};

class PanelStringTest : public TopologyDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TopologyDatabaseTest::SetUp());
        addTemplate(0, tile);
        addTemplate(1, other);
        addTemplate(2, root, FixtureClass::RootNode, 4);
    }

    static PanelStringItem item(unsigned int id, FixTemplateKey const& key, unsigned int flags = 0,
                                FixtureClass fixtureClass = FixtureClass::Fixture)
    {
        // The id sits above the low 16 bits, so item 2 has address 0x20000, the form the fixtures
        // below use.
        return PanelStringItem(id, NodeAddress(id) << 16, key, fixtureClass, flags, 0xFFFFFFFF);
    }
};

TEST_F(PanelStringTest, KeyCountAndRootNodesFollowTheSupportedPanels)
{
    struct Case {
        char const* name;
        std::vector<PanelStringItem> items;
        FixTemplateKey key;
        unsigned int supported;
        QList<unsigned int> roots;
    };
    Case const cases[] = {
        {"one type", {item(1, tile), item(2, tile), item(3, tile)}, tile, 3, {}},
        {"a second type spoils the key for good", {item(1, tile), item(2, other), item(3, tile)}, FixTemplateKey(), 3, {}},
        {"unsupported flag 0x40 is listed only", {item(1, tile), item(2, other, 0x40)}, tile, 1, {}},
        {"flags 0x04 and 0x80 too", {item(1, other, 0x04), item(2, tile, 0x80), item(3, tile)}, tile, 1, {}},
        {"unknown type is unsupported", {item(1, unknown), item(2, tile)}, tile, 1, {}},
        {"root nodes in cable order",
         {item(7, root, 0, FixtureClass::RootNode), item(4, root, 0, FixtureClass::RootNode)}, root, 2, {7, 4}},
        {"an unsupported root node is no root", {item(7, root, 0x40, FixtureClass::RootNode)}, FixTemplateKey(), 0, {}},
        {"nothing supported", {}, FixTemplateKey(), 0, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty case has no front() to take an id from, so it uses a fixed one.
        PanelString string(c.items.empty() ? 5 : c.items.front().panelId());
        for (PanelStringItem const& i : c.items)
            string.addPanel(i);
        EXPECT_EQ(string.panels().size(), int(c.items.size()));
        EXPECT_EQ(string.key(), c.key);
        EXPECT_EQ(string.supportedCount(), c.supported);
        EXPECT_EQ(string.rootNodes(), c.roots);
        PanelString const copy = string;
        EXPECT_EQ(copy.panels().size(), string.panels().size());
    }
}

TEST_F(PanelStringTest, NewStringHasNoInterface)
{
    PanelString const string(42);
    EXPECT_EQ(string.id(), 42u);
    EXPECT_EQ(string.output(), 0xFFFFFFFFu);
    EXPECT_EQ(string.port(), 0);
    EXPECT_FALSE(string.viaBackup());
    EXPECT_TRUE(string.panels().isEmpty());
}

TEST_F(PanelStringTest, IsAssociatedReadsTheDatabaseNow)
{
    PanelString string(1);
    string.addPanel(item(1, tile));
    string.addPanel(item(2, tile));
    string.addPanel(item(3, unknown));
    EXPECT_FALSE(string.isAssociated()) << "no fixture at any address";

    addFixture(10, 0, NodeAddress(1) << 16);
    EXPECT_FALSE(string.isAssociated()) << "one of two";
    // The second argument picks the template: 1 is `other`, while item 2 is a `tile`, so a
    // matching address alone is not enough.
    addFixture(11, 1, NodeAddress(2) << 16);
    EXPECT_FALSE(string.isAssociated()) << "a fixture of another type";

    PanelString matched(1);
    matched.addPanel(item(1, tile));
    matched.addPanel(item(3, unknown));
    // Only item 1 has to match, and fixture 10 at its address has the same type.
    EXPECT_TRUE(matched.isAssociated()) << "the unsupported panel plays no part";

    PanelString unsupportedOnly(8);
    unsupportedOnly.addPanel(item(8, tile, 0x40));
    // With no supported panel there is nothing left to match, so the answer is true even without a
    // fixture at that address.
    EXPECT_TRUE(unsupportedOnly.isAssociated());
}

} // namespace
