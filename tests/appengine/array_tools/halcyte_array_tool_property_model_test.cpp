/*
 * Sets, offsets and reads the array tool's properties by id and checks the values, the ids that
 * valueChanged carries and the actions the model offers. A fixture builds a project with two
 * templates, puts the model over a state machine and lets a signal spy collect what the model
 * emits. The spy accumulates, so tests drain it after their preparation to leave just the step
 * under test in the next list. Further cases cover validity, rotation flags and the services that
 * exist while the model lives.
 */
#include <appengine/array_tools/halcyte_array_tool_property_model.h>

#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>

#include "operations/project_database.h"

#include <commands/fixtures/fixture_grid_respacer.h>
#include <commands/creation/topology_iterator_source.h>

#include "../../shared/components/halcyte_objects/platform/test_platforms.h"

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace HalcyteArrayToolPropertyModelTestCases {

using Model = HalcyteArrayToolPropertyModel;

// A project with a 100 x 50 template (key 1,1,1) and a 40 x 20 one (1,1,2),
// rectangles at the physical size, and the model over a state machine.
class ArrayToolModelTest : public ProjectDatabaseTest
{
protected:
    // The rectangle source is installed before the model is built, so no size lookup by the model
    // can come ahead of it.
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        addTemplate(makeTemplate(FixTemplateKey(1, 1, 1), FixtureClass::Fixture, 25.0));
        addTemplate(makeTemplate(FixTemplateKey(1, 1, 2)));
        TemplateRectSource::install(&m_rects);
        m_machine = std::make_unique<StateMachine>(m_undo, nullptr);
        m_model = std::make_unique<Model>(*m_machine);
        m_spy = std::make_unique<QSignalSpy>(m_model.get(), &AbstractPropertyModel::valueChanged);
    }

    // Runs in reverse of SetUp: the model is built on the machine and the machine on the undo
    // stack. The installed source is a bare pointer to m_rects, so it has to be withdrawn before
    // the fixture object and its members go away.
    void TearDown() override
    {
        m_spy.reset();
        m_model.reset();
        m_machine.reset();
        TemplateRectSource::install(nullptr);
        ProjectDatabaseTest::TearDown();
    }

    // The ids emitted since the last call.
    std::vector<int> emitted()
    {
        std::vector<int> ids;
        // The first signal argument is the property id. Order and repeats are kept, so a property
        // signalled twice shows up twice.
        for (QList<QVariant> const& args : *m_spy)
            ids.push_back(args.at(0).toInt());
        // Draining here lets a bare emitted() call discard the signals of preparation steps.
        m_spy->clear();
        return ids;
    }

    Model& model() { return *m_model; }

    PhysicalTemplateRects m_rects;
    UndoStack m_undo{10};
    std::unique_ptr<StateMachine> m_machine;
    std::unique_ptr<Model> m_model;
    std::unique_ptr<QSignalSpy> m_spy;
};

TEST_F(ArrayToolModelTest, MinimumRadiusFollowsCountAndTemplate)
{
    model().setFixtureTemplateKey(FixTemplateKey(1, 1, 1));
    EXPECT_EQ(model().value(Model::TemplateSizeProperty).toSizeF(), QSizeF(100, 50));
    model().setValue(Model::ColumnsProperty, 4);
    // Four sides of width 100 form a square with an inner radius of 50; adding half the height of
    // 50 gives 75.
    EXPECT_NEAR(model().minimumRadius(), 75.0, 1e-4);
    model().setValue(Model::ColumnsProperty, 2);
    // Two columns enclose no polygon, and the minimum is then 0.
    EXPECT_EQ(model().minimumRadius(), 0.0);

    // An invalid key: size (0, 0), 13 emitted, 15 only when the origin moves.
    emitted();
    model().setFixtureTemplateKey(FixTemplateKey());
    EXPECT_EQ(model().value(Model::TemplateSizeProperty).toSizeF(), QSizeF(0, 0));
    EXPECT_EQ(emitted(), std::vector<int>{13});
}

