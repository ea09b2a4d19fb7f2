/*
 * Checks a tile that shows a small cube picture, either dimmed or recoloured through a 3D LUT. The
 * model gives a LUT number and a strength, the tile looks the table up in the project database and
 * caches the recoloured picture, and the switch picks which of the two pictures is painted. Tests
 * therefore store the table and the model values before calling setPropertyModel, then compare the
 * cached pixmap with a picture worked out here. The main fixture derives from the database test,
 * so it builds its own widget list and calls the drawing helpers of ColourTileTest as static
 * functions. A last test uses the plain tile fixture, which opens no project.
 */
#include "../../../models/colour_stages/colour_stage_database.h"
#include "colour_tile_fixture.h"

#include <widgets/pipeline/tiles/colour_lut_tile.h>
#include <models/colour_stages/colour_lut_property_model.h>
#include <models/platform/property_id.h>

#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>

namespace ColourLutTileTestCases {

constexpr int Index = ColourLutPropertyModel::DataIdProperty;
constexpr int Strength = ColourLutPropertyModel::StrengthProperty;
// Putting this value makes the tile look at its table again; the picture is rebuilt only if the
// table differs.
constexpr int Loaded = ColourLutPropertyModel::ActiveProperty;

// A two-point cube that gives each colour's complement; with `size` 0 an
// object that holds no table.
Archive::ObjectPtr<ColourLutData> complementTable(int size = 2)
{
    auto* data = new ColourLut3dData;
    ColourLut3dData::Planes planes;
    // Entry (r, g, b) holds (1 - r, 1 - g, 1 - b), so red at (1, 0, 0) becomes cyan (0, 1, 1).
    // This is a complement only for size 2: at size 3 the last entries would be 1 - 2 = -1.
    for (int r = 0; r < size; ++r) {
        ColourLut3dData::Plane plane;
        for (int g = 0; g < size; ++g) {
            ColourLut3dData::Row row;
            for (int b = 0; b < size; ++b)
                row.push_back({float(1 - r), float(1 - g), float(1 - b)});
            plane.push_back(row);
        }
        planes.push_back(plane);
    }
    if (size > 0)
        data->setPlanes(planes);
    return Archive::ObjectPtr<ColourLutData>(data);
}

Archive::ObjectTag lutTag(unsigned int number)
{
    // The number is the table's place in the LUT array, the same number the tests put into the
    // model as Index.
    return Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::COLOUR_LUT_DATA_ARRAY_ID, number);
}

// The LUT tile over a small model, with tables stored in a project database.
class ColourLutTileTest : public ColourStageDatabaseTest
{
protected:
    void storeTable(unsigned int number, Archive::ObjectPtr<ColourLutData> const& table)
    {
        // A clone is stored, so the caller's table stays separate from the one in the database.
        edit([&] { put(lutTag(number), table->clone()); });
    }
    // The picture a table gives at a strength, worked out here pixel by pixel.
    QImage expectedPicture(ColourLutData const& data, float strength) const
    {
        // QImage shares its data until written to. The first scanLine() call below detaches this
        // copy, so the tile's own base image is not changed.
        QImage image = tile.baseImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QRgb const pixel = image.pixel(x, y);
                float const a = qAlpha(pixel) / 255.0f;
                ColourCorrector::Colour in{qRed(pixel) / 255.0f, qGreen(pixel) / 255.0f, qBlue(pixel) / 255.0f};
                // Pixels are stored premultiplied, but the LUT works on plain colour, so alpha is
                // divided out first. Red 100 at alpha 128 is 0.392 / 0.502, about 0.78. Fully
                // transparent pixels skip this to avoid dividing by zero.
                if (a > 0) {
                    in.red /= a;
                    in.green /= a;
                    in.blue /= a;
                }
                ColourCorrector::Colour out;
                data.apply(in, out);
                // Blends plain colours, then multiplies by alpha again and cuts off the fraction.
                // With i = 1, o = 0, strength 0.5 and full alpha this is 127.5, stored as 127.
                // Images are compared exactly, so rounding instead of cutting would break the
                // tests.
                auto mix = [&](float i, float o) { return int((i * (1 - strength) + o * strength) * a * 255.0f); };
                reinterpret_cast<QRgb*>(image.scanLine(y))[x] =
                    qRgba(mix(in.red, out.red), mix(in.green, out.green), mix(in.blue, out.blue), qAlpha(pixel));
            }
        }
        return image;
    }
    static QImage imageOf(QPixmap const& pixmap)
    {
        // A pixmap may convert to another format on some platforms, and images of different
        // formats do not compare equal.
        return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // The cube drawn in the body, if any: the pixmaps the body draws.
    std::vector<ShapeRecorder::Shape> cube() const { return ColourTileTest::bodyShapes(tile, ShapeRecorder::Pixmap); }

    // Each of these takes the one before it by reference, and the tile takes the list, so the
    // order of declaration must stay: it also makes the tile go first on destruction.
    UndoStack undo{10};
    StateMachine machine{undo, nullptr};
    PropertyWidgetList list{machine};
    StatusTileModel model{QStringLiteral("3D LUT")};
    ColourLutTile tile{list};
};

