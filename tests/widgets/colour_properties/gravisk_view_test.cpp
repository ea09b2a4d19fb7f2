/*
 * Checks the Gravisk chart view: the rectangle each colour zoom shows, the standard gamut layer,
 * the tool bar, and the lifetime of the shared actions. The fixture opens a configuration with the
 * Gravisk capability and binds one shown view to it; that view also makes the global zoom and
 * gamut actions. The zoom tests store targets and gamuts in the database, pass a selection to the
 * configuration, trigger a global action and read back the part of the scene the chart shows. The
 * view has to exist before its actions are triggered.
 */
#include "gravisk_panels_database.h"

#include <widgets/colour_properties/gravisk/gravisk_tool_bar.h>
#include <widgets/colour_properties/gravisk/gravisk_widget.h>
#include <widgets/colour_properties/gravisk/static_gamuts_layer_model.h>

#include <models/colour_space/colour_space_targets_layer_item.h>
#include <models/colour_space/gravisk_gamut_triangles_layer_model.h>
#include <models/colour_space/input_colour_space_targets_layer_model.h>
#include <models/colour_space/output_colour_space_targets_layer_model.h>

#include <appengine/halcyte_actions.h>

#include <gorvik_widgets/chart/gamut_triangles_layer_item.h>
#include <gorvik_widgets/chart/xy_picker.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>

#include <cmath>

namespace GraviskViewTestCases {

// For focusRect alone, which is plain arithmetic on doubles. Rectangles read back from the chart
// go through whole pixels and get the wider limits in expectFitted.
constexpr double graviskViewTolerance = 1e-6;

class GraviskViewTest : public GraviskPanelsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GraviskPanelsDatabaseTest::SetUp());
        // The result can be ignored, as the same pointer is kept in m_configuration.
        openConfiguration(graviskCapability);
        view = std::make_unique<GraviskWidget>();
        view->resize(800, 700);
        view->setPlatformConfiguration(m_configuration);
        view->show();
        // The tests measure through the viewport, so the window has to be laid out and exposed
        // before the first zoom.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        settle();
    }
    void TearDown() override
    {
        // The view goes before the base closes the configuration it is bound to.
        view.reset();
        GraviskPanelsDatabaseTest::TearDown();
    }

    // The chart's visible scene rectangle.
    QRectF shown() const
    {
        XYPicker* const chart = view->chart();
        // Mapping a viewport rectangle gives a polygon in scene coordinates, hence the bounding
        // rectangle.
        return chart->mapToScene(chart->viewport()->rect()).boundingRect();
    }

    // The rectangle the chart shows contains this one and is it in one
    // direction at least (the aspect ratio is kept).
    void expectFitted(QRectF const& expected) const
    {
        QRectF const visible = shown();
        // Lets an edge fall slightly inside the expected one, as scroll positions and the viewport
        // are whole pixels.
        double const slack = 0.002;
        EXPECT_LE(visible.left(), expected.left() + slack);
        EXPECT_GE(visible.right(), expected.right() - slack);
        EXPECT_LE(visible.top(), expected.top() + slack);
        EXPECT_GE(visible.bottom(), expected.bottom() - slack);
        // One direction is enough. A 0.1 square in a viewport of 800 by 700 shows about 0.114 by
        // 0.1: the height fits, while the width is off by more than 0.01.
        bool const widthFits = std::abs(visible.width() - expected.width()) < 0.01;
        bool const heightFits = std::abs(visible.height() - expected.height()) < 0.01;
        EXPECT_TRUE(widthFits || heightFits) << visible.width() << " x " << visible.height();
        // Without the centre, a view shifted along its looser direction could still contain the
        // rectangle and pass.
        EXPECT_NEAR(visible.center().x(), expected.center().x(), 0.01);
        EXPECT_NEAR(visible.center().y(), expected.center().y(), 0.01);
    }

    // Held by pointer so that a test can destroy the view early and look at what is left of its
    // actions.
    std::unique_ptr<GraviskWidget> view;
};

