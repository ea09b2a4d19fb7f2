/*
 * Renders a canvas scene into off-screen images and checks single pixels, then checks the state
 * that display modes, global actions and canvas properties leave behind. SetUp opens the project,
 * hands over a known set of properties, hides the grid and sets an active area, so the scene tests
 * start from the same picture. A test changes one input through the scene's private controller and
 * then draws again, reads a field or, where a signal is queued, lets the event loop run first. The
 * last three tests need no project: they call static helpers or a tool tip directly.
 */
#include "canvas_scene_fixture.h"

#include <widgets/canvas/scene/canvas_tool_tip.h>

#include <appengine/processor_ui_core.h>
#include <appengine/topology_corrections/halcyte_fixture_topology_corrections_tool.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/canvas/canvas_properties.h>

#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <limits>

namespace CanvasSceneDrawingTestCases {

using CanvasSceneFixture::CanvasSceneTest;

class CanvasSceneDrawingTest : public CanvasSceneTest
{
protected:
    // The order matters: the base makes the engine and scene, and open() loads the project before
    // properties are applied. The closing settle() drains the queued repaints, so a signal spy
    // made in a test starts from a quiet scene.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CanvasSceneTest::SetUp());
        open();
        properties.capacity.setCustomSize(QSize(100, 80));
        properties.gridColour = QColor(255, 0, 0);
        properties.gridSpacing = 2;
        d().refreshCanvasProperties(properties);
        d().handlePreferenceValueChange(3, false);
        // The new area spans x 10 to 50 and y 10 to 40 on the 100 x 80 canvas, which leaves canvas
        // on all four sides of it to sample.
        d().onActiveAreaGeometryChanged(QRectF(), QRectF(10, 10, 40, 30));
        settle();
    }

