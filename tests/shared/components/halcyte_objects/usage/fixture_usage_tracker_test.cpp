/*
 * Tests the tracker that counts placed fixtures and keeps lookup tables for templates, template
 * states, root nodes, node addresses and pixel pitches. The fixture class commits a small set of
 * templates to a project database. The tests then hand templates and placed fixtures to a tracker
 * and read its counts and tables back. Templates are recorded before fixtures are placed, since a
 * template's use count lives in its record. The last part compares the saved stream with
 * hand-written bytes and loads damaged versions of it.
 */
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/fixture_template_state.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/io/tag_registry.h>

#include "../data_model/versioned_stream.h"
#include "../fixture/project_database_test.h"
#include "qt_printers.h"
#include "stream_test_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// The two panels differ in the last part of the key alone, and so do the root nodes and the
// sub-device, so a lookup that ignored that part would mix them up.
FixTemplateKey const kPanelA(0x0100, 2, 3);
FixTemplateKey const kPanelB(0x0100, 2, 4);
FixTemplateKey const kRootNode(0x0200, 1, 1);
FixTemplateKey const kSubDevice(0x0200, 1, 2);
FixTemplateKey const kOtherRoot(0x0200, 1, 3);

// The size is given as pitch times the 100 pixels, so that dividing it by the pixel count returns
// the pitch: 2.5 becomes 250, and 250 / 100 is 2.5. The caller takes over the new object.
FixtureTemplate* makeTemplate(FixtureClass fixtureClass, FixTemplateKey const& key, double hPitch, double vPitch)
{
    auto* t = new FixtureTemplate;
    t->setFixtureClass(fixtureClass);
    t->setKey(key);
    t->setDimensions(100, 100, hPitch * 100, vPitch * 100);
    return t;
}

// The project's templates: two panels, a root node whose sub-device type
// is the sub-device template, an unused root node and a distribution unit.
class FixtureUsageTrackerTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        // The ids given here are used as plain numbers throughout the tests: 0 and 1 are the
        // panels, 2 and 4 the root nodes, 3 the sub-device and 5 the distribution unit.
        add(0, makeTemplate(FixtureClass::Fixture, kPanelA, 2.5, 2.5));
        add(1, makeTemplate(FixtureClass::Fixture, kPanelB, 2.5, 3));
        FixtureTemplate* root = makeTemplate(FixtureClass::RootNode, kRootNode, 9, 9);
        root->addSupportedSubDevice(kSubDevice, 1);
        add(2, root);
        add(3, makeTemplate(FixtureClass::Subdevice, kSubDevice, 0, 0));
        add(4, makeTemplate(FixtureClass::RootNode, kOtherRoot, 0, 0));
        add(5, makeTemplate(FixtureClass::DistributionUnit, FixTemplateKey::quibKey, 7, 7));
    }

    void add(unsigned int id, FixtureTemplate* t)
    {
        addCommitted(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, t);
        m_templates.push_back(id);
    }

    // The reference points into the object held by m_held, which the next call replaces. Use it at
    // once and do not keep it across two calls.
    FixtureTemplate const& stored(unsigned int id)
    {
        m_held = Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, Archive::CurrentDatabase);
        return *m_held;
    }

    void recordAllTemplates(FixtureUsageTracker& tracker)
    {
        for (unsigned int id : m_templates)
            tracker.addFixtureTemplate(stored(id));
    }

    // Builds a fixture that is not committed to the database. The tracker gets it as an argument,
    // so the template id, object id and address set here are what a test can rely on.
    static Fixture placed(unsigned int fixtureId, unsigned int templateId, NodeAddress address)
    {
        Fixture fixture(templateId);
        fixture.setObjectId(fixtureId);
        fixture.setAddress(address);
        return fixture;
    }

    std::vector<unsigned int> m_templates;
    Archive::ConstObjectPtr<FixtureTemplate> m_held;
};