TEST_F(GraviskViewTest, TheFocusRectangleIsAtLeastATenthAndCentred)
{
    struct Case
    {
        std::vector<QPointF> points;
        QRectF expected;
    };
    // In the first case x runs from 0.30 to 0.32; with 0.01 on each side that is 0.04, under the
    // minimum of 0.1, so it becomes 0.26 to 0.36 around 0.31. In the second, x keeps its 0.32
    // (0.09 to 0.41), while y, 0.50 to 0.52, is widened around 0.51. The two directions are
    // treated separately.
    Case const cases[] = {
        // Three points within 0.02: a 0.1 square around their centre.
        {{{0.30, 0.30}, {0.32, 0.31}, {0.31, 0.32}}, QRectF(QPointF(0.26, 0.26), QPointF(0.36, 0.36))},
        // A wide cloud gets 0.01 each side across, 0.1 high.
        {{{0.1, 0.5}, {0.4, 0.52}}, QRectF(QPointF(0.09, 0.46), QPointF(0.41, 0.56))},
        // One point: a 0.1 square around it.
        {{{0.0, 0.0}}, QRectF(QPointF(-0.05, -0.05), QPointF(0.05, 0.05))},
    };
    for (Case const& c : cases) {
        QRectF const rect = GraviskWidget::focusRect(c.points);
        EXPECT_NEAR(rect.left(), c.expected.left(), graviskViewTolerance);
        EXPECT_NEAR(rect.right(), c.expected.right(), graviskViewTolerance);
        EXPECT_NEAR(rect.top(), c.expected.top(), graviskViewTolerance);
        EXPECT_NEAR(rect.bottom(), c.expected.bottom(), graviskViewTolerance);
    }
    // No points give a null rectangle and not a square around the origin, which keeps this apart
    // from the single point at the origin above.
    EXPECT_TRUE(GraviskWidget::focusRect({}).isNull());
}

