/*
 * Checks the classes that keep viewport, mask and active area rectangles within limits drawn from
 * the canvas size. constrain takes a rectangle and a set of edges, corrects the rectangle in place
 * and returns the resulting set of edges. The viewport and mask constrainers get their canvas
 * through refreshCanvasProperties, while the active area constrainer takes lock, canvas and
 * rectangle in its constructor and can be refreshed later. Tables of cases check the corrected
 * rectangle and the returned edges together; further checks cover the limits and when
 * constraintsChanged is emitted.
 */
#include <models/canvas/geometry/active_area_rect_constrainer.h>
#include <models/canvas/geometry/mask_rect_constrainer.h>
#include <models/canvas/geometry/viewport_rect_constrainer.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/active_area_preset.h>

#include <QRectF>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace RectConstrainersTestCases {

constexpr int W = 1920;
constexpr int H = 1080;

CanvasProperties canvasOf(QSize const& size)
{
    CanvasProperties properties;
    properties.capacity.size = size;
    return properties;
}

// in and edges go into constrain; out and result are what it must leave and return. In the tables
// below, result holds at least the edges passed in, plus those the correction adds.
struct Case {
    char const* name;
    QRect in;
    Gorvik::Edges edges;
    QRect out;
    Gorvik::Edges result;
};

Gorvik::Edges const none;
Gorvik::Edges const left(Gorvik::LeftEdge);
Gorvik::Edges const top(Gorvik::TopEdge);
Gorvik::Edges const right(Gorvik::RightEdge);
Gorvik::Edges const bottom(Gorvik::BottomEdge);

TEST(ViewportRectConstrainer, KeepsTheViewportOnTheCanvas)
{
    ViewportRectConstrainer constrainer;
    constrainer.refreshCanvasProperties(canvasOf({W, H}));
    // Corner pairs are inclusive, so 0 to 99 is 100 wide. In the second row the origin 1910 is
    // pulled back to 1888 and the far edge ends at 1919, which leaves just the minimum of 32
    // columns.
    Case const cases[] = {
        {"left of the canvas: moved in, width kept", QRect(QPoint(-10, 0), QPoint(89, 99)), none,
         QRect(QPoint(0, 0), QPoint(99, 99)), left},
        {"origin too far right is pulled back, far edge cut", QRect(QPoint(W - 10, 0), QPoint(W + 89, 99)), right,
         QRect(QPoint(W - 32, 0), QPoint(W - 1, 99)), left | right},
        {"narrow after the pull grows to 32", QRect(QPoint(W - 10, 0), QPoint(W - 6, 99)), none,
         QRect(QPoint(W - 32, 0), QPoint(W - 1, 99)), left | right},
        {"too short grows to 32", QRect(QPoint(5, 7), QPoint(104, 16)), bottom,
         QRect(QPoint(5, 7), QPoint(104, 38)), bottom},
        {"above and below the canvas", QRect(QPoint(0, -5), QPoint(99, H + 10)), none,
         QRect(QPoint(0, 0), QPoint(99, H - 1)), top | bottom},
        {"inside: untouched", QRect(10, 10, 100, 100), left, QRect(10, 10, 100, 100), left},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because constrain writes into its argument and the cases are const.
        QRect r = c.in;
        EXPECT_EQ(constrainer.constrain(r, c.edges), c.result);
        EXPECT_EQ(r, c.out);
    }
    EXPECT_EQ(constrainer.getMaximumX(), W - 32);
    EXPECT_EQ(constrainer.getMaximumWidth(), W);
    EXPECT_EQ(constrainer.getMinimumHeight(), 32);
}

TEST(MaskRectConstrainer, LetsTheMaskReachBeyondTheCanvas)
{
    MaskRectConstrainer constrainer;
    constrainer.refreshCanvasProperties(canvasOf({W, H}));
    // 32 - 1920 = -1888. The limit is on the origin alone, whatever the width: the mask of width
    // 100 below stops at -1888 and so lies wholly left of the canvas.
    EXPECT_EQ(constrainer.getMinimumX(), 32 - W);
    EXPECT_EQ(constrainer.getMinimumY(), 32 - H);
    EXPECT_EQ(constrainer.getMaximumWidth(), 99999);
    // Moving the origin in from the left keeps the size, but pulling it back from below moves only
    // the top: the bottom stays at 1129 while the top goes from 1080 to 1048, so the height grows
    // from 50 to 82.
    Case const cases[] = {
        {"mostly left of the canvas is kept", QRect(32 - W, 0, 99999, 50), none, QRect(32 - W, 0, 99999, 50), none},
        {"further left is moved in", QRect(-W, 0, 100, 50), none, QRect(32 - W, 0, 100, 50), left},
        {"too far down: origin pulled back", QRect(0, H, 100, 50), none, QRect(QPoint(0, H - 32), QPoint(99, H + 49)),
         top},
        {"small grows to 32 each way", QRect(0, 0, 10, 5), none, QRect(0, 0, 32, 32), right | bottom},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QRect r = c.in;
        EXPECT_EQ(constrainer.constrain(r, c.edges), c.result);
        EXPECT_EQ(r, c.out);
    }
}