// Lets two trackers be compared by content through their saved bytes.
QByteArray savedBytes(FixtureUsageTracker const& tracker)
{
    return bytesWritten(502, [&](OutStream& out) { tracker.save(out); });
}

TEST_F(FixtureUsageTrackerTest, CapacitiesFollowThePlacedFixturesByClass)
{
    FixtureUsageTracker tracker;
    EXPECT_EQ(tracker.getRemainingFixtureCapacity(), 2000u);
    EXPECT_EQ(tracker.getRemainingRootNodeCapacity(), 200u);
    recordAllTemplates(tracker);

    struct Case {
        char const* name;
        unsigned int templateId;
        unsigned int fixtures;
        unsigned int rootNodes;
    };
    // The numbers are running totals, as each row adds one fixture to those before it. The panel
    // takes the fixtures from 2000 to 1999, the root node takes the other count from 200 to 199,
    // and the two rows after it lower the fixtures to 1998 and 1997.
    Case const cases[] = {
        {"panel", 0, 1999, 200},
        {"root node", 2, 1999, 199},
        {"distribution unit counts as a fixture", 5, 1998, 199},
        {"sub-device", 3, 1997, 199},
        {"missing template counts nothing", 77, 1997, 199},
    };
    unsigned int fixtureId = 10;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids run from 10, so the root node in the second row is fixture 11, the one removed
        // below.
        tracker.addFixture(placed(fixtureId++, c.templateId, 0));
        EXPECT_EQ(tracker.getRemainingFixtureCapacity(), c.fixtures);
        EXPECT_EQ(tracker.getRemainingRootNodeCapacity(), c.rootNodes);
    }
    // Removal reverses the counts and never wraps below zero.
    tracker.removeFixture(placed(11, 2, 0));
    // The same root node is removed a second time while the count is already 0. An unsigned count
    // that went on falling would wrap to a huge number.
    tracker.removeFixture(placed(11, 2, 0));
    EXPECT_EQ(tracker.getRemainingRootNodeCapacity(), 200u);
    EXPECT_EQ(tracker.rootNodeCount(), 0u);
}

TEST_F(FixtureUsageTrackerTest, TemplateRecordsUseCountsAndPitches)
{
    FixtureUsageTracker tracker;
    recordAllTemplates(tracker);
    // The root nodes and the distribution unit were built with pitches such as 9 and 7, which must
    // not turn up in this set.
    EXPECT_EQ(tracker.pixelPitches(), (std::set<double>{2.5, 3}));
    EXPECT_EQ(tracker.getFixtureTemplateId(kPanelB), 1u);
    // 0xFFFFFFFF stands for no id, because 0 is a real template id.
    EXPECT_EQ(tracker.getFixtureTemplateId(FixTemplateKey(1, 1, 1)), 0xFFFFFFFFu);
    // Root nodes and distribution units record no pitch.
    EXPECT_EQ(tracker.templates().at(kRootNode).horizontalPixelPitch, 0.0);
    EXPECT_EQ(tracker.templates().at(FixTemplateKey::quibKey).verticalPixelPitch, 0.0);

    tracker.addFixture(placed(1, 0, 0));
    tracker.addFixture(placed(2, 0, 0));
    EXPECT_EQ(tracker.templates().at(kPanelA).useCount, 2u);
    EXPECT_TRUE(tracker.isFixtureTemplateUsed(kPanelA));
    // The same question can be asked by key or by template id, and both must agree.
    EXPECT_TRUE(tracker.isFixtureTemplateUsed(0u));
    EXPECT_FALSE(tracker.isFixtureTemplateUsed(kPanelB));

    // Recording a template again resets its use count and keeps its pitches.
    tracker.addFixtureTemplate(stored(0));
    // The size stays at six because the new record replaces the one under the same key. Its use
    // count drops to 0 although two fixtures of that type are still placed, so recording a
    // template after its fixtures loses their uses.
    EXPECT_EQ(tracker.templates().size(), 6u);
    EXPECT_EQ(tracker.templates().at(kPanelA).useCount, 0u);
    EXPECT_EQ(tracker.pixelPitches(), (std::set<double>{2.5, 3}));

    // A pitch stays while another record has it.
    tracker.removeFixtureTemplate(stored(0));
    // Panel B still has 2.5 as its horizontal pitch, so removing panel A must not take that value
    // out of the set.
    EXPECT_EQ(tracker.pixelPitches(), (std::set<double>{2.5, 3}));
    tracker.removeFixtureTemplate(stored(1));
    EXPECT_TRUE(tracker.pixelPitches().empty());
    EXPECT_EQ(tracker.getFixtureTemplateId(kPanelA), 0xFFFFFFFFu);

    // A fixture of a type without a record changes only the counts.
    tracker.addFixture(placed(3, 0, 0));
    // The record of template 0 is gone but the template is still in the project, so the fixture is
    // counted: two before and one now make 3.
    EXPECT_EQ(tracker.fixtureCount(), 3u);
    EXPECT_FALSE(tracker.isFixtureTemplateUsed(kPanelA));
}

