// The fixtures are written into the project database directly; the commands
// that place and link fixtures are not part of this library.

#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/fixture_type_lookup.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/array_change.h>
#include <archive/array_transponder.h>
#include <archive/object_access.h>

#include <gorvik_core/bitvector.h>

#include "project_database_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// A declaration is enough here, because the tests only pass a reference to this type.
class PanelTopology;

namespace FixtureTopologyTestCases {

namespace {

// Stands for "no fixture" both in stored links and in answers.
constexpr quint32 none = 0xFFFFFFFF;
// The port number of a fixture's ordinary output. A root node's own ports count up from 0, which
// leaves 254 as the highest of them.
constexpr quint8 out = 255;

// Template ids of the project: a plain panel and a root node of four ports.
constexpr unsigned int panelTemplate = 0;
constexpr unsigned int rootTemplate = 1;
// Differs from the first panel only in the last part of its key, so a test can tell that the
// template was read again.
constexpr unsigned int panelTemplate2 = 2;

using Links = std::map<quint8, quint32>;

std::vector<quint32> ids(QList<quint32> const& list)
{
    return std::vector<quint32>(list.begin(), list.end());
}

// The ids come out in ascending order, not in string order, so comparisons through this helper
// check membership only.
std::vector<quint32> setBits(bitvector const& bits)
{
    std::vector<quint32> out;
    for (std::size_t id : make_bitvector_range(bits))
        out.push_back(quint32(id));
    return out;
}

// Keeps the order of the string, unlike setBits().
std::vector<quint32> stringIds(FixtureStringInfo const& string)
{
    std::vector<quint32> out;
    for (FixtureInfo const& info : string.fixtures)
        out.push_back(info.id);
    return out;
}

FixtureTemplate* makeTemplate(FixTemplateKey const& key, FixtureClass fixtureClass, quint16 ports)
{
    auto* made = new FixtureTemplate;
    made->setKey(key);
    made->setFixtureClass(fixtureClass);
    made->setPortCount(ports);
    return made;
}

// Runs a FixtureTopology against a real project database. A test places fixtures, calls open()
// once, and then changes the array through edit() or setLink(). Until open() the watch passes
// nothing on, so the first fixtures reach the topology through onProjectOpened() and the later
// ones through change signals.
class FixtureTopologyTest : public ProjectDatabaseFixture
{
protected:
    void SetUp() override
    {
        // Leaves SetUp if the base failed, since the lines below need its database and m_dbId.
        ASSERT_NO_FATAL_FAILURE(ProjectDatabaseFixture::SetUp());
        addCommitted(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, panelTemplate,
                     makeTemplate(FixTemplateKey(0x0100, 1, 1), FixtureClass::Fixture, 0));
        addCommitted(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, rootTemplate,
                     makeTemplate(FixTemplateKey(0x0100, 2, 1), FixtureClass::RootNode, 4));
        addCommitted(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, panelTemplate2,
                     makeTemplate(FixTemplateKey(0x0100, 1, 2), FixtureClass::Fixture, 0));
        m_watch = std::make_unique<Archive::ArrayTransponder>(Halcyte::FIXTURE_ARRAY_ID, m_dbId);
        // The lambda captures nothing and gets the test object back through userData, so both
        // members must be set before the first fixture is committed.
        m_watch->callback = [](void* self, Archive::ArrayChangeSignal const& signal) {
            auto* test = static_cast<FixtureTopologyTest*>(self);
            if (test->m_following)
                test->topology.onFixtureArrayChange(Archive::ArrayChange<Fixture>(signal));
        };
        m_watch->userData = this;
    }

    void TearDown() override
    {
        // The watch refers to the database by m_dbId and to this object by userData, so it goes
        // before the base tears the database down.
        m_watch.reset();
        ProjectDatabaseFixture::TearDown();
    }

    static Fixture* makeFixture(unsigned int templateId, Links const& links)
    {
        auto* made = new Fixture(templateId);
        // Ports left out of the map keep the link that a new Fixture has.
        for (auto const& [port, next] : links)
            made->setNextId(next, port);
        return made;
    }

    // Fixtures placed before the project is opened.
    void place(quint32 id, unsigned int templateId, Links const& links = {})
    {
        addCommitted(Halcyte::FIXTURE_ARRAY_ID, id, makeFixture(templateId, links));
    }

    void open()
    {
        // The whole array is read first and following starts afterwards, so no fixture arrives
        // both ways.
        topology.onProjectOpened();
        m_following = true;
    }

