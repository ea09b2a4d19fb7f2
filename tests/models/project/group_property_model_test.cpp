/*
 * Checks a group property model and the proxy that adds live control values to what the model
 * shows. Group changes reach the model through a watch on the group array, and changes of the edit
 * preset through the preset editor's notifier. Tests store their groups first, then open the
 * project on the model and after it on the proxy, and then select. Moves are stored in the
 * position preset, so most results are read back from there. The proxy tests also write live
 * control objects straight into the database, and one of them forwards these to the tracker that
 * the proxies listen to.
 */
#include "project_model_database.h"
#include "project_model_platform.h"

#include <models/project/group_property_model.h>
#include <models/project/group_proxy_property_model.h>

#include <commands/live_control_tracker.h>

#include <models/canvas/geometry/geometry_cache.h>

#include <halcyte_objects/live_control/live_control_value.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace GroupPropertyModelTestCases {

FixTemplateKey const panelKey(1, 1, 1);

class GroupPropertyModelTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        panelType = addTemplate(makeTemplate(panelKey));
        layer = addLayer();
        watchArray(Halcyte::GROUP_ARRAY_ID,
                   [this](Archive::ArrayChangeSignal const& s) { m_model.onGroupArrayChange(s); });
        // The preset editor reports every change of the edit preset with all its bits.
        watch(Halcyte::editPresetTag,
              [this](Archive::ObjectChangeSignal const&) { emit m_editor.notifier()->changed(0x7F); });
        // The model is connected before the proxy. Qt calls directly connected slots in that
        // order, so the model has taken the new selection by the time the proxy reads from it.
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &m_model,
                         &GroupPropertyModel::handleSelectionChange);
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &m_proxy,
                         &GroupProxyPropertyModel::handleSelectionChange);
    }
    // The tracker and the geometry cache are reached through static accessors and outlive a single
    // test. They are closed here, before the base class tears the database down, so that nothing
    // carries over into the next test.
    void TearDown() override
    {
        m_model.onProjectClosed();
        LiveControlTracker::get().onProjectClosed();
        GeometryCache::cleanup();
        ProjectModelDatabaseTest::TearDown();
    }

    // Bit 8 is the default because it allows any rotation. The proxy reads through the model, so
    // the model is opened first.
    void open(quint64 flags = ProjectModelPlatform::bit(8))
    {
        m_model.onProjectOpened(ProjectModelPlatform(flags));
        m_proxy.onProjectOpened();
    }

    // Stores a group with one fixture of its own and enters it in the position preset with the
    // same offset and anchor. The rotation goes to the preset only. Without that entry the preset
    // would hold no placement for the group.
    unsigned int groupAt(QPointF const& offset, QPointF const& anchor = QPointF(), double rotation = 0)
    {
        unsigned int const id = addGroup({addFixture(panelType, layer)}, offset, anchor);
        edit([&] { modPreset(0)->positionPreset()->addGroup(id, offset, anchor, rotation); });
        return id;
    }

    void select(std::initializer_list<unsigned int> groupIds)
    {
        selection().selectGroups(ids(groupIds, 200), SelectionManager::ClearAndSelect);
    }

    // Reads the placement from the edit preset and not from the group object, as that is where
    // edits of offset and anchor arrive.
    static PositionPreset::Transformation placed(unsigned int groupId)
    {
        return stored<Preset>(Halcyte::editPresetTag)->positionPreset()->transformation(groupId);
    }

    unsigned int panelType = 0;
    unsigned int layer = 0;
    ProjectModelPresetEditor m_editor;
    // The model is built on the editor and the proxy on the model. Members are destroyed in
    // reverse order, so each goes before the one it points to.
    GroupPropertyModel m_model{&m_editor, nullptr};
    GroupProxyPropertyModel m_proxy{&m_model, nullptr};
};

