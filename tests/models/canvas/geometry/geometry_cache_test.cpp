/*
 * Drives the geometry cache against a project database and checks the placements, outlines and
 * bounds it hands out. A test stores fixtures, groups, presets or controls, opens the project in
 * the cache, asks for geometry and then changes something. After writing to the database it sends
 * the cache the matching change notification, which marks the affected results dirty, and the next
 * question works them out again. The cache is one shared object, so the fixture class clears it
 * after each test.
 */
#include <models/canvas/geometry/geometry_cache.h>

#include "../commands/operations/project_database.h"

#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_value.h>

#include <archive/array_change.h>
#include <archive/array_change_signal.h>
#include <archive/array_object_change.h>
#include <archive/object_change_signal.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace GeometryCacheTestCases {

// Absorbs the rounding of turned placements and is far below any pixel distance used here.
constexpr double eps = 1e-9;

// A mismatch is reported at this helper, so loops that call it need their SCOPED_TRACE to tell
// which case failed.
void expectPoint(QPointF const& actual, QPointF const& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), eps);
    EXPECT_NEAR(actual.y(), expected.y(), eps);
}

// An outline of 32 x 16 pixels, wide enough that the two directions can't be mixed up unnoticed.
// The result is not stored: tests either add it to the database or pass it to the cache directly.
FixtureTemplate shapedTemplate(ShapeType shape, OrientationType orientation)
{
    FixtureTemplate fixtureTemplate = ProjectDatabaseTest::makeTemplate(FixTemplateKey{0x0100, 1, 1});
    fixtureTemplate.setDimensions(32, 16, 320, 160);
    fixtureTemplate.setShape(shape);
    fixtureTemplate.setShapeOrientation(orientation);
    return fixtureTemplate;
}

// Counts the cache's group-geometry signals and keeps the last groups.
struct GroupSignals {
    explicit GroupSignals(GeometryCache& cache)
    {
        // The context object ends the connection when this struct goes away, so the captured this
        // is not used afterwards. Delivery is direct within one thread, which is why count can be
        // read right after the call that emits.
        QObject::connect(&cache, &GeometryCache::groupGeometryChanged, &context, [this](bitvector const& groups) {
            ++count;
            last = groups;
        });
    }
    QObject context;
    int count = 0;
    bitvector last;
};

class GeometryCacheTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base class merely returns from its SetUp(); without this check
        // the layer would be added to a project that isn't ready.
        ASSERT_NO_FATAL_FAILURE(ProjectDatabaseTest::SetUp());
        m_layer = addLayer();
        m_template = addTemplate(shapedTemplate(ShapeType::Rectangle, OrientationType::Symmetric));
    }
    void TearDown() override
    {
        // The provider is static and may hold references to a test's local variables, which are
        // gone by now, so it is dropped before the cache is cleaned up and the database closed.
        GeometryCache::setVisibleFixturesProvider({});
        GeometryCache::cleanup();
        ProjectDatabaseTest::TearDown();
    }

    // Looked up on each call, so that no reference to the shared cache is kept across cleanup().
    static GeometryCache& cache() { return *GeometryCache::get(); }

    // Edits the stored fixture and tells the cache, as the change dispatch does.
    void changeFixture(unsigned int id, std::function<void(Fixture&)> const& change)
    {
        // Fetched before the edit, so that the notification can carry both the earlier and the new
        // state of the fixture.
        Archive::ConstObjectPtr<Fixture> const before = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
        edit([&] { change(*modFixture(id)); });
        Archive::ArrayChange<Fixture> changed;
        changed.changed.emplace_back(before, stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id));
        cache().onFixtureArrayChange(changed);
    }

    // Writes to preset 0 without telling the cache, so it has to run before onProjectOpened().
    void rotateGroup(unsigned int groupId, double rotation)
    {
        edit([&] {
            PositionPreset::Transformation t;
            t.rotation = rotation;
            modPreset(0)->positionPreset()->swapTransformation(groupId, t);
        });
    }

    unsigned int addControl(quint8 property, unsigned int groupId, quint8 target = Controllable::Group)
    {
        // addObject() puts the id of the new control here, and the caller uses it to address later
        // value changes. The cache is not told, so controls are added before the project is
        // opened.
        unsigned int id = 0xFFFFFFFF;
        edit([&] {
            auto* value = new LiveControlValue;
            value->property = property;
            value->target = target;
            value->groupId = groupId;
            Archive::addObject(Halcyte::CONTROL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(value),
                               Archive::CurrentDatabase);
        });
        return id;
    }

    // Builds the notification alone and stores nothing, so the value may name another group than
    // the stored control does. The target is Group here, whatever target the stored control has.
    static Archive::ArrayChangeSignal valueChange(unsigned int controlId, quint8 property, unsigned int groupId,
                                                  double value, bool removed = false)
    {
        auto* object = new LiveControlValue;
        object->property = property;
        object->target = Controllable::Group;
        object->groupId = groupId;
        object->value = value;
        auto set = std::make_shared<Archive::ArrayObjectChangeSet>();
        Archive::PointerBase const pointer(object);
        // The first pointer is the new object and the second the old one: a removal leaves the
        // first empty, a new value the second.
        set->insert(removed ? Archive::ArrayObjectChange{controlId, Archive::PointerBase(), pointer}
                            : Archive::ArrayObjectChange{controlId, pointer, Archive::PointerBase()});
        return Archive::ArrayChangeSignal(0, Halcyte::CONTROL_ARRAY_ID, set);
    }

    void enableLiveControlAtPitch(double pitch)
    {
        edit([&] {
            Archive::ObjectPtr<LiveControlProfile>(Archive::getMod(Halcyte::liveControlProfileTag))->enabled = true;
            Archive::ObjectPtr<CanvasProperties> canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
            // Without interpolation the cache keeps a pitch of 1, and live offsets would not be
            // scaled by the given pitch.
            canvas->interpolated = true;
            canvas->pixelPitch = pitch;
        });
    }

    unsigned int m_layer = 0;
    unsigned int m_template = 0;
};

