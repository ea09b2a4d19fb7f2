/*
 * Checks a tile that draws the curves of a colour curve model as coloured lines over a recess. The
 * tile has two independent sources: the curve model supplies the lines and the property model
 * supplies the switch, and changing one must leave the other alone. Curves are recorded as paths
 * and the recess as pixmaps, which lets the tests tell them apart by shape kind. The tile does not
 * own the curve model, so the tests also replace it and delete it while it is attached.
 */
#include "colour_tile_fixture.h"

#include <widgets/pipeline/tiles/colour_curves_tile.h>
#include <models/colour_stages/colour_curve_model.h>
#include <models/platform/property_id.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_core/math/cubic_spline_curve.h>

#include <memory>

namespace ColourCurvesTileTestCases {

// The configuration's curve model showing fewer of its curves.
class FewCurvesModel : public ColourCurveModel
{
public:
    // The base class keeps its curves as they are; just the count reported to callers changes.
    explicit FewCurvesModel(uint count)
        : ColourCurveModel(nullptr)
        , m_count(count)
    {
    }
    uint getCurveCount() const override { return m_count; }

private:
    uint m_count;
};

// A level line k pixels below the top of the 37-pixel-high plot.
CubicSplineCurve level(int k)
{
    // Curve values run upwards from 0 to 1, while k counts downwards from the top. level(0) is
    // 1.0, the top edge, and level(18) is 19 / 37, about 0.51.
    double const y = 1.0 - k / 37.0;
    return CubicSplineCurve{{0.0, y}, {1.0, y}};
}

class ColourCurvesTileTest : public ColourTileTest
{
protected:
    // Held by pointer so that a test can destroy the model while the tile lives on.
    void SetUp() override { curves = std::make_unique<ColourCurveModel>(nullptr); }

    std::vector<ShapeRecorder::Shape> drawnCurves() const { return bodyShapes(tile, ShapeRecorder::Path); }

    StatusTileModel model{QStringLiteral("Colour Curves")};
    std::unique_ptr<ColourCurveModel> curves;
    ColourCurvesTile tile{list};
};

TEST_F(ColourCurvesTileTest, WithoutACurveModelOnlyTheRecessIsDrawn)
{
    EXPECT_EQ(tile.getPropertyId(), PropertyId::ColourCurves);
    EXPECT_EQ(tile.objectName(), "colourCurvesTile");
    EXPECT_EQ(tile.getTitle(), "Curves");
    EXPECT_TRUE(drawnCurves().empty());
    std::vector<ShapeRecorder::Shape> const recess = bodyShapes(tile, ShapeRecorder::Pixmap);
    ASSERT_FALSE(recess.empty());
    // The 66 x 38 area grown by one unit on each side, under the title.
    QRectF const body = bodyOf(tile);
    // The recess is painted in several pieces cut from one pixmap, so their rectangles are united
    // before the outline is checked.
    QRectF bounds;
    for (ShapeRecorder::Shape const& fragment : recess) {
        EXPECT_EQ(fragment.cacheKey, PipelineTile::getRecessPixmap(64).cacheKey());
        bounds |= fragment.rect;
    }
    // Centres the 66 units across the body. In a body 70 wide x0 is 2 units in, and the recess
    // runs from 1 to 69, 68 wide. Edges are rounded because the pieces lie on whole pixels.
    double const x0 = body.x() + (body.width() - 66) / 2;
    EXPECT_EQ(bounds, QRectF(QPointF(qRound(x0 - 1), qRound(body.y())),
                             QPointF(qRound(x0 + 67), qRound(body.y() + 40))));
}

TEST_F(ColourCurvesTileTest, DrawsTheFourCurvesBackwardsAndNeverTheReference)
{
    tile.setColourCurveModel(curves.get());
    std::vector<ShapeRecorder::Shape> const drawn = drawnCurves();
    ASSERT_EQ(drawn.size(), 4u);
    // Last curve first, so curve 0, the white one, is painted on top where lines cross.
    QColor const expected[] = {Qt::blue, HalcyteColours::dullGreen, Qt::red, Qt::white};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(drawn[i].pen.color(), expected[i]) << i;
        EXPECT_EQ(drawn[i].pen.style(), Qt::SolidLine) << i;
        EXPECT_EQ(drawn[i].pen.widthF(), 1.0);
        EXPECT_EQ(drawn[i].brush.style(), Qt::NoBrush);
    }
}

