/*
 * Tests making, deleting and restoring groups, moving fixtures between layers, tying live-control
 * slots to a group, and turning fixtures. The operations run inside an edit context and their
 * results are read after the commit. Several of them hand back what is needed to undo them, and
 * the tests feed that back in and compare snapshots to show that the project is as before.
 */
#include "project_database.h"

#include <commands/operations/fixture_geometry_operations.h>
#include <commands/operations/group_operations.h>

#include <halcyte_objects/live_control/live_control_value.h>

#include <cmath>

using namespace HalcyteOperations;

namespace {

class GroupOperationsTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        panelType = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1)));
        layer = addLayer();
        otherLayer = addLayer();
        // The ids follow the order of adding, 0, 1 and 2, and the tests use these numbers
        // directly. Fixtures 0 and 1 share a layer.
        addFixture(panelType, layer, QPointF(10, 20));
        addFixture(panelType, layer, QPointF(30, 40));
        addFixture(panelType, otherLayer, QPointF(50, 60));
    }

    Archive::ConstObjectPtr<Fixture> fixture(unsigned int id) const
    {
        return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
    }
    static std::initializer_list<unsigned int> groupArrays()
    {
        // The static matters: an initializer_list does not own its elements, and those of a plain
        // local one would be gone once the function returned.
        static std::initializer_list<unsigned int> const arrays = {
            Halcyte::FIXTURE_ARRAY_ID, Halcyte::GROUP_ARRAY_ID, Halcyte::PRESET_ARRAY_ID, Halcyte::LAYER_ARRAY_ID};
        return arrays;
    }

    unsigned int panelType = 0;
    unsigned int layer = 0;
    unsigned int otherLayer = 0;
};

TEST_F(GroupOperationsTest, DeletingAGroupMakesPositionsAbsoluteAndRestoringItPutsItBack)
{
    unsigned int groupId = 0xFFFFFFFF;
    QPointF offset;
    edit([&] {
        // createGroup returns the rectangle's top left corner and writes the new id. Marking and
        // shifting the fixtures is left to the caller: fixture 1 goes from (30, 40) to (20, 20).
        // The anchor is the rectangle's centre relative to the offset, (30, 50) - (10, 20) = (20,
        // 30).
        offset = createGroup(ids({0, 1}), groupId, QRectF(10, 20, 40, 60));
        setGroupIdInFixtures(ids({0, 1}), groupId);
        offsetFixtureGeometry(ids({0, 1}), -offset);
    });
    EXPECT_EQ(offset, QPointF(10, 20));
    ASSERT_NE(groupId, 0xFFFFFFFFu);
    EXPECT_EQ(stored<Group>(Halcyte::GROUP_ARRAY_ID, groupId)->fixtures(), (std::set<quint32>{0, 1}));
    PositionPreset::Transformation const made =
        stored<Preset>(Halcyte::editPresetTag)->positionPreset()->transformation(groupId);
    EXPECT_EQ(made.offset, QPointF(10, 20));
    EXPECT_EQ(made.anchor, QPointF(20, 30));
    EXPECT_EQ(fixture(1)->position(), QPointF(20, 20));
    auto const grouped = snapshot(groupArrays());

    Archive::ConstObjectPtr<Group> group;
    PositionPreset::Transformation transformation;
    // Fills group and transformation for the later restore, and adds the offset back to the
    // members, so fixture 1 returns from (20, 20) to (30, 40).
    edit([&] { deleteGroup(ids({0, 1}), groupId, group, transformation); });
    EXPECT_FALSE(stored<Group>(Halcyte::GROUP_ARRAY_ID, groupId));
    EXPECT_TRUE(group);
    EXPECT_EQ(transformation.offset, QPointF(10, 20));
    EXPECT_EQ(fixture(1)->position(), QPointF(30, 40));
    EXPECT_EQ(fixture(1)->groupId(), 0xFFFFFFFFu);
    EXPECT_TRUE(stored<Preset>(Halcyte::editPresetTag)->positionPreset()->isEmpty());

    edit([&] {
        // restoreGroup brings back the group and its transformation but not the fixtures' side, so
        // the two calls after it are needed. It leaves the group handle empty.
        EXPECT_EQ(restoreGroup(groupId, group, transformation), QPointF(10, 20));
        setGroupIdInFixtures(ids({0, 1}), groupId);
        offsetFixtureGeometry(ids({0, 1}), -transformation.offset);
    });
    EXPECT_FALSE(group);
    EXPECT_EQ(snapshot(groupArrays()), grouped);
}

TEST_F(GroupOperationsTest, DeletingAMissingGroupIsADatabaseError)
{
    unsigned int groupId = 42;
    Archive::ConstObjectPtr<Group> group;
    PositionPreset::Transformation transformation;
    // The context is opened by hand because edit() would commit: EXPECT_THROW catches the
    // exception, and cancelContext then drops whatever was changed before it.
    m_db->createContext();
    EXPECT_THROW(deleteGroup(ids({0}), groupId, group, transformation), Archive::archive_exception);
    m_db->cancelContext();
}