TEST_F(GeometryCacheTest, PlacesAFixtureOnItsPixels)
{
    unsigned int const fixture = addFixture(m_template, m_layer, QPointF(10, 20));
    cache().onProjectOpened();
    // A fixture's origin is the centre of its first pixel, so the rectangle starts half a pixel
    // before it. The transform sends the origin to (10.5, 20.5), which puts the outline on whole
    // pixels: 10 to 42 and 20 to 36.
    EXPECT_EQ(cache().fixtureTemplateRect(fixture), QRectF(-0.5, -0.5, 32, 16));
    QRectF const onCanvas = cache().fixtureTransform(fixture, true).mapRect(cache().fixtureTemplateRect(fixture));
    EXPECT_EQ(onCanvas, QRectF(10, 20, 32, 16));
    EXPECT_EQ(cache().fixturesBoundingRect(ids({fixture}), true), QRectF(10, 20, 32, 16));
    // The commands' seams see the same geometry.
    ASSERT_EQ(FixtureBoundsSource::installed(), &cache());
    EXPECT_EQ(FixtureBoundsSource::installed()->fixturesBoundingRect(ids({fixture}), true), QRectF(10, 20, 32, 16));

    FixtureTemplate root = makeTemplate(FixTemplateKey{0x0100, 2, 1}, FixtureClass::RootNode, 10.0, 4);
    EXPECT_EQ(cache().fixtureTemplateRect(root, true), QRectF(0, 0, 20, 80));
    // An id the cache doesn't know gives an empty rectangle and an identity transform, so callers
    // need no check beforehand.
    EXPECT_EQ(cache().fixtureTemplateRect(9999), QRectF());
    EXPECT_TRUE(cache().fixtureTransform(9999, true).isIdentity());
}

