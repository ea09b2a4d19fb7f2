/*
 * Tests duplicating and pasting fixtures, the checks made before a paste, and the lookup of
 * sub-devices behind a root node. Copies receive new ids, a shared new z value and those links
 * whose two ends were both copied. Duplicates stay on their layer and can be sent to another group
 * through a map, while pasted fixtures join no group. Types that the project lacks come from an
 * installed library, and canPasteFixtures records the canvas pitch that such a type calls for.
 */
#include "library_templates.h"
#include "project_database.h"

#include <commands/operations/canvas_geometry_operations.h>
#include <commands/operations/fixture_copy_operations.h>
#include <commands/operations/fixture_z_values.h>

#include <halcyte_objects/clipboard/clipboard_fixtures.h>
#include <halcyte_objects/ivra/ivra_items.h>

#include <platform_configurations/w6_platform_definition.h>

#include <memory>

using namespace HalcyteOperations;

namespace {

FixTemplateKey const panelKey(1, 1, 1);
FixTemplateKey const rootNodeKey(1, 2, 1);
FixTemplateKey const subKey(1, 3, 1);
FixTemplateKey const finerLibraryKey(1, 4, 1);
FixTemplateKey const libraryRootNodeKey(1, 5, 1);
FixTemplateKey const unknownKey(1, 6, 1);

// A platform with the W6's operations and the capability word the test gives.
class TestPlatform : public W6PlatformDefinition
{
public:
    // The given word sets the capabilities, so a test row decides which fixtures a paste may
    // contain.
    explicit TestPlatform(quint64 flags) { setCapabilityFlags(flags); }
};

// The first flag admits root nodes and sub-fixtures to a paste, the second admits rotated
// fixtures.
constexpr quint64 subFixturesFlag = 0x400000;
constexpr quint64 anyAngleFlag = 0x100;

// Panels 0 to 2 linked 0 -> 1 -> 2 in group G = {0, 1}, a second empty
// group, a root node with four ports at address 0x500000 and a library
// that also knows a finer panel and a root node.
class FixtureCopyOperationsTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base setup has to run first, as the templates and fixtures below are stored in its
        // database.
        ProjectDatabaseTest::SetUp();
        library = std::make_unique<InstalledLibrary>(std::map<FixTemplateKey, FixtureTemplate>{
            {finerLibraryKey, makeTemplate(finerLibraryKey, FixtureClass::Fixture, 2.0)},
            {libraryRootNodeKey, makeTemplate(libraryRootNodeKey, FixtureClass::RootNode, 1.0, 4)},
            {panelKey, makeTemplate(panelKey, FixtureClass::Fixture, 1.0)},
        });
        // The project holds this type at pitch 5 and the library has the same key at pitch 1. The
        // difference shows which of the two a paste uses.
        panelType = addTemplate(makeTemplate(panelKey, FixtureClass::Fixture, 5.0));
        rootNodeType = addTemplate(makeTemplate(rootNodeKey, FixtureClass::RootNode, 5.0, 4));
        subType = addTemplate(makeTemplate(subKey, FixtureClass::Subdevice, 5.0));
        layer = addLayer();
        // The panels get the ids 0, 1 and 2, which the links, the groups and the tests use as
        // plain numbers.
        for (int i = 0; i < 3; ++i)
            addFixture(panelType, layer, QPointF(10 * i, 0));
        link(0, 255, 1);
        link(1, 255, 2);
        group = addGroup({0, 1});
        otherGroup = addGroup({2});
        rootNode = addFixture(rootNodeType, layer, QPointF(), 0x500000);
        // The counter lives outside the test database, so it is set to a known value for each run.
        nextFixtureZValue = 7;
    }
    void TearDown() override
    {
        // The library goes before the database, in the reverse order of the setup.
        library.reset();
        ProjectDatabaseTest::TearDown();
    }

    Archive::ConstObjectPtr<Fixture> fixture(unsigned int id) const
    {
        return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
    }

    std::unique_ptr<InstalledLibrary> library;
    unsigned int panelType = 0;
    unsigned int rootNodeType = 0;
    unsigned int subType = 0;
    unsigned int layer = 0;
    unsigned int group = 0;
    unsigned int otherGroup = 0;
    unsigned int rootNode = 0;
};

