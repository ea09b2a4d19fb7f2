/*
 * Checks how the scaler tile fits the model's canvas into its body, draws the active area inside
 * it and decides when to repaint. The fixture fills the area and the model first and attaches the
 * model last, so a test starts with a 1920 by 1080 canvas and an area of half that size. Positions
 * are found by passing the body through canvasRect and then activeAreaRect, and renders are
 * compared with one made from an empty area. At this canvas size one tile pixel stands for 30
 * canvas pixels.
 */
#include "status_tile_fixture.h"
#include "test_active_area.h"

#include <widgets/pipeline/tiles/scaler_tile.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <QSignalSpy>

#include <cmath>

namespace ScalerTileTestCases {

// Id 0 serves twice: its value is the canvas size and its action is the model's switch.
constexpr int CanvasSize = 0;
constexpr int ScalerOn = 3;

class ScalerTileTest : public StatusTileTest
{
protected:
    void SetUp() override
    {
        // A quarter of the canvas's width and height in from its top-left
        // corner, half its size.
        area.setRect(QRect(480, 270, 960, 540));
        model.addSwitch()->setChecked(true);
        // Stored without a signal, since the tile is not attached yet and reads the value when it
        // needs it.
        model.store(CanvasSize, QSize(1920, 1080));
        tile.setPropertyModel(&model);
    }
    // The body rectangle the base hands the tile, below the title and above
    // the switch.
    QRectF body() const
    {
        // With a header of 14 the body is (3, 17, 70, 47) and ends at 64, where the switch strip
        // of 12 begins.
        double const header = tile.headerRect().height();
        return QRectF(3, header + 3, 70, 76 - header - 3 - 12);
    }
    // Every pixel of the image outside the rectangle as in the other image.
    static bool sameOutside(QImage const& a, QImage const& b, QRect const& inside)
    {
        // The loops run over the first image's size, so both images must be equally large.
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (!inside.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                    return false;
            }
        }
        return true;
    }
    static int countOf(QImage const& image, QColor const& colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
        return count;
    }

    // The tile refers to the area and the model, so it is declared after them and destroyed first.
    TestActiveArea area;
    StatusTileModel model{QStringLiteral("Scaler")};
    ScalerTile tile{area, list};
};

TEST_F(ScalerTileTest, HasItsFixedIdentityAndTakesTheModelsSwitch)
{
    EXPECT_EQ(tile.getPropertyId(), PropertyId::Scaler);
    EXPECT_EQ(tile.objectName(), QStringLiteral("scalerTile"));
    EXPECT_EQ(tile.getShape(), PipelineTile::Square);
    EXPECT_EQ(tile.getTitle(), QStringLiteral("Scaler"));
    EXPECT_EQ(tile.controlAction(), model.action(0));
    EXPECT_EQ(&tile.activeArea(), &area);
    // Dropping the model takes away both the switch and the title, as both come from the model.
    tile.setPropertyModel(nullptr);
    EXPECT_EQ(tile.controlAction(), nullptr);
    EXPECT_EQ(tile.getTitle(), QString());
}

