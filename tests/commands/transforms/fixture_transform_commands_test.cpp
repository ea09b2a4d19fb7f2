#include "../command_stack_test.h"

#include <commands/transforms/fixture_transform_source.h>
#include <commands/transforms/lock_fixtures_command.h>
#include <commands/transforms/move_fixtures_command.h>
#include <commands/transforms/reorient_fixtures_command.h>
#include <commands/transforms/rotate_fixtures_about_point_command.h>
#include <commands/transforms/rotate_fixtures_command.h>
#include <commands/operations/template_rect_source.h>

#include <qt_printers.h>

#include <QTransform>

#include <cmath>
#include <string>

namespace FixtureTransformCommandsTestCases {

// The canvas's placement as the project holds it: a group turns about its
// anchor and sits at its offset; a fixture's body turns about its origin
// corner.
class ProjectPlacement : public FixtureTransformSource
{
public:
    QTransform groupTransform(unsigned int groupId) const override
    {
        Archive::ConstObjectPtr<Preset> const editPreset(Archive::get(Halcyte::editPresetTag));
        PositionPreset::Transformation const t = editPreset->positionPreset()->transformation(groupId);
        return QTransform()
            .translate(t.offset.x() + t.anchor.x(), t.offset.y() + t.anchor.y())
            .rotate(t.rotation)
            .translate(-t.anchor.x(), -t.anchor.y());
    }
    QTransform fixtureTransform(unsigned int fixtureId, bool withGroup) const override
    {
        Archive::ConstObjectPtr<Fixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
        QTransform const own =
            QTransform().translate(fixture->position().x(), fixture->position().y()).rotate(fixture->rotation());
        if (!withGroup || fixture->groupId() == Fixture::noGroup)
            return own;
        return own * groupTransform(fixture->groupId());
    }
};

// Two 40 x 20 panels and a 20 x 20 square; the second panel is in a group.
class FixtureTransformCommandsTest : public CommandStackTest
{
protected:
    void SetUp() override
    {
        CommandStackTest::SetUp();
        unsigned int const panelType = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1)));
        FixtureTemplate square = makeTemplate(FixTemplateKey(1, 1, 2));
        square.setDimensions(2, 2, 20, 20);
        unsigned int const squareType = addTemplate(square);
        unsigned int const layer = addLayer();
        panel = addFixture(panelType, layer, QPointF(10, 20));
        groupedPanel = addFixture(panelType, layer, QPointF(20, -1));
        squareFixture = addFixture(squareType, layer, QPointF(0, 0));
        group = addGroup({groupedPanel}, QPointF(100, 0));
        TemplateRectSource::install(&rects);
        FixtureTransformSource::install(&placement);
    }
    void TearDown() override
    {
        FixtureTransformSource::install(nullptr);
        TemplateRectSource::install(nullptr);
        CommandStackTest::TearDown();
    }

    Archive::ConstObjectPtr<Fixture> fixture(unsigned int id) const
    {
        return stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id);
    }
    void setRotation(unsigned int id, double rotation)
    {
        edit([&] { modFixture(id)->setRotation(rotation); });
    }
    void setGroupRotation(double rotation)
    {
        edit([&] { modPreset(0)->positionPreset()->swapRotation(group, rotation); });
    }
    void setCanvas(double pitch, bool interpolated)
    {
        edit([&] {
            Archive::ObjectPtr<CanvasProperties> canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
            canvas->pixelPitch = pitch;
            canvas->interpolated = interpolated;
        });
    }
    // Where the fixture's origin is on the canvas.
    QPointF onCanvas(unsigned int id) const { return placement.fixtureTransform(id, true).map(QPointF()); }

    PhysicalTemplateRects rects;
    ProjectPlacement placement;
    unsigned int panel = 0;
    unsigned int groupedPanel = 0;
    unsigned int squareFixture = 0;
    unsigned int group = 0;
};

void expectNear(QPointF const& actual, QPointF const& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST_F(FixtureTransformCommandsTest, RotationsAreKeptAboveMinus180AndUpTo180)
{
    struct Case {
        double start;
        double angle;
        double result;
    };
    Case const cases[] = {
        {170, 20, -170}, {-170, -10, 180}, {180, 0, 180}, {-180, 0, 180}, {10, 725, 15}, {0, -540, 180},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.angle));
        setRotation(panel, c.start);
        ASSERT_TRUE(run(std::make_unique<RotateFixturesCommand>(ids({panel}), c.angle)));
        EXPECT_EQ(fixture(panel)->rotation(), c.result);
        m_stack.undo();
        EXPECT_EQ(fixture(panel)->rotation(), c.start);
        m_stack.clear();
    }
}

