/*
 * Checks the colour tiles together with the models that feed them in the program. The replace,
 * correct and LUT tests build a property model over the fixture's editor, call onProjectOpened,
 * hand the model to a tile, then change a setting and look at the tile's getters and its drawn
 * shapes. The LUT test first puts a table into the database. The curves test needs no stored data
 * and passes null to both of its models. Tiles are locals and take raw pointers, so each model has
 * to outlive its tile.
 */
#include "../../../models/colour_stages/colour_stage_database.h"
#include "colour_tile_fixture.h"

#include <widgets/pipeline/tiles/colour_correct_tile.h>
#include <widgets/pipeline/tiles/colour_curves_tile.h>
#include <widgets/pipeline/tiles/colour_lut_tile.h>
#include <widgets/pipeline/tiles/colour_replace_tile.h>
#include <models/colour_stages/colour_correction_property_model.h>
#include <models/colour_stages/colour_curve_model.h>
#include <models/colour_stages/colour_curves_property_model.h>
#include <models/colour_stages/colour_lut_property_model.h>
#include <models/colour_stages/colour_replace_property_model.h>

#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>

#include <QAction>

#include <memory>

namespace ColourTilesDatabaseTestCases {

// The colour tiles over the real colour stage models, on a project database
// whose edit preset a committing preset editor changes.
class ColourTilesDatabaseTest : public ColourStageDatabaseTest
{
protected:
    void TearDown() override
    {
        // The models were built over the base fixture's editor, so they go before the base takes
        // its state down. Left to the destructor, they would still exist after the base TearDown
        // had run.
        replaceModel.reset();
        correctionModel.reset();
        lutModel.reset();
        ColourStageDatabaseTest::TearDown();
    }

    // Declaration order matters here: the machine is constructed from the undo stack and the list
    // from the machine.
    UndoStack undo{10};
    StateMachine machine{undo, nullptr};
    PropertyWidgetList list{machine};
    // Held by the fixture rather than by the test body, so a model is still there when the test's
    // local tile is destroyed.
    std::unique_ptr<ColourReplacePropertyModel> replaceModel;
    std::unique_ptr<ColourCorrectionPropertyModel> correctionModel;
    std::unique_ptr<ColourLutPropertyModel> lutModel;
};

TEST_F(ColourTilesDatabaseTest, TheColourReplaceTileFollowsTheEditPreset)
{
    replaceModel = std::make_unique<ColourReplacePropertyModel>(editor, nullptr);
    replaceModel->onProjectOpened();
    ColourReplaceTile tile(list);
    tile.setPropertyModel(replaceModel.get());
    EXPECT_EQ(tile.getTitle(), "Colour Replace");
    EXPECT_EQ(tile.controlAction(), replaceModel->action(ColourReplacePropertyModel::EnableAction));
    // Black is the colour before any edit, so the orange checked below can only come from the
    // editor call.
    EXPECT_EQ(tile.sourceColour(), QColor(Qt::black));

    // The spy starts after the model is attached, so it counts the repaints of the edit alone. One
    // edit may cause several, hence the lower bound.
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    editor.setColourReplaceSource(QColor(250, 120, 0));
    EXPECT_EQ(tile.sourceColour(), QColor(250, 120, 0));
    EXPECT_EQ(tile.targetColour(), QColor(Qt::black));
    EXPECT_GE(repaints.count(), 1);
    QRectF const body = ColourTileTest::bodyOf(tile);
    QImage const image = ColourTileTest::render(tile);
    // The sample lies 11 to the right of and 11 below the corner of a 52 wide block centred in the
    // body. With a body 70 wide that starts at 3, the block starts at 3 + 9 = 12 and the sample is
    // at x = 23.
    EXPECT_EQ(ColourTileTest::at(image, {body.x() + (body.width() - 52) / 2 + 11, body.y() + 11}),
              QColor(250, 120, 0));
}

TEST_F(ColourTilesDatabaseTest, TheColourCorrectTileLightsTheEditedColours)
{
    correctionModel = std::make_unique<ColourCorrectionPropertyModel>(editor, nullptr);
    correctionModel->onProjectOpened();
    ColourCorrectTile tile(list);
    tile.setPropertyModel(correctionModel.get());
    // Nothing may be lit before the edits, or the checks after them would prove nothing.
    for (int c = 0; c < ColourCorrectTile::CorrectedColourCount; ++c)
        EXPECT_FALSE(tile.isAdjusted(ColourCorrectTile::CorrectedColour(c)));
    // One saturation raised and one red lowered: a change in either direction and in different
    // settings counts as adjusted.
    editor.setColourCorrectionSaturation(ColourCorrection::Violet, 120);
    editor.setColourCorrectionRed(ColourCorrection::White, -40);
    EXPECT_TRUE(tile.isAdjusted(ColourCorrectTile::Violet));
    EXPECT_TRUE(tile.isAdjusted(ColourCorrectTile::White));
    EXPECT_FALSE(tile.isAdjusted(ColourCorrectTile::Black));
    EXPECT_FALSE(tile.isAdjusted(ColourCorrectTile::Blue));
    std::vector<ShapeRecorder::Shape> const dots = ColourTileTest::bodyShapes(tile, ShapeRecorder::Ellipse);
    ASSERT_EQ(dots.size(), 14u);
    // The dots are picked by position. Index 9 carries hue 270, which is 9 steps of 30 degrees,
    // and index 12 is the white one.
    EXPECT_EQ(dots[9].brush.color(), QColor::fromHsv(270, 255, 255, 255));
    EXPECT_EQ(dots[12].brush.color(), QColor(255, 255, 255));

    // Going back to 0 puts the light out, so the tile follows the current value and does not
    // remember that there was an edit.
    editor.setColourCorrectionSaturation(ColourCorrection::Violet, 0);
    EXPECT_FALSE(tile.isAdjusted(ColourCorrectTile::Violet));
}

TEST_F(ColourTilesDatabaseTest, TheLutTileShowsTheStoredTableAtTheStoredStrength)
{
    auto* table = new ColourLut3dData;
    ColourLut3dData::Planes planes(2, ColourLut3dData::Plane(2, ColourLut3dData::Row(2)));
    // A cube with two points on each axis, indexed by red, green, blue. Each node holds {g, b, r},
    // so pure red (1, 0, 0) becomes (0, 0, 1), which is blue.
    for (int r = 0; r < 2; ++r)
        for (int g = 0; g < 2; ++g)
            for (int b = 0; b < 2; ++b)
                planes[std::size_t(r)][std::size_t(g)][std::size_t(b)] = {float(g), float(b), float(r)};
    table->setPlanes(planes);
    table->fileName = QStringLiteral("rotate.cube");
    // The table and the enabled switch are stored before the model opens the project, so the
    // tile's first picture already has both.
    edit([&] { put(Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::COLOUR_LUT_DATA_ARRAY_ID, 0), table); });
    editColour([](ColourPreset& colour) { colour.colourLut.enabled = true; });

