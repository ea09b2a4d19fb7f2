/*
 * Checks that associating fixtures with node addresses, and taking the addresses away again, keeps
 * fixtures, links, groups and the tracker's address map in step. A shared test class builds a
 * small project with fixed ids; the tests shape its links, addresses and root template, construct
 * a command, look at the address map it plans and run it. An association's map can be read right
 * after construction, while prepare comes before the first redo and refuses a command with nothing
 * to do. Results are read back from the stored project, so a checked part that undo fails to
 * restore shows up as a difference.
 */
#include "../links/linked_project.h"
#include "../operations/library_templates.h"

#include <commands/association/associate_fixtures_command.h>
#include <commands/association/disassociate_fixtures_command.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/object_removed_event.h>

#include <archive/object_bitvector_map.h>

#include <QCoreApplication>

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace AssociationCommandsTestCases {

using Existing = AssociateFixturesCommand::ExistingFixture;
using NewFixture = AssociateFixturesCommand::NewFixture;
using Link = std::tuple<unsigned int, quint8, unsigned int>;

// The low 16 bits are zero because they hold the sub-address of a device on a port: rootAddress |
// 65 is the device with sub-address 65 under this root.
constexpr NodeAddress rootAddress = 0x0000AABBCCDD0000ull;
// Means no link target, no fixture at an address, no group index or no group id, depending on
// where it is used.
constexpr unsigned int none = 0xFFFFFFFF;

FixTemplateKey const panelKey(1, 1, 1);
FixTemplateKey const rootKey(1, 2, 1);
FixTemplateKey const subKey(1, 3, 1);
FixTemplateKey const otherSubKey(1, 3, 2);
FixTemplateKey const libraryKey(1, 4, 1);

// Fixture 0 is a root node (4 ports, sub-devices of two groups), fixtures 1
// to 3 sub-devices of group 0 and fixture 4 one of group 1 (8 pixels
// each), fixtures 5 to 12 panels; nothing is linked or associated.
class AssociationCommandsTest : public LinkedProjectTest
{
protected:
    // The tests name fixtures by literal ids, which follow the order of the addFixture calls here,
    // so inserting or moving a call renumbers them. The two sub-device keys belong to different
    // groups of the root, which lets a test put a device of the wrong group into a chain.
    void SetUp() override
    {
        LinkedProjectTest::SetUp();
        FixtureTemplate root = makeTemplate(rootKey, FixtureClass::RootNode, 10.0, 4);
        root.addSupportedSubDevice(subKey, 0);
        root.addSupportedSubDevice(otherSubKey, 1);
        rootType = addTemplate(root);
        unsigned int const subType = addTemplate(makeTemplate(subKey, FixtureClass::Subdevice));
        unsigned int const otherSubType = addTemplate(makeTemplate(otherSubKey, FixtureClass::Subdevice));
        unsigned int const panelType = addTemplate(makeTemplate(panelKey));
        layer = addLayer();
        addFixture(rootType, layer);
        for (int i = 0; i < 3; ++i)
            addFixture(subType, layer);
        addFixture(otherSubType, layer);
        for (int i = 0; i < 8; ++i)
            addFixture(panelType, layer, QPointF(40 * i, 0));
        resync();
    }

    // Replaces every link of the project with the given ones.
    void relink(std::vector<Link> const& links)
    {
        edit([&] {
            for (unsigned int id = 0; id < 13; ++id) {
                Archive::ObjectPtr<Fixture> const fixture = modFixture(id);
                // A copy, since setNextId changes the fixture's links while the loop runs over the
                // old ones.
                std::map<quint8, unsigned int> const old = fixture->links();
                for (auto const& entry : old)
                    fixture->setNextId(none, entry.first);
            }
            // Port 255 stands for an ordinary link from one fixture to the next; the lower numbers
            // used here are ports of the root node.
            for (auto const& [from, port, to] : links)
                modFixture(from)->setNextId(to, port);
        });
        resync();
    }

    void setAddress(unsigned int fixtureId, NodeAddress address)
    {
        // The address is kept in two places, the fixture and the tracker's map, and both have to
        // change together. The old address is read before it is overwritten because the tracker is
        // given both. An address of 0 means none.
        edit([&] {
            NodeAddress const old = modFixture(fixtureId)->address();
            modFixture(fixtureId)->setAddress(address);
            tracker()->swapNodeAddressForFixture(fixtureId, old, address);
        });
    }

    void changeRootType(std::function<void(FixtureTemplate&)> const& change)
    {
        edit([&] {
            change(*Archive::ObjectPtr<FixtureTemplate>(
                Archive::getMod(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, rootType, Archive::CurrentDatabase)));
        });
    }

    // The map's entries other than the root's, as "id:sub-address".
    static std::string subAddresses(HalcyteOperations::FixtureNodeAddresses const& map)
    {
        std::string text;
        for (auto const& [fixtureId, address] : map) {
            // The root's own sub-address is 0 and says nothing about its chains. Planned addresses
            // rootAddress, rootAddress | 65 and rootAddress | 66 for fixtures 0, 1 and 2 give
            // "1:65 2:66".
            if (fixtureId == 0)
                continue;
            if (!text.empty())
                text += ' ';
            text += std::to_string(fixtureId) + ':' + std::to_string(address & 0xFFFF);
        }
        return text;
    }

    // Every fixture's address and the tracker's address map.
    static std::pair<std::vector<NodeAddress>, std::map<NodeAddress, quint32>> associations()
    {
        // Both sides are returned together, so a comparison also fails when the fixtures are
        // restored but the tracker's map is not. The 13 matches the number of fixtures made in
        // SetUp.
        std::vector<NodeAddress> addresses;
        for (unsigned int id = 0; id < 13; ++id)
            addresses.push_back(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id)->address());
        return {addresses, committedTracker()->nodeAddressFixtures()};
    }

    unsigned int rootType = 0;
    unsigned int layer = 0;
};