    // One committed edit of the fixture array, followed by the topology.
    void edit(std::function<void()> const& body)
    {
        // Everything the body changes belongs to one context and is committed together. The
        // topology is up to date when edit() returns, so tests can query it straight away.
        m_db->createContext();
        body();
        m_db->commitContext();
    }

    void setLink(quint32 id, quint8 port, quint32 next)
    {
        edit([&] {
            // getMod() gives an object that may be written within the open context; Archive::get()
            // is used where a test only reads or names one.
            Archive::ObjectPtr<Fixture> fixture = Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, id, m_dbId);
            fixture->setNextId(next, port);
        });
    }

    PanelTopology& noPanels() { return *reinterpret_cast<PanelTopology*>(this); }

    FixtureTopology topology{noPanels()};
    bool m_following = false;
    std::unique_ptr<Archive::ArrayTransponder> m_watch;
};

TEST_F(FixtureTopologyTest, ChainOfThreeAnswersEveryQuery)
{
    place(1, panelTemplate, {{out, 2}});
    place(2, panelTemplate, {{out, 3}});
    place(3, panelTemplate);
    open();

    EXPECT_EQ(topology.getNextFixture(1, out), 2u);
    EXPECT_EQ(topology.getNextFixture(3, out), none);
    // A plain panel has no numbered ports, so port 0 leads nowhere.
    EXPECT_EQ(topology.getNextFixture(1, 0), none);
    // The answer pairs the previous fixture with the port it links from.
    EXPECT_EQ(topology.getPreviousFixture(3), std::make_pair(quint32(2), out));
    EXPECT_EQ(topology.getPreviousFixture(1), std::make_pair(none, out));
    EXPECT_EQ(topology.getRootNodeForSubFixture(3), std::make_pair(none, out));
    EXPECT_EQ(ids(topology.fixtureStringContaining(2, out, false)), (std::vector<quint32>{1, 2, 3}));
    EXPECT_EQ(setBits(topology.fixtureIdsInString(3, true)), (std::vector<quint32>{1, 2, 3}));
    // size() is the width of the set and not its member count: three bits are set among 2200.
    EXPECT_EQ(topology.fixtureIdsInString(3, true).size(), 2200u);
    EXPECT_EQ(ids(topology.fixtureIdsBetween(1, 3)), (std::vector<quint32>{1, 2, 3}));
    EXPECT_EQ(ids(topology.fixtureIdsBetween(2, 2)), (std::vector<quint32>{2}));
    // The walk only goes downstream, so starting at 3 it never meets 1.
    EXPECT_TRUE(topology.fixtureIdsBetween(3, 1).empty());
    EXPECT_EQ(topology.indexOfFixtureInString(3), 2u);
    EXPECT_EQ(topology.indexOfFixtureInString(1), 0u);
    EXPECT_TRUE(topology.isBeforeInString(1, out, 3));
    // A fixture counts as before itself when the walk starts at its ordinary output.
    EXPECT_TRUE(topology.isBeforeInString(3, out, 3));
    EXPECT_FALSE(topology.isBeforeInString(3, out, 1));
    // The port matters as well as the fixture: 1 reaches 3 through its ordinary output but not
    // through port 0.
    EXPECT_FALSE(topology.isBeforeInString(1, 0, 3));

    QList<FixtureStringInfo> const strings = topology.getFixtureStrings();
    ASSERT_EQ(strings.size(), 1);
    EXPECT_EQ(stringIds(strings[0]), (std::vector<quint32>{1, 2, 3}));
    EXPECT_EQ(strings[0].rootId, none);
    EXPECT_EQ(strings[0].rootPort, out);
    EXPECT_EQ(strings[0].fixtures[0].key, FixTemplateKey(0x0100, 1, 1));
}

// A second root node on the first one's port: its own ports' fixtures are
// not the first root node's, the fixtures after it on the data path are.
TEST_F(FixtureTopologyTest, SubFixturesFollowTheDataPathPastAnotherRootNode)
{
    place(5, rootTemplate, {{0, 6}});
    place(6, panelTemplate, {{out, 20}});
    place(20, rootTemplate, {{0, 21}, {out, 8}});
    place(21, panelTemplate);
    place(8, panelTemplate);
    open();

    // From port 0 the walk takes 6, then 20, then 8 by the ordinary outputs. 21 hangs on port 0 of
    // 20 and therefore belongs to 20 alone.
    EXPECT_EQ(setBits(topology.subFixtureIds(5)), (std::vector<quint32>{6, 8, 20}));
    EXPECT_EQ(setBits(topology.subFixtureIds(20)), (std::vector<quint32>{21}));
}

TEST_F(FixtureTopologyTest, RootNodePortFeedsItsSubFixtures)
{
    place(5, rootTemplate, {{0, 6}, {2, 9}});
    place(6, panelTemplate, {{out, 7}});
    place(7, panelTemplate);
    place(9, panelTemplate);
    place(12, panelTemplate);
    open();

    // Walking back from 7 passes 6 and arrives at port 0 of root node 5.
    EXPECT_EQ(topology.getRootNodeForSubFixture(7), std::make_pair(quint32(5), quint8(0)));
    EXPECT_EQ(topology.getRootNodeForSubFixture(9), std::make_pair(quint32(5), quint8(2)));
    // The last argument decides whether the root node that feeds the string is put in front of it.
    EXPECT_EQ(ids(topology.fixtureStringContaining(7, out, true)), (std::vector<quint32>{5, 6, 7}));
    EXPECT_EQ(ids(topology.fixtureStringContaining(7, out, false)), (std::vector<quint32>{6, 7}));
    // Here the root node is the fixture asked about, so it is listed even though the argument is
    // false.
    EXPECT_EQ(ids(topology.fixtureStringContaining(5, 0, false)), (std::vector<quint32>{5, 6, 7}));
    EXPECT_EQ(setBits(topology.subFixtureIds(5)), (std::vector<quint32>{6, 7, 9}));
    // Indexes count from the first fixture after the root node, so 6 has index 0 although the
    // string lists 5 before it.
    EXPECT_EQ(topology.indexOfFixtureInString(6), 0u);
    EXPECT_EQ(topology.indexOfFixtureInString(7), 1u);
    EXPECT_TRUE(topology.isBeforeInString(5, 0, 7));
    // 9 hangs on port 2, which a walk from port 0 does not enter.
    EXPECT_FALSE(topology.isBeforeInString(5, 0, 9));

    QList<FixtureStringInfo> const strings = topology.getFixtureStrings();
    // Strings end at 5 (the root node, which has no ordinary link), 7, 9 and 12.
    ASSERT_EQ(strings.size(), 4);
    EXPECT_EQ(stringIds(strings[0]), (std::vector<quint32>{5}));
    EXPECT_EQ(strings[0].rootId, none);
    EXPECT_EQ(stringIds(strings[1]), (std::vector<quint32>{5, 6, 7}));
    EXPECT_EQ(strings[1].rootId, 5u);
    EXPECT_EQ(strings[1].rootPort, 0u);
    EXPECT_EQ(strings[1].fixtures[0].fixtureClass, FixtureClass::RootNode);
    // Four numbered ports and the ordinary output make 5.
    EXPECT_EQ(strings[1].fixtures[0].portScanCount, 5u);
    EXPECT_EQ(stringIds(strings[2]), (std::vector<quint32>{5, 9}));
    EXPECT_EQ(strings[2].rootPort, 2u);
    EXPECT_EQ(stringIds(strings[3]), (std::vector<quint32>{12}));
    EXPECT_EQ(strings[3].rootId, none);
}

TEST_F(FixtureTopologyTest, ASecondIncomingLinkOrPortLinkIsNotIndexed)
{
    place(1, panelTemplate, {{out, 3}});
    place(2, panelTemplate, {{out, 3}});
    place(3, panelTemplate);
    open();
    // Both 1 and 2 store a link to 3, but a fixture has one ordinary predecessor. Fixture 1 holds
    // that place, so the link of 2 is left out.
    EXPECT_EQ(topology.getFixtureIndex().size(), 1u);
    EXPECT_EQ(topology.getPreviousFixture(3), std::make_pair(quint32(1), out));
    // The stored link still names 3; the topology answers from its index and not from the stored
    // data.
    EXPECT_EQ(topology.getNextFixture(2, out), none);

    // Fixture 2 moving its refused link elsewhere leaves 1 -> 3 alone.
    place(4, panelTemplate);
    // Replacing the old link of 2 must not clear the predecessor of 3, because that entry belongs
    // to 1. Fixture 4 was placed after open(), so it reached the topology through the watch.
    setLink(2, out, 4);
    EXPECT_EQ(topology.getPreviousFixture(3), std::make_pair(quint32(1), out));
    EXPECT_EQ(topology.getNextFixture(2, out), 4u);
}

TEST_F(FixtureTopologyTest, ChangesOfTheArrayAreFollowed)
{
    place(1, panelTemplate, {{out, 2}});
    place(2, panelTemplate);
    open();
    ASSERT_EQ(topology.getFixtureStrings().size(), 1);

    // An inserted fixture linked after 2, then 1's link moved to 3.
    edit([&] {
        // The insertion and the link to the new fixture share one commit, so the link must be
        // indexed whichever of the two changes the topology handles first.
        unsigned int id = 3;
        m_db->addObject(Halcyte::FIXTURE_ARRAY_ID, id,
                        Archive::ObjectPtr<Archive::ObjectBase>(makeFixture(panelTemplate, {})));
        Archive::ObjectPtr<Fixture> two = Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, 2, m_dbId);
        two->setNextId(3, out);
    });
    EXPECT_EQ(ids(topology.fixtureStringContaining(1, out, false)), (std::vector<quint32>{1, 2, 3}));
    // 3 extends the existing string, so the count stays at one.
    EXPECT_EQ(topology.getFixtureStrings().size(), 1);

