/*
 * Checks a tile that paints fourteen dots, a ring of twelve hues with White and Black in the
 * middle, and lights a dot while its colour has a correction. Tests put numbers into the status
 * model, the tile takes them up through setPropertyModel or later changes, and dots() paints the
 * tile into a recorder and returns the ellipses in drawing order. Colours are numbered with White
 * and Black first, but drawn with them last, so dotOf() must convert before a colour number
 * indexes the drawn shapes. Most tests read the recorded shapes; one reads rendered pixels.
 */
#include "colour_tile_fixture.h"

#include <widgets/pipeline/tiles/colour_correct_tile.h>
#include <models/colour_stages/colour_correction_property_model.h>
#include <models/platform/property_id.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <cmath>

namespace ColourCorrectTileTestCases {

// Each colour owns three consecutive ids, so id = First + 3 * colour + channel. First + 5 is
// colour 1 (Black), channel 2 (blue).
constexpr int First = ColourCorrectionPropertyModel::FirstOffsetProperty;
constexpr int Last = ColourCorrectionPropertyModel::LastProperty;

class ColourCorrectTileTest : public ColourTileTest
{
protected:
    // The fourteen dots in drawing order: the twelve hues from the top
    // clockwise, then White and Black.
    std::vector<ShapeRecorder::Shape> dots() const { return bodyShapes(tile, ShapeRecorder::Ellipse); }

    // The brush of colour c's dot (White and Black last).
    static std::size_t dotOf(int colour) { return colour >= 2 ? std::size_t(colour - 2) : std::size_t(12 + colour); }

    // The fill a hue dot has, lit or dimmed.
    static QColor hue(int i, bool lit) { return QColor::fromHsv(i * 30, 255, lit ? 255 : 64, 255); }