TEST_F(FixtureTransformCommandsTest, TurnsOfTheSameFixturesAlwaysMerge)
{
    ASSERT_TRUE(run(std::make_unique<RotateFixturesCommand>(ids({panel, squareFixture}), 10)));
    ASSERT_TRUE(run(std::make_unique<RotateFixturesCommand>(ids({panel, squareFixture}), -45)));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(fixture(panel)->rotation(), -35);
    ASSERT_TRUE(run(std::make_unique<RotateFixturesCommand>(ids({panel}), 5)));
    EXPECT_EQ(m_stack.count(), 2) << "other fixtures make a step of their own";
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(fixture(panel)->rotation(), 0);
    EXPECT_EQ(fixture(squareFixture)->rotation(), 0);
    m_stack.redo();
    EXPECT_EQ(fixture(panel)->rotation(), -35);
}

TEST_F(FixtureTransformCommandsTest, MovesMergeOnlyWithinOneDragOfTheSameFixtures)
{
    quint32 const never = 0xFFFFFFFF;
    struct Case {
        char const* what;
        quint32 firstKey;
        quint32 secondKey;
        bool sameFixtures;
        int steps;
    };
    Case const cases[] = {
        {"one drag", 5, 5, true, 1},
        {"nudges", never, never, true, 2},
        {"two drags", 5, 6, true, 2},
        {"other fixtures", 5, 5, false, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(run(std::make_unique<MoveFixturesCommand>(ids({panel, squareFixture}), QPointF(1, 2), c.firstKey)));
        ASSERT_TRUE(run(std::make_unique<MoveFixturesCommand>(
            c.sameFixtures ? ids({panel, squareFixture}) : ids({panel}), QPointF(10, 20), c.secondKey)));
        EXPECT_EQ(m_stack.count(), c.steps);
        EXPECT_EQ(fixture(panel)->position(), QPointF(21, 42));
        m_stack.undo();
        EXPECT_EQ(fixture(panel)->position(), c.steps == 1 ? QPointF(10, 20) : QPointF(11, 22));
        m_stack.redo();
        EXPECT_EQ(fixture(panel)->position(), QPointF(21, 42));
        while (m_stack.canUndo())
            m_stack.undo();
        EXPECT_EQ(fixture(panel)->position(), QPointF(10, 20));
        m_stack.clear();
    }
}

TEST_F(FixtureTransformCommandsTest, AGroupedFixtureMovesOnTheCanvasByExactlyTheOffset)
{
    for (double rotation : {0.0, 90.0, 30.0, -135.0}) {
        SCOPED_TRACE(rotation);
        setGroupRotation(rotation);
        QPointF const before = onCanvas(groupedPanel);
        QPointF const panelBefore = onCanvas(panel);
        ASSERT_TRUE(run(std::make_unique<MoveFixturesCommand>(ids({panel, groupedPanel}), QPointF(10, 5), 0xFFFFFFFF)));
        expectNear(onCanvas(groupedPanel), before + QPointF(10, 5));
        expectNear(onCanvas(panel), panelBefore + QPointF(10, 5));
        m_stack.undo();
        EXPECT_EQ(onCanvas(groupedPanel), before);
        m_stack.clear();
    }
}

TEST_F(FixtureTransformCommandsTest, TurningAboutAPointUsesThePixelCentreAndTheGroupsView)
{
    // Ungrouped, on a canvas interpolated at pitch 4: the pivot moves by
    // half a pixel of 4, to (8, 18); (10, 20) is 2 right and 2 below it.
    setCanvas(4, true);
    ASSERT_TRUE(run(std::make_unique<RotateFixturesAboutPointCommand>(ids({panel}), 90, QPointF(10, 20), 1)));
    expectNear(fixture(panel)->position(), QPointF(6, 20));
    EXPECT_EQ(fixture(panel)->rotation(), 90);
    m_stack.undo();
    EXPECT_EQ(fixture(panel)->position(), QPointF(10, 20));
    m_stack.clear();

    // Grouped, in a group at (100, 0) turned 90 about its origin: the pivot
    // (100.5, 10.5) is (10.5, -0.5) for the group, (10, -1) once shifted;
    // the fixture at (20, -1) lies 10 right of it and turns to 10 below.
    setCanvas(1, false);
    setGroupRotation(90);
    ASSERT_TRUE(
        run(std::make_unique<RotateFixturesAboutPointCommand>(ids({groupedPanel}), 90, QPointF(100.5, 10.5), 1)));
    expectNear(fixture(groupedPanel)->position(), QPointF(10, 9));
    EXPECT_EQ(fixture(groupedPanel)->rotation(), 90);
}

TEST_F(FixtureTransformCommandsTest, TurnsAboutAPointMergeWithinOneDrag)
{
    QPointF const pivot(0.5, 0.5);
    ASSERT_TRUE(run(std::make_unique<RotateFixturesAboutPointCommand>(ids({panel}), 30, pivot, 3)));
    ASSERT_TRUE(run(std::make_unique<RotateFixturesAboutPointCommand>(ids({panel}), 60, pivot, 3)));
    EXPECT_EQ(m_stack.count(), 1);
    ASSERT_TRUE(run(std::make_unique<RotateFixturesAboutPointCommand>(ids({panel}), 90, pivot, 0xFFFFFFFF)));
    ASSERT_TRUE(run(std::make_unique<RotateFixturesAboutPointCommand>(ids({panel}), 90, pivot, 0xFFFFFFFF)));
    EXPECT_EQ(m_stack.count(), 3);
    // Three quarters of a turn about (0, 0) in all.
    expectNear(fixture(panel)->position(), QPointF(20, -10));
    EXPECT_EQ(fixture(panel)->rotation(), -90);
    m_stack.undo();
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(fixture(panel)->position(), QPointF(10, 20));
    EXPECT_EQ(fixture(panel)->rotation(), 0);
}

TEST_F(FixtureTransformCommandsTest, ReorientingTurnsHalfWhenAnyFixtureIsOblongAndAQuarterWhenAllAreSquare)
{
    struct Case {
        char const* what;
        bitvector fixtures;
        double step;
        QPointF squareAfter;
    };
    // The square (0, 0) turns about (9.5, 9.5), half a pixel off its centre.
    Case const cases[] = {
        {"mixed", ids({panel, squareFixture}), 180, QPointF(19, 19)},
        {"squares only", ids({squareFixture}), 90, QPointF(19, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        auto command = std::make_unique<ReorientFixturesCommand>(c.fixtures);
        EXPECT_EQ(command->step(), c.step);
        ASSERT_TRUE(run(std::move(command)));
        EXPECT_EQ(fixture(squareFixture)->rotation(), c.step);
        expectNear(fixture(squareFixture)->position(), c.squareAfter);
        if (c.fixtures.test(panel)) {
            // The panel (10, 20) turns about (29.5, 29.5).
            EXPECT_EQ(fixture(panel)->rotation(), 180);
            expectNear(fixture(panel)->position(), QPointF(49, 39));
        }
        m_stack.undo();
        EXPECT_EQ(fixture(squareFixture)->position(), QPointF(0, 0));
        EXPECT_EQ(fixture(squareFixture)->rotation(), 0);
        m_stack.clear();
    }
}

TEST_F(FixtureTransformCommandsTest, LockingSwapsEachFlagAndRefusesAnEmptySelection)
{
    edit([&] { modFixture(squareFixture)->setLocked(true); });
    ASSERT_TRUE(run(std::make_unique<LockFixturesCommand>(ids({panel, squareFixture}), true)));
    EXPECT_TRUE(fixture(panel)->isLocked());
    m_stack.undo();
    EXPECT_FALSE(fixture(panel)->isLocked());
    EXPECT_TRUE(fixture(squareFixture)->isLocked()) << "each fixture gets its own flag back";

    std::unique_ptr<LockFixturesCommand> refused;
    EXPECT_FALSE(run(std::make_unique<LockFixturesCommand>(bitvector(2200), true), &refused));
    EXPECT_FALSE(refused->errorMessage());
    EXPECT_FALSE(run(std::make_unique<LockFixturesCommand>(ids({77}), true)));
}

TEST_F(FixtureTransformCommandsTest, WithoutTheCanvasGeometryTurnsThatNeedItAreRefused)
{
    FixtureTransformSource::install(nullptr);
    EXPECT_FALSE(run(std::make_unique<ReorientFixturesCommand>(ids({panel}))));
    EXPECT_FALSE(run(std::make_unique<RotateFixturesAboutPointCommand>(ids({groupedPanel}), 90, QPointF(), 1)));
    EXPECT_TRUE(run(std::make_unique<RotateFixturesAboutPointCommand>(ids({panel}), 90, QPointF(), 1)))
        << "an ungrouped fixture needs no group placement";
    EXPECT_EQ(fixture(groupedPanel)->position(), QPointF(20, -1));
}

} // namespace FixtureTransformCommandsTestCases
