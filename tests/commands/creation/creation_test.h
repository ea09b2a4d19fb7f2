/*
 * Builds a small project for each test that creation commands can run against, and takes it apart
 * afterwards. The template rectangles, walks and link graph are reached through globally installed
 * pointers to members of the test, so TearDown has to clear those pointers before the objects go.
 * Committed changes to the fixture array pass through a transponder into the FixtureTopology,
 * which keeps the link graph up to date. Removal events are turned into plain values that tests
 * can compare.
 */
#pragma once

#include "../command_stack_test.h"
#include "../operations/library_templates.h"
#include "test_walks.h"

#include <commands/operations/fixture_topology_access.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/object_removed_event.h>
#include <commands/operations/template_rect_source.h>
#include <commands/creation/topology_iterator_source.h>

#include <halcyte_objects/ivra/ivra_items.h>

#include <archive/array_change.h>
#include <archive/array_transponder.h>
#include <archive/object_bitvector_map.h>

#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/panel_topology.h>

#include <QTransform>

#include <memory>
#include <set>
#include <utility>

// What an object-removed event carried: its array, its ids and the groups
// of its payload.
struct RemovedObjects {
    unsigned int arrayId = 0;
    std::set<unsigned int> ids;
    // Stays empty when the event's payload names no groups, so such an event equals only an
    // expectation without groups.
    std::set<unsigned int> groups;

    bool operator==(RemovedObjects const& other) const
    {
        return arrayId == other.arrayId && ids == other.ids && groups == other.groups;
    }
};

// An empty bit vector gives npos at once and so an empty set.
inline std::set<unsigned int> setBits(bitvector const& bits)
{
    std::set<unsigned int> ids;
    for (auto id = bits.find_first(); id != bitvector::npos; id = bits.find_next(id))
        ids.insert(unsigned(id));
    return ids;
}

inline RemovedObjects describeRemoved(ObjectRemovedEvent const& event)
{
    RemovedObjects removed;
    removed.arrayId = event.getArrayId();
    removed.ids = setBits(event.getObjectIds());
    // The payload is optional: one that is missing or of another type leaves the groups empty and
    // the rest still filled in.
    if (event.payload().canConvert<Archive::ObjectBitvectorMap>()) {
        auto const map = event.payload().value<Archive::ObjectBitvectorMap>();
        auto const groups = map.find(Halcyte::GROUP_ARRAY_ID);
        if (groups != map.end())
            removed.groups = setBits(groups->second);
    }
    return removed;
}

// A project with one layer, a placed type with one fixture (the chain's
// start for links into new arrays), a fixture library with more types, the
// template rectangles of the types' physical sizes, the test walks, the
// project's link graph and a recorder of object-removed events.
class CreationTest : public CommandStackTest
{
protected:
    static inline FixTemplateKey const placedKey{1, 1, 1};
    // 40 x 20 at pitch 10.
    static inline FixTemplateKey const panelKey{1, 1, 2};
    static inline FixTemplateKey const finePanelKey{1, 1, 3};
    static inline FixTemplateKey const rootNodeKey{1, 1, 4};
    static inline FixTemplateKey const subKey{1, 1, 5};
    // Left out of the library that SetUp installs, for tests of a type that cannot be found.
    static inline FixTemplateKey const unknownKey{1, 1, 99};

