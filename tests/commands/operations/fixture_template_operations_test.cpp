/*
 * Tests how fixture templates are looked up, copied from the library into the project, removed,
 * restored and tracked. Every test gets a fresh project database and an installed library holding
 * two templates. Project state is built with the base class's helpers, changed by the operations
 * inside edit(), and read back after the commit through stored(), committedTracker() or
 * snapshot(). The value 0xFFFFFFFF stands for no id.
 */
#include "library_templates.h"
#include "project_database.h"

#include <commands/operations/fixture_template_operations.h>

#include <halcyte_objects/fixture_template/fixture_template_state.h>
#include <halcyte_objects/output_colorimetry/output_colorimetry.h>
#include <halcyte_objects/panel/panel.h>

#include <archive/database_registry.h>

#include <memory>

namespace FixtureTemplateOperationsTestCases {

using namespace HalcyteOperations;

namespace {

FixTemplateKey const projectAndLibraryKey(0x0100, 1, 1);
FixTemplateKey const libraryOnlyKey(0x0100, 1, 2);
FixTemplateKey const unknownKey(0x0100, 1, 3);
FixTemplateKey const rootNodeKey(0x0100, 2, 1);

// The name tells two copies of one key apart: "library" means a lookup took the installed
// template, "project" means it took the copy in the database.
FixtureTemplate named(FixTemplateKey const& key, QString const& name, FixtureClass cls = FixtureClass::Fixture)
{
    FixtureTemplate fixtureTemplate = ProjectDatabaseTest::makeTemplate(key, cls);
    fixtureTemplate.setName(name);
    return fixtureTemplate;
}

class FixtureTemplateOperationsTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        // Made after the base set-up and dropped before the base tear-down, so the library's life
        // lies within the database's.
        library = std::make_unique<InstalledLibrary>(std::map<FixTemplateKey, FixtureTemplate>{
            {projectAndLibraryKey, named(projectAndLibraryKey, QStringLiteral("library"))},
            {libraryOnlyKey, named(libraryOnlyKey, QStringLiteral("library"))},
        });
    }
    void TearDown() override
    {
        library.reset();
        ProjectDatabaseTest::TearDown();
    }

    static int objectCount(unsigned int arrayId)
    {
        return Archive::getArrayObjectCount(arrayId, Archive::CurrentDatabase);
    }

    std::unique_ptr<InstalledLibrary> library;
};

// The project is asked before the library, and the id is written just for a project copy. Starting
// from 77, the library-only and unknown keys leave 77 in place, so a caller must preset the id to
// see where the template came from.
TEST_F(FixtureTemplateOperationsTest, TheProjectCopyWinsAndOnlyItWritesTheId)
{
    unsigned int const projectId = addTemplate(named(projectAndLibraryKey, QStringLiteral("project")));
    struct Case {
        FixTemplateKey key;
        QString name;
        unsigned int id;
    };
    Case const cases[] = {
        {projectAndLibraryKey, QStringLiteral("project"), projectId},
        {libraryOnlyKey, QStringLiteral("library"), 77},
        {unknownKey, QString(), 77},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.key.toHexString().toStdString());
        unsigned int id = 77;
        FixtureTemplate const* found = getFixtureTemplate(c.key, &id);
        EXPECT_EQ(found ? found->name() : QString(), c.name);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(getFixtureTemplate(c.key), found);
    }
}

TEST_F(FixtureTemplateOperationsTest, FindOrAddAddsTheLibraryTemplateOnceWithStateAndColorimetry)
{
    unsigned int const projectId = addTemplate(named(projectAndLibraryKey, QStringLiteral("project")));
    unsigned int added = 0xFFFFFFFF;
    edit([&] {
        EXPECT_EQ(findOrAddFixtureTemplate(projectAndLibraryKey), projectId);
        added = findOrAddFixtureTemplate(libraryOnlyKey);
        // This runs in the same edit, so the lookup has to see the template that was just added
        // but not committed; otherwise the key would get a second copy.
        EXPECT_EQ(findOrAddFixtureTemplate(libraryOnlyKey), added);
        EXPECT_EQ(findOrAddFixtureTemplate(unknownKey), 0xFFFFFFFFu);
    });
    ASSERT_NE(added, 0xFFFFFFFFu);
    EXPECT_EQ(stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, added)->name(), QStringLiteral("library"));
    EXPECT_EQ(committedTracker()->getFixtureTemplateId(libraryOnlyKey), added);
    unsigned int const stateId = committedTracker()->getFixtureTemplateStateId(libraryOnlyKey);
    ASSERT_NE(stateId, 0xFFFFFFFFu);
    EXPECT_EQ(stored<FixtureTemplateState>(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID, stateId)->key(), libraryOnlyKey);
    // addTemplate writes a template and its tracker entry but no state or colorimetry, so the one
    // object of each comes from the library template.
    EXPECT_EQ(objectCount(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID), 1);
    EXPECT_EQ(objectCount(Halcyte::OUTPUT_COLORIMETRY_ARRAY_ID), 1);
}

TEST_F(FixtureTemplateOperationsTest, AKeyGetsOneStateAndColorimetryHoweverOftenItIsAdded)
{
    FixtureTemplate const panel = named(libraryOnlyKey, QStringLiteral("panel"));
    unsigned int first = 0xFFFFFFFF;
    edit([&] { first = addFixtureTemplate(panel); });
    edit([&] { removeFixtureTemplates(ids({first}, 128)); });
    EXPECT_EQ(objectCount(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID), 0);
    unsigned int second = 0xFFFFFFFF;
    // The template array was back to 0 before this second add, yet state and colorimetry still end
    // at one object each instead of two, and the tracker names the new id.
    edit([&] { second = addFixtureTemplate(panel); });
    EXPECT_EQ(committedTracker()->getFixtureTemplateId(libraryOnlyKey), second);
    EXPECT_EQ(objectCount(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID), 1);
    EXPECT_EQ(objectCount(Halcyte::OUTPUT_COLORIMETRY_ARRAY_ID), 1);
}

