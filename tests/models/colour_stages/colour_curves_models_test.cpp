/*
 * Tests two models that share the colour curves of the edit preset: one holds the current curve,
 * the switch and the reset actions, the other the control points shown in the chart. Every preset
 * change is forwarded to both, so each must tell whether it is affected. Point edits are limited
 * by a minimum distance and merged into undo steps by time, which the tests control through a
 * replaceable clock. Setup through storeCurve() leaves the undo stack empty, and open() then loads
 * the stored state into both models.
 */
#include "colour_stage_database.h"

#include <models/colour_stages/colour_curve_model.h>
#include <models/colour_stages/colour_curves_property_model.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/colour_processing/colour_curves.h>

#include <QAction>
#include <QSignalSpy>

namespace ColourCurvesModelsTestCases {

using Points = ColourCurves::Points;

class ColourCurvesModelsTest : public ColourStageDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourStageDatabaseTest::SetUp());
        curves = std::make_unique<ColourCurvesPropertyModel>(nullptr);
        curveModel = std::make_unique<ColourCurveModel>(nullptr);
        // The model reads time through this callback, so tests decide how long a pause lasts by
        // changing the member instead of sleeping.
        curveModel->setClock([this] { return now; });
        onEditPreset([this](Archive::ObjectChangeSignal const& signal) {
            curves->onEditPresetChange(signal);
            curveModel->onEditPresetChange(signal);
        });
    }
    void TearDown() override
    {
        // Both models go before the base fixture. The clock callback also refers to this fixture.
        curveModel.reset();
        curves.reset();
        ColourStageDatabaseTest::TearDown();
    }
    void storeCurve(ColourCurves::Curve curve, Points const& points)
    {
        editColour([&](ColourPreset& c) { c.colourCurves.setControlPoints(curve, points); });
    }
    static Points storedCurve(ColourCurves::Curve curve) { return colour().colourCurves.getControlPoints(curve); }
    void open()
    {
        curves->onProjectOpened();
        curveModel->onProjectOpened();
    }

    // Milliseconds, as the drag test's steps of 500 for half a second show.
    qint64 now = 0;
    std::unique_ptr<ColourCurvesPropertyModel> curves;
    std::unique_ptr<ColourCurveModel> curveModel;
};

TEST_F(ColourCurvesModelsTest, ResettingTheCurrentCurveIsOneStepOnThatCurveOnly)
{
    Points const bent{{0.0, 0.0}, {0.5, 0.7}, {1.0, 1.0}};
    storeCurve(ColourCurves::Blue, bent);
    storeCurve(ColourCurves::Red, bent);
    open();

    // Choosing the current curve returns false although the value is taken: it is a choice of
    // view, not an edit of the preset, so no undo step follows. Index 3 is Blue.
    EXPECT_FALSE(curves->setValue(ColourCurvesPropertyModel::CurrentCurveProperty, 3u));
    EXPECT_EQ(curves->value(ColourCurvesPropertyModel::CurrentCurveProperty), QVariant(3u));
    EXPECT_EQ(m_stack.count(), 0);

    curves->action(ColourCurvesPropertyModel::ResetCurrentAction)->trigger();
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Colour Curves Control Points"));
    EXPECT_EQ(storedCurve(ColourCurves::Blue), (Points{{0.0, 0.0}, {1.0, 1.0}}));
    // Red had the same bent points, so a reset that reached beyond the current curve would show
    // here.
    EXPECT_EQ(storedCurve(ColourCurves::Red), bent);

    curves->action(ColourCurvesPropertyModel::ResetAction)->trigger();
    ASSERT_EQ(m_stack.count(), 2);
    EXPECT_EQ(m_stack.text(1), QStringLiteral("Reset Colour Curves To Default"));
    EXPECT_EQ(storedCurve(ColourCurves::Red), (Points{{0.0, 0.0}, {1.0, 1.0}}));
}