    // The model is declared before the tile, so it is built first and still exists while the tile
    // is destroyed.
    StatusTileModel model{QStringLiteral("14-Way Colour Correction")};
    ColourCorrectTile tile{list};
};

TEST_F(ColourCorrectTileTest, HasItsOwnTitle)
{
    EXPECT_EQ(tile.getPropertyId(), PropertyId::ColourCorrection);
    EXPECT_EQ(tile.objectName(), "colourCorrectTile");
    tile.setPropertyModel(&model);
    EXPECT_EQ(tile.getTitle(), "14-Way CC");
    TextRecorder recorder;
    record(tile, recorder);
    // The title may wrap onto two lines.
    QString shown;
    for (QString const& text : texts(recorder))
        shown += text;
    // The pieces are joined without a separator, and a wrapped title may or may not keep its
    // space, so spaces are removed before comparing.
    EXPECT_EQ(shown.remove(QLatin1Char(' ')), "14-WayCC");
}

TEST_F(ColourCorrectTileTest, DrawsTheRingWhiteAndBlackDotsWhereTheyBelong)
{
    QRectF const body = bodyOf(tile);
    double const r = 3;
    // The drawing area is the body less 2 units at top and bottom. For a body 47 high it is 43
    // high, and the ring radius below is (43 - 3) / 2 = 20. The top dot then starts 0.5 unit below
    // the body's upper edge.
    QPointF const centre(body.x() + body.width() / 2, body.y() + 2 + (body.height() - 4) / 2);
    double const ring = ((body.height() - 4) - r) / 2;
    std::vector<ShapeRecorder::Shape> const drawn = dots();
    ASSERT_EQ(drawn.size(), 14u);
    for (int i = 0; i < 12; ++i) {
        // Steps of 30 degrees. Sine for x and minus cosine for y start at the top and go
        // clockwise, because y grows downwards: i = 3 gives 90 degrees, the rightmost dot.
        double const angle = i * M_PI / 6;
        QPointF const expected(centre.x() + ring * std::sin(angle), centre.y() - ring * std::cos(angle));
        // Positions come from trigonometry, so they are compared with a tolerance; the sizes
        // involve none and must match exactly.
        EXPECT_NEAR(drawn[std::size_t(i)].rect.center().x(), expected.x(), 1e-9) << i;
        EXPECT_NEAR(drawn[std::size_t(i)].rect.center().y(), expected.y(), 1e-9) << i;
        EXPECT_EQ(drawn[std::size_t(i)].rect.size(), QSizeF(2 * r, 2 * r));
        EXPECT_EQ(drawn[std::size_t(i)].pen.style(), Qt::NoPen);
        EXPECT_EQ(drawn[std::size_t(i)].brush.color(), hue(i, false)) << i;
    }
    // White's centre is 4 units above the middle and Black's 4 below. With radius 3 they cover -7
    // to -1 and +1 to +7, which leaves a gap of 2 units between them.
    EXPECT_EQ(drawn[12].rect, QRectF(centre.x() - r, centre.y() - (r + 1) - r, 2 * r, 2 * r));
    EXPECT_EQ(drawn[13].rect, QRectF(centre.x() - r, centre.y() + r + 1 - r, 2 * r, 2 * r));
}

TEST_F(ColourCorrectTileTest, EachOfTheFortyTwoCorrectionsLightsOnlyItsColoursDot)
{
    tile.setPropertyModel(&model);
    for (int property = First; property <= Last; ++property) {
        // Integer division groups the ids in threes: First + 7 gives 7 / 3 = 2, the first hue.
        int const colour = (property - First) / 3;
        model.put(property, -25);
        std::vector<ShapeRecorder::Shape> const drawn = dots();
        ASSERT_EQ(drawn.size(), 14u);
        for (int c = 0; c < 14; ++c) {
            bool const lit = c == colour;
            EXPECT_EQ(tile.isAdjusted(ColourCorrectTile::CorrectedColour(c)), lit) << property << " " << c;
            // White and Black show their state through a grey fill or an outline instead of a hue,
            // so their drawing has a test of its own.
            if (c >= 2) {
                EXPECT_EQ(drawn[dotOf(c)].brush.color(), hue(c - 2, lit)) << property << " " << c;
            }
        }
        // Back to zero before the next id; otherwise this colour would still be lit when the loop
        // reaches the next one.
        model.put(property, 0);
        EXPECT_FALSE(tile.isAdjusted(ColourCorrectTile::CorrectedColour(colour))) << property;
    }
}

TEST_F(ColourCorrectTileTest, AColourStaysLitUntilAllThreeOfItsCorrectionsAreZero)
{
    int const red = First + 3 * ColourCorrectTile::Red;
    // These values are in the model before the tile gets it, so setPropertyModel itself has to
    // read them.
    model.store(red, 10);
    model.store(red + 2, 5);
    tile.setPropertyModel(&model);
    // One bit for each correction that is not zero: offsets 0 and 2 are set, giving 1 + 4 = 0b101.
    EXPECT_EQ(tile.adjustments(ColourCorrectTile::Red), 0b101);
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    // Clears bit 0 and leaves 0b100, so the dot must stay lit.
    model.put(red, 0);
    EXPECT_TRUE(tile.isAdjusted(ColourCorrectTile::Red));
    // Every correction repaints, changed or not.
    model.put(red, 0);
    EXPECT_EQ(repaints.count(), 2);
    model.put(red + 2, 0);
    EXPECT_FALSE(tile.isAdjusted(ColourCorrectTile::Red));
    EXPECT_EQ(dots()[0].brush.color(), hue(0, false));
}

TEST_F(ColourCorrectTileTest, WhiteDimmedHasANearBlackOutlineAndBlackLitAWhiteOne)
{
    tile.setPropertyModel(&model);
    std::vector<ShapeRecorder::Shape> drawn = dots();
    EXPECT_EQ(drawn[12].brush.color(), QColor(64, 64, 64));
    EXPECT_EQ(drawn[12].pen.style(), Qt::SolidLine);
    EXPECT_EQ(drawn[12].pen.color(), HalcyteColours::nearBlack);
    // Black's fill is the same lit or dimmed, so the brightness of its outline alone tells the two
    // states apart.
    EXPECT_EQ(drawn[13].brush.color(), QColor(Qt::black));
    EXPECT_EQ(drawn[13].pen.color(), QColor(64, 64, 64));

    model.put(First + 1, 3);      // White's green offset
    model.put(First + 3 + 2, -3); // Black's blue offset
    // dots() returns a snapshot of one painting, so it has to be taken again after the model
    // changes.
    drawn = dots();
    EXPECT_EQ(drawn[12].brush.color(), QColor(255, 255, 255));
    EXPECT_EQ(drawn[12].pen.style(), Qt::NoPen);
    EXPECT_EQ(drawn[13].brush.color(), QColor(Qt::black));
    EXPECT_EQ(drawn[13].pen.color(), QColor(255, 255, 255));
}

TEST_F(ColourCorrectTileTest, LitAndDimmedDotsShowOnScreen)
{
    model.store(First + 3 * ColourCorrectTile::Cyan + 1, 40);
    tile.setPropertyModel(&model);
    QImage const image = render(tile);
    std::vector<ShapeRecorder::Shape> const drawn = dots();
    // The pixel the dot's centre lies in is well inside the dot.
    auto at = [](QImage const& image, QPointF const& point) {
        // Pixel n covers n up to n + 1, so the coordinate is rounded down: 12.7 lies in pixel 12,
        // while rounding to nearest would read 13.
        return QColor(image.pixel(int(std::floor(point.x())), int(std::floor(point.y()))));
    };
    // Cyan is the seventh hue (180 degrees), at the bottom of the ring.
    EXPECT_EQ(at(image, drawn[6].rect.center()).rgb(), hue(6, true).rgb());
    EXPECT_EQ(at(image, drawn[0].rect.center()).rgb(), hue(0, false).rgb());
    EXPECT_EQ(at(image, drawn[12].rect.center()), QColor(64, 64, 64));
    EXPECT_EQ(at(image, drawn[13].rect.center()), QColor(Qt::black));
}

TEST_F(ColourCorrectTileTest, StackingPropertiesRepaintAndOtherIdsAreIgnored)
{
    tile.setPropertyModel(&model);
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    model.put(StackingTile::StackGroupEnabledProperty, true);
    EXPECT_EQ(repaints.count(), 1);
    // The ids just outside the range. Last + 1 would divide out to colour 14, one past the last,
    // so the tile must check the range before it works out a colour.
    model.put(Last + 1, 9);
    model.put(-1, 9);
    EXPECT_EQ(repaints.count(), 1);
    for (int c = 0; c < ColourCorrectTile::CorrectedColourCount; ++c)
        EXPECT_FALSE(tile.isAdjusted(ColourCorrectTile::CorrectedColour(c)));
}

} // namespace ColourCorrectTileTestCases
