/*
 * Pins down the chart scene and the view that zooms over it. The scene tests build an
 * XYPickerScene without a view and inspect its items, its background image and the rules for grid
 * steps and labels. The view tests show a picker of 400 by 400 pixels, fit the chart and keep that
 * scale in fitted, then compare later scales with it after zoom calls, wheel turns, a middle
 * button drag and requests to fit rectangles or items.
 */
#include <gorvik_widgets/chart/clipped_pixmap.h>
#include <gorvik_widgets/chart/spectral_locus_table.h>
#include <gorvik_widgets/chart/xy_picker.h>
#include <gorvik_widgets/chart/xy_picker_grid.h>
#include <gorvik_widgets/chart/xy_picker_labels.h>
#include <gorvik_widgets/chart/xy_picker_scene.h>

#include "../widget_events.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <thread>

namespace {

TEST(XYPickerScene, BuildsLocusAndBackgroundOnceWithTheBackgroundOffTheGuiThread)
{
    XYPickerScene scene;
    // A default constructed id belongs to no thread, so this shows that a thread was really
    // started for the background.
    EXPECT_NE(scene.backgroundThread(), std::thread::id());
    EXPECT_NE(scene.backgroundThread(), std::this_thread::get_id());
    EXPECT_EQ(scene.sceneRect(), QRectF(-0.15, -0.1, 1.0, 1.05));

    ClippedPixmap const* const spectrum = scene.spectrumItem();
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(spectrum->pixmap().size(), QSize(40, 45));
    // 40 by 45 pixels at 0.02 units each cover 0.8 by 0.9 of the chart.
    EXPECT_DOUBLE_EQ(spectrum->scale(), 0.02);
    EXPECT_EQ(spectrum->zValue(), 0);
    EXPECT_EQ(spectrum->transformationMode(), Qt::SmoothTransformation);
    EXPECT_TRUE(spectrum->flags() & QGraphicsItem::ItemClipsToShape);
    // One clip point per locus row, in pixels of the background.
    ASSERT_EQ(spectrum->clipPolygon().size(), 340);

    int spectra = 0;
    int lines = 0;
    int grids = 0;
    int labels = 0;
    // The scene hands out its items as base pointers, so they are counted by dynamic type. The z
    // values checked on the way put the grid above the spectrum and the locus lines above the
    // grid.
    for (QGraphicsItem* item : scene.items()) {
        if (dynamic_cast<ClippedPixmap*>(item))
            ++spectra;
        if (auto* line = dynamic_cast<QGraphicsLineItem*>(item)) {
            ++lines;
            EXPECT_EQ(line->zValue(), 3);
            // A pen of width 0 is cosmetic: it stays one pixel wide at any zoom, where a width in
            // chart units would grow with the scale.
            EXPECT_EQ(line->pen().widthF(), 0.0);
        }
        if (dynamic_cast<XYPickerDetail::Grid*>(item)) {
            ++grids;
            EXPECT_EQ(item->zValue(), 2);
        }
        if (dynamic_cast<XYPickerDetail::Labels*>(item))
            ++labels;
    }
    EXPECT_EQ(spectra, 1);
    // 339 segments of the spectral locus and 100 of the line of purples.
    EXPECT_EQ(lines, 339 + 100);
    EXPECT_EQ(grids, 1);
    EXPECT_EQ(labels, 2);
    // The largest possible z value keeps the band above whatever layers are added later.
    EXPECT_EQ(scene.rubberBand()->zValue(), std::numeric_limits<double>::max());
    EXPECT_FALSE(scene.rubberBand()->isVisible());
}

TEST(XYPickerScene, LocusIsPushedOutFromTheWhitePoint)
{
    XYPickerScene scene;
    auto const& first = XYPickerDetail::spectralLocusTable.front();
    double const sum = first.xBar + first.yBar + first.zBar;
    QPointF const xy(first.xBar / sum, first.yBar / sum);
    // The clip polygon is in background pixels, so the scale of 0.02 brings it back to chart
    // units.
    QPointF const clip = scene.spectrumItem()->clipPolygon().front() * 0.02;
    // Each point moves one percent further from the white point (0.3127, 0.329). An x of 0.2, for
    // example, becomes (0.2 - 0.3127) * 1.01 + 0.3127, or about 0.1989.
    EXPECT_NEAR(clip.x(), (xy.x() - 0.3127) * 1.01 + 0.3127, 1e-12);
    EXPECT_NEAR(clip.y(), (xy.y() - 0.329) * 1.01 + 0.329, 1e-12);
}

TEST(XYPickerScene, BackgroundIsAQuarterBrightSpectrum)
{
    XYPickerScene scene;
    QImage const image = scene.drawColourSpectrumImage(0.02);
    ASSERT_EQ(image.size(), QSize(40, 45));
    // Near the white point every channel is about a quarter of full.
    QRgb const white = image.pixel(16, 16);
    for (int channel : {qRed(white), qGreen(white), qBlue(white)}) {
        EXPECT_GE(channel, 50);
        EXPECT_LE(channel, 63);
    }
    for (int j = 0; j < image.height(); ++j) {
        for (int i = 0; i < image.width(); ++i) {
            QRgb const p = image.pixel(i, j);
            // A quarter of 255 is 63.75, so 63 is the ceiling for the brightest channel of any
            // pixel.
            ASSERT_LE(std::max({qRed(p), qGreen(p), qBlue(p)}), 63) << i << "," << j;
        }
    }
    // The argument is the size of a pixel in chart units: 0.8 / 0.1 gives 8 columns and 0.9 / 0.1
    // gives 9 rows.
    EXPECT_EQ(scene.drawColourSpectrumImage(0.1).size(), QSize(8, 9));
}

TEST(XYPickerDetail, StepTablesAndLabelDensityFollowTheZoom)
{
    struct StepCase {
        double lod;
        double minor;
        double major;
    };
    // A higher level of detail gives the same step or a finer one. The two tables switch at
    // different zooms: between 10 and 12 the major step halves while the minor step stays.
    StepCase const steps[] = {
        {0.1, 0.05, 0.1}, {0.25, 0.05, 0.1}, {0.6, 0.025, 0.1}, {1, 0.02, 0.1},  {1.5, 0.01, 0.1},
        {4, 0.005, 0.05}, {10, 0.0025, 0.05}, {12, 0.0025, 0.025}, {20, 0.0025, 0.02},
    };
    for (StepCase const& c : steps) {
        SCOPED_TRACE(c.lod);
        EXPECT_DOUBLE_EQ(XYPickerDetail::Grid::stepFor(XYPickerDetail::Grid::minorSteps(), c.lod), c.minor);
        EXPECT_DOUBLE_EQ(XYPickerDetail::Grid::stepFor(XYPickerDetail::Grid::majorSteps(), c.lod), c.major);
    }
    struct LabelCase {
        int i;
        double lod;
        bool shown;
    };
    // Zooming in can also take a label away. Number 5 is labelled from 4 to just under 16, but at
    // 16 the labels go to 2 and not to 3 or 5.
    LabelCase const labels[] = {
        {10, 1, true}, {5, 1, false}, {5, 4, true}, {5, 15.9, true}, {5, 16, false},
        {2, 16, true}, {3, 16, false}, {2, 8, false}, {40, 0.6, true},
    };
    for (LabelCase const& c : labels) {
        SCOPED_TRACE(std::to_string(c.i) + " at " + std::to_string(c.lod));
        EXPECT_EQ(XYPickerDetail::Labels::showsLabel(c.i, c.lod), c.shown);
    }
}

class XYPickerTest : public ::testing::Test
{
protected:
    XYPickerTest()
    {
        view.resize(400, 400);
        view.show();
        // ASSERT_TRUE cannot be used in a constructor, because it returns a value-less result from
        // the function, so a failure here does not stop the test.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.zoomToFit();
        // Read after the window is exposed and fitted; the tests measure later zooms against this
        // scale.
        fitted = zoom();
    }