    // The scene's rectangle `source` drawn at one scene unit per pixel.
    QImage draw(QRectF const& source)
    {
        QImage image(source.size().toSize(), QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels, so it is filled before the scene paints over
        // it.
        image.fill(Qt::white);
        QPainter painter(&image);
        // Source and target have the same size, so nothing is scaled: the scene point p lands on
        // pixel p minus the top left of `source`.
        scene->render(&painter, QRectF(image.rect()), source);
        return image;
    }

    // Grid points (pure red) among the pixels of the image.
    static int redPixels(QImage const& image)
    {
        // The comparison is exact, so a pixel blended with its background does not count as a grid
        // point.
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(255, 0, 0);
        return count;
    }

    // A local variable named `image` hides this helper, so tests that call it give their drawing
    // another name.
    static QImage image(QSize const& size, QColor const& colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    // Kept as a member so that a test can alter one value and pass the whole set again, with the
    // rest as SetUp left it.
    CanvasProperties properties;
};

TEST_F(CanvasSceneDrawingTest, FillsTheActiveAreaTheRestOfTheCanvasAndTheOutside)
{
    // The source starts at -20, so a pixel is its scene coordinate plus 20 on both axes.
    QImage const image = draw(QRectF(-20, -20, 140, 120));
    EXPECT_EQ(image.pixelColor(5, 5), HalcyteColours::nearBlack);            // (-15, -15): off the canvas
    EXPECT_EQ(image.pixelColor(25, 25), HalcyteColours::midLightGrey);       // (5, 5): outside the area
    EXPECT_EQ(image.pixelColor(40, 40), HalcyteColours::lightGrey);          // (20, 20): inside it
    EXPECT_EQ(image.pixelColor(130, 90), HalcyteColours::nearBlack);         // (110, 70): right of the canvas
    // The scene reaches one canvas size beyond the canvas on each side: x from -100 to 200 and y
    // from -80 to 160.
    EXPECT_EQ(d().sceneRect, QRectF(-100, -80, 300, 240));
}

TEST_F(CanvasSceneDrawingTest, GridPointsAreNeverCloserThanFiveScreenPixels)
{
    d().handlePreferenceValueChange(3, true);
    // Spacing 2 at one pixel per unit: 2, 4 are too close, every 4th spacing is drawn.
    QImage const image = draw(QRectF(0, 0, 40, 40));
    // The step doubles instead of growing by single spacings: 2, 4, 8. A step of 6 would already
    // clear five pixels, yet points are expected at 8.
    EXPECT_EQ(image.pixelColor(8, 8), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(16, 0), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(4, 4), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(2, 0), QColor(255, 0, 0));
    // A step of 8 over 40 pixels gives 0, 8, 16, 24 and 32 on each axis, so 25 points.
    EXPECT_EQ(redPixels(image), 5 * 5);

    // Drawn in the edit modes and the heat map, not in the colour-adjustment
    // and colour-picker displays.
    for (auto const& [mode, drawn] : std::vector<std::pair<int, bool>>{{1, true}, {5, true}, {6, false}, {7, false}}) {
        d().setCanvasDisplayMode(mode);
        EXPECT_EQ(redPixels(draw(QRectF(0, 0, 40, 40))) > 0, drawn) << "mode " << mode;
    }
    // The loop ends in mode 7, which draws no grid in any case; without leaving it, the zero below
    // would say nothing about the preference.
    d().setCanvasDisplayMode(0);
    d().handlePreferenceValueChange(3, false);
    EXPECT_EQ(redPixels(draw(QRectF(0, 0, 40, 40))), 0);
}

TEST_F(CanvasSceneDrawingTest, NoGridWhereTheStepWouldNeverReachFivePixels)
{
    d().handlePreferenceValueChange(3, true);
    // Zero stays zero however often it is doubled, so a search for a wide enough step has to give
    // up for this draw to return at all.
    properties.gridSpacing = 0;
    d().refreshCanvasProperties(properties);
    EXPECT_EQ(redPixels(draw(QRectF(0, 0, 40, 40))), 0);
}

TEST_F(CanvasSceneDrawingTest, BackgroundImageIsPlacedAtWholePixelsAndRemovedByARefusedRead)
{
    d().setBackgroundImage(0.5, QPointF(10.7, 20.2), image(QSize(40, 20), QColor(0, 200, 0)));
    // The position loses its fraction and is not rounded, as 10.7 becomes 10. The scale halves the
    // 40 x 20 image to 20 x 10.
    EXPECT_EQ(d().backgroundRect, QRect(10, 20, 20, 10));
    QImage drawn = draw(QRectF(0, 0, 100, 80));
    EXPECT_EQ(drawn.pixelColor(15, 25), QColor(0, 200, 0));
    // x = 35 lies past the scaled right edge at 30 but within the unscaled width, so this fails if
    // the scale is ignored when painting.
    EXPECT_NE(drawn.pixelColor(35, 25), QColor(0, 200, 0));

    d().setBackgroundImage(0.5, QPointF(10, 20), QImage());
    EXPECT_TRUE(d().backgroundPixmap.isNull());
    EXPECT_NE(draw(QRectF(0, 0, 100, 80)).pixelColor(15, 25), QColor(0, 200, 0));

    // Hidden by the canvas properties' flag.
    d().setBackgroundImage(1, QPointF(), image(QSize(40, 20), QColor(0, 200, 0)));
    // The image covers (0, 0) to (40, 20) at scale 1, so the pixel (15, 15) read below would be
    // green if the flag had no effect.
    properties.backgroundVisible = false;
    d().refreshCanvasProperties(properties);
    EXPECT_NE(draw(QRectF(0, 0, 100, 80)).pixelColor(15, 15), QColor(0, 200, 0));
}

TEST_F(CanvasSceneDrawingTest, BadScalesLeaveNoBackground)
{
    QImage const small = image(QSize(40, 20), Qt::green);
    double const nan = std::numeric_limits<double>::quiet_NaN();
    double const infinity = std::numeric_limits<double>::infinity();

    struct Case {
        char const* name;
        double scale;
    };
    Case const cases[] = {
        {"a scale that is not a number", nan},
        {"an infinite scale", infinity},
        {"a zero scale", 0},
        {"a negative scale", -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A valid background goes in first, so a null pixmap afterwards proves that the bad scale
        // removed it.
        d().setBackgroundImage(1, QPointF(), small);
        ASSERT_FALSE(d().backgroundPixmap.isNull());
        d().setBackgroundImage(c.scale, QPointF(), small);
        EXPECT_TRUE(d().backgroundPixmap.isNull());
    }

    // Values far beyond an int are held to a rectangle that still is one.
    d().setBackgroundImage(1e300, QPointF(-1e300, nan), small);
    ASSERT_FALSE(d().backgroundPixmap.isNull());
    // The NaN coordinate becomes 0, while the huge negative x keeps its sign.
    EXPECT_EQ(d().backgroundRect.y(), 0);
    EXPECT_LT(d().backgroundRect.x(), 0);
    // QRect stores its corners as ints and derives the width from them, so an overflowing right
    // edge would show up here as a width that is not positive.
    EXPECT_GT(d().backgroundRect.width(), 0);
    EXPECT_GT(d().backgroundRect.height(), 0);
}

TEST_F(CanvasSceneDrawingTest, HiddenGridValuesRepaintNothing)
{
    // QGraphicsScene emits changed() from the event loop, not at the update itself, so each count
    // below is read after settle().
    QSignalSpy changed(scene, &QGraphicsScene::changed);
    properties.gridColour = Qt::blue;
    properties.gridSpacing = 7;
    d().refreshCanvasProperties(properties);
    settle();
    EXPECT_EQ(changed.count(), 0);

    d().handlePreferenceValueChange(3, false); // unchanged
    settle();
    EXPECT_EQ(changed.count(), 0);

    d().handlePreferenceValueChange(3, true);
    settle();
    // Updates made before control returns to the event loop are gathered into one emission, hence
    // exactly one more for each visible change.
    EXPECT_EQ(changed.count(), 1);
    properties.gridColour = Qt::green;
    d().refreshCanvasProperties(properties);
    settle();
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(CanvasSceneDrawingTest, DisplayModesHideFixturesAndSelectAll)
{
    QAction selectAll;
    // The global action points at a local of this test, so it must be set back to null before the
    // function returns.
    HalcyteActions::selectAll = &selectAll;
    unsigned int const panel = addFixture(panelTemplate, layer, QPointF(20, 20));
    unsigned int const root = addFixture(rootTemplate, layer, QPointF(60, 20));
    // SetUp opened the project before these two fixtures were added; closing and opening makes the
    // scene start from a project that already holds them.
    scene->onProjectClosed();
    open();
    struct Case {
        int mode;
        bool panelShown;
        bool rootShown;
        bool selectAllEnabled;
    };
    // The three results vary separately: mode 6 shows the panel with Select All off, mode 5 hides
    // the root with it on. Mode 2 comes first, so the later modes must also bring hidden items
    // back.
    for (Case const& c : {Case{2, false, false, false}, Case{6, true, false, false}, Case{0, true, true, true},
                          Case{5, true, false, true}, Case{1, true, true, true}}) {
        d().setCanvasDisplayMode(c.mode);
        EXPECT_EQ(item(panel)->isVisible(), c.panelShown) << "mode " << c.mode;
        EXPECT_EQ(item(root)->isVisible(), c.rootShown) << "mode " << c.mode;
        EXPECT_EQ(selectAll.isEnabled(), c.selectAllEnabled) << "mode " << c.mode;
    }
    // Root nodes only while "Show Root Nodes" is checked.
    d().setCanvasDisplayMode(0);
    HalcyteActions::showRootNodes->setChecked(false);
    EXPECT_FALSE(item(root)->isVisible());
    HalcyteActions::showRootNodes->setChecked(true);
    EXPECT_TRUE(item(root)->isVisible());
    HalcyteActions::selectAll = nullptr;
}

TEST_F(CanvasSceneDrawingTest, HeatMapTimerRunsOnlyInTheHeatMap)
{
    // -1 stands for no running timer.
    EXPECT_EQ(d().heatMapTimerId, -1);
    d().setCanvasDisplayMode(5);
    EXPECT_NE(d().heatMapTimerId, -1);
    int const id = d().heatMapTimerId;
    d().setCanvasDisplayMode(5);
    // Entering the same mode again must keep the running timer; a second one would replace the
    // stored id and leave the first with nothing to stop it.
    EXPECT_EQ(d().heatMapTimerId, id);
    d().setCanvasDisplayMode(1);
    EXPECT_EQ(d().heatMapTimerId, -1);
}

TEST_F(CanvasSceneDrawingTest, TopologyToggleEnablesTheErrorsToggle)
{
    ASSERT_TRUE(HalcyteActions::showTopology && HalcyteActions::showTopologyErrors);
    // Enabled by hand first, so that the disabled state below comes from switching topology off.
    HalcyteActions::showTopologyErrors->setEnabled(true);
    HalcyteActions::showTopology->setChecked(false);
    EXPECT_FALSE(d().topologyVisible());
    EXPECT_FALSE(HalcyteActions::showTopologyErrors->isEnabled());
    HalcyteActions::showTopology->setChecked(true);
    EXPECT_TRUE(HalcyteActions::showTopologyErrors->isEnabled());
}

TEST_F(CanvasSceneDrawingTest, UnconfirmedLinksAreMarkedWhileErrorsAreShown)
{
    unsigned int const a = addFixture(panelTemplate, layer, QPointF(0, 0));
    unsigned int const b = addFixture(panelTemplate, layer, QPointF(50, 0));
    unsigned int const c = addFixture(panelTemplate, layer, QPointF(100, 0));
    link(a, 255, b);
    link(b, 255, c);
    open();
    auto corrections = std::make_unique<HalcyteFixtureTopologyCorrectionsTool>(*engine.fixtureTopology, topology);
    // Of the two links, just a to b is entered in the corrections, so the line from a is expected
    // to be marked and the one from b is the control.
    corrections->getTopologyCorrections()->addLogicalFixtureLink(FixtureLinkDef{a, 255, b});
    engine.processorUiCore->fixtureTopologyCorrectionsTool = std::move(corrections);

    d().setTopologyErrorsVisible(true);
    EXPECT_TRUE(d().links().line(a, 255)->error);
    EXPECT_FALSE(d().links().line(b, 255)->error);
    d().setTopologyErrorsVisible(false);
    EXPECT_FALSE(d().links().line(a, 255)->error) << "hidden errors mark nothing";
    // The engine has owned the tool since the move above; it is released here, before TearDown
    // closes the scene.
    engine.processorUiCore->fixtureTopologyCorrectionsTool.reset();
}

TEST_F(CanvasSceneDrawingTest, GroupNamesFollowTheCanvasProperties)
{
    properties.groupNamesVisible = true;
    d().refreshCanvasProperties(properties);
    EXPECT_TRUE(d().groupNamesShown);
    // The properties drive the action too, so the menu's check mark follows a change that no user
    // click made.
    EXPECT_TRUE(HalcyteActions::showGroupNames->isChecked());
    properties.groupNamesVisible = false;
    d().refreshCanvasProperties(properties);
    EXPECT_FALSE(HalcyteActions::showGroupNames->isChecked());
}

TEST(CanvasScenePrivateHelpers, SelectionModeToQt)
{
    struct Case {
        int mode;
        QPointF start;
        QPointF current;
        Qt::ItemSelectionMode expected;
    };
    // Mode 2 goes by the drag direction: leftwards (10 to 5) takes what the box touches,
    // rightwards what it encloses. Modes 0 and 1 are given the drag that would yield the opposite
    // under mode 2, and the unknown mode 9 falls back to enclosing.
    for (Case const& c : {Case{2, {10, 0}, {5, 0}, Qt::IntersectsItemShape},
                          Case{2, {5, 0}, {10, 0}, Qt::ContainsItemBoundingRect},
                          Case{0, {10, 0}, {5, 0}, Qt::ContainsItemBoundingRect},
                          Case{1, {5, 0}, {10, 0}, Qt::IntersectsItemShape},
                          Case{9, {10, 0}, {5, 0}, Qt::ContainsItemBoundingRect}})
        EXPECT_EQ(CanvasScenePrivate::selectionModeToQt(c.mode, c.start, c.current), c.expected) << c.mode;
}

TEST(CanvasScenePrivateHelpers, ZoomFactorIsSceneDistancePerScreenDistance)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
    event.setLastScenePos(QPointF(0, 0));
    event.setScenePos(QPointF(6, 8));
    event.setLastScreenPos(QPoint(0, 0));
    event.setScreenPos(QPoint(3, 4));
    // The scene distance of (6, 8) is 10 and the screen distance of (3, 4) is 5, so the factor is
    // 10 / 5 = 2.
    EXPECT_DOUBLE_EQ(CanvasScenePrivate::zoomFactor(event), 2.0);
    event.setScreenPos(QPoint(0, 0));
    // Without screen movement there is nothing to divide by, and the result is 0 instead of
    // infinity.
    EXPECT_EQ(CanvasScenePrivate::zoomFactor(event), 0.0);
}

TEST(CanvasToolTipTest, TheCornerDecidesWhereTheBoxLies)
{
    CanvasToolTip tip;
    tip.setText(QStringLiteral("120 x 40"));
    QSizeF const size = tip.rect().size();
    // With an empty box the four corners would coincide and the cases below could not be told
    // apart.
    ASSERT_GT(size.width(), 5);
    struct Case {
        CanvasToolTip::Corner corner;
        QPointF topLeft;
    };
    // The corner names the side of the item's position on which the box lies, so TopLeft puts the
    // box above and to the left, at (-width, -height). BottomLeft must stay last, because the
    // checks after the loop rely on it.
    for (Case const& c : {Case{CanvasToolTip::BottomRight, {0, 0}},
                          Case{CanvasToolTip::TopLeft, {-size.width(), -size.height()}},
                          Case{CanvasToolTip::TopRight, {0, -size.height()}},
                          Case{CanvasToolTip::BottomLeft, {-size.width(), 0}}}) {
        tip.setCorner(c.corner);
        EXPECT_EQ(tip.rect().topLeft(), c.topLeft) << c.corner;
        EXPECT_EQ(tip.rect().size(), size);
    }
    // A longer text keeps the anchored corner at the position.
    tip.setText(QStringLiteral("1200 x 400 px"));
    EXPECT_GT(tip.rect().width(), size.width());
    // The box has grown leftwards: its right edge stays at x = 0 although the text is wider.
    EXPECT_EQ(tip.rect().topRight(), QPointF(0, 0)); // below and to the left
    // This flag keeps the tip at the same size on screen at any zoom of the view.
    EXPECT_TRUE(tip.flags() & QGraphicsItem::ItemIgnoresTransformations);
}

} // namespace CanvasSceneDrawingTestCases