TEST_F(GroupPropertyModelTest, AnUnnamedGroupShowsItsDefaultName)
{
    groupAt(QPointF());
    groupAt(QPointF());
    unsigned int const third = groupAt(QPointF());
    unsigned int const fourth = groupAt(QPointF());
    open();
    select({fourth});
    // The default name counts from one while ids count from zero, so the group with id 3 reads
    // "Group 4".
    EXPECT_EQ(m_model.value(GroupPropertyModel::NameProperty), QVariant(QStringLiteral("Group %1").arg(fourth + 1)));
    // The flags carry 0x100 while the default name is shown, and lose it as soon as the group has
    // a name of its own.
    EXPECT_EQ(int(m_model.flags(GroupPropertyModel::NameProperty)), 0x103);

    EXPECT_TRUE(m_model.setValue(GroupPropertyModel::NameProperty, QStringLiteral("Stage")));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_model.value(GroupPropertyModel::NameProperty), QVariant(QStringLiteral("Stage")));
    EXPECT_EQ(int(m_model.flags(GroupPropertyModel::NameProperty)), 3);

    // One group is now named and the other is not. Differing names read as an empty string and not
    // as an invalid variant, and without the 0x100 flag.
    select({third, fourth});
    EXPECT_EQ(m_model.value(GroupPropertyModel::NameProperty), QVariant(QString())) << "names differ";
    EXPECT_EQ(int(m_model.flags(GroupPropertyModel::NameProperty)), 3);
}

TEST_F(GroupPropertyModelTest, SettingOffsetXMovesEveryGroupInOneStep)
{
    unsigned int const a = groupAt(QPointF(10, 20));
    unsigned int const b = groupAt(QPointF(30, 40));
    open();
    select({a, b});
    EXPECT_FALSE(m_model.value(GroupPropertyModel::OffsetXProperty).isValid());

    // Only x is replaced, so (10, 20) becomes (100, 20) and (30, 40) becomes (100, 40). The x
    // values then agree and have a common value, while the y values still differ.
    EXPECT_TRUE(m_model.setValue(GroupPropertyModel::OffsetXProperty, 100.0));
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Move Groups"));
    EXPECT_EQ(placed(a).offset, QPointF(100, 20));
    EXPECT_EQ(placed(b).offset, QPointF(100, 40));
    EXPECT_EQ(m_model.value(GroupPropertyModel::OffsetXProperty), QVariant(100.0));
    EXPECT_FALSE(m_model.value(GroupPropertyModel::OffsetYProperty).isValid());

    // Both moves are in one step, so a single undo brings back 10 and 30 and with them the invalid
    // common value.
    m_stack.undo();
    EXPECT_EQ(placed(a).offset, QPointF(10, 20));
    EXPECT_FALSE(m_model.value(GroupPropertyModel::OffsetXProperty).isValid());
}

TEST_F(GroupPropertyModelTest, AnchorPointsComeFromTheMembersBoundingBox)
{
    unsigned int const group = groupAt(QPointF());
    // The expected points are taken from the geometry cache, so it is opened once the group's
    // fixture is stored.
    GeometryCache::get()->onProjectOpened();
    open();
    select({group});
    // The call has to be qualified: the variable is also named stored, and from its own
    // declaration on it hides the inherited function.
    Archive::ConstObjectPtr<Group> const stored = ProjectDatabaseTest::stored<Group>(Halcyte::GROUP_ARRAY_ID, group);
    QRectF const r = GeometryCache::get()->fixturesBoundingRect(stored->fixtureIds(), false);
    // In an empty rectangle some of the nine points would coincide, and the rows could no longer
    // tell one edge from another.
    ASSERT_FALSE(r.isEmpty());
    struct Case {
        int edges;
        QPointF point;
    };
    // The edges add up as bits: 1 is top, 2 left, 4 bottom and 8 right. 3 is therefore the top
    // left corner and 12 the bottom right one, and an axis without an edge takes the centre.
    Case const cases[] = {
        {0, r.center()},
        {1, QPointF(r.center().x(), r.top())},
        {2, QPointF(r.left(), r.center().y())},
        {3, r.topLeft()},
        {4, QPointF(r.center().x(), r.bottom())},
        {6, r.bottomLeft()},
        {8, QPointF(r.right(), r.center().y())},
        {9, r.topRight()},
        {12, QPointF(r.right(), r.bottom())},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.edges);
        // Clearing the stack makes the count below that of one row. It undoes nothing, so each row
        // starts from the anchor the row before has set.
        m_stack.clear();
        EXPECT_TRUE(m_model.setValue(GroupPropertyModel::AnchorPointProperty, c.edges));
        EXPECT_EQ(m_stack.count(), 1);
        EXPECT_EQ(placed(group).anchor, c.point);
        EXPECT_EQ(m_model.value(GroupPropertyModel::AnchorXProperty), QVariant(c.point.x()));
    }
    m_stack.clear();
    EXPECT_FALSE(m_model.setAnchorPoint(Gorvik::Edges(5))) << "top with bottom names no point";
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(GroupPropertyModelTest, LocksAndRotationModesDecideTheFlags)
{
    unsigned int const locked = groupAt(QPointF(1, 1));
    // The two groups share the offset (1, 1) but not the anchor, so the joint selection keeps a
    // common offset and loses the common anchor.
    unsigned int const free = groupAt(QPointF(1, 1), QPointF(5, 5));
    edit([&] { Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, locked, Archive::CurrentDatabase))->setLocked(true); });
    open(ProjectModelPlatform::bit(7));
    select({free});
    EXPECT_EQ(int(m_model.flags(GroupPropertyModel::RotationProperty)), 0x1003);
    select({locked, free});
    EXPECT_EQ(m_model.value(GroupPropertyModel::LockedProperty), QVariant(true));
    EXPECT_EQ(m_model.value(GroupPropertyModel::OffsetXProperty), QVariant(1.0));
    EXPECT_FALSE(m_model.value(GroupPropertyModel::AnchorXProperty).isValid());
    // One locked group in the selection clears the lowest flag bit for both, so 3 becomes 2.
    for (int id : {2, 3, 5, 6})
        EXPECT_EQ(int(m_model.flags(id)), 2) << id;

    // Only the bit with value 2 is compared, which keeps the check independent of what a lock does
    // to the lowest bit.
    open(0);
    EXPECT_EQ(int(m_model.flags(GroupPropertyModel::RotationProperty)) & 2, 0) << "hidden without rotation";
}