TEST_F(AssociationCommandsTest, AddressMovesFromAnotherFixtureAndBack)
{
    // An address belongs to one fixture at a time, so giving fixture 6 the address held by 5 also
    // plans 0 for 5.
    NodeAddress const address = 0x0000112233440000ull;
    setAddress(5, address);
    AssociateFixturesCommand command({Existing{6, address}}, false);
    EXPECT_EQ(command.nodeAddresses(), (HalcyteOperations::FixtureNodeAddresses{{5, 0}, {6, address}}));
    ASSERT_TRUE(command.prepare());
    // Leaves the command redone, which is why the checks below see the new state and an undo can
    // follow them.
    runUndoRedo(command, [&] { return associations(); });
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, 5)->address(), 0u);
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, 6)->address(), address);
    EXPECT_EQ(committedTracker()->fixtureIdForNodeAddress(address), 6u);
    command.undo();
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, 5)->address(), address);
    EXPECT_EQ(committedTracker()->fixtureIdForNodeAddress(address), 5u);
}

// The expected values fit a share of 256 / ports sub-addresses per port, counted up from port *
// share + 1. With 4 ports the share is 64, so port 1 starts at 1 * 64 + 1 = 65; with 2 ports it is
// 128 and port 1 starts at 129. The walk along a chain ends at the device or pixel limit, at a
// device of another group, or at a device it has already reached.
TEST_F(AssociationCommandsTest, RootNodeHandsSubAddressesToItsChains)
{
    struct Case {
        char const* name;
        quint16 ports;
        quint16 devicesPerPort;
        quint32 pixelsPerPort;
        bool autoDetect;
        std::vector<Link> links;
        char const* expected;
    };
    // The largest values of their types, so that these limits do not end a walk in the cases about
    // something else.
    quint16 const anyDevices = 0xFFFF;
    quint32 const anyPixels = 0xFFFFFFFF;
    // Sub-devices have 8 pixels each, so a limit of 16 takes two and leaves out the third, while
    // 12 takes one because the second would bring the sum to 16. In OtherGroupEndsWalk the walk
    // stops at fixture 4 instead of skipping it, so fixture 2 behind it gets nothing either.
    Case const cases[] = {
        {"PortShareAndDeviceLimit", 4, 2, anyPixels, false, {{0, 1, 1}, {1, 255, 2}, {2, 255, 3}}, "1:65 2:66"},
        {"EachPortHasItsBase", 2, anyDevices, anyPixels, false, {{0, 0, 1}, {0, 1, 2}}, "1:1 2:129"},
        {"PixelLimitReachedExactlyStops", 4, anyDevices, 16, false, {{0, 0, 1}, {1, 255, 2}, {2, 255, 3}}, "1:1 2:2"},
        {"PixelLimitExceededStops", 4, anyDevices, 12, false, {{0, 0, 1}, {1, 255, 2}}, "1:1"},
        {"OtherGroupEndsWalk", 4, anyDevices, anyPixels, false, {{0, 0, 1}, {1, 255, 4}, {4, 255, 2}}, "1:1"},
        {"CyclicChainEnds", 4, anyDevices, anyPixels, false, {{0, 0, 1}, {1, 255, 2}, {2, 255, 1}}, "1:1 2:2"},
        {"AutoDetectHandsOutNothing", 4, anyDevices, anyPixels, true, {{0, 0, 1}}, ""},
        {"OrdinaryLinkOnlyHandsOutNothing", 4, anyDevices, anyPixels, false, {{0, 255, 1}}, ""},
        {"NoPortsHandOutNothing", 0, anyDevices, anyPixels, false, {{0, 0, 1}}, ""},
        {"MorePortsThanIdsHandOutNothing", 300, anyDevices, anyPixels, false, {{0, 0, 1}}, ""},
        {"NoDevicesPerPortHandOutNothing", 4, 0, anyPixels, false, {{0, 0, 1}}, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets all four properties in every case, since the template keeps what the previous case
        // left. Template and links must be in place before the command is built, because its map
        // is read without a call to prepare.
        changeRootType([&](FixtureTemplate& root) {
            root.setPortCount(c.ports);
            root.setMaximumDevicesPerPort(c.devicesPerPort);
            root.setMaximumPixelsPerPort(c.pixelsPerPort);
            root.setAutoDetect(c.autoDetect);
        });
        relink(c.links);
        AssociateFixturesCommand command({Existing{0, rootAddress}}, false);
        EXPECT_EQ(subAddresses(command.nodeAddresses()), c.expected);
        for (auto const& [fixtureId, address] : command.nodeAddresses())
            EXPECT_EQ(address & ~NodeAddress(0xFFFF), rootAddress) << fixtureId;
    }
}

TEST_F(AssociationCommandsTest, SubFixtureChainIsLinkedUpToTheLastAddressed)
{
    // With two devices per port, fixtures 1 and 2 get 65 and 66, and fixture 3 is cut off by
    // removing the link 2>3. In the link text "0-1>1" is port 1 of fixture 0 leading to fixture 1,
    // and "1>2" is an ordinary link.
    changeRootType([](FixtureTemplate& root) { root.setMaximumDevicesPerPort(2); });
    relink({{0, 1, 1}, {1, 255, 2}, {2, 255, 3}});
    AssociateFixturesCommand command({Existing{0, rootAddress}}, false);
    ASSERT_TRUE(command.prepare());
    runUndoRedo(command, [&] { return std::make_pair(links(), associations()); });
    // The chain of port 1 ends after the last fixture that got an address.
    EXPECT_EQ(links(), "0-1>1 1>2");
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, 2)->address(), rootAddress | 66);
}