// Of three fixtures one is left out by the provider and one is a root node; the region has to skip
// both, for different reasons.
TEST_F(GeometryCacheTest, RegionCoversTheVisibleFixturesOnly)
{
    unsigned int const shown = addFixture(m_template, m_layer, QPointF(0, 0));
    unsigned int const hidden = addFixture(m_template, m_layer, QPointF(100, 0));
    unsigned int const root = addFixture(
        addTemplate(makeTemplate(FixTemplateKey{0x0100, 2, 1}, FixtureClass::RootNode, 10.0, 2)), m_layer,
        QPointF(200, 0));
    cache().onProjectOpened();
    // No provider is set yet, so nothing counts as visible. Setting one below has to refresh this
    // empty answer.
    EXPECT_TRUE(cache().fixturesRegion().isEmpty());
    cache().setVisibleFixturesProvider([&] { return ids({shown, root}); });
    QPainterPath const& region = cache().fixturesRegion();
    EXPECT_EQ(region.boundingRect(), QRectF(0, 0, 32, 16));
    // With winding fill, fixtures that overlap stay filled; the odd-even rule would leave a hole
    // where two of them cover each other.
    EXPECT_EQ(region.fillRule(), Qt::WindingFill);
    EXPECT_FALSE(region.contains(QPointF(110, 5)));
    (void)hidden;
}

TEST_F(GeometryCacheTest, FollowsTheEditPresetAndThePitch)
{
    unsigned int const fixture = addFixture(m_template, m_layer, QPointF(10, 20));
    unsigned int const group = addGroup({fixture});
    cache().onProjectOpened();
    // Working out the transform once leaves the fixture clean; otherwise the dirty checks below
    // would say nothing about the changes.
    cache().fixtureTransform(fixture, true);

    // A pitch change without interpolation keeps the pitch at 1.
    edit([&] { Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))->pixelPitch = 3; });
    Archive::ObjectChangeSignal canvasChange;
    canvasChange.newObject = Archive::get(Halcyte::canvasPropertiesTag);
    cache().onCanvasPropertiesChange(canvasChange);
    EXPECT_EQ(cache().pixelPitch(), 1.0);
    // The stored pitch is now 3 but the effective one is still 1, so no placement may be thrown
    // away.
    EXPECT_FALSE(cache().isFixtureDirty(fixture));

    edit([&] {
        PositionPreset::Transformation t;
        t.offset = QPointF(100, 0);
        modPreset(0)->positionPreset()->swapTransformation(group, t);
    });
    // The signal takes the preset from the database after the edit, so the cache compares the new
    // state with what it had worked out.
    Archive::ObjectChangeSignal presetChange;
    presetChange.newObject = Archive::get(Halcyte::editPresetTag);
    cache().onEditPresetChange(presetChange);
    EXPECT_TRUE(cache().isFixtureDirty(fixture));
    // The preset's offset of 100 moves the origin from 10.5 to 110.5; asked without the preset,
    // the fixture stays at 10.5.
    expectPoint(cache().fixtureTransform(fixture, true).map(QPointF()), QPointF(110.5, 20.5));
    expectPoint(cache().fixtureTransform(fixture, false).map(QPointF()), QPointF(10.5, 20.5));

    // Closing forgets the fixtures, after which the id is treated like an unknown one.
    cache().onProjectClosed();
    EXPECT_FALSE(cache().hasFixture(fixture));
    EXPECT_TRUE(cache().fixtureTransform(fixture, true).isIdentity());
}