TEST_F(ArrayToolModelTest, CountChangeSnapsTheRadiusWithinTheOnePercentBand)
{
    model().setFixtureTemplateKey(FixTemplateKey(1, 1, 1));
    struct Case {
        char const* name;
        int arrayType;
        double radius;
        double expected;
    };
    // The minimum at 4 columns is 75, so the band runs from 74.25 to 75.75: 74.5 and 75.6 fall
    // inside and become 75, while 100 stays. The grid row takes the minimum even from 300.
    Case const cases[] = {
        {"circle near the new minimum", 1, 74.5, 75.0},
        {"circle far from it", 1, 100.0, 100.0},
        {"radial near the new minimum", 2, 75.6, 75.0},
        {"grid always", 0, 300.0, 75.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        model().setArrayType(c.arrayType);
        // Going back to 3 makes the step to 4 a real change in each round. The radius is set after
        // it, so the one left by the previous round has no effect.
        model().setValue(Model::ColumnsProperty, 3);
        model().setValue(Model::RadiusProperty, c.radius);
        emitted();
        EXPECT_TRUE(model().setValue(Model::ColumnsProperty, 4));
        EXPECT_NEAR(model().value(Model::RadiusProperty).toDouble(), c.expected, 1e-4);
        std::vector<int> const ids = emitted();
        ASSERT_FALSE(ids.empty());
        // The column id comes ahead of what follows from it. Id 12, the radius, appears once when
        // it snapped and not at all when it was kept.
        EXPECT_EQ(ids.front(), 2);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 12), c.expected == c.radius ? 0 : 1);
        EXPECT_FALSE(model().setValue(Model::ColumnsProperty, 4));
        EXPECT_EQ(emitted(), std::vector<int>{});
    }
}

TEST_F(ArrayToolModelTest, RadiusSnapsAndStillSignalsWhenUnchanged)
{
    model().setFixtureTemplateKey(FixTemplateKey(1, 1, 1));
    model().setValue(Model::ColumnsProperty, 4);
    emitted();
    EXPECT_TRUE(model().setValue(Model::RadiusProperty, 75.5));
    EXPECT_NEAR(model().value(Model::RadiusProperty).toDouble(), 75.0, 1e-4);
    // 75.5 lies within one percent of 75, so the second attempt lands on the stored value and
    // returns false. Id 12 is emitted anyway, which tells a view still showing the typed 75.5 to
    // read the value again.
    EXPECT_FALSE(model().setValue(Model::RadiusProperty, 75.5));
    EXPECT_EQ(emitted(), (std::vector<int>{12, 12}));
}

TEST_F(ArrayToolModelTest, OffsetsWrapAnglesAndRefuseOverlapsAndZeroSteps)
{
    model().setFixtureTemplateKey(FixTemplateKey(1, 1, 2)); // 40 x 20
    CanvasProperties canvas;
    // Spacing and centre offsets count in steps of one pixel pitch: with 10 here, an offset of 2
    // moves the centre by 20.
    canvas.pixelPitch = 10;
    model().refreshCanvasProperties(canvas);

    // Rotation stays above -180 and goes up to 180: 180 + 1 wraps to -179, and -179 - 1 comes back
    // as 180, not -180.
    model().setValue(Model::FixtureRotationProperty, 180.0);
    EXPECT_TRUE(model().offsetValue(Model::FixtureRotationProperty, 1));
    EXPECT_EQ(model().value(Model::FixtureRotationProperty).toDouble(), -179.0);
    EXPECT_TRUE(model().offsetValue(Model::FixtureRotationProperty, -1));
    EXPECT_EQ(model().value(Model::FixtureRotationProperty).toDouble(), 180.0);
    emitted();
    // A zero step is accepted and signalled for a rotation, while the centre further down returns
    // false for one.
    EXPECT_TRUE(model().offsetValue(Model::GridRotationProperty, 0));
    EXPECT_EQ(emitted(), std::vector<int>{7});

    // -50 < -40 is refused; -40 is taken.
    EXPECT_FALSE(model().offsetValue(Model::HorizontalSpacingProperty, -5));
    EXPECT_TRUE(model().offsetValue(Model::HorizontalSpacingProperty, -4));
    EXPECT_EQ(model().value(Model::HorizontalSpacingProperty).toDouble(), -40.0);
    // The limit is the template's size on the same axis: -3 steps are -30, beyond the height of
    // 20. Refused offsets emit nothing, so the one accepted spacing leaves the single id 4.
    EXPECT_FALSE(model().offsetValue(Model::VerticalSpacingProperty, -3));
    EXPECT_EQ(emitted(), std::vector<int>{4});

    EXPECT_FALSE(model().offsetValue(Model::CentreXProperty, 0));
    EXPECT_TRUE(model().offsetValue(Model::CentreXProperty, 2));
    EXPECT_EQ(model().value(Model::CentreXProperty).toDouble(), 20.0);
    EXPECT_FALSE(model().offsetValue(Model::ColumnsProperty, 1));
    EXPECT_FALSE(model().setValue(Model::CanvasSizeProperty, QSize(1, 1)));
    EXPECT_FALSE(model().value(19).isValid());
}

