/*
 * Checks a tile that shows a source and a target colour as two filled swatches, each set in a
 * recess. Colours come from the property model, both when it is attached and on later changes, and
 * the tile repaints when a colour really changes or a stacking property arrives. Fills are
 * recorded as rectangles and recesses as pixmaps, source first, and swatch() gives the place where
 * each is expected.
 */
#include "colour_tile_fixture.h"

#include <widgets/pipeline/tiles/colour_replace_tile.h>
#include <models/colour_stages/colour_replace_property_model.h>
#include <models/stages/stacking_meta_types.h>
#include <models/platform/property_id.h>

namespace ColourReplaceTileTestCases {

constexpr int Source = ColourReplacePropertyModel::SourceColourProperty;
constexpr int Target = ColourReplacePropertyModel::TargetColourProperty;

class ColourReplaceTileTest : public ColourTileTest
{
protected:
    // Where the two swatches go: the recesses centred with a gap of 8.
    QRectF swatch(int which) const
    {
        QRectF const body = bodyOf(tile);
        // Two recesses of 22 and the gap of 8 make 52, and the step from one to the next is 22 + 8
        // = 30. The extra 1 is the recess border. In a body 70 wide the swatches start at 9 + 1 =
        // 10 and at 40.
        return QRectF(body.x() + (body.width() - 52) / 2 + 1 + which * 30, body.y() + 1, 20, 20);
    }

    StatusTileModel model{QStringLiteral("Colour Replace")};
    ColourReplaceTile tile{list};
};

TEST_F(ColourReplaceTileTest, StandsForTheColourReplaceStage)
{
    EXPECT_EQ(tile.getPropertyId(), PropertyId::ColourReplace);
    EXPECT_EQ(tile.objectName(), "colourReplaceTile");
    EXPECT_EQ(tile.getShape(), PipelineTile::Square);
    // The title comes from the model, so it is empty until one is attached.
    EXPECT_EQ(tile.getTitle(), "");
    tile.setPropertyModel(&model);
    EXPECT_EQ(tile.getTitle(), "Colour Replace");
}

TEST_F(ColourReplaceTileTest, BeforeTheModelGivesColoursBothSwatchesHoldTheInvalidColour)
{
    EXPECT_FALSE(tile.sourceColour().isValid());
    EXPECT_FALSE(tile.targetColour().isValid());
    std::vector<ShapeRecorder::Shape> const fills = bodyShapes(tile, ShapeRecorder::Rect);
    ASSERT_EQ(fills.size(), 2u);
    for (int which : {0, 1}) {
        EXPECT_EQ(fills[std::size_t(which)].rect, swatch(which));
        // An invalid QColor marks a colour not yet given, which differs from a real black.
        EXPECT_FALSE(fills[std::size_t(which)].brush.color().isValid());
    }
    // The recesses sit round the swatches, one unit out.
    std::vector<ShapeRecorder::Shape> const recesses = bodyShapes(tile, ShapeRecorder::Pixmap);
    ASSERT_EQ(recesses.size(), 2u);
    for (int which : {0, 1}) {
        EXPECT_EQ(recesses[std::size_t(which)].rect, swatch(which).adjusted(-1, -1, 1, 1));
        // The pixmap is requested by the swatch's size, 20, although it covers 22 units with its
        // border.
        EXPECT_EQ(recesses[std::size_t(which)].cacheKey, PipelineTile::getRecessPixmap(20).cacheKey());
    }
}

TEST_F(ColourReplaceTileTest, ShowsTheSourceAndTargetColoursOfTheModel)
{
    // Stored before attaching, so this shows that setPropertyModel reads the present colours
    // without waiting for a change.
    model.store(Source, QColor(200, 40, 10));
    model.store(Target, QColor(20, 90, 230));
    QAction* const enable = model.addSwitch();
    tile.setPropertyModel(&model);
    EXPECT_EQ(tile.controlAction(), enable);
    EXPECT_EQ(tile.sourceColour(), QColor(200, 40, 10));
    EXPECT_EQ(tile.targetColour(), QColor(20, 90, 230));
    QImage const image = render(tile);
    // The whole swatch is the colour, edge to edge.
    for (QPointF const& corner : {swatch(0).topLeft() + QPointF(1, 1), swatch(0).bottomRight() - QPointF(1.5, 1.5)})
        EXPECT_EQ(at(image, corner), QColor(200, 40, 10));
    EXPECT_EQ(at(image, swatch(1).center()), QColor(20, 90, 230));

    model.put(Target, QColor(Qt::yellow));
    EXPECT_EQ(at(render(tile), swatch(1).center()), QColor(Qt::yellow));
    tile.setPropertyModel(nullptr);
    EXPECT_EQ(tile.controlAction(), nullptr);
}

TEST_F(ColourReplaceTileTest, RepaintsOnlyWhenAColourOrTheStackingChanges)
{
    model.store(Source, QColor(Qt::red));
    tile.setPropertyModel(&model);
    // The spy starts after the model is attached, so repaints caused by attaching are not counted.
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    // The same colour again must not repaint; the tile compares the new value with the one it
    // holds.
    model.put(Source, QColor(Qt::red));
    EXPECT_EQ(repaints.count(), 0);
    model.put(Source, QColor(Qt::green));
    EXPECT_EQ(repaints.count(), 1);
    // A value that holds no colour is the invalid colour.
    model.put(Source, QVariant());
    EXPECT_EQ(repaints.count(), 2);
    EXPECT_FALSE(tile.sourceColour().isValid());
    // The target was never given a colour, so it is already invalid and an empty value changes
    // nothing. The source went from green to invalid just before, which did repaint.
    model.put(Target, QVariant());
    EXPECT_EQ(repaints.count(), 2);
    model.put(StackingTile::StackingModeProperty, QVariant::fromValue(StackingMode::Member));
    EXPECT_EQ(repaints.count(), 3);
    // The strength is not shown on this tile, so changing it needs no repaint.
    model.put(ColourReplacePropertyModel::StrengthProperty, 50);
    EXPECT_EQ(repaints.count(), 3);
}

} // namespace ColourReplaceTileTestCases