TEST_F(ColourCurvesModelsTest, TheSwitchFollowsTheStoredCurvesWithoutAStep)
{
    editColour([](ColourPreset& c) { c.colourCurves.enabled = true; });
    open();
    QAction* const enable = curves->action(ColourCurvesPropertyModel::EnableAction);
    EXPECT_TRUE(enable->isChecked());
    EXPECT_EQ(m_stack.count(), 0);

    // The user's toggle makes one step. The undo below changes the switch back through a refresh,
    // which must not be mistaken for another toggle.
    enable->setChecked(false);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Colour Curves Enabled"));
    EXPECT_FALSE(colour().colourCurves.enabled);
    m_stack.undo();
    EXPECT_TRUE(enable->isChecked());
    EXPECT_EQ(m_stack.count(), 1);
}

TEST_F(ColourCurvesModelsTest, ANewProjectShowsStraightCurvesAndTheDashedDiagonal)
{
    // Attached before open() to catch the initial load. Four signals are expected for five curves,
    // because curves 0 to 3 come from the preset while the diagonal at index 4 is fixed.
    QSignalSpy changed(curveModel.get(), &AbstractCurveModel::curveChanged);
    open();
    EXPECT_EQ(curveModel->getCurveCount(), 5u);
    // The model starts without points; the stored straight lines come in.
    EXPECT_EQ(changed.count(), 4);
    for (uint i = 0; i < 5; ++i)
        EXPECT_EQ(curveModel->getCurve(i)->controlPoints(), (Points{{0.0, 0.0}, {1.0, 1.0}})) << i;
    EXPECT_EQ(curveModel->getCurve(5), nullptr);
    EXPECT_EQ(curveModel->getCurveStyle(4), Qt::DashLine);
    EXPECT_EQ(curveModel->getCurveStyle(0), Qt::SolidLine);
    EXPECT_EQ(curveModel->getCurveStyle(5), Qt::NoPen);
    EXPECT_EQ(curveModel->getCurveColour(4), HalcyteColours::midLightGrey);
    EXPECT_EQ(curveModel->getCurveColour(2), HalcyteColours::dullGreen);
    EXPECT_EQ(curveModel->getCurveColour(0), QColor(Qt::white));
    EXPECT_FALSE(curveModel->getCurveColour(5).isValid());

    // A change of the edit preset that leaves the curves alone is not a curve change.
    changed.clear();
    // The whole preset is announced as changed, so the model has to compare points to find that
    // its curves are the same.
    editColour([](ColourPreset& c) { c.colourCorrection.enabled = true; });
    EXPECT_EQ(changed.count(), 0);
    // Nor is the reference diagonal anybody's to edit.
    EXPECT_EQ(curveModel->addCurveControlPoint(4, {0.5, 0.2}), 0xFFFFFFFFu);
    // 0xFFFFFFFF is the returned index when no point was added. The diagonal must also be
    // unchanged locally, not just absent from the undo stack.
    EXPECT_EQ(curveModel->getCurve(4)->controlPoints().size(), 2u);
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ColourCurvesModelsTest, NewPointsKeepTheirDistanceOrAreRefused)
{
    // Points keep at least 0.062 between their x values. A new point at 0.5 is too close to 0.45
    // and is moved to 0.45 + 0.062 = 0.512, with its y unchanged.
    storeCurve(ColourCurves::Master, {{0.0, 0.0}, {0.45, 0.4}, {1.0, 1.0}});
    // The gap from 0.45 to 0.55 is 0.1, less than the 2 * 0.062 = 0.124 a point between them
    // needs, so no shift can make it fit.
    storeCurve(ColourCurves::Red, {{0.0, 0.0}, {0.45, 0.4}, {0.55, 0.6}, {1.0, 1.0}});
    // Nine points lie 0.125 apart, which still leaves room: between 0.25 and 0.375 an x from 0.312
    // to 0.313 would keep the distance. The refusal at 0.3 therefore comes from the number of
    // points.
    Points nine;
    for (int i = 0; i < 9; ++i)
        nine.push_back({i / 8.0, i / 8.0});
    storeCurve(ColourCurves::Green, nine);
    open();
    QSignalSpy changed(curveModel.get(), &AbstractCurveModel::curveChanged);

    EXPECT_EQ(curveModel->addCurveControlPoint(0, {0.5, 0.6}), 2u);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Colour Curves Control Points"));
    Points const master = storedCurve(ColourCurves::Master);
    ASSERT_EQ(master.size(), 4u);
    EXPECT_DOUBLE_EQ(master[2].x, 0.512);
    EXPECT_EQ(master[2].y, 0.6);
    EXPECT_EQ(changed.count(), 1);

    EXPECT_EQ(curveModel->addCurveControlPoint(1, {0.5, 0.5}), 0xFFFFFFFFu);
    EXPECT_EQ(curveModel->addCurveControlPoint(2, {0.3, 0.5}), 0xFFFFFFFFu);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(storedCurve(ColourCurves::Red).size(), 4u);
    EXPECT_EQ(curveModel->getCurve(2)->controlPoints().size(), 9u);
}