// An edit of the edit preset alone may place a group that it did not place
// before, or place it no more (a peer's edit, or a preset that left a group
// out): the group's fixtures, outline and the region follow it, and a group
// whose placement stays is left as it was worked out.
TEST_F(GeometryCacheTest, FollowsAGroupPlacedOrNoLongerPlacedByThePreset)
{
    // Sends the preset's signal and no other: the cache must work out from it alone which groups
    // and fixtures are affected.
    auto const editPreset = [&](std::function<void(Preset&)> const& change) {
        edit([&] { change(*modPreset(0)); });
        Archive::ObjectChangeSignal presetChange;
        presetChange.newObject = Archive::get(Halcyte::editPresetTag);
        cache().onEditPresetChange(presetChange);
    };
    // Creates the position part if the preset has none. It is also used on a group that is placed
    // already, where it gives the group a new offset.
    auto const place = [](Preset& preset, unsigned int groupId, QPointF const& offset) {
        if (!preset.positionPreset()) {
            smart_ptr<PositionPreset> part(new PositionPreset);
            preset.swapContents(part);
        }
        preset.positionPreset()->addGroup(groupId, offset, QPointF(), 0);
    };
    // Swaps in an empty pointer, after which positionPreset() is null; that differs from a part
    // that merely lacks the group.
    auto const takePart = [](Preset& preset) {
        smart_ptr<PositionPreset> none;
        preset.swapContents(none);
    };
    // The fixture's own position, the same shifted by the preset's 100 pixels, and the place of
    // the second group, which no case changes.
    QRectF const laidOut(10, 20, 32, 16), moved(110, 20, 32, 16), still(300, 100, 32, 16);
    struct Case {
        char const* name;
        // The edit preset as the project opens, then its edit; both given the
        // group that moves.
        std::function<void(Preset&, unsigned int)> opened;
        std::function<void(Preset&, unsigned int)> change;
        QRectF before;
        QRectF after;
    };
    // The cases cover both directions, gaining and losing a placement, each once by way of the
    // group's entry and once by way of the whole part. The last changes the offset of a group that
    // stays placed.
    Case const cases[] = {
        {"placed by a preset without a position part",
         [&](Preset& p, unsigned int) { takePart(p); },
         [&](Preset& p, unsigned int g) { place(p, g, QPointF(100, 0)); }, laidOut, moved},
        {"placed by a preset that left it out",
         [](Preset& p, unsigned int g) { p.positionPreset()->removeGroup(g); },
         [&](Preset& p, unsigned int g) { place(p, g, QPointF(100, 0)); }, laidOut, moved},
        {"no longer placed", [&](Preset& p, unsigned int g) { place(p, g, QPointF(100, 0)); },
         [](Preset& p, unsigned int g) { p.positionPreset()->removeGroup(g); }, moved, laidOut},
        {"its position part taken away", [&](Preset& p, unsigned int g) { place(p, g, QPointF(100, 0)); },
         [&](Preset& p, unsigned int) { takePart(p); }, moved, laidOut},
        {"moved", [&](Preset& p, unsigned int g) { place(p, g, QPointF(100, 0)); },
         [&](Preset& p, unsigned int g) { place(p, g, QPointF()); }, moved, laidOut},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned int const fixture = addFixture(m_template, m_layer, QPointF(10, 20));
        unsigned int const group = addGroup({fixture});
        unsigned int const other = addFixture(m_template, m_layer, QPointF(300, 100));
        unsigned int const otherGroup = addGroup({other});
        // Done before the project opens, so the cache first sees the preset in this state and no
        // notification is needed.
        edit([&] { c.opened(*modPreset(0), group); });
        cache().onProjectOpened();
        // The lambda refers to this case's own fixture, so each case installs a provider of its
        // own.
        cache().setVisibleFixturesProvider([&] { return ids({fixture}); });
        // Everything worked out once, as a painted canvas has it.
        EXPECT_EQ(cache().fixturesBoundingRect(ids({fixture}), true), c.before);
        EXPECT_EQ(cache().groupShape(group).boundingRect(), c.before);
        EXPECT_EQ(cache().fixturesRegion().boundingRect(), c.before);
        EXPECT_EQ(cache().groupShape(otherGroup).boundingRect(), still);

        // All answers above are stored by now, so whichever of them the signal fails to drop shows
        // its earlier value below.
        editPreset([&](Preset& p) { c.change(p, group); });
        // The origin is the centre of the first pixel: for the moved place, (110, 20) becomes
        // (110.5, 20.5).
        expectPoint(cache().fixtureTransform(fixture, true).map(QPointF()), c.after.topLeft() + QPointF(0.5, 0.5));
        EXPECT_EQ(cache().fixturesBoundingRect(ids({fixture}), true), c.after);
        EXPECT_EQ(cache().groupShape(group).boundingRect(), c.after);
        EXPECT_EQ(cache().fixturesRegion().boundingRect(), c.after);
        // The group whose placement stayed is not worked out again, unless
        // the whole part went.
        EXPECT_EQ(cache().isFixtureDirty(other), !stored<Preset>(Halcyte::PRESET_ARRAY_ID, 0)->positionPreset());
        EXPECT_EQ(cache().groupShape(otherGroup).boundingRect(), still);

        // Each case adds new fixtures and groups, so the cache is emptied before the next one
        // opens the project again.
        cache().onProjectClosed();
        // The next case's groups are placed in a position part.
        edit([&] {
            if (!modPreset(0)->positionPreset()) {
                smart_ptr<PositionPreset> part(new PositionPreset);
                modPreset(0)->swapContents(part);
            }
        });
    }
}