TEST(CanvasSizedRectConstrainer, SignalsEveryRefreshEvenUnchanged)
{
    ViewportRectConstrainer constrainer;
    QSignalSpy spy(&constrainer, &RectConstrainer::constraintsChanged);
    constrainer.refreshCanvasProperties(canvasOf({W, H}));
    constrainer.refreshCanvasProperties(canvasOf({W, H}));
    // Two equal refreshes give two signals, unlike the active area constrainer, which stays silent
    // when the size is the same.
    EXPECT_EQ(spy.count(), 2);
}

struct ActiveCase {
    char const* name;
    AspectRatioLock lock;
    QSize canvas;
    QRect in;
    Gorvik::Edges edges;
    QRect out;
    Gorvik::Edges result;
};

TEST(ActiveAreaRectConstrainer, ConstrainsPixelRectangles)
{
    // Under a fixed ratio the edge passed in picks the leading side: right with width 320 gives
    // height 320 * 9 / 16 = 180, bottom with height 90 gives width 160. Width 50 would give 28, so
    // the minimum of 32 wins over the ratio. At 4:3, width 1600 would need height 1200 on a canvas
    // of 1000, so the height stops there and the width falls to 1333. With left and top passed in,
    // the size is kept.
    ActiveCase const cases[] = {
        {"16:9, width 50: height rises to 32", AspectRatio16x9, {W, H}, QRect(0, 0, 50, 100), right,
         QRect(0, 0, 50, 32), right | bottom},
        {"16:9, width 320: height 180", AspectRatio16x9, {W, H}, QRect(0, 0, 320, 10), right, QRect(0, 0, 320, 180),
         right | bottom},
        {"16:9, height 90 drives width 160", AspectRatio16x9, {W, H}, QRect(0, 0, 10, 90), bottom,
         QRect(0, 0, 160, 90), right | bottom},
        {"16:9, matching width: bottom only", AspectRatio16x9, {W, H}, QRect(0, 0, 160, 90), bottom,
         QRect(0, 0, 160, 90), bottom},
        {"4:3 on 2000 x 1000, width 1600", AspectRatio4x3, {2000, 1000}, QRect(0, 0, 1600, 10), right,
         QRect(0, 0, 1333, 1000), right | bottom},
        {"free: width clamped to the canvas", FreeAspectRatio, {W, H}, QRect(0, 0, W + 100, 50), right,
         QRect(0, 0, W, 50), right},
        {"free: height raised to 32", FreeAspectRatio, {W, H}, QRect(0, 0, 100, 3), bottom, QRect(0, 0, 100, 32),
         bottom},
        {"move to negative is stopped at the origin", AspectRatio16x9, {W, H}, QRect(-5, -7, 100, 100), left | top,
         QRect(0, 0, 100, 100), left | top},
    };
    for (ActiveCase const& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveAreaRectConstrainer constrainer(c.lock, c.canvas, false, QRect(0, 0, 1920, 1080));
        QRect r = c.in;
        EXPECT_EQ(constrainer.constrain(r, c.edges), c.result);
        EXPECT_EQ(r, c.out);
    }
}

TEST(ActiveAreaRectConstrainer, CachesLimitsPerLock)
{
    struct LimitCase {
        char const* name;
        AspectRatioLock lock;
        QSize canvas;
        QRect rect;
        int minW, maxW, minH, maxH;
    };
    // Keep takes its ratio from the rectangle: 400 x 100 gives a minimum width of 32 * 4 = 128 and
    // a maximum height of 1920 / 4 = 480. In the fixed ratio rows the width limits follow from the
    // height limits with the fraction dropped, as in 1000 * 16 / 9 = 1777, even past the canvas
    // width.
    LimitCase const cases[] = {
        {"free", FreeAspectRatio, {W, H}, QRect(0, 0, 100, 100), 32, W, 32, H},
        {"keep, wide area", KeepAspectRatio, {W, H}, QRect(0, 0, 400, 100), 128, W, 32, 480},
        {"keep, tall area", KeepAspectRatio, {W, H}, QRect(0, 0, 100, 400), 32, 270, 128, H},
        {"4:3", AspectRatio4x3, {W, H}, QRect(), 42, 1440, 32, H},
        {"16:9 beyond a narrow canvas", AspectRatio16x9, {1000, 1000}, QRect(), 56, 1777, 32, 1000},
    };
    for (LimitCase const& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveAreaRectConstrainer constrainer(c.lock, c.canvas, false, c.rect);
        EXPECT_EQ(constrainer.getMinimumWidth(), c.minW);
        EXPECT_EQ(constrainer.getMaximumWidth(), c.maxW);
        EXPECT_EQ(constrainer.getMinimumHeight(), c.minH);
        EXPECT_EQ(constrainer.getMaximumHeight(), c.maxH);
    }
}