TEST_F(GraviskViewTest, FocusingAColourFitsTheInputTargetTheOutputTargetAndTheMeasuredPoints)
{
    setInput(dvi0, customTargets({0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, {0.3127, 0.329}));
    setOutput(typeA, customTargets({0.66, 0.32}, {0.29, 0.61}, {0.16, 0.05}, {0.3127, 0.329}));
    setTypeGamuts(typeAId, {gamutOf({0.65, 0.34}, {0.31, 0.59}, {0.14, 0.07}, {0.32, 0.33})});
    // Storing the targets is not enough: the models follow the selected input and panel type, so
    // both selections are passed to the configuration, deselected ids first.
    auto const [offInputs, onInputs] = selection(Halcyte::VIDEO_INPUT_ARRAY_ID, {dviId});
    m_configuration->handleSelectionChange(offInputs, onInputs);
    auto const [offTypes, onTypes] = selection(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, {typeAId});
    m_configuration->handleSelectionChange(offTypes, onTypes);
    // Makes sure the measured gamut has arrived; otherwise the zoom below would be checked without
    // its third point.
    ASSERT_EQ(m_configuration->colourSpaceModels().gamutTrianglesLayerModel()->getTriangleCount(), 1u);

    HalcyteActions::zoomRedGravisk->trigger();
    // The red points centre on (0.65, 0.33) and lie within 0.02, so the expected square is 0.60 to
    // 0.70 by 0.28 to 0.38.
    expectFitted(GraviskWidget::focusRect({{0.64, 0.33}, {0.66, 0.32}, {0.65, 0.34}}));

    // White never takes an output target.
    HalcyteActions::zoomWhiteGravisk->trigger();
    // Two points here, the input's white and the measured white, giving a 0.1 square centred on
    // (0.31635, 0.3295).
    expectFitted(GraviskWidget::focusRect({{0.3127, 0.329}, {0.32, 0.33}}));
}

TEST_F(GraviskViewTest, AnOutputTargetAtTheOriginIsLeftOutAndAnInputTargetThereIsNot)
{
    setTypeGamuts(typeAId, {gamutOf({0.65, 0.34}, {0.31, 0.59}, {0.14, 0.07}, {0.32, 0.33})});
    auto const [offTypes, onTypes] = selection(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, {typeAId});
    m_configuration->handleSelectionChange(offTypes, onTypes);
    setOutput(typeA, customTargets({0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}, {0.0, 0.0}));
    // Shows that the origin did reach the model, so its absence from the focus below is a choice
    // of the zoom and not a missing value.
    ASSERT_EQ(m_configuration->colourSpaceModels().outputTargetsLayerModel()->getTargetPos(1u), QPointF(0.0, 0.0));

    // No input selected: its target reads as the origin and is taken.
    HalcyteActions::zoomGreenGravisk->trigger();
    // Both points have to be visible at once. A focus on the measured green alone would be a 0.1
    // square around (0.31, 0.59), far from the origin.
    QRectF const withOrigin = shown();
    EXPECT_TRUE(withOrigin.contains(QPointF(0.0, 0.0)));
    EXPECT_TRUE(withOrigin.contains(QPointF(0.31, 0.59)));

    // With an input, the output target at the origin is left out.
    setInput(dvi0, customTargets({0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, {0.3127, 0.329}));
    auto const [offInputs, onInputs] = selection(Halcyte::VIDEO_INPUT_ARRAY_ID, {dviId});
    m_configuration->handleSelectionChange(offInputs, onInputs);
    HalcyteActions::zoomGreenGravisk->trigger();
    // Centred on (0.305, 0.595) and 0.1 on each side; had the output's origin been taken, the
    // rectangle would reach down to 0.
    expectFitted(GraviskWidget::focusRect({{0.30, 0.60}, {0.31, 0.59}}));

    // Without a configuration the focus does nothing.
    view->setPlatformConfiguration(nullptr);
    // Read after the configuration is taken away, so a change made by that step does not count.
    // Blue has not been focused yet, so a zoom that still worked would move the chart.
    QRectF const before = shown();
    HalcyteActions::zoomBlueGravisk->trigger();
    EXPECT_EQ(shown(), before);
}

TEST_F(GraviskViewTest, TheStandardGamutsSwitchTogether)
{
    QAction* const toggle = HalcyteActions::toggleStandardGraviskGamuts;
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(toggle->text(), QStringLiteral("Show Standard Gamuts"));
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Show Standard Gamuts"));
    EXPECT_TRUE(HalcyteActions::showNoGraviskGamuts->isChecked());
    EXPECT_FALSE(HalcyteActions::showAllGraviskGamuts->isChecked());
    StaticGamutsLayerModel* const model = view->standardGamutsModel();
    ASSERT_EQ(model->getTriangleCount(), 4u);
    EXPECT_EQ(model->gamuts()[1].name, QStringLiteral("Rec. 2020"));
    EXPECT_EQ(model->getTriangle(3).at(1), QPointF(0.165, 0.830));
    EXPECT_TRUE(model->getTriangleText(0).isEmpty());
    GamutTrianglesLayerItem* const item = view->standardGamutsItem();
    EXPECT_EQ(item->zValue(), 1.0);
    // Items with a higher z value are drawn on top, so the target markers stay visible over the
    // standard triangles.
    EXPECT_LT(item->zValue(), view->inputTargetsItem()->zValue());
    EXPECT_TRUE(item->isVisible());
    // The toggle starts checked, so the first trigger hides the layer and the second shows it
    // again. All four triangles belong to one item and switch with it.
    toggle->trigger();
    EXPECT_FALSE(item->isVisible());
    toggle->trigger();
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(view->outputTargetsItem()->targetShape(), Square);
    EXPECT_EQ(view->inputTargetsItem()->targetShape(), Circle);
    EXPECT_EQ(view->inputTargetsItem()->colourSpaceModel(), m_configuration->colourSpaceModels().inputTargetsLayerModel());
}

TEST_F(GraviskViewTest, TheToolBarShowsTenActionsAndThreeSeparatorsEitherWay)
{
    QAction undo(QStringLiteral("Undo"));
    QAction redo(QStringLiteral("Redo"));
    // Set before a bar is built, since the bar picks up the global pointers in its constructor.
    HalcyteActions::undo = &undo;
    HalcyteActions::redo = &redo;
    for (bool offline : {false, true}) {
        GraviskToolBar bar(offline);
        QList<QAction*> const actions = bar.actions();
        // Fatal on a mismatch, because the loop below uses the positions in the bar as indexes
        // into expected.
        ASSERT_EQ(actions.size(), 13) << offline;
        // A nullptr marks the place of a separator: ten actions and three separators make the 13
        // entries.
        std::vector<QAction*> const expected = {
            &undo, &redo, nullptr, HalcyteActions::zoomInGravisk, HalcyteActions::zoomOutGravisk,
            HalcyteActions::zoomToFitGravisk, nullptr, HalcyteActions::toggleStandardGraviskGamuts, nullptr,
            HalcyteActions::zoomRedGravisk, HalcyteActions::zoomGreenGravisk, HalcyteActions::zoomBlueGravisk,
            HalcyteActions::zoomWhiteGravisk};
        for (int i = 0; i < actions.size(); ++i) {
            if (expected[std::size_t(i)])
                EXPECT_EQ(actions[i], expected[std::size_t(i)]) << i;
            else
                EXPECT_TRUE(actions[i]->isSeparator()) << i;
        }
    }
    // Both actions are locals of this test, so the globals are cleared before they go out of
    // scope.
    HalcyteActions::undo = nullptr;
    HalcyteActions::redo = nullptr;
}

TEST_F(GraviskViewTest, TheViewsActionsOutliveNoViewAndAreMadeOnce)
{
    QAction* const zoomIn = HalcyteActions::zoomInGravisk;
    {
        // The second view finds the actions already there and makes none, so its destruction has
        // to leave them alone.
        GraviskWidget second;
        EXPECT_EQ(HalcyteActions::zoomInGravisk, zoomIn) << "made only while missing";
    }
    EXPECT_EQ(HalcyteActions::zoomInGravisk, zoomIn);
    // TearDown resets the pointer again, which does nothing once it is empty.
    view.reset();
    // Null and not dangling: a later view makes its actions when it finds them missing, so a stale
    // pointer would stop it.
    EXPECT_EQ(HalcyteActions::zoomInGravisk, nullptr) << "gone with the view that made it";
    EXPECT_EQ(HalcyteActions::toggleStandardGraviskGamuts, nullptr);
}

} // namespace GraviskViewTestCases