TEST_F(ScalerTileTest, FitsTheCanvasIntoItsAreaKeepingItsShape)
{
    // The expected rectangles are relative to the top of the canvas area and are moved down by it
    // in the loop. For the tall canvas the height limits: 36 / 1920 gives a width of 20.25,
    // centred at 6 + (64 - 20.25) / 2 = 27.875. Sizes that are empty, invalid or missing give an
    // empty rectangle at the area's centre, (38, 18).
    struct Case {
        char const* name;
        QVariant size;
        QRectF expected;
    };
    // The canvas area is (6, top, 64, 36) below the title.
    Case const cases[] = {
        {"wide", QSize(1920, 1080), {6, 0, 64, 36}},
        {"square", QSize(1000, 1000), {20, 0, 36, 36}},
        {"very wide", QSize(3840, 1080), {6, 9, 64, 18}},
        {"tall", QSize(1080, 1920), {27.875, 0, 20.25, 36}},
        {"empty", QSize(0, 0), {38, 18, 0, 0}},
        {"unknown", QSize(-1, -1), {38, 18, 0, 0}},
        {"none", QVariant(), {38, 18, 0, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        model.put(CanvasSize, c.size);
        QRectF const b = body();
        double const top = b.y() + 2;
        EXPECT_EQ(ScalerTile::canvasArea(b), QRectF(6, top, 64, 36));
        EXPECT_EQ(tile.canvasRect(b), c.expected.translated(0, top));
    }
}

TEST_F(ScalerTileTest, DrawsTheActiveAreaInsideTheCanvasOutline)
{
    QRectF const canvas = tile.canvasRect(body());
    QRectF const drawn = tile.activeAreaRect(canvas);
    // At a scale of 1/30 the area starts 16 right and 9 down and measures 32 by 18. The rectangle
    // is one less each way, so that a one-pixel outline ends on the last covered pixel: columns 22
    // to 53 are 32 pixels.
    EXPECT_EQ(drawn, QRectF(22, canvas.y() + 9, 31, 17));
    QImage const shot = render(tile);
    // A whole row about halfway down the area, which meets the left and right edges of the outline
    // but not its top or bottom.
    double const middle = std::floor(canvas.y() + 9 + 8);
    // The pen outlines the rectangle's edges; the fill is the same colour at
    // half strength.
    EXPECT_EQ(at(shot, {22, middle}), HalcyteColours::nearWhite);
    EXPECT_EQ(at(shot, {53, middle}), HalcyteColours::nearWhite);

    // An empty area gives the same tile without the drawing, which is the baseline for the fill
    // and for the points outside.
    area.setRect(QRect(0, 0, 0, 0));
    QImage const empty = render(tile);
    EXPECT_EQ(countOf(empty, HalcyteColours::nearWhite), 0) << "an empty area draws nothing";
    QColor const inside = at(shot, {38, middle});
    QColor const under = at(empty, {38, middle});
    EXPECT_NE(inside, HalcyteColours::nearWhite);
    EXPECT_GT(inside.lightness(), under.lightness());
    for (QPointF const& outside : {QPointF(20, middle), QPointF(55, middle), QPointF(38, std::floor(canvas.y() + 5))})
        EXPECT_EQ(at(shot, outside), at(empty, outside));
}

TEST_F(ScalerTileTest, ClipsAnAreaReachingPastTheCanvas)
{
    QRectF const canvas = tile.canvasRect(body());
    QRect const clip(int(canvas.x()), int(canvas.y()), int(canvas.width()), int(canvas.height()));
    // Scaled, this area starts at x = 6 + 48 = 54 and 27 below the canvas top. It would run to x =
    // 86 and 45 down, past the canvas edges at 70 and 36.
    area.setRect(QRect(1440, 810, 960, 540));
    QImage const past = render(tile);
    area.setRect(QRect(0, 0, 0, 0));
    QImage const empty = render(tile);
    // Without this check a tile that drew nothing would pass the comparison outside the canvas.
    EXPECT_NE(past, empty);
    EXPECT_TRUE(sameOutside(past, empty, clip));
    EXPECT_EQ(at(past, QPoint(54, clip.bottom())), HalcyteColours::nearWhite) << "the left edge reaches the bottom";
}

TEST_F(ScalerTileTest, MovingTheAreaRepaintsTheTile)
{
    QImage const before = render(tile);
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    area.setRect(QRect(0, 0, 960, 540));
    EXPECT_EQ(repaints.count(), 1);
    QImage const after = render(tile);
    QRectF const canvas = tile.canvasRect(body());
    // The area now begins at the canvas's left edge, x = 6, a column the earlier area, starting at
    // 22, did not touch.
    EXPECT_EQ(at(after, QPoint(6, int(canvas.y() + 8))), HalcyteColours::nearWhite);
    EXPECT_NE(at(before, QPoint(6, int(canvas.y() + 8))), HalcyteColours::nearWhite);
    // The same area again is no move.
    area.setRect(QRect(0, 0, 960, 540));
    EXPECT_EQ(repaints.count(), 1);
}

TEST_F(ScalerTileTest, RepaintsForCanvasSizeScalerStateAndSwitchOnly)
{
    struct Case {
        char const* name;
        int property;
        QVariant value;
        int repaints;
    };
    // The spy is made anew for each case, so every count starts at zero.
    Case const cases[] = {
        {"canvas size", CanvasSize, QSize(1280, 720), 1},
        {"scaler on", ScalerOn, true, 1},
        {"input resolution", 1, QSize(1920, 1080), 0},
        {"viewport", 4, QRect(0, 0, 10, 10), 0},
        {"unknown", 101, 1, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
        model.put(c.property, c.value);
        EXPECT_EQ(repaints.count(), c.repaints);
    }
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    model.action(0)->toggle();
    EXPECT_EQ(repaints.count(), 1);
    StatusTileModel other(QStringLiteral("Scaler"));
    // The count goes on from the toggle, so attaching the other model adds exactly one repaint.
    tile.setPropertyModel(&other);
    EXPECT_EQ(repaints.count(), 2) << "another model may hold another canvas";
}

TEST_F(ScalerTileTest, AnEmptyCanvasDrawsOnlyTheRecess)
{
    model.put(CanvasSize, QSize(0, 0));
    QImage const shot = render(tile);
    EXPECT_EQ(countOf(shot, HalcyteColours::nearWhite), 0);
    TextRecorder recorder;
    record(tile, recorder);
    // The recess's corners meet around the centre of the canvas area.
    bool recess = false;
    for (TextRecorder::DrawnPixmap const& pixmap : recorder.pixmaps()) {
        if (pixmap.cacheKey == PipelineTile::getRecessPixmap(64).cacheKey()) {
            recess = true;
            // The canvas is empty at (38, body top + 20), so the pieces of the recess shrink to
            // within two pixels of that point.
            EXPECT_TRUE(QRectF(36, body().y() + 18, 4, 4).contains(pixmap.target));
        }
    }
    // Guards against the loop finding no recess at all, in which case its position check would
    // never run.
    EXPECT_TRUE(recess);
}

TEST_F(ScalerTileTest, PaintsWithoutMakingPixmapsAndLeavesThePainterAsItWas)
{
    TextRecorder first;
    record(tile, first);
    TextRecorder second;
    record(tile, second);
    ASSERT_EQ(first.pixmaps().size(), second.pixmaps().size());
    // Apart from the area's fill, the tile may draw just these shared pictures. A pixmap made
    // during painting would have a cache key outside this set.
    QSet<qint64> const cached{PipelineTile::getBackgroundPixmap(PipelineTile::Square, false).cacheKey(),
                              PipelineTile::getSwitchPixmap(true).cacheKey(),
                              PipelineTile::getRecessPixmap(64).cacheKey()};
    QRectF const translucent = tile.activeAreaRect(tile.canvasRect(body())).adjusted(-2, -2, 3, 3);
    for (std::size_t i = 0; i < first.pixmaps().size(); ++i) {
        // The recorder cannot blend the area's translucent fill and draws it
        // as a pixmap of its own.
        if (translucent.contains(first.pixmaps()[i].target))
            continue;
        EXPECT_TRUE(cached.contains(first.pixmaps()[i].cacheKey)) << i;
        EXPECT_EQ(first.pixmaps()[i].cacheKey, second.pixmaps()[i].cacheKey);
    }

    QImage image(76, 76, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The clip, brush and pen are set to values that the tile does not use itself, so a state left
    // behind by renderBody would show.
    painter.setClipRect(QRect(0, 0, 40, 76));
    painter.setBrush(Qt::green);
    painter.setPen(Qt::blue);
    tile.renderBody(painter, body());
    EXPECT_TRUE(painter.hasClipping());
    EXPECT_EQ(painter.clipBoundingRect(), QRectF(0, 0, 40, 76));
    EXPECT_EQ(painter.brush().color(), QColor(Qt::green));
    EXPECT_EQ(painter.pen().color(), QColor(Qt::blue));
    painter.end();
    // Columns 40 to 75 lie outside the clip, while the area's right edge would fall at 53. The
    // tile's own clip must therefore narrow the host's and not replace it.
    EXPECT_EQ(countOf(image.copy(40, 0, 36, 76), HalcyteColours::nearWhite), 0) << "within the host's clip";
}

} // namespace ScalerTileTestCases
