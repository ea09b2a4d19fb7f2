/*
 * Checks the commands that set a curve's control points, switch the curves on and reset them. A
 * point list is validated before anything is stored, so a refused list leaves both the curve and
 * the stack as they were. An accepted one also switches the curves on, and undo takes back points
 * and flag together. Lists sent with the same ordinary key merge into one step, while those sent
 * with 0xFFFFFFFF stay separate.
 */
#include "colour_database.h"

#include <commands/colour/set_colour_curves_control_points_command.h>
#include <commands/colour/set_colour_curves_enabled_command.h>
#include <commands/colour/set_colour_curves_reset_command.h>

#include <limits>
#include <memory>

namespace ColourCurvesCommandsTestCases {

// The straight line from corner to corner, which is what every curve holds before an edit and
// after a reset.
ColourCurves::Points const defaultCurvePoints {{0, 0}, {1, 1}};

class ColourCurvesCommandsTest : public ColourDatabaseTest
{
};

// A list needs two to nine points, x rising by at least 0.062 from one to the next, and both
// coordinates from 0 to 1.
TEST_F(ColourCurvesCommandsTest, PointListsAreCheckedBeforeAStep)
{
    // Every ordered comparison with NaN is false, so a check that only looks for values below 0 or
    // above 1 would let it through.
    double const nan = std::numeric_limits<double>::quiet_NaN();
    ColourCurves::Points ten;
    // The points sit at x = 0, 0.1 and so on up to 0.9, well over the minimum spacing, so only
    // their number can get the list refused.
    for (int i = 0; i < 10; ++i)
        ten.push_back({i * 0.1, 0.5});
    // Ends at x = 0.8 and is accepted, so a curve need not reach x = 1.
    ColourCurves::Points nine(ten.begin(), ten.begin() + 9);
    struct Case {
        char const* name;
        ColourCurves::Points points;
        bool accepted;
    };
    // The first two rows sit on either side of the spacing limit. The last is a valid list,
    // refused only because the curve already holds it.
    Case const cases[] = {
        {"spacing of 0.062", {{0, 0}, {0.062, 0.3}, {1, 1}}, true},
        {"spacing of 0.0619", {{0, 0}, {0.0619, 0.3}, {1, 1}}, false},
        {"nine points", nine, true},
        {"ten points", ten, false},
        {"one point", {{0.5, 0.5}}, false},
        {"out of order", {{0, 0}, {1, 1}, {0.5, 0.5}}, false},
        {"y above 1", {{0, 0}, {1, 1.01}}, false},
        {"x below 0", {{-0.01, 0}, {1, 1}}, false},
        {"NaN", {{0, nan}, {1, 1}}, false},
        {"unchanged", defaultCurvePoints, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_stack.clear();
        EXPECT_EQ(run(std::make_unique<SetColourCurvesControlPointsCommand>(ColourCurves::Red, c.points, 0xFFFFFFFF)),
            c.accepted);
        // An accepted list is stored exactly as given. The undo that follows restores the default,
        // which the later rows compare against.
        EXPECT_EQ(
            colour().colourCurves.getControlPoints(ColourCurves::Red), c.accepted ? c.points : defaultCurvePoints);
        if (c.accepted)
            m_stack.undo();
    }
}

TEST_F(ColourCurvesCommandsTest, EditingSwitchesTheCurvesOnAndUndoOff)
{
    ColourCurves::Points const points {{0, 0.2}, {1, 1}};
    ASSERT_TRUE(run(std::make_unique<SetColourCurvesControlPointsCommand>(ColourCurves::Blue, points, 0xFFFFFFFF)));
    EXPECT_TRUE(colour().colourCurves.enabled);
    EXPECT_EQ(colour().colourCurves.getControlPoints(ColourCurves::Blue), points);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Colour Curves Control Points"));
    m_stack.undo();
    EXPECT_FALSE(colour().colourCurves.enabled);
    EXPECT_EQ(colour().colourCurves.getControlPoints(ColourCurves::Blue), defaultCurvePoints);

    // The undo has just switched the curves off, so setting them to off changes nothing and is
    // refused.
    EXPECT_FALSE(run(std::make_unique<SetColourCurvesEnabledCommand>(false)));
    ASSERT_TRUE(run(std::make_unique<SetColourCurvesEnabledCommand>(true)));
    EXPECT_TRUE(colour().colourCurves.enabled);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Colour Curves Enabled"));
    m_stack.undo();
    EXPECT_FALSE(colour().colourCurves.enabled);
}

// The three moves with key 5 make one step. The two lists with 0xFFFFFFFF follow as a step each,
// although their keys are equal, which gives three.
TEST_F(ColourCurvesCommandsTest, ADragMergesAndAnAddedPointDoesNot)
{
    for (double y : {0.1, 0.2, 0.3})
        ASSERT_TRUE(run(std::make_unique<SetColourCurvesControlPointsCommand>(
            ColourCurves::Green, ColourCurves::Points {{0, y}, {1, 1}}, 5u)));
    EXPECT_EQ(m_stack.count(), 1);
    ASSERT_TRUE(run(std::make_unique<SetColourCurvesControlPointsCommand>(
        ColourCurves::Green, ColourCurves::Points {{0, 0.3}, {0.5, 0.5}, {1, 1}}, 0xFFFFFFFF)));
    ASSERT_TRUE(run(std::make_unique<SetColourCurvesControlPointsCommand>(
        ColourCurves::Green, ColourCurves::Points {{0, 0.3}, {0.6, 0.5}, {1, 1}}, 0xFFFFFFFF)));
    EXPECT_EQ(m_stack.count(), 3);
    m_stack.undo();
    m_stack.undo();
    // With both added points undone, the curve stands at y = 0.3, where the drag ended, and not at
    // 0.1 or 0.2.
    EXPECT_EQ(colour().colourCurves.getControlPoints(ColourCurves::Green), (ColourCurves::Points {{0, 0.3}, {1, 1}}));
    m_stack.undo();
    // The last undo takes back the whole drag at once, together with the switching on that came
    // with its first move.
    EXPECT_EQ(colour().colourCurves.getControlPoints(ColourCurves::Green), defaultCurvePoints);
    EXPECT_FALSE(colour().colourCurves.enabled);
}

// A reset returns every curve to the straight line in one step, and the enabled flag stays on
// through both reset and undo.
TEST_F(ColourCurvesCommandsTest, AResetKeepsTheFlag)
{
    // All curves are still at their default, so there is nothing to reset.
    EXPECT_FALSE(run(std::make_unique<SetColourCurvesResetCommand>()));
    ColourCurves::Points const points {{0, 0.5}, {1, 0.5}};
    editColour([&](ColourPreset& c) {
        c.colourCurves.enabled = true;
        c.colourCurves.setControlPoints(ColourCurves::Master, points);
        c.colourCurves.setControlPoints(ColourCurves::Blue, points);
    });
    ASSERT_TRUE(run(std::make_unique<SetColourCurvesResetCommand>()));
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Reset Colour Curves To Default"));
    EXPECT_TRUE(colour().colourCurves.enabled);
    for (int curve = 0; curve < ColourCurves::CurveCount; ++curve)
        EXPECT_EQ(colour().colourCurves.getControlPoints(ColourCurves::Curve(curve)), defaultCurvePoints);
    m_stack.undo();
    EXPECT_EQ(colour().colourCurves.getControlPoints(ColourCurves::Blue), points);
    EXPECT_TRUE(colour().colourCurves.enabled);
}

} // namespace ColourCurvesCommandsTestCases