    double zoom() const { return view.transform().m11(); }

    XYPicker view;
    double fitted = 0;
};

TEST_F(XYPickerTest, MirrorsYAndFitsTheChart)
{
    EXPECT_GT(view.transform().m11(), 0);
    // The vertical scale is the horizontal one negated, which turns the y axis up without
    // stretching the chart.
    EXPECT_DOUBLE_EQ(view.transform().m22(), -view.transform().m11());
    EXPECT_FALSE(view.canScroll());
    // Larger y is higher on screen.
    EXPECT_LT(view.mapFromScene(QPointF(0, 0.8)).y(), view.mapFromScene(QPointF(0, 0.1)).y());
    QRectF const shown = view.mapToScene(view.viewport()->rect()).boundingRect();
    // The visible rectangle may be larger than the scene in one direction, so the test asks only
    // that it contains the scene, with a little slack for rounding.
    EXPECT_TRUE(shown.adjusted(-1e-3, -1e-3, 1e-3, 1e-3).contains(view.sceneRect()));
}

TEST_F(XYPickerTest, ZoomStepsNeverGoPastTheFit)
{
    view.zoomIn();
    EXPECT_DOUBLE_EQ(zoom(), 2 * fitted);
    EXPECT_TRUE(view.canScroll());
    view.zoomOut();
    EXPECT_NEAR(zoom(), fitted, 1e-9);
    // The first step back from double size already lands on the fit; this one would go below it
    // and is held there.
    view.zoomOut();
    EXPECT_NEAR(zoom(), fitted, 1e-9);

    // A wheel turn toward the user at the fit re-fits.
    sendWheel(view.viewport(), -120);
    EXPECT_NEAR(zoom(), fitted, 1e-9);
    // A notch away zooms in by 1.01 per 10 units of delta.
    sendWheel(view.viewport(), 120);
    // A delta of 120 is 12 steps, and 1.01 to the power of 12 is about 1.127.
    EXPECT_NEAR(zoom(), fitted * std::pow(1.01, 12), 1e-9);
    // 15 / 10 is cut to one whole step, which makes 13 in total; the remaining 5 units do not
    // count.
    sendWheel(view.viewport(), 15);
    EXPECT_NEAR(zoom(), fitted * std::pow(1.01, 13), 1e-9);
    EXPECT_EQ(view.transformationAnchor(), QGraphicsView::AnchorViewCenter);
    view.zoomToFit();
    EXPECT_NEAR(zoom(), fitted, 1e-9);
}

TEST_F(XYPickerTest, MiddleDragZoomsToTheBand)
{
    XYPickerScene* const scene = view.pickerScene();
    QSignalSpy bands(scene, &XYPickerScene::middleMouseRubberBandDrawn);
    QWidget* const viewport = view.viewport();
    QPoint const from = view.mapFromScene(QPointF(0.2, 0.2));
    // One pixel short of the distance at which Qt counts a press and move as a drag, so the first
    // gesture must draw no band and leave the zoom alone.
    int const small = QApplication::startDragDistance() - 1;

    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
    sendMouse(viewport, QEvent::MouseMove, from + QPoint(small, 0), Qt::NoButton, Qt::MiddleButton);
    EXPECT_FALSE(scene->rubberBand()->isVisible());
    sendMouse(viewport, QEvent::MouseButtonRelease, from + QPoint(small, 0), Qt::MiddleButton, Qt::NoButton);
    EXPECT_EQ(bands.count(), 0);
    EXPECT_NEAR(zoom(), fitted, 1e-9);

    // The first gesture left the zoom as it was, so from still marks the same chart point and can
    // be used again.
    QPoint const to = view.mapFromScene(QPointF(0.4, 0.3));
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
    sendMouse(viewport, QEvent::MouseMove, to, Qt::NoButton, Qt::MiddleButton);
    EXPECT_TRUE(scene->rubberBand()->isVisible());
    sendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::MiddleButton, Qt::NoButton);
    ASSERT_EQ(bands.count(), 1);
    QRectF const band = bands.at(0).at(0).toRectF();
    EXPECT_NEAR(band.left(), 0.2, 0.01);
    // The band is in chart units with y upward, so its top() is the smaller y, which is the lower
    // edge on screen.
    EXPECT_NEAR(band.top(), 0.2, 0.01);
    EXPECT_NEAR(band.right(), 0.4, 0.01);
    EXPECT_NEAR(band.bottom(), 0.3, 0.01);
    EXPECT_FALSE(scene->rubberBand()->isVisible());
    // The band is 0.2 wide where the fit shows a little over one unit, so the scale grows about
    // fivefold, less any margin.
    EXPECT_GT(zoom(), 4 * fitted);
}