    setLink(1, out, none);
    EXPECT_EQ(topology.getNextFixture(1, out), none);
    // Cutting 1 -> 2 leaves the strings {1} and {2, 3}.
    EXPECT_EQ(topology.getFixtureStrings().size(), 2);

    // Removing 2 drops its incoming and outgoing links; 1's stored data is
    // untouched.
    setLink(1, out, 2);
    edit([&] { m_db->removeObject(Halcyte::FIXTURE_ARRAY_ID, Archive::get(Halcyte::FIXTURE_ARRAY_ID, 2, m_dbId)); });
    EXPECT_EQ(topology.fixtureInfo(2), nullptr);
    // 1 still stores a link to 2, but a link to a removed fixture is not reported.
    EXPECT_EQ(topology.getNextFixture(1, out), none);
    EXPECT_EQ(topology.getPreviousFixture(3), std::make_pair(none, out));
    // Both 1 -> 2 and 2 -> 3 went with fixture 2, and no other link existed.
    EXPECT_TRUE(topology.getFixtureIndex().empty());
    Archive::ConstObjectPtr<Fixture> const one = Archive::get(Halcyte::FIXTURE_ARRAY_ID, 1, m_dbId);
    EXPECT_EQ(one->nextId(out), 2u);

    // Closing empties the topology although fixtures 1 and 3 are still in the database.
    topology.onProjectClosed();
    EXPECT_EQ(topology.fixtureInfo(1), nullptr);
    EXPECT_TRUE(topology.getFixtureStrings().empty());
}