TEST_F(GroupOperationsTest, ReassigningLayersTwiceMovesEveryFixtureBack)
{
    auto const before = snapshot(groupArrays());
    std::map<unsigned, unsigned> layers{{0, otherLayer}, {2, layer}};
    // The map goes in with the new layers and comes out with the old ones, {0, otherLayer}
    // becoming {0, layer}, so the same call undoes itself.
    edit([&] { reassignFixtureLayers(layers); });
    EXPECT_EQ(layers, (std::map<unsigned, unsigned>{{0, layer}, {2, otherLayer}}));
    EXPECT_EQ(fixture(0)->layerId(), otherLayer);
    EXPECT_EQ(stored<Layer>(Halcyte::LAYER_ARRAY_ID, layer)->fixtures(), (std::set<quint32>{1, 2}));
    EXPECT_EQ(stored<Layer>(Halcyte::LAYER_ARRAY_ID, otherLayer)->fixtures(), (std::set<quint32>{0}));
    edit([&] { reassignFixtureLayers(layers); });
    EXPECT_EQ(snapshot(groupArrays()), before);

    std::map<unsigned, unsigned> missing{{1, 500}};
    m_db->createContext();
    EXPECT_THROW(reassignFixtureLayers(missing), Archive::archive_exception);
    m_db->cancelContext();
}

TEST_F(GroupOperationsTest, LiveControlSlotsFollowTheirGroup)
{
    edit([&] {
        LiveControlProfileTemplate controls;
        for (int i = 0; i < 3; ++i)
            controls.push_back(LiveControlDef());
        Archive::ObjectPtr<LiveControlProfile> profile(Archive::getMod(Halcyte::liveControlProfileTag));
        *profile = controls;
        // Slot 2 has no value object.
        for (unsigned int slot = 0; slot < 2; ++slot) {
            unsigned int id = slot;
            Archive::addObject(Halcyte::CONTROL_ARRAY_ID, id,
                               Archive::ObjectPtr<Archive::ObjectBase>(new LiveControlValue), Archive::CurrentDatabase);
        }
        // There are three slots, so 9 is ignored. Slot 2 still gets the group in the profile
        // although it has no value object to update.
        assignGroupToLiveControls(*profile, {0, 2, 9}, 4);
    });
    auto const profile = [] { return stored<LiveControlProfile>(Halcyte::liveControlProfileTag); };
    EXPECT_EQ(profile()->groupIds(), (std::vector<quint32>{4, 0xFFFFFFFF, 4}));
    EXPECT_EQ(stored<LiveControlValue>(Halcyte::CONTROL_ARRAY_ID, 0)->groupId, 4u);
    EXPECT_EQ(stored<LiveControlValue>(Halcyte::CONTROL_ARRAY_ID, 1)->groupId, 0xFFFFFFFFu);

    std::vector<unsigned> removed;
    edit([&] { removed = removeGroupFromLiveControls(4); });
    EXPECT_EQ(removed, (std::vector<unsigned>{0, 2}));
    EXPECT_EQ(profile()->groupIds(), (std::vector<quint32>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}));
    EXPECT_EQ(stored<LiveControlValue>(Halcyte::CONTROL_ARRAY_ID, 0)->groupId, 0xFFFFFFFFu);
    edit([&] { EXPECT_TRUE(removeGroupFromLiveControls(4).empty()); });
}

TEST_F(GroupOperationsTest, RotationsStayAboveMinus180AndUpTo180)
{
    struct Case {
        double start;
        double degrees;
        double result;
    };
    // 170 + 20 = 190 becomes 190 - 360 = -170. Minus 180 itself is outside the range and is turned
    // into 180.
    Case const cases[] = {
        {170, 20, -170}, {-170, -20, 170}, {0, 180, 180}, {0, -180, 180}, {90, 720, 90}, {10, -370, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.degrees));
        edit([&] { modFixture(2)->setRotation(c.start); });
        edit([&] { rotateFixtures(ids({2}), c.degrees, QPointF(50.5, 60.5)); });
        EXPECT_NEAR(fixture(2)->rotation(), c.result, 1e-9);
    }
}

TEST_F(GroupOperationsTest, PositionsTurnAboutThePixelCentre)
{
    struct Case {
        double pitch;
        bool interpolated;
        QPointF position;
    };
    // Fixture 0 at (10, 20) turned by 90 degrees about (0.5, 0.5) less half a
    // pixel: 0.5 canvas units, or half the pitch when interpolated.
    Case const cases[] = {
        {4.0, false, QPointF(-20, 10)},
        {4.0, true, QPointF(-23, 10)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.interpolated);
        // The case before has turned fixture 0, so each case starts from a new database.
        TearDown();
        SetUp();
        edit([&] {
            Archive::ObjectPtr<CanvasProperties> canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
            canvas->pixelPitch = c.pitch;
            canvas->interpolated = c.interpolated;
        });
        // With interpolation the pivot is 0.5 - 4 / 2 = -1.5 on both axes. The distance (11.5,
        // 21.5) turns into (-21.5, 11.5), which gives (-23, 10).
        edit([&] { rotateFixtures(ids({0}), 90, QPointF(0.5, 0.5)); });
        QPointF const position = fixture(0)->position();
        EXPECT_NEAR(position.x(), c.position.x(), 1e-9);
        EXPECT_NEAR(position.y(), c.position.y(), 1e-9);
        EXPECT_EQ(fixture(1)->position(), QPointF(30, 40));
    }
    // The 1 and 0 are the sine and cosine of 90 degrees.
    EXPECT_EQ(rotate(QPointF(2, 1), 1, 0, QPointF(1, 1)), QPointF(1, 2));
}

} // namespace