TEST(ActiveAreaRectConstrainer, NegativeOriginReachesOneColumnOnTheCanvas)
{
    // The true flag allows a negative origin. At x = -1919 an area 1920 wide ends at column 0, so
    // one column is still on the canvas.
    ActiveAreaRectConstrainer constrainer(FreeAspectRatio, {W, H}, true, QRect(0, 0, W, H));
    EXPECT_EQ(constrainer.getMinimumX(), 1 - W);
    EXPECT_EQ(constrainer.getMinimumY(), 1 - H);
    EXPECT_EQ(constrainer.getMaximumX(), W - 1);
    QRect r(1 - W, 0, W, H);
    EXPECT_EQ(constrainer.constrain(r, left | top), left | top);
    EXPECT_EQ(r, QRect(1 - W, 0, W, H));
    QRectF f(1 - W, -3, W, H);
    EXPECT_EQ(constrainer.constrain(f, left | top), left | top);
    EXPECT_EQ(f, QRectF(1 - W, -3, W, H));
}

TEST(ActiveAreaRectConstrainer, ConstrainsCanvasUnitRectangles)
{
    ActiveAreaRectConstrainer constrainer(AspectRatio16x9, {W, H}, false, QRect(0, 0, W, H));
    // With left and top passed in, the rectangle keeps its fractions and its height of 7, although
    // that is below 32 and off the ratio.
    QRectF moved(-4.5, 10.25, 300.5, 7.0);
    EXPECT_EQ(constrainer.constrain(moved, left | top), left | top);
    EXPECT_EQ(moved, QRectF(0, 10.25, 300.5, 7.0));

    QRectF wide(0, 0, 320, 10);
    EXPECT_EQ(constrainer.constrain(wide, right), right | bottom);
    EXPECT_DOUBLE_EQ(wide.height(), 180.0);
    QRectF matching(0, 0, 320, 180);
    EXPECT_EQ(constrainer.constrain(matching, right), right);

    ActiveAreaRectConstrainer fourThree(AspectRatio4x3, {2000, 1000}, false, QRect(0, 0, 100, 100));
    QRectF big(0, 0, 1600, 10);
    EXPECT_EQ(fourThree.constrain(big, right), right | bottom);
    EXPECT_DOUBLE_EQ(big.height(), 1000.0);
    // The width keeps its fraction here, where the QRect overload gives 1333.
    EXPECT_NEAR(big.width(), 4000.0 / 3.0, 1e-9);
}

TEST(ActiveAreaRectConstrainer, RecomputesOnlyOnChange)
{
    ActiveAreaRectConstrainer constrainer(FreeAspectRatio, {W, H}, false, QRect(0, 0, 100, 100));
    QSignalSpy spy(&constrainer, &RectConstrainer::constraintsChanged);
    constrainer.refreshCanvasProperties(canvasOf({W, H}));
    EXPECT_EQ(spy.count(), 0);
    constrainer.refreshCanvasProperties(canvasOf({1000, 500}));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(constrainer.getMaximumWidth(), 1000);

    Preset preset;
    auto* area = new ActiveAreaPreset;
    area->activeArea = QRect(0, 0, 100, 100);
    smart_ptr<ActiveAreaPreset> part(area);
    preset.swapContents(part);
    // Fatal, because the part is dereferenced further down.
    ASSERT_TRUE(preset.activeAreaPreset());
    // The preset brings the rectangle the constrainer already has. The count stays at 1 only if
    // the lock of a new ActiveAreaPreset is free as well.
    constrainer.refreshEditPreset(preset);
    EXPECT_EQ(spy.count(), 1);
    preset.activeAreaPreset()->aspectRatioLock = AspectRatio16x9;
    constrainer.refreshEditPreset(preset);
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(constrainer.lock(), AspectRatio16x9);
    // The canvas is still 1000 x 500, and 500 * 16 / 9 = 888.9 is cut to 888.
    EXPECT_EQ(constrainer.getMaximumWidth(), 888);
}

} // namespace RectConstrainersTestCases
