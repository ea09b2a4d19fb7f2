/*
 * Exercises the chart's layer items, most of them against small models defined here. The black
 * body tests call their item directly and compare its temperatures, limits and colours with
 * expected values. The target tests put a layer into a picker's scene and send mouse events to the
 * viewport, so a drag travels from the screen to a marker and on to FakeTargets, which records
 * what it is offered and may refuse it. The triangle and point tests render one item alone into an
 * image and read single pixels.
 */
#include <gorvik_widgets/chart/black_body_layer_item.h>
#include <gorvik_widgets/chart/colour_target_item.h>
#include <gorvik_widgets/chart/colour_targets_layer_item.h>
#include <gorvik_widgets/chart/colour_targets_layer_model.h>
#include <gorvik_widgets/chart/gamut_triangles_layer_item.h>
#include <gorvik_widgets/chart/gamut_triangles_layer_model.h>
#include <gorvik_widgets/chart/point_cloud_layer_item.h>
#include <gorvik_widgets/chart/point_cloud_layer_model.h>
#include <gorvik_widgets/chart/xy_picker.h>
#include <gorvik_widgets/chart/xy_picker_scene.h>

#include "../widget_events.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include <vector>

namespace {

TEST(BlackBodyLayerItem, WalksTenPercentSteps)
{
    struct Case {
        char const* name;
        unsigned int min;
        unsigned int max;
        std::vector<unsigned int> steps;
    };
    // Each temperature is the last one times 1.1, cut to a whole number: 2662 gives 2928.2, so
    // 2928. The list ends on the maximum itself, as 10098 would go on to 11107, past 11000. Ten
    // percent of 5 is less than one kelvin, so there the step is raised to 1.
    Case const cases[] = {
        {"the calibration panel's range", 2000, 11000,
         {2000, 2200, 2420, 2662, 2928, 3220, 3542, 3896, 4285, 4713, 5184, 5702, 6272, 6899, 7588, 8346, 9180,
          10098, 11000}},
        {"nothing while the minimum is 0", 0, 25000, {}},
        {"at least one kelvin a step", 5, 8, {5, 6, 7, 8}},
        {"one point", 12000, 12000, {12000}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        BlackBodyLayerItem layer;
        layer.setMaxTemperature(c.max);
        layer.setMinTemperature(c.min);
        EXPECT_EQ(layer.temperatures(), c.steps);
    }
}

TEST(BlackBodyLayerItem, LimitsKeepMinimumBelowMaximum)
{
    BlackBodyLayerItem layer;
    EXPECT_EQ(layer.minTemperature(), 0u);
    EXPECT_EQ(layer.maxTemperature(), 25000u);
    EXPECT_EQ(layer.zValue(), 4);
    layer.setMaxTemperature(11000);
    // The limit set last wins and pushes the other one along: a minimum of 12000 lifts the maximum
    // from 11000 to 12000, and the maximum of 3000 below then pulls the minimum down to 3000.
    layer.setMinTemperature(12000);
    EXPECT_EQ(layer.maxTemperature(), 12000u);
    layer.setMaxTemperature(3000);
    EXPECT_EQ(layer.minTemperature(), 3000u);
}

TEST(BlackBodyLayerItem, LocusRunsFromRedToBlueThroughTheWhite)
{
    BlackBodyLayerItem layer;
    layer.setMaxTemperature(11000);
    layer.setMinTemperature(2000);
    auto const locus = layer.locus();
    // The same 19 temperatures as in the first case of the step table, so index 12 is 6272 K.
    ASSERT_EQ(locus.size(), 19u);
    // 2000 K lies far to the red, 6500 K near the white point, 11000 K past it.
    EXPECT_GT(locus.front().xy.x(), 0.5);
    EXPECT_NEAR(locus[12].xy.x(), 0.3135, 0.01); // 6272 K
    EXPECT_LT(locus.back().xy.x(), 0.29);
    EXPECT_GT(locus.front().colour.red(), locus.front().colour.blue());
    // With two equal inputs each channel comes out as 85 plus a third of its value: 0 gives 85, 6
    // gives 87 and 255 gives 170.
    EXPECT_EQ(BlackBodyLayerItem::lineColour(QColor(0, 6, 255), QColor(0, 6, 255)), QColor(85, 87, 170));
}

// Keeps its positions in a plain vector and logs the calls that a drag causes. It emits no signals
// by itself, so a test that edits positions must emit the matching change signal. Target 1 is the
// one that may not be dragged.
class FakeTargets : public ColourTargetsLayerModel
{
public:
    unsigned int getTargetCount() const override
    {
        ++countQueries;
        return unsigned(positions.size());
    }
    QPointF getTargetPos(unsigned int index) const override { return positions[index]; }
    bool setTargetPos(unsigned long index, QPointF const& pos) override
    {
        // Logged before the accept check, so that a refused move can be told from one that was
        // never offered.
        offered.push_back(index);
        if (!accept)
            return false;
        positions[index] = pos;
        return true;
    }
    void setMouseDown(unsigned long index, bool down) override { mouse.push_back({index, down}); }
    QBrush getTargetBrush(unsigned int) const override { return Qt::red; }
    QPen getTargetPen(unsigned int) const override { return QPen(Qt::black); }
    bool isTargetDraggable(unsigned long index) const override { return index != 1; }

    std::vector<QPointF> positions{{0.3, 0.3}, {0.5, 0.4}, {0.2, 0.6}};
    bool accept = true;
    // Mutable because getTargetCount() is const; a rise shows that the layer has read the model
    // again.
    mutable int countQueries = 0;
    std::vector<unsigned long> offered;
    std::vector<std::pair<unsigned long, bool>> mouse;
};

class ColourTargetsTest : public ::testing::Test
{
protected:
    ColourTargetsTest()
    {
        layer = new ColourTargetsLayerItem;
        // addItem() hands the layer to the scene, so the fixture keeps a plain pointer and must
        // not delete it.
        view.pickerScene()->addItem(layer);
        layer->setModel(&model);
        view.resize(500, 500);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        // Fitted once the window is exposed, so the scale matches the real viewport size before
        // onScreen() maps any point.
        view.zoomToFit();
    }

    QPoint onScreen(QPointF const& xy) const { return view.mapFromScene(xy); }

    // Moves through the midpoint first, so the marker gets more than one move event. Qt reports
    // NoButton as the cause of a move and lists the held button separately.
    void drag(QPointF const& from, QPointF const& to)
    {
        QWidget* const viewport = view.viewport();
        sendMouse(viewport, QEvent::MouseButtonPress, onScreen(from), Qt::LeftButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseMove, onScreen((from + to) / 2), Qt::NoButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseMove, onScreen(to), Qt::NoButton, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, onScreen(to), Qt::LeftButton, Qt::NoButton);
    }

    // Declared before the view, so the model is destroyed after it.
    FakeTargets model;
    XYPicker view;
    ColourTargetsLayerItem* layer = nullptr;
};

TEST_F(ColourTargetsTest, MarkersFollowTheModel)
{
    auto const& targets = layer->targets();
    ASSERT_EQ(targets.size(), 3u);
    for (unsigned long i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(targets[i]->index(), i);
        EXPECT_EQ(targets[i]->pos(), model.positions[i]);
        EXPECT_EQ(targets[i]->brush().color(), QColor(Qt::red));
        EXPECT_EQ(bool(targets[i]->flags() & QGraphicsItem::ItemIsMovable), i != 1);
        EXPECT_EQ(targets[i]->cursor().shape(), i == 1 ? Qt::ForbiddenCursor : Qt::ArrowCursor);
        // The flag keeps a marker the same size on screen at any zoom.
        EXPECT_TRUE(targets[i]->flags() & QGraphicsItem::ItemIgnoresTransformations);
    }
    // Moved by the layer itself, nothing was offered to the model.
    EXPECT_TRUE(model.offered.empty());

    model.positions.pop_back();
    emit model.targetCountChanged();
    EXPECT_EQ(layer->targets().size(), 2u);
    model.positions[0] = QPointF(0.4, 0.4);
    emit model.targetDataChanged();
    EXPECT_EQ(layer->targets()[0]->pos(), QPointF(0.4, 0.4));

    // Setting the model that is already set must do nothing; a rebuild would ask for the target
    // count again.
    int const queries = model.countQueries;
    layer->setModel(&model);
    EXPECT_EQ(model.countQueries, queries);
    layer->setTargetShape(Square);
    EXPECT_EQ(layer->targets()[1]->targetShape(), Square);
    layer->setModel(nullptr);
    EXPECT_TRUE(layer->targets().empty());
}

TEST_F(ColourTargetsTest, DragsGoWhereTheModelAllows)
{
    drag({0.3, 0.3}, {0.35, 0.25});
    EXPECT_FALSE(model.offered.empty());
    // Events carry whole pixels. The chart is about one unit across 500 pixels, so a pixel is
    // about 0.002 and the tolerance allows for two.
    EXPECT_NEAR(layer->targets()[0]->pos().x(), 0.35, 0.005);
    EXPECT_NEAR(layer->targets()[0]->pos().y(), 0.25, 0.005);
    // One drag reports exactly one press and one release, both for the marker that was grabbed.
    ASSERT_EQ(model.mouse.size(), 2u);
    EXPECT_EQ(model.mouse[0], std::make_pair(0ul, true));
    EXPECT_EQ(model.mouse[1], std::make_pair(0ul, false));

    // Refused by the model: the marker stays.
    model.accept = false;
    model.offered.clear();
    drag({0.2, 0.6}, {0.25, 0.5});
    EXPECT_FALSE(model.offered.empty());
    // Compared exactly, since a refused marker must hold the model's own position and not one
    // mapped back from pixels.
    EXPECT_EQ(layer->targets()[2]->pos(), QPointF(0.2, 0.6));

    // Not draggable: never offered, never moved.
    model.accept = true;
    model.offered.clear();
    drag({0.5, 0.4}, {0.6, 0.3});
    EXPECT_TRUE(model.offered.empty());
    EXPECT_EQ(layer->targets()[1]->pos(), QPointF(0.5, 0.4));
}

TEST(ColourTargetsLayerItem, WithoutModelRefusesMoves)
{
    ColourTargetsLayerItem layer;
    // Without a model there is nobody to accept a move, so it is refused, and the calls below must
    // cope with the null model.
    EXPECT_FALSE(layer.setTargetPos(0, QPointF(0.1, 0.1)));
    layer.setMouseDown(0, true);
    layer.cacheItems();
    EXPECT_TRUE(layer.targets().empty());
}

// Two triangles without an outline, so the pixels inside the first one are pure brush colour.
class Triangles : public GamutTrianglesLayerModel
{
public:
    unsigned int getTriangleCount() const override { return 2; }
    QString getTriangleText(unsigned int) const override { return {}; }
    QBrush getTriangleBrush(unsigned int) const override { return QColor(0, 0, 255); }
    QPen getTrianglePen(unsigned int) const override { return QPen(Qt::NoPen); }
    QPolygonF getTriangle(unsigned int index) const override
    {
        // An empty polygon stands for a triangle with nothing to draw; the layer has to get past
        // it without harm to the first.
        if (index == 1)
            return {};
        return QPolygonF({{0.2, 0.2}, {0.6, 0.2}, {0.4, 0.6}});
    }
};

class Points : public PointCloudLayerModel
{
public:
    unsigned int getPointCount() const override { return 1; }
    QColor getPointColour(unsigned int) const override { return QColor(0, 255, 0); }
    QPointF getPointPos(unsigned int) const override { return {0.7, 0.7}; }
};

// Renders the layers alone over white, as the chart's view would show them.
QImage render(QGraphicsItem* layer)
{
    // A scene of 0.8 by 0.9 on 800 by 900 pixels makes 1000 pixels a unit, so chart point (0.4,
    // 0.3) is pixel (400, 300). The y axis is not mirrored here as it is in the picker.
    QGraphicsScene scene(QRectF(0, 0, 0.8, 0.9));
    scene.addItem(layer);
    QImage image(800, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 800, 900), scene.sceneRect());
    painter.end();
    // A scene deletes the items it still holds when it is destroyed. The callers' layers live on
    // the stack, so the layer has to be taken out first.
    scene.removeItem(layer);
    return image;
}

TEST(ChartLayers, TrianglesAndPointsAreDrawnFromTheirModels)
{
    Triangles triangles;
    GamutTrianglesLayerItem gamut;
    // At y 0.3 the first triangle spans x from 0.25 to 0.55, so this pixel lies well inside it and
    // stays white only while there is no model.
    EXPECT_EQ(render(&gamut).pixel(400, 300), qRgb(255, 255, 255));
    gamut.setModel(&triangles);
    EXPECT_EQ(gamut.model(), &triangles);
    EXPECT_EQ(render(&gamut).pixel(400, 300), qRgb(0, 0, 255));

    Points points;
    PointCloudLayerItem cloud;
    cloud.setModel(&points);
    QImage const image = render(&cloud);
    EXPECT_EQ(image.pixel(700, 700), qRgb(0, 255, 0));
    // Ten pixels are 0.01 chart units, so the dot must be smaller than that in radius.
    EXPECT_EQ(image.pixel(710, 700), qRgb(255, 255, 255));
    cloud.setModel(nullptr);
    EXPECT_EQ(render(&cloud).pixel(700, 700), qRgb(255, 255, 255));
}

} // namespace