TEST_F(AssociationCommandsTest, RootNodeLosingItsAddressTakesItsChainsAlong)
{
    // Port 0 carries a chain that closes on itself.
    relink({{0, 0, 1}, {1, 255, 2}, {2, 255, 1}});
    // Fixtures 1 and 2 are in neither command's list; they lose their addresses because the walk
    // from port 0 reaches them.
    setAddress(0, rootAddress);
    setAddress(1, rootAddress | 1);
    setAddress(2, rootAddress | 2);
    HalcyteOperations::FixtureNodeAddresses const cleared = {{0, 0}, {1, 0}, {2, 0}};

    // Fixture 5 is a panel, so it takes over the root's address without handing out sub-addresses.
    // The command is prepared but not run, which leaves the addresses in place for the
    // disassociation below.
    AssociateFixturesCommand moved({Existing{5, rootAddress}}, false);
    ASSERT_TRUE(moved.prepare());
    HalcyteOperations::FixtureNodeAddresses expected = cleared;
    expected[5] = rootAddress;
    EXPECT_EQ(moved.nodeAddresses(), expected);

    // Fixture 7 holds no address and therefore does not appear in the planned map.
    DisassociateFixturesCommand disassociate(ids({0, 7}));
    ASSERT_TRUE(disassociate.prepare());
    EXPECT_EQ(disassociate.nodeAddresses(), cleared);
    runUndoRedo(disassociate, [&] { return associations(); });
    EXPECT_EQ(committedTracker()->fixtureIdForNodeAddress(rootAddress | 1), none);

    DisassociateFixturesCommand nothingHeld(ids({7, 8}));
    EXPECT_FALSE(nothingHeld.prepare());
}