TEST_F(ColourLutTileTest, StartsWithTheDimmedCubeAndNoLut)
{
    EXPECT_EQ(tile.getPropertyId(), PropertyId::ColourLut);
    EXPECT_EQ(tile.objectName(), "colourLutTile");
    EXPECT_EQ(tile.strength(), 1.0f);
    // -1 stands for no LUT, because 0 is a valid number.
    EXPECT_EQ(tile.lutIndex(), -1);
    EXPECT_EQ(tile.baseImage().size(), QSize(40, 40));
    EXPECT_TRUE(tile.activePixmap().isNull());
    EXPECT_EQ(imageOf(tile.inactivePixmap()), ColourLutTile::dimmedImage(tile.baseImage()));
    std::vector<ShapeRecorder::Shape> const drawn = cube();
    ASSERT_EQ(drawn.size(), 1u);
    QRectF const body = ColourTileTest::bodyOf(tile);
    EXPECT_EQ(drawn[0].rect, QRectF(body.x() + 15, body.y(), 40, 40));
    EXPECT_EQ(drawn[0].cacheKey, tile.inactivePixmap().cacheKey());
}

TEST_F(ColourLutTileTest, TheDimmedCubeAddsTheLumaAndQuarters)
{
    QImage base(3, 1, QImage::Format_ARGB32_Premultiplied);
    base.setPixel(0, 0, qRgba(200, 100, 50, 255));
    base.setPixel(1, 0, qRgba(100, 50, 25, 128));
    base.setPixel(2, 0, qRgba(0, 0, 0, 0));
    // First pixel: Y = 42.52 + 71.52 + 3.61 = 117.65, so red is (200 + 117.65) / 4 = 79.4, cut to
    // 79.
    QImage const dimmed = ColourLutTile::dimmedImage(base);
    // Y = 0.2126 R + 0.7152 G + 0.0722 B; each channel becomes int((c + Y) / 4).
    EXPECT_EQ(dimmed.pixel(0, 0), qRgba(79, 54, 41, 255));
    // The formula is applied to the premultiplied values as stored, and alpha is kept: Y = 58.8
    // and red is (100 + 58.8) / 4 = 39.7, cut to 39.
    EXPECT_EQ(dimmed.pixel(1, 0), qRgba(39, 27, 20, 128));
    EXPECT_EQ(dimmed.pixel(2, 0), qRgba(0, 0, 0, 0));
}

TEST_F(ColourLutTileTest, AppliesTheStoredLutAtTheModelsStrength)
{
    storeTable(0, complementTable());
    model.store(Index, 0u);
    model.store(Strength, 1000u);
    QAction* const enable = model.addSwitch();
    tile.setPropertyModel(&model);
    EXPECT_EQ(tile.controlAction(), enable);
    ASSERT_FALSE(tile.activePixmap().isNull());
    Archive::ConstObjectPtr<ColourLutData> const stored(Archive::get(lutTag(0)));
    EXPECT_EQ(imageOf(tile.activePixmap()), expectedPicture(*stored, 1.0f));

    // Half strength mixes each colour with its complement: mid grey.
    model.put(Strength, 500u);
    // strength() returns the model's number in thousandths, so 500 matches the 0.5 used for the
    // expected picture.
    EXPECT_EQ(tile.strength(), 500.0f);
    QImage const half = imageOf(tile.activePixmap());
    EXPECT_EQ(half, expectedPicture(*stored, 0.5f));
    // At half strength c / 2 + (1 - c) / 2 is 0.5 for any colour c, so the opaque middle pixel is
    // 127 in each channel whatever the cube shows there.
    EXPECT_EQ(half.pixel(20, 20), qRgba(127, 127, 127, 255));

    // The switch picks the picture the body shows.
    EXPECT_EQ(cube().at(0).cacheKey, tile.inactivePixmap().cacheKey());
    enable->setChecked(true);
    EXPECT_EQ(cube().at(0).cacheKey, tile.activePixmap().cacheKey());
}