TEST_F(GeometryCacheTest, DrawsEachOutline)
{
    struct Case {
        char const* name;
        ShapeType shape;
        OrientationType orientation;
        QPointF inside;
        QPointF outside;
    };
    // Points within the 32 x 16 outline, a pixel or two from its corners, so that a small
    // difference in how a curve is drawn doesn't matter.
    QPointF const corner(1, 1), middle(16, 8), bottomLeft(2, 14), topRight(30, 2), bottomRight(30, 14);
    // A triangle's orientation names the corner that is cut off: top left runs from (0, 16) to
    // (32, 0), leaving (1, 1) outside and (30, 14) inside. A convex shape also loses the named
    // corner but keeps the middle, while a concave one keeps the corner and loses the middle. A
    // semicircle is rounded towards the named side.
    Case const cases[] = {
        {"triangle top left", ShapeType::Triangle, OrientationType::TopLeft, bottomRight, corner},
        {"triangle top right", ShapeType::Triangle, OrientationType::TopRight, bottomLeft, topRight},
        {"triangle bottom left", ShapeType::Triangle, OrientationType::BottomLeft, topRight, bottomLeft},
        {"triangle bottom right", ShapeType::Triangle, OrientationType::BottomRight, corner, bottomRight},
        {"convex top left", ShapeType::RoundedRectangleConvex, OrientationType::TopLeft, middle, corner},
        {"convex bottom right", ShapeType::RoundedRectangleConvex, OrientationType::BottomRight, middle,
         QPointF(31, 15)},
        {"concave top left", ShapeType::RoundedRectangleConcave, OrientationType::TopLeft, corner, middle},
        {"concave bottom right", ShapeType::RoundedRectangleConcave, OrientationType::BottomRight, QPointF(31, 15),
         middle},
        {"semicircle left", ShapeType::Semicircle, OrientationType::Left, middle, corner},
        {"semicircle right", ShapeType::Semicircle, OrientationType::Right, middle, QPointF(31, 1)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QPainterPath const path = cache().fixtureTemplateShape(shapedTemplate(c.shape, c.orientation), true);
        EXPECT_TRUE(path.contains(c.inside));
        EXPECT_FALSE(path.contains(c.outside));
    }
    struct Plain {
        char const* name;
        ShapeType shape;
        OrientationType orientation;
    };
    // Orientations that don't fit the shape, or that a rectangle has no use for, give the full
    // rectangle instead of an empty path.
    Plain const plain[] = {
        {"semicircle with a corner", ShapeType::Semicircle, OrientationType::TopLeft},
        {"triangle facing left", ShapeType::Triangle, OrientationType::Left},
        {"rectangle", ShapeType::Rectangle, OrientationType::TopLeft},
    };
    for (Plain const& c : plain) {
        SCOPED_TRACE(c.name);
        QPainterPath const path = cache().fixtureTemplateShape(shapedTemplate(c.shape, c.orientation), true);
        // The two points lie on opposite sides of both diagonals, so no triangular half of the
        // rectangle could hold them both.
        EXPECT_TRUE(path.contains(corner));
        EXPECT_TRUE(path.contains(bottomRight));
        EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 32, 16));
    }
}