TEST_F(ArrayToolModelTest, ActionsByLowByteAndTopologySignals)
{
    // The low byte selects the action and, for 5, the next byte carries the topology: 5 | (19 <<
    // 8) is 4869. A topology value of 25 finds no action, and neither does a low byte of 6.
    QAction* const anticlockwise = model().action(5 | (19 << 8));
    ASSERT_NE(anticlockwise, nullptr);
    EXPECT_EQ(anticlockwise->text(), QStringLiteral("Anticlockwise Topology"));
    EXPECT_EQ(anticlockwise, model().getTopologyAction(AnticlockwiseCircleTopology));
    EXPECT_EQ(model().action(6), nullptr);
    EXPECT_EQ(model().action(5 | (25 << 8)), nullptr);
    EXPECT_EQ(model().action(0)->text(), QStringLiteral("Commit Array"));
    EXPECT_EQ(model().action(4)->text(), QStringLiteral("Radial"));
    EXPECT_TRUE(model().action(2)->isChecked());

    QSignalSpy circle(&model(), &Model::circleTopologyChanged);
    QSignalSpy grid(&model(), &Model::gridTopologyChanged);
    anticlockwise->trigger();
    ASSERT_EQ(circle.count(), 1);
    EXPECT_EQ(circle.at(0).at(0).value<ArrayTopology>(), AnticlockwiseCircleTopology);
    EXPECT_EQ(grid.count(), 0);
}

TEST_F(ArrayToolModelTest, EmitAllOrderAndReset)
{
    model().setValue(Model::RowsProperty, 7);
    emitted();
    model().reset();
    // The order is fixed but not numeric: 13 follows 17, and 18 closes the list.
    EXPECT_EQ(emitted(), (std::vector<int>{2, 3, 4, 5, 6, 7, 10, 11, 12, 16, 17, 13, 18}));
    EXPECT_EQ(model().value(Model::RowsProperty).toUInt(), 1u);
}

TEST_F(ArrayToolModelTest, ValidityCountsPendingFixtures)
{
    model().setArrayType(0);
    model().setValue(Model::RowsProperty, 2);
    model().setValue(Model::ColumnsProperty, 1000); // the whole capacity of 2000
    EXPECT_TRUE(model().value(Model::ValidProperty).toBool());
    emitted();
    // 2 x 1000 fills the capacity exactly and is still valid; one pending fixture makes 2001.
    model().setValue(Model::PendingFixturesProperty, 1);
    EXPECT_FALSE(model().value(Model::ValidProperty).toBool());
    EXPECT_EQ(emitted(), (std::vector<int>{18, 17}));
    EXPECT_FALSE(model().arrayProperties().valid);
}

TEST_F(ArrayToolModelTest, RotationFlagsFollowThePanelRotationMode)
{
    QSignalSpy flags(&model(), &AbstractPropertyModel::flagsChanged);
    struct Case {
        quint64 capabilities;
        unsigned int expected;
        int flagSignals;
    };
    // The rows depend on their order, as signals are counted against the flags the previous row
    // left. The first row matches the model's starting flags, hence 0; the later ones signal once
    // for each of the two rotation properties.
    Case const cases[] = {
        {quint64(1) << PlatformDefinition::PanelRotationAnyAngle, 0x3, 0},
        {0, 0x1, 2},
        {quint64(1) << PlatformDefinition::PanelRotationSteps90, 0x1003, 2},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.expected);
        PlainTestPlatform definition(c.capabilities);
        flags.clear();
        model().setPlatformDefinition(definition);
        EXPECT_EQ(flags.count(), c.flagSignals);
        EXPECT_EQ(unsigned(model().flags(Model::FixtureRotationProperty)), c.expected);
        EXPECT_EQ(unsigned(model().flags(Model::GridRotationProperty)), c.expected);
        EXPECT_EQ(unsigned(model().flags(Model::RadiusProperty)), 0x3u);
    }
}

TEST_F(ArrayToolModelTest, GivesTheCommandsWalksAndRelayoutWhileItLives)
{
    EXPECT_NE(TopologyIteratorSource::installed(), nullptr);
    EXPECT_NE(FixtureGridRespacer::installed(), nullptr);
    m_spy.reset();
    // Both services must go with the model, or the commands would reach a dead object. TearDown
    // resets the same pointers again, which does nothing on empty ones.
    m_model.reset();
    EXPECT_EQ(TopologyIteratorSource::installed(), nullptr);
    EXPECT_EQ(FixtureGridRespacer::installed(), nullptr);
}

} // namespace HalcyteArrayToolPropertyModelTestCases