TEST_F(ColourLutTileTest, AMissingLutOrOneWithoutATableLeavesNoPicture)
{
    storeTable(0, complementTable(0));
    model.store(Index, 0u);
    model.store(Strength, 1000u);
    model.addSwitch()->setChecked(true);
    tile.setPropertyModel(&model);
    EXPECT_TRUE(tile.activePixmap().isNull());
    // With the switch on and no LUT the body stays empty.
    EXPECT_TRUE(cube().empty());
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    // No table is stored under 7. The tile still takes the number and repaints once, although
    // there was no picture before either.
    model.put(Index, 7u);
    EXPECT_EQ(tile.lutIndex(), 7);
    EXPECT_TRUE(tile.activePixmap().isNull());
    EXPECT_TRUE(cube().empty());
    EXPECT_EQ(repaints.count(), 1);
    // A number that cannot be read is LUT 0.
    model.put(Index, QStringLiteral("none"));
    // Text that is not a number converts to 0. LUT 0 exists here but has no table, so there is
    // still no picture.
    EXPECT_EQ(tile.lutIndex(), 0);
    EXPECT_TRUE(tile.activePixmap().isNull());
}

TEST_F(ColourLutTileTest, ThePictureIsRebuiltOnlyWhenItsInputsChange)
{
    storeTable(0, complementTable());
    model.store(Index, 0u);
    model.store(Strength, 800u);
    model.addSwitch()->setChecked(true);
    tile.setPropertyModel(&model);
    // Number and strength both arrive with the model, yet they must lead to one build together,
    // not one each.
    EXPECT_EQ(tile.lutPictureBuilds(), 1);
    // A pixmap's cache key changes when its contents are replaced, so an equal key later proves
    // that the same picture was kept.
    qint64 const key = tile.activePixmap().cacheKey();

    // Painting draws the cached pictures and makes none.
    std::vector<ShapeRecorder::Shape> const first = ColourTileTest::shapes(tile, ShapeRecorder::Pixmap);
    std::vector<ShapeRecorder::Shape> const second = ColourTileTest::shapes(tile, ShapeRecorder::Pixmap);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].cacheKey, second[i].cacheKey);
    EXPECT_EQ(ColourTileTest::render(tile), ColourTileTest::render(tile));

    // The same values again, and the loaded state without a new table.
    model.put(Strength, 800u);
    model.put(Index, 0u);
    model.put(Loaded, true);
    EXPECT_EQ(tile.lutPictureBuilds(), 1);
    EXPECT_EQ(tile.activePixmap().cacheKey(), key);

    model.put(Strength, 300u);
    EXPECT_EQ(tile.lutPictureBuilds(), 2);

    // A changed table under the same number is a new picture.
    change<ColourLut3dData>(lutTag(0), [](ColourLut3dData& data) {
        ColourLut3dData::Planes planes = data.planes();
        // Changes the entry for black from white to mid grey. Number and strength stay the same,
        // so the table's contents are the one input that differs.
        planes[0][0][0] = {0.5f, 0.5f, 0.5f};
        data.setPlanes(planes);
    });
    model.put(Loaded, true);
    EXPECT_EQ(tile.lutPictureBuilds(), 3);
    Archive::ConstObjectPtr<ColourLutData> const stored(Archive::get(lutTag(0)));
    EXPECT_EQ(imageOf(tile.activePixmap()), expectedPicture(*stored, 0.3f));
}

TEST_F(ColourLutTileTest, DroppingTheModelForgetsTheLutNumberQuietly)
{
    storeTable(0, complementTable());
    model.store(Index, 0u);
    model.store(Strength, 1000u);
    model.addSwitch();
    tile.setPropertyModel(&model);
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    tile.setPropertyModel(nullptr);
    EXPECT_EQ(tile.lutIndex(), -1);
    EXPECT_EQ(tile.controlAction(), nullptr);
    EXPECT_EQ(repaints.count(), 0);
    // Taking the same model back needs no new picture.
    tile.setPropertyModel(&model);
    // The picture outlives the model: number, strength and table are the same as before, so the
    // cached one still fits.
    EXPECT_EQ(tile.lutPictureBuilds(), 1);
    // Other ids are not the tile's.
    model.put(1, 2);
    model.put(6, 2);
    EXPECT_EQ(tile.lutPictureBuilds(), 1);
}

using ColourLutTileWithoutProjectTest = ColourTileTest;

TEST_F(ColourLutTileWithoutProjectTest, WithoutAProjectThereIsNoLut)
{
    StatusTileModel model{QStringLiteral("3D LUT")};
    model.store(Index, 0u);
    model.store(Strength, 1000u);
    ColourLutTile tile(list);
    tile.setPropertyModel(&model);
    // The number is taken from the model even though there is no database to look it up in.
    EXPECT_EQ(tile.lutIndex(), 0);
    EXPECT_TRUE(tile.activePixmap().isNull());
    EXPECT_FALSE(tile.inactivePixmap().isNull());
}

} // namespace ColourLutTileTestCases