TEST_F(FixtureUsageTrackerTest, RootNodeTemplatesAndOrphans)
{
    FixtureUsageTracker tracker;
    recordAllTemplates(tracker);
    EXPECT_TRUE(tracker.isRootNodeTemplate(2));
    EXPECT_TRUE(tracker.isRootNodeTemplate(4));
    EXPECT_FALSE(tracker.isRootNodeTemplate(0));
    // 200 lies outside the 128 template ids, and the query must answer false instead of reading
    // past the set.
    EXPECT_FALSE(tracker.isRootNodeTemplate(200));

    bitvector orphans = tracker.getOrphanedRootNodes();
    // The set has one bit for each id of the template array, not one for each root node found.
    EXPECT_EQ(orphans.size(), 128u);
    EXPECT_EQ(orphans.count(), 2u);

    // A root node is used through a placed fixture of one of its sub-device types.
    tracker.addFixture(placed(1, 3, 0));
    // Fixture 1 is of the sub-device type, template 3. Root node 2 lists that type as supported
    // and so counts as used, while root node 4 lists none and stays an orphan.
    EXPECT_TRUE(tracker.isFixtureTemplateUsed(2u));
    orphans = tracker.getOrphanedRootNodes();
    EXPECT_FALSE(orphans.test(2));
    EXPECT_TRUE(orphans.test(4));

    tracker.removeFixtureTemplate(stored(4));
    EXPECT_FALSE(tracker.isRootNodeTemplate(4));
    // Nothing is left to report: root node 2 is in use and root node 4 no longer has a record.
    EXPECT_TRUE(tracker.getOrphanedRootNodes().none());

    // A template id beyond the template array marks nothing.
    FixtureTemplate far;
    far.setFixtureClass(FixtureClass::RootNode);
    far.setKey(FixTemplateKey(9, 9, 9));
    far.setObjectId(130);
    tracker.addFixtureTemplate(far);
    EXPECT_FALSE(tracker.isRootNodeTemplate(130));
    // Id 130 must not make the set grow, neither when it is recorded nor when it is removed.
    EXPECT_EQ(tracker.rootNodeTemplates().size(), 128u);
    tracker.removeFixtureTemplate(far);
    EXPECT_EQ(tracker.rootNodeTemplates().size(), 128u);
}