    lutModel = std::make_unique<ColourLutPropertyModel>(editor, nullptr);
    lutModel->onProjectOpened();
    ColourLutTile tile(list);
    tile.setPropertyModel(lutModel.get());
    EXPECT_EQ(tile.getTitle(), "3D LUT");
    ASSERT_NE(tile.controlAction(), nullptr);
    EXPECT_TRUE(tile.isActive());
    ASSERT_FALSE(tile.activePixmap().isNull());
    EXPECT_EQ(tile.lutPictureBuilds(), 1);
    // The table turns red, green and blue round: the reddish middle of the
    // cube's red face comes out bluish.
    QImage const picture = tile.activePixmap().toImage();
    // The same pixel is read from the untouched picture and from the converted one, which ties the
    // change to the table and not to the place sampled.
    QRgb const before = tile.baseImage().pixel(28, 15);
    QRgb const after = picture.pixel(28, 15);
    // A margin of 80 proves which colour dominates without fixing exact values, which
    // interpolation and rounding could shift.
    EXPECT_GT(qRed(before), qBlue(before) + 80);
    EXPECT_GT(qBlue(after), qRed(after) + 80);
    // Equal cache keys mean that the body draws the very pixmap the getter returns, not an equal
    // copy.
    EXPECT_EQ(ColourTileTest::bodyShapes(tile, ShapeRecorder::Pixmap).at(0).cacheKey, tile.activePixmap().cacheKey());

    lutModel->setValue(ColourLutPropertyModel::StrengthProperty, 250);
    EXPECT_EQ(tile.strength(), 250.0f);
    // The body was drawn once since the first count, yet only the strength change has added a
    // build: painting reuses the finished picture.
    EXPECT_EQ(tile.lutPictureBuilds(), 2);
    EXPECT_NE(tile.activePixmap().toImage(), picture);
}

TEST_F(ColourTilesDatabaseTest, TheCurvesTileTakesTheCurvesSwitchAndCurveModel)
{
    // Both models are declared before the tile, so the tile, which is given their addresses, is
    // destroyed first.
    ColourCurvesPropertyModel curvesModel(nullptr);
    ColourCurveModel curves(nullptr);
    ColourCurvesTile tile(list);
    tile.setPropertyModel(&curvesModel);
    tile.setColourCurveModel(&curves);
    EXPECT_EQ(tile.controlAction(), curvesModel.action(ColourCurvesPropertyModel::EnableAction));
    std::vector<ShapeRecorder::Shape> const drawn = ColourTileTest::bodyShapes(tile, ShapeRecorder::Path);
    ASSERT_EQ(drawn.size(), 4u);
    // Paths are recorded as they are drawn, so the white curve is the last of the four and lies on
    // top of the others.
    EXPECT_EQ(drawn.back().pen.color(), QColor(Qt::white));
}

} // namespace ColourTilesDatabaseTestCases
