/*
 * Checks that the lookup finds a fixture's key, class and port count through the template id the
 * fixture carries, reading the project database, and that FixtureTopology can use it to follow
 * links. The base set-up has to come first, as it opens the database the templates go into.
 */
#include "project_database.h"

#include <commands/operations/halcyte_fixture_type_lookup.h>

#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/panel_topology.h>

#include <memory>

namespace HalcyteFixtureTypeLookupTestCases {

class HalcyteFixtureTypeLookupTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        rootType = addTemplate(makeTemplate(FixTemplateKey(1, 2, 1), FixtureClass::RootNode, 10.0, 2));
    }

    unsigned int rootType = 0;
    HalcyteFixtureTypeLookup lookup;
};

TEST_F(HalcyteFixtureTypeLookupTest, AnswersFromTheTemplateTheFixtureRefersTo)
{
    // The fixture is a temporary that was never stored, so the answer rests on its template id
    // alone.
    std::optional<FixtureTypeFacts> const facts = lookup.typeFacts(Fixture(rootType));
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->key, FixTemplateKey(1, 2, 1));
    EXPECT_EQ(facts->fixtureClass, FixtureClass::RootNode);
    EXPECT_EQ(facts->outputPortCount, 2u);

    // An id without a template, and one beyond the array, find nothing.
    EXPECT_FALSE(lookup.typeFacts(Fixture(rootType + 1)));
    EXPECT_FALSE(lookup.typeFacts(Fixture(100000)));
}

TEST_F(HalcyteFixtureTypeLookupTest, SeesTemplatesAddedInTheOpenContext)
{
    edit([&] {
        unsigned int id = 0xFFFFFFFF;
        Archive::addObject(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id,
                           Archive::ObjectPtr<Archive::ObjectBase>(
                               makeTemplate(FixTemplateKey(1, 1, 7), FixtureClass::Subdevice).clone()),
                           Archive::CurrentDatabase);
        // Asked before edit() commits, so the template exists only in the open context.
        std::optional<FixtureTypeFacts> const facts = lookup.typeFacts(Fixture(id));
        ASSERT_TRUE(facts);
        EXPECT_EQ(facts->key, FixTemplateKey(1, 1, 7));
        EXPECT_EQ(facts->fixtureClass, FixtureClass::Subdevice);
    });
}

TEST_F(HalcyteFixtureTypeLookupTest, TopologyIndexesRootNodePortsThroughIt)
{
    unsigned int const layer = addLayer();
    unsigned int const root = addFixture(rootType, layer);
    unsigned int const sub = addFixture(rootType, layer);
    link(root, 1, sub);
    PanelTopology panels;
    FixtureTopology topology(panels);
    // Set before onProjectOpened, so that the topology has the lookup when it reads the links.
    // Port 1 can be used because the root template has two ports, 0 and 1.
    topology.setTypeLookup(std::make_unique<HalcyteFixtureTypeLookup>());
    topology.onProjectOpened();
    EXPECT_EQ(topology.getNextFixture(root, 1), sub);
    EXPECT_EQ(topology.getPreviousFixture(sub), std::make_pair(root, quint8(1)));
}

} // namespace HalcyteFixtureTypeLookupTestCases