TEST_F(AssociationCommandsTest, StringIsRelinkedInListOrder)
{
    struct Case {
        char const* name;
        NodeAddress firstAddress;
        char const* expected;
    };
    // The listed fixtures 8, 6, 9 follow the root's port 1 when the first
    // one is the first sub-device there.
    Case const cases[] = {
        {"WithoutRoot", 0x0000010000000000ull, "6>9 8>6"},
        {"OnRootPort", rootAddress | 65, "0-1>8 6>9 8>6"},
    };
    // With 4 ports, rootAddress | 65 is the first address of port 1, so fixture 8 is linked from
    // that port. In the other case the root holds its address too, but fixture 8's address lies
    // outside it and no port link is made.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the members links to lose: 5>6, 7>8 and 10>9 come in from outside, 9>11 leads out
        // of the last member, and 6>7 is replaced by 6>9.
        relink({{5, 255, 6}, {6, 255, 7}, {7, 255, 8}, {10, 255, 9}, {9, 255, 11}});
        setAddress(0, rootAddress);
        AssociateFixturesCommand command(
            {Existing{8, c.firstAddress}, Existing{6, 0x0000020000000000ull}, Existing{9, 0x0000030000000000ull}},
            true);
        ASSERT_TRUE(command.prepare());
        runUndoRedo(command, [&] { return std::make_pair(links(), associations()); });
        // Links into members from outside and the last member's link out are cut.
        EXPECT_EQ(links(), c.expected);
        command.undo();
        setAddress(0, 0);
    }
}

// Adds what associations with new fixtures need: an installed library that knows libraryKey and a
// source of template rectangles. An event filter on the application records which fixtures and
// groups an undo reports as removed.
class AssociationGroupsTest : public AssociationCommandsTest
{
protected:
    void SetUp() override
    {
        AssociationCommandsTest::SetUp();
        FixtureTemplate libraryType = makeTemplate(libraryKey, FixtureClass::Fixture, 2.5);
        library = std::make_unique<InstalledLibrary>(std::map<FixTemplateKey, FixtureTemplate>{
            {libraryKey, libraryType}});
        TemplateRectSource::install(&rects);
        qApp->installEventFilter(&removals);
    }
    void TearDown() override
    {
        // The application and TemplateRectSource were given pointers to removals and rects, so
        // both must let go of them before this object is destroyed.
        qApp->removeEventFilter(&removals);
        TemplateRectSource::install(nullptr);
        library.reset();
        AssociationCommandsTest::TearDown();
    }

    // Records the object-removed events sent to the application.
    class RemovalRecorder : public QObject
    {
    public:
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The type check is what makes the cast valid. One event adds an entry to both lists,
            // so equal indexes belong to the same event.
            if (event->type() == ObjectRemovedEvent::type()) {
                auto const* removed = static_cast<ObjectRemovedEvent const*>(event);
                fixtures.push_back(removed->getObjectIds());
                groups.push_back(removed->payload().value<Archive::ObjectBitvectorMap>());
            }
            // False lets the event go on to its receiver, so recording does not change its
            // delivery.
            return false;
        }
        std::vector<bitvector> fixtures;
        std::vector<Archive::ObjectBitvectorMap> groups;
    };

    static std::initializer_list<unsigned int> projectArrays()
    {
        // Static because an initializer_list does not own its elements: the returned copy refers
        // to the array behind this one, which would be gone after the return if the list were an
        // ordinary local.
        static std::initializer_list<unsigned int> const arrays = {
            Halcyte::MISC_ARRAY_ID,  Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, Halcyte::FIXTURE_ARRAY_ID,
            Halcyte::GROUP_ARRAY_ID, Halcyte::PRESET_ARRAY_ID,           Halcyte::LAYER_ARRAY_ID,
            Halcyte::IVRA_ITEMS_ARRAY_ID};
        return arrays;
    }

    std::unique_ptr<InstalledLibrary> library;
    PhysicalTemplateRects rects;
    RemovalRecorder removals;
};