TEST_F(GroupPropertyModelTest, OtherSelectionsLeaveTheGroupValues)
{
    unsigned int const group = groupAt(QPointF(7, 8));
    open();
    select({group});
    QSignalSpy values(&m_model, &AbstractPropertyModel::valueChanged);
    // Selecting fixtures ends the group selection, but the model keeps its last values and signals
    // nothing. An edit still looks for selected groups, finds none and is refused, so the shown
    // offset of 7 does not mean that a group can be changed.
    selection().selectFixtures(ids({0}), SelectionManager::ClearAndSelect);
    EXPECT_EQ(values.count(), 0);
    EXPECT_EQ(m_model.value(GroupPropertyModel::OffsetXProperty), QVariant(7.0));
    EXPECT_FALSE(m_model.setValue(GroupPropertyModel::LockedProperty, true)) << "no group selected: refused";
    EXPECT_EQ(m_stack.count(), 0);
}

class GroupProxyPropertyModelTest : public GroupPropertyModelTest
{
protected:
    // Stores a live control for one group. In these tests property 14 drives the x offset and 16
    // the rotation.
    void control(unsigned int groupId, quint8 property, double value)
    {
        edit([&] {
            auto* live = new LiveControlValue;
            live->property = property;
            live->target = 2;
            live->groupId = groupId;
            live->value = value;
            unsigned int id = 0xFFFFFFFF;
            Archive::addObject(Halcyte::CONTROL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(live),
                               Archive::CurrentDatabase);
        });
    }
    // This only stores the switch. The tests set it before they open the project, or open the
    // proxy again afterwards, so that the proxy takes the new state into account.
    void setLiveControl(bool enabled)
    {
        edit([&] {
            Archive::ObjectPtr<LiveControlProfile>(Archive::getMod(Halcyte::liveControlProfileTag))->enabled = enabled;
        });
    }
    void setPitch(double pitch)
    {
        edit([&] {
            Archive::ObjectPtr<CanvasProperties> const canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
            canvas->pixelPitch = pitch;
            canvas->interpolated = true;
        });
    }
};

TEST_F(GroupProxyPropertyModelTest, LiveOffsetsAddToTheStoredOnesWhileLiveControlIsEnabled)
{
    unsigned int const group = groupAt(QPointF(10, 0));
    control(group, 14, 4);
    setPitch(2);
    setLiveControl(false);
    open();
    select({group});
    // The proxy's flags are checked against those of its source, since it only adds or clears
    // single bits.
    AbstractPropertyModel::Flags const source = m_model.flags(GroupPropertyModel::OffsetXProperty);
    EXPECT_EQ(m_proxy.value(2), QVariant(10.0)) << "live control off";
    EXPECT_EQ(int(m_proxy.flags(2)), int(source) | 0x2000);

    setLiveControl(true);
    m_proxy.onProjectOpened();
    // Clearing the selection first makes the next select a change from none to one group, which
    // the proxy has to announce.
    select({});
    QSignalSpy values(&m_proxy, &AbstractPropertyModel::valueChanged);
    select({group});
    // The live value counts in steps of the pitch: 10 stored plus 4 times 2 gives 18.
    EXPECT_EQ(m_proxy.value(2), QVariant(18.0));
    // While live control is on, a driven property gains 0x4000 besides 0x2000 and loses the lowest
    // bit. With live control off it has 0x2000 alone.
    EXPECT_EQ(int(m_proxy.flags(2)), (int(source) | 0x6000) & ~1);
    EXPECT_EQ(m_proxy.value(3), QVariant(0.0)) << "not driven";
    EXPECT_EQ(int(m_proxy.flags(3)), int(m_model.flags(3)));
    EXPECT_GE(values.count(), 3);
}