TEST_F(GeometryCacheTest, TurnsAndDragsInsideARotatedGroup)
{
    unsigned int const fixture = addFixture(m_template, m_layer, QPointF(10, 0));
    unsigned int const group = addGroup({fixture});
    rotateGroup(group, 90);
    cache().onProjectOpened();
    expectPoint(cache().fixtureTransform(fixture, false).map(QPointF()), QPointF(10.5, 0.5));
    // A quarter turn takes (x, y) to (-y, x), so (10.5, 0.5) lands on (-0.5, 10.5).
    expectPoint(cache().fixtureTransform(fixture, true).map(QPointF()), QPointF(-0.5, 10.5));
    EXPECT_NEAR(cache().fixtureRotation(fixture, true), 90.0, eps);

    // The array and the ids say what is dragged and must be set first; setDragOffset() is the call
    // that applies them and marks the fixtures dirty.
    cache().dragArray = Halcyte::FIXTURE_ARRAY_ID;
    cache().draggedIds = ids({fixture});
    cache().setDragOffset(QPointF(5, 0));
    EXPECT_TRUE(cache().isFixtureDirty(fixture));
    // The drag offset is in canvas directions: on the turned canvas x grows by 5. Within the group
    // the same drag is turned back, so (5, 0) becomes (0, -5) and y goes from 0.5 to -4.5.
    expectPoint(cache().fixtureTransform(fixture, true).map(QPointF()), QPointF(4.5, 10.5));
    expectPoint(cache().fixtureTransform(fixture, false).map(QPointF()), QPointF(10.5, -4.5));

    // The same offset again changes nothing; (0, 0) restores the fixture.
    cache().setDragOffset(QPointF(5, 0));
    EXPECT_FALSE(cache().isFixtureDirty(fixture));
    cache().setDragOffset(QPointF());
    expectPoint(cache().fixtureTransform(fixture, true).map(QPointF()), QPointF(-0.5, 10.5));
}

TEST(GeometryCacheFuzzyEqual, ComparesRelativelyAndNearZero)
{
    struct Case {
        double a, b;
        bool equal;
    };
    // Near zero the limit is absolute: 1e-12 passes, 2e-12 doesn't. At 1e6 it is relative: a gap
    // of 1e-7 is a 1e-13 part and passes, 1e-5 is a 1e-11 part and doesn't. The last pair makes
    // sure that the sign counts.
    Case const cases[] = {
        {0, 1e-12, true}, {0, 2e-12, false}, {1e6, 1e6 + 1e-7, true}, {1e6, 1e6 + 1e-5, false},
        {1, 1, true},     {-3, 3, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(GeometryCache::fuzzyEqual(c.a, c.b), c.equal);
    }
}

TEST_F(GeometryCacheTest, RecomputesOnlyWhatAChangeMakesDirty)
{
    unsigned int const fixture = addFixture(m_template, m_layer, QPointF(10, 20));
    cache().onProjectOpened();
    cache().fixtureTransform(fixture, true);
    EXPECT_FALSE(cache().isFixtureDirty(fixture));

    // The stored position does change, but by less than the fuzzy comparison notices, so the
    // placement is kept.
    changeFixture(fixture, [](Fixture& f) { f.setPosition(QPointF(10 + 1e-13, 20)); });
    EXPECT_FALSE(cache().isFixtureDirty(fixture));

    changeFixture(fixture, [](Fixture& f) { f.setPosition(QPointF(40, 20)); });
    EXPECT_TRUE(cache().isFixtureDirty(fixture));
    expectPoint(cache().fixtureTransform(fixture, true).map(QPointF()), QPointF(40.5, 20.5));

    Archive::ArrayChange<Fixture> removed;
    // The fixture stays in the database; the notification alone has to make the cache forget it.
    removed.removed.push_back(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixture));
    cache().onFixtureArrayChange(removed);
    EXPECT_FALSE(cache().hasFixture(fixture));
}