TEST_F(AssociationGroupsTest, GroupIndexesMakeOneGroupEach)
{
    struct Case {
        char const* name;
        std::vector<quint32> indexes;
        // Per group index: the positions in the list of its members.
        std::vector<std::set<std::size_t>> groups;
    };
    // A group index is a position in groupIds(), not a group id. Indexes {1, 1} give none at
    // position 0 and one group with both fixtures at position 1. Members need not be neighbours:
    // {0, 1, 0} puts the first and third entries together.
    Case const cases[] = {
        {"ZeroZeroOne", {0, 0, 1}, {{0, 1}, {2}}},
        {"UngroupedEntryStaysOut", {0, none, 0, 1}, {{0, 2}, {3}}},
        {"SplitIndexIsOneGroup", {0, 1, 0}, {{0, 2}, {1}}},
        {"SkippedIndexMakesNoGroup", {1, 1}, {{}, {0, 1}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder lives for the whole test, so events of the previous case would spoil the
        // count below.
        removals.fixtures.clear();
        removals.groups.clear();
        std::vector<AssociateFixturesCommand::Element> elements;
        // Adding i << 16 gives each element its own address and keeps the low 16 bits zero; the
        // second one gets 0x0000100000010000.
        for (std::size_t i = 0; i < c.indexes.size(); ++i)
            elements.push_back(NewFixture{libraryKey, layer, c.indexes[i], QPointF(100.0 * i, 50), 0,
                                          0x0000100000000000ull + (NodeAddress(i) << 16)});
        AssociateFixturesCommand command(elements, false);
        ASSERT_TRUE(command.prepare());
        // Taken after prepare, so that undo is compared with the state redo started from.
        auto const before = snapshot(projectArrays());
        // The counter is not part of the snapshot: a redo takes one value for all its new
        // fixtures, and undo does not give it back.
        int const zValue = nextFixtureZValue;
        command.redo();
        auto const after = snapshot(projectArrays());
        EXPECT_EQ(nextFixtureZValue, zValue + 1);

        std::vector<unsigned int> newIds;
        bitvector const made = command.newFixtureIds();
        // Visits the ids in ascending order. Treating newIds[i] as the fixture of list entry i
        // relies on ids being handed out in list order.
        for (auto id = made.find_first(); id != bitvector::npos; id = made.find_next(id))
            newIds.push_back(unsigned(id));
        ASSERT_EQ(newIds.size(), c.indexes.size());
        std::vector<quint32> const groupIds = command.groupIds();
        ASSERT_EQ(groupIds.size(), c.groups.size());
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            SCOPED_TRACE(g);
            EXPECT_EQ(groupIds[g] == none, c.groups[g].empty());
            for (std::size_t member : c.groups[g])
                EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, newIds[member])->groupId(), groupIds[g]);
        }
        for (std::size_t i = 0; i < newIds.size(); ++i) {
            Archive::ConstObjectPtr<Fixture> const fixture = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, newIds[i]);
            EXPECT_EQ(fixture->zValue(), zValue) << "one z value for the whole association";
            if (c.indexes[i] == none) {
                EXPECT_EQ(fixture->groupId(), none);
            }
        }

        command.undo();
        EXPECT_EQ(snapshot(projectArrays()), before);
        // The undo sends a single event for all the fixtures, and the redo before it sends none.
        ASSERT_EQ(removals.fixtures.size(), 1u);
        EXPECT_EQ(removals.fixtures[0], made);
        bitvector expectedGroups(200);
        for (quint32 groupId : groupIds) {
            if (groupId != none)
                expectedGroups.set(groupId);
        }
        EXPECT_EQ(removals.groups[0].at(Halcyte::GROUP_ARRAY_ID), expectedGroups);

        command.redo();
        // The second redo must bring back the same stored objects and group ids, although the
        // counter has moved on.
        EXPECT_EQ(snapshot(projectArrays()), after);
        EXPECT_EQ(command.groupIds(), groupIds);
        EXPECT_EQ(nextFixtureZValue, zValue + 2) << "the counter advances on every redo";
        command.undo();
    }
}

TEST_F(AssociationGroupsTest, NothingToAssociateIsRefusedSilently)
{
    AssociateFixturesCommand empty({}, true);
    EXPECT_FALSE(empty.prepare());
    EXPECT_FALSE(empty.errorMessage());

    // The key is in neither the installed library nor the project, so there is no template to make
    // a fixture from.
    AssociateFixturesCommand unknownType({NewFixture{FixTemplateKey(9, 9, 9), layer, none, {}, 0, 1 << 16}}, true);
    EXPECT_FALSE(unknownType.prepare());
    EXPECT_FALSE(unknownType.errorMessage());
}

} // namespace AssociationCommandsTestCases