TEST_F(ColourCurvesModelsTest, ADragWithShortPausesIsOneStep)
{
    storeCurve(ColourCurves::Blue, {{0.0, 0.0}, {0.5, 0.5}, {1.0, 1.0}});
    open();

    // Three seconds of one point's drag, never pausing for a second.
    for (int step = 0; step <= 6; ++step) {
        // The moves span 3000 ms in gaps of 500. Merging depends on the gap since the last move,
        // not on the time since the drag began. The last y is 0.5 + 7 * 0.01 = 0.57.
        now = step * 500;
        curveModel->moveCurveControlPoint(3, 1, {0.5, 0.5 + (step + 1) * 0.01});
    }
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_DOUBLE_EQ(storedCurve(ColourCurves::Blue)[1].y, 0.57);

    // Let go and take it again within the second: the same step.
    now += 900;
    curveModel->moveCurveControlPoint(3, 1, {0.5, 0.3});
    EXPECT_EQ(m_stack.count(), 1);

    // A second's pause starts a new step; so does another point.
    now += 1000;
    // The gap is exactly 1000 ms, which already counts as a pause; the 900 ms before it did not.
    curveModel->moveCurveControlPoint(3, 1, {0.5, 0.2});
    EXPECT_EQ(m_stack.count(), 2);
    now += 10;
    // Only 10 ms have passed, so it is the change of point that ends the merging here.
    curveModel->moveCurveControlPoint(3, 2, {1.0, 0.9});
    EXPECT_EQ(m_stack.count(), 3);

    // Moves stay between the neighbours.
    now += 10;
    curveModel->moveCurveControlPoint(3, 1, {0.99, 0.2});
    // The right neighbour is at x = 1.0, so 0.99 is cut back to 0.938. Returning to point 1 after
    // point 2 makes this the fourth step.
    EXPECT_DOUBLE_EQ(storedCurve(ColourCurves::Blue)[1].x, 1.0 - 0.062);

    // The first undo takes back the limited move, the second the move of point 2, restoring its y
    // to 1.0. The third removes the move to 0.2 and leaves the merged first step, whose last y was
    // 0.3.
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(storedCurve(ColourCurves::Blue)[2].y, 1.0);
    m_stack.undo();
    EXPECT_EQ(storedCurve(ColourCurves::Blue)[1].y, 0.3);
    EXPECT_EQ(curveModel->getCurve(3)->controlPoints()[1].y, 0.3);
}

TEST_F(ColourCurvesModelsTest, ARefusedRemovalIsPutBackByTheNextChange)
{
    open();
    // The call succeeds on the model's own list, leaving one point, but nothing is stored and no
    // undo step appears. Model and preset now differ until the next preset change. An index past
    // the end returns false instead.
    EXPECT_TRUE(curveModel->removeCurveControlPoint(1, 0));
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(curveModel->getCurve(1)->controlPoints().size(), 1u);
    EXPECT_FALSE(curveModel->removeCurveControlPoint(1, 5));

    QSignalSpy changed(curveModel.get(), &AbstractCurveModel::curveChanged);
    // The edit does not touch any points, yet it makes the model compare its lists with the stored
    // ones. Curve 1 is the one that differs, so a single signal names it and its second point
    // returns.
    editColour([](ColourPreset& c) { c.colourCurves.enabled = true; });
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), 1u);
    EXPECT_EQ(curveModel->getCurve(1)->controlPoints().size(), 2u);
}

} // namespace ColourCurvesModelsTestCases