TEST_F(GeometryCacheTest, BoundsAskedBeforeAChangeFollowIt)
{
    unsigned int const fixture = addFixture(m_template, m_layer, QPointF(10, 20));
    cache().onProjectOpened();
    struct Case {
        char const* name;
        std::function<void()> change;
        QRectF expected;
    };
    // The cases build on each other and must keep their order: the drag starts from the moved
    // place, 40 + 5 and 20 - 5, and dropping returns to it. Invalidating everything may cost work
    // but must not change the answer.
    Case const cases[] = {
        {"as placed", [] {}, QRectF(10, 20, 32, 16)},
        {"moved",
         [&] { changeFixture(fixture, [](Fixture& f) { f.setPosition(QPointF(40, 20)); }); },
         QRectF(40, 20, 32, 16)},
        {"dragged",
         [&] {
             cache().dragArray = Halcyte::FIXTURE_ARRAY_ID;
             cache().draggedIds = ids({fixture});
             cache().setDragOffset(QPointF(5, -5));
         },
         QRectF(45, 15, 32, 16)},
        {"dropped", [&] { cache().setDragOffset(QPointF()); }, QRectF(40, 20, 32, 16)},
        {"all invalidated", [&] { cache().invalidateAllGeometry(); }, QRectF(40, 20, 32, 16)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // The fixture is in no group, so the preset has nothing to add and both questions share
        // one expected answer.
        for (bool const applyPreset : {true, false}) {
            // Asked twice: the second answer comes from what the first worked out.
            EXPECT_EQ(cache().fixturesBoundingRect(ids({fixture}), applyPreset), c.expected);
            EXPECT_EQ(cache().fixturesBoundingRect(ids({fixture}), applyPreset), c.expected);
        }
    }
}

// A group's outline keeps the members it walks and each fixture the
// placement a drag moves: both must follow a change of the group, of a
// member's position or rotation, a member removed and one added again under
// its id, and a drag.
TEST_F(GeometryCacheTest, GroupOutlineFollowsItsMembersAndTheirPlaces)
{
    unsigned int const a = addFixture(m_template, m_layer, QPointF(10, 20));
    unsigned int const b = addFixture(m_template, m_layer, QPointF(100, 20));
    unsigned int const third = addFixture(m_template, m_layer, QPointF(200, 60));
    unsigned int const group = addGroup({a, b});
    cache().onProjectOpened();
    // Changes the group's own member list and passes the cache the new version. The group id kept
    // in a fixture is separate, so adding or removing a member also takes a changeFixture().
    auto const changeMembers = [&](std::function<void(Group&)> const& change) {
        edit([&] {
            change(*Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase)));
        });
        cache().invalidateGroup(group, stored<Group>(Halcyte::GROUP_ARRAY_ID, group));
    };
    struct Case {
        char const* name;
        std::function<void()> change;
        QRectF outline;
    };
    // Each step starts from the state the previous one left, so their order matters. Adding the
    // third fixture at (200, 60) stretches the outline to x = 232 and y = 76. Turned by 90 degrees
    // around its first pixel, it covers 185 to 201 and 60 to 92 instead, hence 201 x 92.
    Case const cases[] = {
        {"as made", [] {}, QRectF(10, 20, 122, 16)},
        {"a member added",
         [&] {
             changeMembers([&](Group& g) { g.addFixture(third); });
             changeFixture(third, [&](Fixture& f) { f.setGroupId(group); });
         },
         QRectF(10, 20, 222, 56)},
        {"a member moved", [&] { changeFixture(a, [](Fixture& f) { f.setPosition(QPointF(0, 0)); }); },
         QRectF(0, 0, 232, 76)},
        {"a member turned", [&] { changeFixture(third, [](Fixture& f) { f.setRotation(90); }); },
         QRectF(0, 0, 201, 92)},
        {"a member removed",
         [&] {
             changeMembers([&](Group& g) { g.removeFixture(third); });
             changeFixture(third, [](Fixture& f) { f.setGroupId(0xFFFFFFFF); });
         },
         QRectF(0, 0, 132, 36)},
        {"removed and added again",
         [&] {
             Archive::ArrayChange<Fixture> gone;
             gone.removed.push_back(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, b));
             cache().onFixtureArrayChange(gone);
             // While the cache has dropped b, it is moved in the database and a change is
             // announced for it. Adding it back must then use (50, 40) and not the earlier place,
             // so the outline ends at 82 and 56.
             changeFixture(b, [](Fixture& f) { f.setPosition(QPointF(50, 40)); });
             Archive::ArrayChange<Fixture> back;
             back.added.push_back(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, b));
             cache().onFixtureArrayChange(back);
         },
         QRectF(0, 0, 82, 56)},
        {"dragged",
         [&] {
             cache().dragArray = Halcyte::FIXTURE_ARRAY_ID;
             cache().draggedIds = ids({a, b});
             cache().setDragOffset(QPointF(5, -5));
         },
         QRectF(5, -5, 82, 56)},
        {"dropped", [&] { cache().setDragOffset(QPointF()); }, QRectF(0, 0, 82, 56)},
    };
    for (Case const& step : cases) {
        SCOPED_TRACE(step.name);
        step.change();
        // A quarter turn is exact only to rounding.
        QRectF const outline = cache().groupShape(group).boundingRect();
        // Corners are compared instead of whole rectangles, because QRectF equality has no
        // tolerance that fits a turned member.
        expectPoint(outline.topLeft(), step.outline.topLeft());
        expectPoint(outline.bottomRight(), step.outline.bottomRight());
    }
}