TEST_F(GroupProxyPropertyModelTest, LiveRotationsStayInRange)
{
    struct Case {
        double stored;
        double live;
        double shown;
    };
    // The sum wraps into the range above -180 up to and including 180: 170 + 30 is 200 and shows
    // as -160, while -170 - 10 is -180 and shows as 180.
    Case const cases[] = {{170, 30, -160}, {-170, -10, 180}, {20, 5, 25}};
    setLiveControl(true);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.stored);
        // Groups and controls of earlier rows stay in the database. Each row selects its new group
        // alone, so they do not enter the result.
        unsigned int const group = groupAt(QPointF(), QPointF(), c.stored);
        control(group, 16, c.live);
        open();
        select({group});
        EXPECT_EQ(m_proxy.value(GroupPropertyModel::RotationProperty), QVariant(c.shown));
    }
}

// Both groups are stored at 10, so only the live values 1 and 2 tell them apart: they would show
// 11 and 12, which have nothing in common. The 0x2000 flag stays, as both are driven.
TEST_F(GroupProxyPropertyModelTest, GroupsDrivenByDifferentControlsShowNoValue)
{
    unsigned int const a = groupAt(QPointF(10, 0));
    unsigned int const b = groupAt(QPointF(10, 0));
    control(a, 14, 1);
    control(b, 14, 2);
    setLiveControl(true);
    open();
    select({a, b});
    EXPECT_FALSE(m_proxy.value(2).isValid());
    EXPECT_NE(int(m_proxy.flags(2)) & 0x2000, 0);
    select({a});
    EXPECT_EQ(m_proxy.value(2), QVariant(11.0));
}

TEST_F(GroupProxyPropertyModelTest, TrackerValuesReachTheViewAndEndWithTheProxy)
{
    unsigned int const group = groupAt(QPointF(10, 0));
    control(group, 14, 1);
    setLiveControl(true);
    // Here changes of the control array go on to the tracker, so a live value can reach the
    // proxies without a new selection or a reopened project.
    watchArray(Halcyte::CONTROL_ARRAY_ID,
               [](Archive::ArrayChangeSignal const& s) { LiveControlTracker::get().onControlArrayChange(s); });
    // Rewrites the first control in the array, which is the only one this test stores.
    auto const setLive = [this](double value) {
        edit([value] {
            Archive::TypedObjectIterator<LiveControlValue> it =
                Archive::getIterator(Halcyte::CONTROL_ARRAY_ID, Archive::CurrentDatabase);
            ASSERT_TRUE(it.next());
            Archive::ObjectPtr<LiveControlValue>(Archive::getMod(Halcyte::CONTROL_ARRAY_ID, it->getObjectId(), Archive::CurrentDatabase))->value =
                value;
        });
    };
    open();
    // A second proxy on the same model can be destroyed in the middle of the test while the one of
    // the test class lives on for comparison.
    auto proxy = std::make_unique<GroupProxyPropertyModel>(&m_model, nullptr);
    proxy->onProjectOpened();
    QObject::connect(&selection(), &SelectionManager::selectionChanged, proxy.get(),
                     &GroupProxyPropertyModel::handleSelectionChange);
    select({group});
    QSignalSpy values(proxy.get(), &AbstractPropertyModel::valueChanged);
    setLive(5);
    ASSERT_EQ(values.count(), 1) << "only the driven property";
    // The signal names property 2 and carries the finished sum, 10 stored plus 5 live.
    EXPECT_EQ(values.at(0).at(0).toInt(), 2);
    EXPECT_EQ(values.at(0).at(1), QVariant(15.0));

    // Its callbacks go with it: a later value reaches no destroyed proxy.
    proxy.reset();
    setLive(9);
    EXPECT_EQ(m_proxy.value(2), QVariant(19.0)) << "the registered proxy still follows";
}

} // namespace GroupPropertyModelTestCases