TEST_F(FixtureTopologyTest, AddressChangeIsRecorded)
{
    place(1, panelTemplate);
    open();
    edit([&] {
        Archive::ObjectPtr<Fixture> fixture = Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, 1, m_dbId);
        // No link or template changes here, so the address held by the topology has to follow by
        // itself.
        fixture->setAddress(0x123400010000ull);
    });
    // Stops the test before the next line would dereference a null pointer.
    ASSERT_NE(topology.fixtureInfo(1), nullptr);
    EXPECT_EQ(topology.fixtureInfo(1)->address, 0x123400010000ull);
}

TEST_F(FixtureTopologyTest, ATypeChangeReadsTheTemplateAgainAndRescansThePorts)
{
    // Fixture 1 already holds a link on port 0, unindexed while it is a panel.
    place(1, panelTemplate, {{0, 2}, {out, 3}});
    place(2, panelTemplate);
    place(3, panelTemplate);
    open();
    EXPECT_EQ(topology.getNextFixture(1, 0), none);
    // A panel has its ordinary output scanned and nothing else, which makes 1.
    EXPECT_EQ(topology.fixtureInfo(1)->portScanCount, 1u);

    edit([&] {
        Archive::ObjectPtr<Fixture> fixture = Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, 1, m_dbId);
        // The edit touches the template id and no link. The link on port 0 can therefore only
        // appear if the topology scans the ports again under the new type.
        fixture->setTemplateId(rootTemplate);
    });
    ASSERT_NE(topology.fixtureInfo(1), nullptr);
    EXPECT_EQ(topology.fixtureInfo(1)->key, FixTemplateKey(0x0100, 2, 1));
    EXPECT_EQ(topology.fixtureInfo(1)->fixtureClass, FixtureClass::RootNode);
    EXPECT_EQ(topology.fixtureInfo(1)->portScanCount, 5u);
    EXPECT_EQ(topology.getNextFixture(1, 0), 2u);
    EXPECT_EQ(topology.getNextFixture(1, out), 3u);
    EXPECT_EQ(topology.getRootNodeForSubFixture(2), std::make_pair(quint32(1), quint8(0)));

    // Back to a plain panel: the root-node port is no longer looked at.
    edit([&] {
        Archive::ObjectPtr<Fixture> fixture = Archive::getMod(Halcyte::FIXTURE_ARRAY_ID, 1, m_dbId);
        fixture->setTemplateId(panelTemplate2);
    });
    EXPECT_EQ(topology.fixtureInfo(1)->key, FixTemplateKey(0x0100, 1, 2));
    // The link on port 0 is still stored, but with no numbered ports it drops out of the index
    // again.
    EXPECT_EQ(topology.getNextFixture(1, 0), none);
    EXPECT_EQ(topology.getNextFixture(1, out), 3u);
    EXPECT_EQ(topology.getFixtureIndex().size(), 1u);
}