TEST_F(FixtureUsageTrackerTest, NodeAddressesMapToTheLastFixturePlacedThere)
{
    FixtureUsageTracker tracker;
    recordAllTemplates(tracker);
    NodeAddress const a = 0x0011223344550000ull;
    NodeAddress const b = 0x0011223344550001ull;

    tracker.addFixture(placed(1, 0, 0));
    EXPECT_TRUE(tracker.nodeAddressFixtures().empty()) << "the empty address is never mapped";

    tracker.addFixture(placed(2, 0, a));
    tracker.addFixture(placed(3, 0, a));
    // Fixtures 2 and 3 share one address, and the later one takes over the entry.
    EXPECT_EQ(tracker.fixtureIdForNodeAddress(a), 3u);
    // Removing a fixture clears the address entry only if it names that fixture. Here it names 3,
    // so removing 2 leaves it alone.
    tracker.removeFixture(placed(2, 0, a));
    EXPECT_EQ(tracker.fixtureIdForNodeAddress(a), 3u) << "another fixture's entry stays";

    tracker.swapNodeAddressForFixture(3, a, b);
    EXPECT_EQ(tracker.fixtureIdForNodeAddress(a), 0xFFFFFFFFu);
    EXPECT_EQ(tracker.fixtureIdForNodeAddress(b), 3u);
    // Moving a fixture to address 0 drops its old entry and adds no new one.
    tracker.swapNodeAddressForFixture(3, b, 0);
    EXPECT_TRUE(tracker.nodeAddressFixtures().empty());
    EXPECT_EQ(tracker.fixtureIdForNodeAddress(0), 0xFFFFFFFFu);
}

TEST_F(FixtureUsageTrackerTest, TemplateStatesAndCopies)
{
    FixtureUsageTracker tracker;
    FixtureTemplateState state(kPanelA);
    state.setObjectId(5);
    tracker.addFixtureTemplateState(state);
    state.setObjectId(6);
    tracker.addFixtureTemplateState(state);
    // Both states have the same key, so the second replaces the first and id 6 wins over 5.
    EXPECT_EQ(tracker.getFixtureTemplateStateId(kPanelA), 6u);
    EXPECT_EQ(tracker.getFixtureTemplateStateId(kPanelB), 0xFFFFFFFFu);

    // The original gets an id first, so that the NoId found on the copy shows that cloning does
    // not carry the id over.
    tracker.setObjectId(1);
    std::unique_ptr<Archive::ObjectBase> const copy(tracker.clone());
    ASSERT_NE(dynamic_cast<FixtureUsageTracker*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getObjectId(), Archive::NoId);
    EXPECT_EQ(savedBytes(*static_cast<FixtureUsageTracker*>(copy.get())), savedBytes(tracker));

    std::unique_ptr<Archive::ObjectBase> const made(
        static_cast<Archive::ObjectBase*>(TagRegistry::makeObjectAs(142, typeid(Archive::ObjectBase))));
    EXPECT_EQ(made->getInstanceTag(), 142u);
}

// Panel A (id 0) placed once at an address, with its state 5, and root
// node 2 recorded.
char const* const kCounts = "0001 0000";
// After the count of two, each entry is a key, a record tag, the template id, the use count and
// the horizontal and vertical pitch as doubles. 4004000000000000 is 2.5. A key is written with its
// second constructor argument first, so (0x0100, 2, 3) becomes 02 0100 03.
char const* const kTemplates = "0008 00000002"
                               "0095 02 0100 03  00ab 00000000 00000001 4004000000000000 4004000000000000"
                               "0095 01 0200 01  00ab 00000002 00000000 0000000000000000 0000000000000000";
char const* const kStates = "0008 00000001 0095 02 0100 03 00000005";
// 00000080 is the size of 128 bits, followed by 16 bytes. Bits are counted from the lowest bit of
// the first byte, so 04 is bit 2, the recorded root node.
char const* const kRootNodes = "0018 00000080 04000000000000000000000000000000";
char const* const kAddresses = "0008 00000001 0011223344550000 00000007";
// Panel A has 2.5 both ways, and as the pitches form a set it is written once.
char const* const kPitches = "0009 00000001 4004000000000000";

QByteArray trackerBytes()
{
    // The order of the parts is the order in the stream and must follow what the tracker saves.
    return hexBytes(kCounts) + hexBytes(kTemplates) + hexBytes(kStates) + hexBytes(kRootNodes) +
           hexBytes(kAddresses) + hexBytes(kPitches);
}