    void SetUp() override
    {
        CommandStackTest::SetUp();
        library = std::make_unique<InstalledLibrary>(std::map<FixTemplateKey, FixtureTemplate>{
            {placedKey, makeTemplate(placedKey)},
            {panelKey, makeTemplate(panelKey)},
            {finePanelKey, makeTemplate(finePanelKey, FixtureClass::Fixture, 2.0)},
            {rootNodeKey, makeTemplate(rootNodeKey, FixtureClass::RootNode, 10.0, 4)},
            {subKey, makeTemplate(subKey, FixtureClass::Subdevice)},
        });
        // Only this type is added to the project. The others are in the library alone, so a
        // command that uses one has to bring it into the project itself.
        placedType = addTemplate(makeTemplate(placedKey));
        layer = addLayer();
        chainStart = addFixture(placedType, layer);
        TemplateRectSource::install(&rects);
        TopologyIteratorSource::install(&walks);
        topology = std::make_unique<FixtureTopology>(panels);
        // The layer and the chain's start were added before the watch below exists, so it does not
        // report them to the graph; opening the project comes after them for that reason.
        topology->onProjectOpened();
        // The link graph follows the committed fixtures, as the engine's does.
        watch = std::make_unique<Archive::ArrayTransponder>(Halcyte::FIXTURE_ARRAY_ID, m_dbId);
        // The callback takes its object as a void pointer and the lambda captures nothing, so the
        // graph reaches it through userData.
        watch->callback = [](void* self, Archive::ArrayChangeSignal const& signal) {
            static_cast<FixtureTopology*>(self)->onFixtureArrayChange(Archive::ArrayChange<Fixture>(signal));
        };
        watch->userData = topology.get();
        HalcyteOperations::setFixtureTopology(topology.get());
        removals = std::make_unique<ApplicationEventRecorder<ObjectRemovedEvent, RemovedObjects>>(&describeRemoved);
        // The counter is shared by the whole program; a fixed start lets tests name exact z values
        // whatever ran before.
        nextFixtureZValue = 7;
    }
    // The order matters. The global pointer to the graph is cleared before the graph is freed, and
    // the watch goes before it too, because its userData points there. The library is kept until
    // the base class has finished.
    void TearDown() override
    {
        removals.reset();
        HalcyteOperations::setFixtureTopology(nullptr);
        watch.reset();
        topology.reset();
        TopologyIteratorSource::install(nullptr);
        TemplateRectSource::install(nullptr);
        CommandStackTest::TearDown();
        library.reset();
    }

    // Null when no fixture is stored under the id, which tests use to check that an undo removed
    // it.
    Archive::ConstObjectPtr<Fixture> fixture(unsigned int id) const
    {
        return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
    }
    // The centre of a 40 x 20 fixture.
    QPointF centreOf(unsigned int id) const
    {
        // A fixture turns about its position, which is its corner, so the offset to the centre has
        // to be turned as well. At 90 degrees (20, 10) becomes (-10, 20).
        Archive::ConstObjectPtr<Fixture> const placed = fixture(id);
        return placed->position() + QTransform().rotate(placed->rotation()).map(QPointF(20, 10));
    }
    // Leaves `free` fixture and root-node slots.
    void fillTracker(unsigned int freeFixtures, unsigned int freeRootNodes)
    {
        unsigned int const rootType = addTemplate(makeTemplate(FixTemplateKey(1, 2, 1), FixtureClass::RootNode));
        // Only the usage counts are raised. No fixture is stored, so the layer and the fixture
        // array stay as they were.
        edit([&] {
            Fixture const panel(placedType);
            Fixture const rootNode(rootType);
            unsigned int const placed = 1; // the chain's start
            // Starts at 1 because the chain's start is counted already: with 4 to be left free,
            // this adds the capacity minus 5. The subtraction is unsigned, so asking for more free
            // slots than the capacity would wrap round.
            for (unsigned int i = placed; i < FixtureUsageTracker::fixtureCapacity - freeFixtures; ++i)
                tracker()->addFixture(panel);
            // Starts at 0, which leaves the right number only if no root node has been placed
            // before the call.
            for (unsigned int i = 0; i < FixtureUsageTracker::rootNodeCapacity - freeRootNodes; ++i)
                tracker()->addFixture(rootNode);
        });
    }
    static std::initializer_list<unsigned int> projectArrays()
    {
        // An initializer_list only refers to its elements. Being static keeps them alive after the
        // return; a local list would leave the caller with a dangling one.
        static std::initializer_list<unsigned int> const arrays = {
            Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, Halcyte::FIXTURE_ARRAY_ID, Halcyte::GROUP_ARRAY_ID,
            Halcyte::PRESET_ARRAY_ID,           Halcyte::LAYER_ARRAY_ID,   Halcyte::USAGE_TRACKER_ARRAY_ID,
            Halcyte::IVRA_ITEMS_ARRAY_ID,       Halcyte::MISC_ARRAY_ID};
        return arrays;
    }

    std::unique_ptr<InstalledLibrary> library;
    PhysicalTemplateRects rects;
    TestWalks walks;
    // Handed to the topology's constructor, and declared before it so that it is destroyed later.
    PanelTopology panels;
    std::unique_ptr<FixtureTopology> topology;
    std::unique_ptr<Archive::ArrayTransponder> watch;
    std::unique_ptr<ApplicationEventRecorder<ObjectRemovedEvent, RemovedObjects>> removals;
    unsigned int placedType = 0;
    unsigned int layer = 0;
    unsigned int chainStart = 0;
};