TEST_F(FixtureTopologyTest, AMissingTemplateLeavesOnlyTheOrdinaryPort)
{
    // No template 77 exists in the project. Both ports lead to 2, so the two checks on the next
    // fixture show which port was scanned.
    place(1, 77, {{0, 2}, {out, 2}});
    place(2, panelTemplate);
    open();
    ASSERT_NE(topology.fixtureInfo(1), nullptr);
    // Without a template the fixture is still known, with a default key.
    EXPECT_EQ(topology.fixtureInfo(1)->key, FixTemplateKey());
    EXPECT_EQ(topology.getNextFixture(1, out), 2u);
    EXPECT_EQ(topology.getNextFixture(1, 0), none);
}

TEST_F(FixtureTopologyTest, EveryWalkEndsOnACycle)
{
    // 1 -> 2 -> 3 -> 1 on the ordinary outputs, and a root node 5 whose port
    // leads into a sub-fixture loop 6 -> 7 -> 6.
    place(1, panelTemplate, {{out, 2}});
    place(2, panelTemplate, {{out, 3}});
    place(3, panelTemplate, {{out, 1}});
    place(5, rootTemplate, {{0, 6}});
    place(6, panelTemplate, {{out, 7}});
    place(7, panelTemplate, {{out, 6}});
    open();

    // A ring has no first fixture, so the list starts at the one asked about and stops before
    // repeating it.
    EXPECT_EQ(ids(topology.fixtureStringContaining(2, out, true)), (std::vector<quint32>{2, 3, 1}));
    EXPECT_EQ(setBits(topology.fixtureIdsInString(1, true)), (std::vector<quint32>{1, 2, 3}));
    EXPECT_EQ(topology.getRootNodeForSubFixture(1), std::make_pair(none, out));
    // Any place in a ring of three is acceptable here; the point is that the walk ends and stays
    // within 0 to 2.
    EXPECT_LE(topology.indexOfFixtureInString(1), 2u);
    // Fixture 9 does not exist, so the walk has to stop after one round instead of searching on.
    EXPECT_TRUE(topology.fixtureIdsBetween(1, 9).empty());
    EXPECT_FALSE(topology.isBeforeInString(1, out, 9));
    EXPECT_EQ(setBits(topology.subFixtureIds(5)), (std::vector<quint32>{6, 7}));
    EXPECT_EQ(ids(topology.fixtureStringContaining(5, 0, false)), (std::vector<quint32>{5, 6, 7}));
    // Only the root node ends its ordinary output: the loops form no string.
    QList<FixtureStringInfo> const strings = topology.getFixtureStrings();
    // 6 is entered by port 0 of 5 and by the ordinary output of 7, and both links count. If the
    // second were refused, 7 would end a string and there would be two.
    ASSERT_EQ(strings.size(), 1);
    EXPECT_EQ(stringIds(strings[0]), (std::vector<quint32>{5}));
}