TEST_F(FixtureUsageTrackerTest, StreamByteForByteAndBack)
{
    FixtureUsageTracker tracker;
    tracker.addFixtureTemplate(stored(0));
    tracker.addFixtureTemplate(stored(2));
    FixtureTemplateState state(kPanelA);
    state.setObjectId(5);
    tracker.addFixtureTemplateState(state);
    tracker.addFixture(placed(7, 0, 0x0011223344550000ull));
    EXPECT_EQ(savedBytes(tracker), trackerBytes());

    FixtureUsageTracker read;
    // Puts an entry into the tracker before loading, to show that load replaces the old contents
    // instead of adding to them.
    read.addFixtureTemplateState(FixtureTemplateState(kPanelB));
    EXPECT_EQ(readFrom(trackerBytes(), 0, [&](InStream& in) { read.load(in); }), 0) << "no version branches";
    EXPECT_EQ(savedBytes(read), trackerBytes());
    EXPECT_EQ(read.getFixtureTemplateStateId(kPanelB), 0xFFFFFFFFu);

    // The record alone is its four fields.
    FixtureUsageTracker::FixtureTemplateData const data = read.templates().at(kPanelA);
    // These bytes lack the 00ab that stands before them in kTemplates, so that tag is written
    // around the record and not by the record's own save.
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { data.save(out); }),
              hexBytes("00000000 00000001 4004000000000000 4004000000000000"));
}

TEST(FixtureUsageTracker, DamagedStreamsStayWithinTheTables)
{
    // Counts beyond the capacities never read as free capacity; a wider
    // root-node set is cut to the template array; the empty address goes.
    QByteArray const bytes = hexBytes("0bb8 00c9") + hexBytes("0008 00000000") + hexBytes("0008 00000000") +
                             hexBytes("0018 00000100 00000000000000000000000000000000 01000000000000000000000000000000") +
                             hexBytes("0008 00000002 0000000000000000 00000001 0011223344550000 00000002") +
                             hexBytes("0009 00000000");
    FixtureUsageTracker read;
    EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { read.load(in); }), 0);
    // The stream claims 0bb8, or 3000, fixtures against a capacity of 2000, and 00c9, or 201, root
    // nodes against 200. Plain unsigned subtraction would wrap to a huge remainder, so the result
    // has to stop at 0.
    EXPECT_EQ(read.getRemainingFixtureCapacity(), 0u);
    EXPECT_EQ(read.getRemainingRootNodeCapacity(), 0u);
    EXPECT_EQ(read.rootNodeTemplates().size(), 128u);
    // The stored set is 256 bits wide with bit 128 alone set. Cutting it to 128 bits removes that
    // bit.
    EXPECT_TRUE(read.rootNodeTemplates().none());
    EXPECT_FALSE(read.isRootNodeTemplate(128));
    EXPECT_EQ(read.nodeAddressFixtures().size(), 1u);
    EXPECT_EQ(read.fixtureIdForNodeAddress(0), 0xFFFFFFFFu);

    QByteArray const good = trackerBytes();
    struct Case {
        char const* name;
        QByteArray bytes;
    };
    QByteArray wrongRecordTag = good;
    // Byte 17 is the low byte of the first record's tag: 4 bytes of counts, 6 of table header, 6
    // of key, then 00 at 16 and ab at 17.
    wrongRecordTag[17] = char(0xac);
    // The last two cases announce ffffffff entries or bits with hardly any data behind them.
    // Loading has to end in the same exception as a plain truncated stream.
    Case const cases[] = {
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() - 1)},
        {"record framed by another tag", wrongRecordTag},
        {"key count beyond the data", hexBytes(kCounts) + hexBytes("0008 ffffffff 0095 01")},
        {"bit count beyond the data", hexBytes(kCounts) + hexBytes("0008 00000000 0008 00000000 0018 ffffffff 00")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tracker for each case keeps one failed load from affecting the next.
        FixtureUsageTracker tracker;
        EXPECT_THROW(readFrom(c.bytes, 502, [&](InStream& in) { tracker.load(in); }), std::runtime_error);
    }
}

} // namespace