TEST_F(GeometryCacheTest, FollowsLiveGroupOffsets)
{
    unsigned int const fixture = addFixture(m_template, m_layer, QPointF(10, 20));
    unsigned int const group = addGroup({fixture});
    enableLiveControlAtPitch(2.5);
    // Two controls for the same offset of one group: the cache follows the first and leaves the
    // second alone.
    unsigned int const first = addControl(Controllable::YOffset, group);
    unsigned int const second = addControl(Controllable::YOffset, group);
    cache().onProjectOpened();
    // Taken with the project open and no live value yet, so the later placements can be checked as
    // a plain shift.
    QPointF const origin = cache().fixtureTransform(fixture, true).map(QPointF());

    GroupSignals spy(cache());
    cache().onControlArrayChange(valueChange(first, Controllable::YOffset, group, 3));
    ASSERT_EQ(spy.count, 1);
    // Copied, because the next signal overwrites the spy's groups.
    bitvector const marked = spy.last;
    EXPECT_TRUE(marked.test(group));
    EXPECT_EQ(marked.count(), 1u);
    // The value is scaled by the pitch: 3 x 2.5 moves the group down by 7.5.
    expectPoint(cache().fixtureTransform(fixture, true).map(QPointF()), origin + QPointF(0, 7.5));

    // The second control of the same group and offset is not followed, and
    // a control without a value is ignored.
    cache().onControlArrayChange(valueChange(second, Controllable::YOffset, group, 100));
    cache().onControlArrayChange(
        valueChange(first, Controllable::YOffset, group, std::numeric_limits<double>::infinity()));
    EXPECT_EQ(spy.count, 1);
    EXPECT_NEAR(cache().liveGroupOffset(group).y, 7.5, eps);

    // Removing the followed control takes the offset back to zero, which is a change of its own
    // and is signalled once.
    cache().onControlArrayChange(valueChange(first, Controllable::YOffset, group, 0, true));
    EXPECT_EQ(spy.count, 2);
    expectPoint(cache().fixtureTransform(fixture, true).map(QPointF()), origin);
}

TEST_F(GeometryCacheTest, IgnoresControlIdsOutsideTheGroupTable)
{
    // No group is created in this test, so neither id names a group in the table; the second lies
    // just below 0xFFFFFFFF, the value that marks a fixture without a group.
    unsigned int const crafted = addControl(Controllable::XOffset, 5000);
    unsigned int const huge = addControl(Controllable::XOffset, 0xFFFFFFFE);
    unsigned int const notGroup = addControl(Controllable::XOffset, 7, 3);
    // Live control is switched on so that the silence below comes from the ids and targets, not
    // from a disabled profile.
    enableLiveControlAtPitch(1.0);
    cache().onProjectOpened();
    // Connected after the project is opened, so that signals from opening are not counted.
    GroupSignals spy(cache());
    struct Case {
        char const* name;
        Archive::ArrayChangeSignal signal;
    };
    // Removals are covered as well as values, because they look up the group too. The one for
    // group 200 names another group than its stored control, and the last value says Group while
    // the stored control has target 3.
    Case const cases[] = {
        {"value for group 5000", valueChange(crafted, Controllable::XOffset, 5000, 4)},
        {"value for a huge group id", valueChange(huge, Controllable::XOffset, 0xFFFFFFFE, 4)},
        {"removal for group 5000", valueChange(crafted, Controllable::XOffset, 5000, 4, true)},
        {"removal for group 200", valueChange(crafted, Controllable::XOffset, 200, 4, true)},
        {"value with another target", valueChange(notGroup, Controllable::XOffset, 7, 4)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        cache().onControlArrayChange(c.signal);
        // The count is not reset between cases, so after a first unexpected signal the later cases
        // fail too; the trace of the first failure names the cause.
        EXPECT_EQ(spy.count, 0);
    }
}

} // namespace GeometryCacheTestCases
