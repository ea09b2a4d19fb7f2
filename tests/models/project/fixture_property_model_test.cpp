/*
 * Drives a fixture property model over a project database and checks what it shows, what its edits
 * store and which actions it enables. Selections reach the model through the selectionChanged
 * connection, stored fixture changes through a watch on the fixture array, so a test can read the
 * new value right after an edit or an undo. Canvas properties have no such path here, and a test
 * that changes them passes them to the model itself. The platform bits given to onProjectOpened
 * decide whether rotation and frame rate can be edited.
 */
#include "project_model_database.h"
#include "project_model_platform.h"

#include <models/project/fixture_property_model.h>
#include <models/project/fixture_type_chooser.h>

#include <appengine/halcyte_actions.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

namespace FixturePropertyModelTestCases {

// The two panel keys differ in their last number only, which is enough to make two types that
// share a resolution.
FixTemplateKey const panelKey(1, 1, 1);
FixTemplateKey const otherPanelKey(1, 1, 2);
FixTemplateKey const rootKey(1, 2, 1);

class FixturePropertyModelTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        panelType = addTemplate(makeTemplate(panelKey));
        layer = addLayer();
        // Without this watch the model would not hear of its own stored edits, and the values read
        // after setValue or undo would be the old ones.
        watchArray(Halcyte::FIXTURE_ARRAY_ID, [this](Archive::ArrayChangeSignal const& signal) {
            m_model.onFixtureArrayChange(Archive::ArrayChange<Fixture>(signal));
        });
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &m_model,
                         &FixturePropertyModel::handleSelectionChange);
        // Bit 8 allows any rotation angle. A test that needs another mode opens the project again
        // with its own bits.
        m_model.onProjectOpened(ProjectModelPlatform(ProjectModelPlatform::bit(8)));
    }

    void select(std::initializer_list<unsigned int> fixtureIds)
    {
        // Each call replaces the selection, so the calls in one test do not add up.
        selection().selectFixtures(ids(fixtureIds), SelectionManager::ClearAndSelect);
    }

    unsigned int panelType = 0;
    unsigned int layer = 0;
    FixturePropertyModel m_model{nullptr, nullptr};
};

// A grouped fixture is stored relative to its group but shown in canvas positions: 5 + 10 gives x
// 15, and 5 + 20 gives y 25.
TEST_F(FixturePropertyModelTest, GroupedFixtureShowsAndTakesCanvasPositions)
{
    unsigned int const fixture = addFixture(panelType, layer, QPointF(5, 5));
    unsigned int const group = addGroup({fixture}, QPointF(10, 20));
    select({fixture});
    EXPECT_EQ(m_model.value(FixturePropertyModel::XProperty), QVariant(15.0));
    EXPECT_EQ(m_model.value(FixturePropertyModel::YProperty), QVariant(25.0));
    EXPECT_EQ(m_model.value(FixturePropertyModel::GroupProperty), QVariant(int(group)));

    QSignalSpy values(&m_model, &AbstractPropertyModel::valueChanged);
    // The edit takes the group offset off again: canvas x 30 less 10 is stored as 20, while the
    // stored y stays 5.
    EXPECT_TRUE(m_model.setValue(FixturePropertyModel::XProperty, 30.0));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixture)->position(), QPointF(20, 5));
    EXPECT_EQ(m_model.value(FixturePropertyModel::XProperty), QVariant(30.0));
    ASSERT_EQ(values.count(), 1) << "only x changed";
    EXPECT_EQ(values.at(0).at(0).toInt(), int(FixturePropertyModel::XProperty));

    m_stack.undo();
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixture)->position(), QPointF(5, 5));
    EXPECT_EQ(m_model.value(FixturePropertyModel::XProperty), QVariant(15.0));
}