TEST_F(XYPickerTest, FitsRectanglesAndItemsWithAMargin)
{
    // The margin is a share of the size: 0.1 plus half of that on both sides shows 0.2, still
    // centred on 0.25.
    view.fitRectInView(QRectF(0.2, 0.2, 0.1, 0.1), 1.0f);
    QRectF shown = view.mapToScene(view.viewport()->rect()).boundingRect();
    // Grown by half its size on every side, and fitted.
    EXPECT_NEAR(shown.width(), 0.2, 0.01);
    EXPECT_NEAR(shown.center().x(), 0.25, 0.01);
    EXPECT_NEAR(shown.center().y(), 0.25, 0.01);

    QGraphicsRectItem* const a = view.pickerScene()->addRect(QRectF(0.1, 0.1, 0.1, 0.1), QPen(Qt::NoPen));
    QGraphicsRectItem* const b = view.pickerScene()->addRect(QRectF(0.5, 0.1, 0.1, 0.1), QPen(Qt::NoPen));
    double const before = zoom();
    // An empty list has no bounds to fit, so the view must stay as it is.
    view.adjustViewToItems({}, 0);
    EXPECT_DOUBLE_EQ(zoom(), before);
    // The null entry is skipped. Items a and b together span x from 0.1 to 0.6, hence the centre
    // 0.35 and the width 0.5.
    view.adjustViewToItems({a, nullptr, b}, 0);
    shown = view.mapToScene(view.viewport()->rect()).boundingRect();
    EXPECT_NEAR(shown.center().x(), 0.35, 0.01);
    EXPECT_NEAR(shown.width(), 0.5, 0.02);
    view.adjustViewToItem(a, 0);
    shown = view.mapToScene(view.viewport()->rect()).boundingRect();
    EXPECT_NEAR(shown.center().x(), 0.15, 0.01);
}

} // namespace