// Every fixture's index worked out in one pass equals its own walk: a string
// running into a root node, the root node's port strings, rings of one and
// three fixtures and one hung on a root node's port, a link to a fixture
// that does not exist, and a long string whose ids fall from its start.
TEST_F(FixtureTopologyTest, TheIndexesOfAllFixturesInOnePassMatchTheirOwnWalks)
{
    // Collects each id that is placed, so the comparison below leaves none out.
    std::vector<quint32> placed;
    auto const put = [&](quint32 id, unsigned int templateId, Links const& links) {
        place(id, templateId, links);
        placed.push_back(id);
    };
    put(1, panelTemplate, {{out, 2}});
    put(2, panelTemplate, {{out, 3}});
    put(3, panelTemplate, {{out, 4}});
    put(4, panelTemplate, {{out, 10}});
    put(10, rootTemplate, {{0, 11}, {1, 13}});
    put(11, panelTemplate, {{out, 12}});
    put(12, panelTemplate, {});
    put(13, panelTemplate, {});
    put(20, panelTemplate, {{out, 21}});
    put(21, panelTemplate, {{out, 22}});
    put(22, panelTemplate, {{out, 20}});
    put(30, panelTemplate, {{out, 30}});
    put(40, rootTemplate, {{0, 41}});
    put(41, panelTemplate, {{out, 42}});
    put(42, panelTemplate, {{out, 41}});
    put(50, panelTemplate, {{out, 51}});
    put(60, panelTemplate, {});
    // Each fixture links to the id below it, so the string starts at 199 and ends at 100. A pass
    // in ascending order meets the end first and cannot rely on the predecessor being done
    // already.
    for (quint32 id = 100; id < 200; ++id)
        put(id, panelTemplate, id > 100 ? Links{{out, id - 1}} : Links{});
    open();

    // One call works out all the indexes, and the loop compares each with the walk for that
    // fixture alone.
    std::unordered_map<quint32, quint32> const indexes = topology.indexesOfFixturesInStrings();
    for (quint32 id : placed) {
        SCOPED_TRACE(id);
        auto const found = indexes.find(id);
        // Must come before the comparison, which dereferences the iterator.
        ASSERT_NE(found, indexes.end());
        EXPECT_EQ(found->second, topology.indexOfFixtureInString(id));
    }
    // The comparison alone would pass if both methods erred alike, so some values are fixed here.
    // 10 follows 1, 2, 3 and 4 on the ordinary outputs and has index 4.
    EXPECT_EQ(indexes.at(10), 4u);
    // The count starts again behind a root node's port: 11 is 0 and 12 is 1.
    EXPECT_EQ(indexes.at(12), 1u);
    EXPECT_EQ(indexes.at(13), 0u);
    // Going back from 21 passes 20 and 22 and would then return to 21, which makes two steps.
    EXPECT_EQ(indexes.at(21), 2u);
    // A fixture linked to itself has no other fixture before it.
    EXPECT_EQ(indexes.at(30), 0u);
    // The 99 fixtures from 199 down to 101 come before it.
    EXPECT_EQ(indexes.at(100), 99u);
    EXPECT_EQ(indexes.at(199), 0u);

    topology.onProjectClosed();
    EXPECT_TRUE(topology.indexesOfFixturesInStrings().empty());
}

// A look-up that the fixture library or the commands can stand in for.
class KeyedLookup : public FixtureTypeLookup
{
public:
    std::optional<FixtureTypeFacts> typeFacts(BaseFixture const& fixture) const override
    {
        // Only template 40 is known, so a panel of the project gets no facts from this look-up.
        if (fixture.templateId() != 40)
            return std::nullopt;
        // 300 ports are more than an 8-bit port number can name, which makes the topology limit
        // its scan.
        return FixtureTypeFacts{FixTemplateKey(0x0200, 3, 1), FixtureClass::RootNode, 300};
    }
};

TEST_F(FixtureTopologyTest, AnotherTemplateLookupIsAskedAndPortsStopAt254)
{
    // Set before open(), because the types are looked up while the fixtures are read.
    topology.setTypeLookup(std::make_unique<KeyedLookup>());
    // Passing null keeps the look-up that is already set, as the key of fixture 1 shows below.
    topology.setTypeLookup(nullptr);
    place(1, 40, {{254, 2}});
    place(2, panelTemplate);
    open();
    EXPECT_EQ(topology.fixtureInfo(1)->key, FixTemplateKey(0x0200, 3, 1));
    // Ports 0 to 254 are 255 ports, and the ordinary output makes 256.
    EXPECT_EQ(topology.fixtureInfo(1)->portScanCount, 256u);
    EXPECT_EQ(topology.getNextFixture(1, 254), 2u);
    // The project does have this template, but the look-up that was set does not know it, and the
    // project's own templates are not tried after it.
    EXPECT_EQ(topology.fixtureInfo(2)->key, FixTemplateKey());
}

} // namespace

} // namespace FixtureTopologyTestCases