// A nudge counts in steps of the pixel pitch, so 2 steps at 2.5 add 5 to each fixture's own x: 0
// becomes 5 and 10 becomes 15. It works although the x values differ and the property shows none,
// and both moves make one undo step.
TEST_F(FixturePropertyModelTest, NudgesMoveEveryFixtureByPositionSteps)
{
    unsigned int const a = addFixture(panelType, layer, QPointF(0, 0));
    unsigned int const b = addFixture(panelType, layer, QPointF(10, 4));
    edit([] {
        Archive::ObjectPtr<CanvasProperties> const canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
        canvas->pixelPitch = 2.5;
        canvas->interpolated = true;
    });
    // The new pitch is handed over directly, since only the fixture array is watched in this test
    // class.
    m_model.refreshCanvasProperties(*stored<CanvasProperties>(Halcyte::canvasPropertiesTag));
    select({a, b});
    EXPECT_FALSE(m_model.value(FixturePropertyModel::XProperty).isValid());
    EXPECT_TRUE(m_model.offsetValue(FixturePropertyModel::XProperty, 2));
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, a)->position(), QPointF(5, 0));
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, b)->position(), QPointF(15, 4));
    EXPECT_EQ(m_stack.count(), 1);
}

TEST_F(FixturePropertyModelTest, MixedRotationsAreInvalidAndTurnTogether)
{
    unsigned int const a = addFixture(panelType, layer);
    unsigned int const b = addFixture(panelType, layer);
    // Only the second fixture is turned, so the selection holds 0 and 90 degrees and has no common
    // rotation.
    edit([&] { modFixture(b)->setRotation(90); });
    select({a, b});
    EXPECT_FALSE(m_model.value(FixturePropertyModel::RotationProperty).isValid());

    // An offset keeps the difference between the fixtures, 0 to 1 and 90 to 91. Setting a value,
    // as done further down, replaces both and so gives the selection a common rotation again.
    EXPECT_TRUE(m_model.offsetRotation(1));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, a)->rotation(), 1.0);
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, b)->rotation(), 91.0);

    EXPECT_TRUE(m_model.setValue(FixturePropertyModel::RotationProperty, 45.0));
    EXPECT_EQ(m_model.value(FixturePropertyModel::RotationProperty), QVariant(45.0));
}

TEST_F(FixturePropertyModelTest, LocksOfFixturesAndGroupsDisableGeometry)
{
    unsigned int const locked = addFixture(panelType, layer);
    unsigned int const free = addFixture(panelType, layer);
    unsigned int const grouped = addFixture(panelType, layer);
    unsigned int const group = addGroup({grouped});
    edit([&] {
        modFixture(locked)->setLocked(true);
        Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase))->setLocked(true);
    });
    struct Case {
        char const* name;
        std::initializer_list<unsigned int> fixtures;
        bool locked;
    };
    // One locked fixture is enough to lock the whole selection. The fixture in the last row is not
    // locked itself; its group is, and that counts the same.
    Case const cases[] = {
        {"one unlocked", {free}, false},
        {"a locked and an unlocked one", {locked, free}, true},
        {"in a locked group", {grouped}, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.fixtures);
        EXPECT_EQ(m_model.value(FixturePropertyModel::LockedProperty), QVariant(c.locked));
        // A lock takes away the lowest flag bit and leaves the other, so 3 becomes 2.
        int const expected = c.locked ? 2 : 3;
        for (int id : {5, 6, 7})
            EXPECT_EQ(int(m_model.flags(id)), expected) << id;
        EXPECT_EQ(HalcyteActions::reorientFixture->isEnabled(), !c.locked);
    }
    // The last row leaves the grouped fixture selected. Its own lock was off already and the shown
    // lock came from the group, yet the edit still makes one undo step.
    EXPECT_TRUE(m_model.setValue(FixturePropertyModel::LockedProperty, false));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_FALSE(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, grouped)->isLocked());
}

