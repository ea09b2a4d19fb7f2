/*
 * Attaches a GlobalColourTile to a hand-filled StatusTileModel and checks its text, its gain bars
 * and when it asks for a repaint. Values go in under the ColourPropertyModel ids, before the model
 * is attached or while it is, and come back through the tile's accessors, recorded paint calls or
 * a rendered image. The painted result is checked beside the accessors because a value can be held
 * correctly and still be drawn wrongly.
 */
#include "colour_tile_fixture.h"

#include <widgets/pipeline/tiles/global_colour_tile.h>
#include <models/colour_stages/colour_property_model.h>
#include <models/platform/property_id.h>
#include <gorvik_widgets/style/halcyte_colours.h>

namespace GlobalColourTileTestCases {

constexpr int Brightness = ColourPropertyModel::LuminanceProperty;
constexpr int Maximum = ColourPropertyModel::EffectiveMaxLuminanceProperty;
constexpr int Intensity = ColourPropertyModel::IntensityGainProperty;
constexpr int Red = ColourPropertyModel::RedGainProperty;
constexpr int Green = ColourPropertyModel::GreenGainProperty;
constexpr int Blue = ColourPropertyModel::BlueGainProperty;

class GlobalColourTileTest : public ColourTileTest
{
protected:
    // Takes the second recorded text, the one after the title. Any other number of texts gives an
    // empty string, which makes the caller's comparison fail instead of reading past the end.
    QString nitsShown() const
    {
        TextRecorder recorder;
        record(tile, recorder);
        std::vector<QString> const shown = texts(recorder);
        return shown.size() == 2 ? shown[1] : QString();
    }