TEST_F(FixtureCopyOperationsTest, DuplicatesKeepInnerLinksLayersAndTheMappedGroup)
{
    struct Case {
        char const* name;
        std::map<unsigned, unsigned> groupIdMap;
        bool joinsOtherGroup;
        bool joinsNoGroup;
    };
    // The map leads from the source group to the group of the copy; group has the id 0 and
    // otherGroup the id 1. An empty map keeps the source group, but once the map has entries a
    // group that is missing from it, or mapped to 0xFFFFFFFF, leaves the copy without a group.
    Case const cases[] = {
        {"no map keeps the source group", {}, false, false},
        {"a mapped group", {{0, 1}}, true, false},
        {"an unmapped group", {{5, 1}}, false, true},
        {"a group mapped to none", {{0, 0xFFFFFFFF}}, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh project, since it expects five fixtures and a z counter that goes
        // from 7 to 8.
        TearDown();
        SetUp();
        bitvector newIds(2200);
        // The anchor goes in as the source fixture 1 and comes out as the id of its copy, the
        // second new fixture.
        unsigned int anchor = 1;
        edit([&] { duplicateFixtures(ids({0, 1}), c.groupIdMap, newIds, anchor); });
        ASSERT_EQ(newIds.count(), 2u);
        unsigned int const first = unsigned(newIds.find_first());
        unsigned int const second = unsigned(newIds.find_next(first));
        EXPECT_EQ(anchor, second);
        // Both copies share the z value 7, so the counter rises by one for the whole run and not
        // for each fixture.
        EXPECT_EQ(nextFixtureZValue, 8);
        unsigned int const expectedGroup = c.joinsNoGroup ? 0xFFFFFFFF : c.joinsOtherGroup ? otherGroup : group;
        for (unsigned int id : {first, second}) {
            Archive::ConstObjectPtr<Fixture> const duplicate = fixture(id);
            EXPECT_EQ(duplicate->layerId(), layer);
            EXPECT_EQ(duplicate->zValue(), 7);
            EXPECT_EQ(duplicate->groupId(), expectedGroup);
            // The copies start without an address.
            EXPECT_EQ(duplicate->address(), 0u);
            EXPECT_TRUE(stored<Layer>(Halcyte::LAYER_ARRAY_ID, layer)->fixtures().count(id));
            EXPECT_TRUE(stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, id));
            if (expectedGroup != 0xFFFFFFFF) {
                EXPECT_TRUE(stored<Group>(Halcyte::GROUP_ARRAY_ID, expectedGroup)->fixtures().count(id));
            }
        }
        // The link 0 -> 1 lies inside the copied set and becomes first -> second. The link 1 -> 2
        // leads out of it and is dropped.
        EXPECT_EQ(fixture(first)->links(), (std::map<quint8, unsigned int>{{255, second}}));
        EXPECT_TRUE(fixture(second)->links().empty());
        // Three panels and two copies make five; the root node is not part of this count.
        EXPECT_EQ(committedTracker()->fixtureCount(), 5);
    }
}

TEST_F(FixtureCopyOperationsTest, PastedFixturesSitRelativeToThePointWithTheirInnerLinks)
{
    ClipboardFixtures clipboard;
    // The clipboard id 10 occurs twice on purpose. Both entries are pasted, but the id map keeps
    // the first of them, so links to or from 10 concern that one.
    clipboard.fixtures = {
        {10, panelKey, QPointF(1, 2), 90, 4},
        {11, finerLibraryKey, QPointF(3, 4), -90, 4},
        {10, panelKey, QPointF(5, 6), 0, 4},
    };
    // Only the first link has both ends in the clipboard. The fixtures 99 and 12 are missing from
    // it, so the other two links have to be ignored.
    clipboard.links = {{10, 0, 11}, {11, 255, 99}, {12, 255, 10}};
    bitvector newIds(2200);
    // The stale bit 100 and the stale map entry for 1 show that both outputs are emptied before
    // they are filled, while the bit set keeps its size of 2200.
    newIds.set(100);
    std::map<unsigned, unsigned> idMap{{1, 1}};
    edit([&] { pasteFixtures(clipboard, QPointF(100, 100), layer, newIds, idMap); });

    EXPECT_EQ(newIds.size(), 2200u);
    EXPECT_EQ(newIds.count(), 3u);
    EXPECT_FALSE(newIds.test(100));
    ASSERT_EQ(idMap.size(), 2u);
    unsigned int const first = idMap.at(10);
    unsigned int const finer = idMap.at(11);
    // The clipboard position (1, 2) is added to the paste point (100, 100). The second entry with
    // id 10 would be at (105, 106).
    EXPECT_EQ(fixture(first)->position(), QPointF(101, 102));
    EXPECT_EQ(fixture(first)->rotation(), 90);
    EXPECT_EQ(fixture(first)->templateId(), panelType);
    EXPECT_EQ(fixture(first)->links(), (std::map<quint8, unsigned int>{{0, finer}}));
    EXPECT_TRUE(fixture(finer)->links().empty());
    // The project did not have this type before, so the paste itself has to add it from the
    // library.
    unsigned int const addedType = committedTracker()->getFixtureTemplateId(finerLibraryKey);
    EXPECT_EQ(fixture(finer)->templateId(), addedType);
    for (unsigned int id : {first, finer}) {
        EXPECT_EQ(fixture(id)->layerId(), layer);
        EXPECT_EQ(fixture(id)->groupId(), 0xFFFFFFFFu);
        EXPECT_EQ(fixture(id)->zValue(), 7);
        EXPECT_TRUE(stored<Layer>(Halcyte::LAYER_ARRAY_ID, layer)->fixtures().count(id));
        EXPECT_TRUE(stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, id));
    }
    EXPECT_EQ(nextFixtureZValue, 8);
}