TEST_F(ColourCurvesTileTest, MovingTheReferenceCurveChangesNoPixel)
{
    tile.setColourCurveModel(curves.get());
    // The four visible curves lie at 18 and the reference at 30, then at 6. It is 12 pixels clear
    // of them both times, so a drawn reference could not hide behind them.
    for (uint i = 0; i < 4; ++i)
        *curves->getCurve(i) = level(18);
    *curves->getCurve(ColourCurveModel::referenceCurve) = level(30);
    QImage const image = render(tile);
    *curves->getCurve(ColourCurveModel::referenceCurve) = level(6);
    EXPECT_EQ(render(tile), image);
}

TEST_F(ColourCurvesTileTest, ASingleCurveOrNoneDrawsNothing)
{
    // The tile draws one line fewer than the count. Zero needs its own case because the count is
    // unsigned: 0u - 1 wraps to a huge number instead of going negative.
    for (uint count : {0u, 1u}) {
        FewCurvesModel few(count);
        tile.setColourCurveModel(&few);
        EXPECT_TRUE(drawnCurves().empty()) << count;
        // Detached here because `few` is destroyed at the end of each pass, while the tile is used
        // again.
        tile.setColourCurveModel(nullptr);
    }
    FewCurvesModel two(2);
    tile.setColourCurveModel(&two);
    ASSERT_EQ(drawnCurves().size(), 1u);
    EXPECT_EQ(drawnCurves()[0].pen.color(), QColor(Qt::white));
}

TEST_F(ColourCurvesTileTest, FollowsOnlyItsPresentCurveModel)
{
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    tile.setColourCurveModel(curves.get());
    EXPECT_EQ(repaints.count(), 1);
    emit curves->curveChanged(2);
    emit curves->curveCountChanged(5);
    // One repaint for attaching the model and one for each of the two signals.
    EXPECT_EQ(repaints.count(), 3);

    ColourCurveModel other(nullptr);
    tile.setColourCurveModel(&other);
    EXPECT_EQ(repaints.count(), 4);
    // The replaced model is still alive and still emits, so this fails if the tile keeps its old
    // connection.
    emit curves->curveChanged(1);
    EXPECT_EQ(repaints.count(), 4);
    emit other.curveChanged(1);
    EXPECT_EQ(repaints.count(), 5);

    // A model that goes away reads as none.
    curves.reset();
    tile.setColourCurveModel(nullptr);
    auto gone = std::make_unique<ColourCurveModel>(nullptr);
    tile.setColourCurveModel(gone.get());
    // The model is deleted while attached. The tile has to notice this by itself, since nobody
    // calls setColourCurveModel again before the next paint.
    gone.reset();
    EXPECT_EQ(tile.colourCurveModel(), nullptr);
    EXPECT_TRUE(drawnCurves().empty());
}

TEST_F(ColourCurvesTileTest, TakesTheSwitchOfItsPropertyModel)
{
    QAction* const enable = model.addSwitch();
    tile.setColourCurveModel(curves.get());
    tile.setPropertyModel(&model);
    EXPECT_EQ(tile.controlAction(), enable);
    enable->setChecked(true);
    EXPECT_TRUE(tile.isActive());
    // A new curve model keeps the switch.
    tile.setColourCurveModel(nullptr);
    EXPECT_EQ(tile.controlAction(), enable);
    tile.setPropertyModel(nullptr);
    EXPECT_EQ(tile.controlAction(), nullptr);
}

} // namespace ColourCurvesTileTestCases