TEST_F(FixtureTemplateOperationsTest, RemovingTakesOrphanedRootNodesAlongAndRestoringPutsAllBack)
{
    unsigned int const panel = addTemplate(named(projectAndLibraryKey, QStringLiteral("panel")));
    unsigned int const rootNode = addTemplate(named(rootNodeKey, QStringLiteral("root"), FixtureClass::RootNode));
    unsigned int const kept = addTemplate(named(libraryOnlyKey, QStringLiteral("kept")));
    auto const before = snapshot({Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, Halcyte::USAGE_TRACKER_ARRAY_ID});

    FixtureTemplateUndoData undo;
    // The set names the panel alone. The root node goes with it, while the other panel stays, and
    // the undo data lists both removed templates in id order.
    edit([&] { undo = removeFixtureTemplates(ids({panel}, 128)); });
    std::vector<unsigned int> removed;
    for (auto const& fixtureTemplate : undo.templates)
        removed.push_back(fixtureTemplate->getObjectId());
    EXPECT_EQ(removed, (std::vector<unsigned int>{panel, rootNode}));
    EXPECT_FALSE(stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, rootNode));
    EXPECT_TRUE(stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, kept));
    EXPECT_EQ(committedTracker()->getFixtureTemplateId(projectAndLibraryKey), 0xFFFFFFFFu);

    // Restoring empties the undo data, so it serves for one restore. Snapshots are keyed by object
    // id, so equality also shows that the templates came back under their old ids.
    edit([&] { restoreFixtureTemplates(undo); });
    EXPECT_TRUE(undo.templates.empty());
    EXPECT_EQ(snapshot({Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, Halcyte::USAGE_TRACKER_ARRAY_ID}), before);
}

TEST_F(FixtureTemplateOperationsTest, CacheUsageRebuildsTheTrackerFromTheProject)
{
    unsigned int const panel = addTemplate(named(projectAndLibraryKey, QStringLiteral("panel")));
    unsigned int const layer = addLayer();
    addFixture(panel, layer, QPointF(), 0x1000);
    addFixture(panel, layer, QPointF(), 0x2000);
    auto const filled = snapshot({Halcyte::USAGE_TRACKER_ARRAY_ID});
    edit([&] {
        Archive::ConstObjectPtr<Archive::ObjectBase> const old(Archive::get(Halcyte::fixtureUsageTag));
        Archive::removeObject(Halcyte::USAGE_TRACKER_ARRAY_ID, old, Archive::CurrentDatabase);
    });
    edit([] { put(Halcyte::fixtureUsageTag, new FixtureUsageTracker); });
    // Guards the test itself: had the tracker not been emptied, the comparison below would pass
    // even if cacheUsage did nothing.
    ASSERT_NE(snapshot({Halcyte::USAGE_TRACKER_ARRAY_ID}), filled);
    edit([] { cacheUsage(); });
    EXPECT_EQ(snapshot({Halcyte::USAGE_TRACKER_ARRAY_ID}), filled);
    EXPECT_EQ(committedTracker()->fixtureIdForNodeAddress(0x2000), 1u);
}

TEST_F(FixtureTemplateOperationsTest, PanelsShareAClassOnlyWhenEveryKnownTypeAgrees)
{
    addTemplate(named(rootNodeKey, QStringLiteral("root"), FixtureClass::RootNode));
    edit([&] {
        unsigned int id = 0;
        for (FixTemplateKey const& key : {projectAndLibraryKey, libraryOnlyKey, unknownKey, rootNodeKey}) {
            unsigned int panelId = id++;
            // addObject can write to the id it is given, hence the separate panelId. By now id is
            // one ahead, so panel 0 gets 0x100 and panel 3 gets 0x400.
            Archive::addObject(Halcyte::PANEL_ARRAY_ID, panelId,
                               Archive::ObjectPtr<Archive::ObjectBase>(new Panel(0x100 * id, key)),
                               Archive::CurrentDatabase);
        }
    });
    struct Case {
        char const* name;
        std::initializer_list<unsigned int> panels;
        int cls;
    };
    // Panels 0, 1 and 3 have classes 0, 0 and 1, so together they give -1. Panel 2's key is in
    // neither the project nor the library: {0, 2} skips it and gives 0, but {2} leaves nothing to
    // compare and gives -1.
    Case const cases[] = {
        {"two panels", {0, 1}, 0},
        {"an unknown type is skipped", {0, 2}, 0},
        {"a root node disagrees", {0, 1, 3}, -1},
        {"a root node alone", {3}, 1},
        {"only unknown", {2}, -1},
        {"none", {}, -1},
        {"no such panel", {9}, -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(getCommonFixtureClassForPanels(ids(c.panels, 2048)), c.cls);
    }
}

TEST_F(FixtureTemplateOperationsTest, ClassWords)
{
    struct Case {
        int cls;
        char const* word;
    };
    Case const cases[] = {{0, "panel"}, {1, "root node"}, {2, "sub-fixture"}, {3, "YX"}, {7, "device"}};
    // The classes are given as numbers, so the test also pins the enum's values.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(getFixtureClassString(FixtureClass(c.cls), 2), QLatin1String(c.word));
    }
}

} // namespace

} // namespace FixtureTemplateOperationsTestCases