    // Declared before the tile, so the model is destroyed after the tile attached to it.
    StatusTileModel model{QStringLiteral("Global Colour")};
    GlobalColourTile tile{list};
};

TEST_F(GlobalColourTileTest, HasItsOwnTitleAndNoSwitch)
{
    EXPECT_EQ(tile.getPropertyId(), PropertyId::GlobalColour);
    EXPECT_EQ(tile.objectName(), "globalColourTile");
    // The model does offer a switch and a longer name, so the null action and the title below show
    // that the tile ignores both.
    model.addSwitch();
    tile.setPropertyModel(&model);
    EXPECT_EQ(tile.getTitle(), "Colour");
    EXPECT_EQ(tile.controlAction(), nullptr);
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_EQ(texts(recorder), (std::vector<QString>{"Colour", "0 Nits"}));
    EXPECT_EQ(penOf(recorder, "0 Nits"), QColor(Qt::white));
}

TEST_F(GlobalColourTileTest, ShowsTheSmallerOfTheBrightnessAndTheMaximum)
{
    struct Case {
        QVariant brightness;
        QVariant maximum;
        QString shown;
    };
    // A missing value counts as 0, so 600 without a maximum gives min(600, 0) = 0.
    Case const cases[] = {
        {QVariant(), QVariant(), "0 Nits"},
        {600u, QVariant(), "0 Nits"},
        {QVariant(), 500u, "0 Nits"},
        {600u, 500u, "500 Nits"},
        {300u, 500u, "300 Nits"},
        {1500u, 1500u, "1500 Nits"},
    };
    for (Case const& c : cases) {
        StatusTileModel fresh;
        fresh.store(Brightness, c.brightness);
        fresh.store(Maximum, c.maximum);
        tile.setPropertyModel(&fresh);
        EXPECT_EQ(tile.nitsText(), c.shown);
        EXPECT_EQ(nitsShown(), c.shown);
        // The tile outlives fresh, so it is detached before fresh is destroyed at the end of the
        // pass.
        tile.setPropertyModel(nullptr);
    }
}

TEST_F(GlobalColourTileTest, RepaintsOnlyWhenAValueChanges)
{
    model.store(Red, 65535u);
    model.store(Brightness, 400u);
    model.store(Maximum, 1000u);
    tile.setPropertyModel(&model);
    // Created after attaching, so the repaints that attaching may cause are not counted.
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    model.put(Red, 65535u);
    model.put(Brightness, 400u);
    EXPECT_EQ(repaints.count(), 0);
    model.put(Red, 1000u);
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_EQ(tile.gains().red, 1000);
    // Only the low 16 bits are kept.
    model.put(Brightness, 0x10000u + 700u);
    // 0x10000 + 700 is 66236, of which 700 remains; that is under the maximum of 1000, so the text
    // shows it unclipped.
    EXPECT_EQ(tile.brightness(), 700);
    EXPECT_EQ(tile.nitsText(), "700 Nits");
    EXPECT_EQ(repaints.count(), 2);
    model.put(StackingTile::StackingActiveProperty, true);
    EXPECT_EQ(repaints.count(), 3);
    model.put(ColourPropertyModel::GammaProperty, 2.2);
    EXPECT_EQ(repaints.count(), 3);
}

TEST_F(GlobalColourTileTest, DrawsAGainBarForEachGainOnABlackGround)
{
    model.store(Intensity, 65535u);
    model.store(Red, 32768u);
    model.store(Green, 0u);
    model.store(Blue, 16384u);
    tile.setPropertyModel(&model);
    EXPECT_EQ(tile.gains().intensity, 65535);
    std::vector<ShapeRecorder::Shape> const rects = bodyShapes(tile, ShapeRecorder::Rect);
    // The ground and three bars: a gain of 0 adds no rectangle, but its row stays free, so blue is
    // still 3 * 6 = 18 down.
    ASSERT_EQ(rects.size(), 4u);
    QRectF const ground = rects[0].rect;
    EXPECT_EQ(rects[0].brush.color(), QColor(Qt::black));
    EXPECT_EQ(ground.left(), 6);
    EXPECT_EQ(ground.size(), QSizeF(64, 24));
    // Full width for 65535, half for 32768, none for 0.
    EXPECT_EQ(rects[1].rect, QRectF(6, ground.top(), 64, 6));
    EXPECT_EQ(rects[1].brush.color(), HalcyteColours::nearWhite);
    EXPECT_EQ(rects[2].rect, QRectF(6, ground.top() + 6, 32, 6));
    EXPECT_EQ(rects[2].brush.color(), QColor(Qt::red));
    EXPECT_EQ(rects[3].rect, QRectF(6, ground.top() + 18, 16, 6));
    EXPECT_EQ(rects[3].brush.color(), QColor(Qt::blue));

    QImage const image = render(tile);
    double const top = ground.top();
    // The samples sit halfway down the rows and on both sides of a bar's end: red covers 6 to 38,
    // so column 37 is red and column 38 is ground.
    EXPECT_EQ(at(image, {69.0, top + 3}), HalcyteColours::nearWhite);
    EXPECT_EQ(at(image, {37.0, top + 9}), QColor(Qt::red));
    EXPECT_EQ(at(image, {38.0, top + 9}), QColor(Qt::black));
    EXPECT_EQ(at(image, {6.0, top + 15}), QColor(Qt::black));
    EXPECT_EQ(at(image, {21.0, top + 21}), QColor(Qt::blue));
    EXPECT_EQ(at(image, {22.0, top + 21}), QColor(Qt::black));
}

TEST_F(GlobalColourTileTest, PaintingTwiceDrawsTheSameWithoutNewPixmaps)
{
    model.store(Brightness, 800u);
    model.store(Maximum, 900u);
    tile.setPropertyModel(&model);
    std::vector<ShapeRecorder::Shape> const first = shapes(tile, ShapeRecorder::Pixmap);
    std::vector<ShapeRecorder::Shape> const second = shapes(tile, ShapeRecorder::Pixmap);
    ASSERT_EQ(first.size(), second.size());
    // A pixmap built anew has a new cache key, so equal keys show that both paintings used the
    // same pixmaps.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i].cacheKey, second[i].cacheKey);
    EXPECT_EQ(render(tile), render(tile));
}

} // namespace GlobalColourTileTestCases