TEST_F(FixturePropertyModelTest, RotationModeDecidesTheRotationFlagsAndReorient)
{
    struct Case {
        char const* name;
        quint64 flags;
        int rotationFlags;
        bool reorientVisible;
    };
    // Bit 7 adds 0x1000 to the flags that free rotation has, which tells stepped rotation from any
    // angle. With neither bit the flags drop to 1 and the reorient action is hidden.
    Case const cases[] = {
        {"no rotation", 0, 1, false},
        {"steps of 90 degrees", ProjectModelPlatform::bit(7), 0x1003, true},
        {"any angle", ProjectModelPlatform::bit(8), 3, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The same model is opened again for each row, so the mode of the row before must not
        // linger.
        m_model.onProjectOpened(ProjectModelPlatform(c.flags));
        EXPECT_EQ(int(m_model.flags(FixturePropertyModel::RotationProperty)), c.rotationFlags);
        EXPECT_EQ(HalcyteActions::reorientFixture->isVisible(), c.reorientVisible);
    }
    // The last row opened the project with bit 8 alone, so the frame rate is not editable yet; bit
    // 25 turns its flags from 1 into 3.
    EXPECT_EQ(int(m_model.flags(FixturePropertyModel::MaxFrameRateProperty)), 1);
    m_model.onProjectOpened(ProjectModelPlatform(ProjectModelPlatform::bit(25)));
    EXPECT_EQ(int(m_model.flags(FixturePropertyModel::MaxFrameRateProperty)), 3);
}

TEST_F(FixturePropertyModelTest, TypesFoldAndChangeTypeIsForPanelsOnly)
{
    FixtureTemplate other = makeTemplate(otherPanelKey);
    // The other panel type sets no frame rate, so in a joint selection 120 is the only one to
    // fold.
    other.setMaxFrameRate(120);
    unsigned int const otherType = addTemplate(other);
    unsigned int const rootType = addTemplate(makeTemplate(rootKey, FixtureClass::RootNode));
    unsigned int const a = addFixture(panelType, layer);
    unsigned int const b = addFixture(otherType, layer);
    unsigned int const root = addFixture(rootType, layer);

    select({b});
    EXPECT_EQ(m_model.value(FixturePropertyModel::ResolutionProperty), QVariant(QSize(4, 2)));
    EXPECT_EQ(m_model.value(FixturePropertyModel::MaxFrameRateProperty), QVariant(120.0));
    EXPECT_TRUE(HalcyteActions::changeFixtureType->isEnabled());

    // The two types differ in name but share the size 4 by 2, so the name has no common value
    // while the resolution keeps one.
    select({a, b});
    EXPECT_FALSE(m_model.value(FixturePropertyModel::TypeNameProperty).isValid());
    EXPECT_EQ(m_model.value(FixturePropertyModel::ResolutionProperty), QVariant(QSize(4, 2)));
    EXPECT_EQ(m_model.value(FixturePropertyModel::MaxFrameRateProperty), QVariant(120.0))
        << "a type without a frame rate takes no part";
    EXPECT_TRUE(HalcyteActions::changeFixtureType->isEnabled());

    // The root node is not a panel, and one of it in the selection is enough to disable the type
    // change.
    select({a, root});
    EXPECT_FALSE(HalcyteActions::changeFixtureType->isEnabled());
}

TEST_F(FixturePropertyModelTest, EditsWithoutSelectionOrChooserBuildNothing)
{
    // Without a selection the group reads -2 and not an invalid variant, unlike x below.
    EXPECT_EQ(m_model.value(FixturePropertyModel::GroupProperty), QVariant(-2));
    EXPECT_FALSE(m_model.value(FixturePropertyModel::XProperty).isValid());
    for (int id : {5, 6, 7, 8})
        EXPECT_FALSE(m_model.setValue(id, 1.0)) << id;
    for (int id : {5, 6, 7})
        EXPECT_FALSE(m_model.offsetValue(id, 1)) << id;
    EXPECT_FALSE(m_model.reorientSelection());
    EXPECT_FALSE(m_model.setValue(0, QStringLiteral("x")));
    EXPECT_EQ(m_model.flags(42), AbstractPropertyModel::Flags(3));
    EXPECT_EQ(m_model.action(2), nullptr);

    // With a fixture selected, the missing chooser is the one reason left for the refusal. Adding
    // the fixture makes no undo step, so the stack must still be empty at the end.
    select({addFixture(panelType, layer)});
    FixtureTypeChooser::install({});
    EXPECT_FALSE(m_model.changeFixtureType()) << "no chooser: logged, nothing changed";
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace FixturePropertyModelTestCases