TEST_F(FixtureCopyOperationsTest, PasteChecksReportTheFirstProblem)
{
    auto const clip = [](FixTemplateKey const& key, double rotation = 0) {
        return ClipboardFixture{1, key, QPointF(), rotation, 0};
    };
    struct Case {
        char const* name;
        std::vector<ClipboardFixture> fixtures;
        quint64 flags;
        QString error;
        std::optional<double> pixelPitch;
    };
    QString const unknown = QStringLiteral("The clipboard contains unknown fixture types.");
    QString const rotated = QStringLiteral("The clipboard contains rotated fixtures that this platform doesn't support.");
    QString const subfixtures = QStringLiteral("The clipboard contains subfixtures that this platform doesn't support");
    // Fixtures are checked in clipboard order: an unknown type before a rotated panel reports the
    // unknown type, and the other way round the rotation. Even a right angle needs the flag. A
    // refused paste records no pitch, as the root node row shows, where a finer panel comes first.
    // An accepted root node does not touch the pitch either, although its own is 1.
    Case const cases[] = {
        {"held panels", {clip(panelKey), clip(panelKey, 45)}, anyAngleFlag, QString(), std::nullopt},
        {"a finer library panel", {clip(panelKey), clip(finerLibraryKey)}, 0, QString(), 2.0},
        {"unknown first", {clip(unknownKey), clip(panelKey, 45)}, 0, unknown, std::nullopt},
        {"rotation", {clip(panelKey, 45), clip(unknownKey)}, subFixturesFlag, rotated, std::nullopt},
        {"a right angle needs a flag", {clip(panelKey, 90)}, 0, rotated, std::nullopt},
        {"a root node", {clip(finerLibraryKey), clip(libraryRootNodeKey)}, 0, subfixtures, std::nullopt},
        {"a sub-fixture", {clip(subKey)}, 0, subfixtures, std::nullopt},
        {"allowed root node", {clip(libraryRootNodeKey)}, subFixturesFlag, QString(), std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlatform const platform(c.flags);
        CanvasPropertiesUndoData record;
        Result const result = canPasteFixtures(c.fixtures, record, platform);
        // An empty text in the table stands for an accepted paste.
        EXPECT_EQ(result ? QString() : result.assume_error(), c.error);
        EXPECT_EQ(record.pixelPitch, c.pixelPitch);
    }
}

TEST_F(FixtureCopyOperationsTest, APasteBeyondTheFixtureCapacityIsRefused)
{
    edit([&] {
        Fixture const placed(panelType);
        // Together with the three panels of the setup this makes 1999 fixtures, one below the
        // limit of 2000.
        for (int i = 0; i < 1996; ++i)
            tracker()->addFixture(placed);
    });
    std::vector<ClipboardFixture> fixtures(2, ClipboardFixture{1, finerLibraryKey, QPointF(), 0, 0});
    CanvasPropertiesUndoData record;
    Result const result = canPasteFixtures(fixtures, record, TestPlatform(0));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.assume_error(), QStringLiteral("There is insufficient capacity to add 2 fixtures in this project.\n"
                                             "You can only add 1 more."));
    // The type would lower the canvas pitch, but a refused paste must leave the record untouched.
    EXPECT_FALSE(record.pixelPitch);
}

TEST_F(FixtureCopyOperationsTest, SubDevicesAreFoundBehindTheirRootNode)
{
    struct Case {
        char const* name;
        quint16 portCount;
        NodeAddress address;
        SubDeviceLocation location;
    };
    // The low byte of the address is the sub-device id, and the rest is the address of the root
    // node. Each port covers 256 / port count ids, and counting starts at id 1. With four ports
    // that is 64 ids each: id 70 gives 69 = 1 * 64 + 5, so port 1 and index 5. The id 0, an
    // unknown root node, no ports, or more than 256 ports, which leaves less than one id per port,
    // give an empty location.
    Case const cases[] = {
        {"id 70 of four ports", 4, 0x500000 + 70, {rootNode, 1, 5}},
        {"the first id", 4, 0x500000 + 1, {rootNode, 0, 0}},
        {"the last id", 4, 0x500000 + 255, {rootNode, 3, 62}},
        {"one port", 1, 0x500000 + 200, {rootNode, 0, 199}},
        {"a main device", 4, 0x500000, {}},
        {"an unknown parent", 4, 0x600000 + 3, {}},
        {"sub-display id 0 in the low byte", 4, 0x500000 + 0x100, {}},
        {"no ports", 0, 0x500000 + 70, {}},
        {"more ports than ids", 300, 0x500000 + 70, {}},
        {"exactly 256 ports", 256, 0x500000 + 70, {rootNode, 69, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The port count belongs to the type, so the change is committed there before the lookup
        // reads it.
        edit([&] {
            Archive::ObjectPtr<FixtureTemplate>(
                Archive::getMod(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, rootNodeType, Archive::CurrentDatabase))
                ->setPortCount(c.portCount);
        });
        SubDeviceLocation const found = findSubDeviceLocation(c.address);
        EXPECT_EQ(found.fixtureId, c.location.fixtureId);
        EXPECT_EQ(found.port, c.location.port);
        EXPECT_EQ(found.index, c.location.index);
    }
}

} // namespace
