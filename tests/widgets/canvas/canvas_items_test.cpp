/*
 * Tests the canvas items by themselves: stacking order, fill flags, ports, status marks, outlines,
 * groups and their labels. The fixture stores layers, templates and fixtures in a test database,
 * refreshes the geometry cache and initialises items from both. Most painting tests draw an item
 * into a QImage and either probe single pixels or compare the whole image with a reference drawn
 * another way. Passing a widget to paint() selects the on-screen way of drawing, a null widget the
 * one used for scene renders. The colour, heat map and label layout tests call static functions
 * and need no database.
 */
#include <widgets/canvas/scene/canvas_fixture.h>
#include <widgets/canvas/scene/canvas_group.h>
#include <widgets/canvas/scene/canvas_group_anchor.h>
#include <widgets/canvas/scene/topology_node_item.h>

#include <models/canvas/geometry/geometry_cache.h>

#include "operations/project_database.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionGraphicsItem>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace CanvasItemsTestCases {

using Flags = CanvasFixture::CanvasFixtureFlags;

// Owns the items and the project data they are made from. Each item added needs a refreshed cache
// before it is initialised, and items have to go before the cache does.
class CanvasItemsTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectDatabaseTest::SetUp());
        m_layer = addLayer();
        FixtureTemplate panel = makeTemplate(FixTemplateKey{0x0100, 1, 1});
        // A panel of 40 x 20 units; the coordinates probed in the tests below depend on this size.
        panel.setDimensions(40, 20, 400, 200);
        m_panelTemplate = addTemplate(panel);
        // A root node with three ports, 20 units wide and 60 high.
        m_rootTemplate = addTemplate(makeTemplate(FixTemplateKey{0x0100, 2, 1}, FixtureClass::RootNode, 10.0, 3));
        GeometryCache::get()->onProjectOpened();
    }
    void TearDown() override
    {
        // The items are destroyed while the cache and the database they were initialised from
        // still exist.
        m_items.clear();
        GeometryCache::cleanup();
        ProjectDatabaseTest::TearDown();
    }

    // Adds a new fixture on each call, so flags set on one item do not carry over to the next. The
    // reference stays valid while m_items grows, because the vector holds pointers.
    CanvasFixture& item(unsigned int templateId, NodeAddress address = 0)
    {
        unsigned int const id = addFixture(templateId, m_layer, QPointF(), address);
        // The cache has to know the new fixture before the item is initialised from it.
        GeometryCache::get()->onProjectOpened();
        m_items.push_back(std::make_unique<CanvasFixture>());
        m_items.back()->initialise(*stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, id));
        return *m_items.back();
    }

    // The item painted on white at `lod` screen pixels per unit, its
    // rectangle's corner at the image's origin.
    static QImage render(CanvasFixture& fixture, double lod, bool selected = false)
    {
        QRectF const rect = fixture.templateRect();
        // The 4 extra pixels leave room for the right and bottom edges of the outline.
        QImage image(static_cast<int>(rect.width() * lod) + 4, static_cast<int>(rect.height() * lod) + 4,
                     QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(lod, lod);
        // Applied after the scale, so a point x of the item lands at (x - left) * lod in the
        // image. For a rectangle starting at -0.5 and a lod of 4, x = 17 lands at pixel 70.
        painter.translate(-rect.topLeft());
        QStyleOptionGraphicsItem option;
        if (selected)
            option.state |= QStyle::State_Selected;
        fixture.paint(&painter, &option, nullptr);
        return image;
    }

    // A group of two panels side by side, with neither anchor nor offset, as
    // an item of `scene`.
    CanvasGroup* groupOfTwoPanels(QGraphicsScene& scene)
    {
        // 40-wide panels at x = 0 and x = 100 give a group rectangle of 140 x 20.
        unsigned int const a = addFixture(m_panelTemplate, m_layer, QPointF(0, 0));
        unsigned int const b = addFixture(m_panelTemplate, m_layer, QPointF(100, 0));
        unsigned int const groupId = addGroup({a, b}, QPointF(), QPointF());
        GeometryCache::get()->onProjectOpened();
        auto* const group = new CanvasGroup;
        // The scene takes ownership, so the returned pointer is valid only as long as the scene.
        scene.addItem(group);
        group->initialise(stored<Group>(Halcyte::GROUP_ARRAY_ID, groupId));
        return group;
    }

    // Leaves some room for blending at antialiased edges.
    static bool isGreen(QColor const& c) { return c.green() > 200 && c.red() < 60 && c.blue() < 60; }

    unsigned int m_layer = 0;
    unsigned int m_panelTemplate = 0;
    unsigned int m_rootTemplate = 0;
    std::vector<std::unique_ptr<CanvasFixture>> m_items;
};

TEST_F(CanvasItemsTest, ZValueFollowsTheRaisingFlags)
{
    CanvasFixture& fixture = item(m_panelTemplate);
    // The stacking value that applies when no flag raises the item.
    fixture.setPreferredZValue(7);
    struct Case {
        char const* name;
        Flags flags;
        double z;
    };
    // Raising replaces the stacking value with 1e9, and a raised ghost lies 6 above that, in front
    // of fixtures that are merely raised.
    Case const cases[] = {
        {"none", Flags(), 7},
        {"raised", CanvasFixture::Raised, 1e9},
        {"group selected", CanvasFixture::GroupSelected, 1e9},
        {"ghost and raised", CanvasFixture::Ghost | CanvasFixture::Raised, 1000000006.0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // set() adds to the flags already there, so those of the previous case are removed first.
        fixture.clear(CanvasFixture::Ghost | CanvasFixture::Raised | CanvasFixture::GroupSelected);
        fixture.set(c.flags);
        EXPECT_EQ(fixture.zValue(), c.z);
    }
    // Clearing the ghost leaves the raise in force, then the stacking value.
    fixture.clear(CanvasFixture::Ghost);
    EXPECT_EQ(fixture.zValue(), 1e9);
    fixture.clear(CanvasFixture::Raised);
    EXPECT_EQ(fixture.zValue(), 7);
    EXPECT_EQ(fixture.opacity(), 0.75) << "clearing the ghost keeps its opacity";
}

TEST_F(CanvasItemsTest, RepaintsOnlyForANewFlag)
{
    QGraphicsScene scene;
    CanvasFixture& fixture = item(m_panelTemplate);
    scene.addItem(&fixture);
    fixture.set(CanvasFixture::Beacon);
    // The scene reports changes from the event loop. Running it here delivers the repaint caused
    // by adding the item before the spy starts to count.
    QCoreApplication::processEvents();
    QSignalSpy changed(&scene, &QGraphicsScene::changed);

    // Both flags are already set and Error is not, so neither call alters anything and the scene
    // has nothing to report.
    fixture.set(CanvasFixture::Beacon | CanvasFixture::OnlineStateVisible);
    fixture.clear(CanvasFixture::Error);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);

    fixture.set(CanvasFixture::Warning);
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
    // Hands the item back before the scene is destroyed. A scene deletes the items it holds, and
    // m_items would then delete this one again.
    scene.removeItem(&fixture);
}

TEST(CanvasFixtureColours, GroupFillAndHeatMap)
{
    int h = -1, s = -1, v = -1;
    // Saturation is halved and value is doubled up to 255: pure red goes from 255 / 255 to 127 /
    // 255, and 200 / 100 becomes 100 / 200.
    CanvasFixture::groupFillColour(QColor(255, 0, 0)).getHsv(&h, &s, &v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 127);
    EXPECT_EQ(v, 255);
    CanvasFixture::groupFillColour(QColor::fromHsv(120, 200, 100)).getHsv(&h, &s, &v);
    EXPECT_EQ(s, 100);
    EXPECT_EQ(v, 200);

    struct Case {
        char const* name;
        double t, minimum, maximum;
        int index;
    };
    // The range is widened before the temperature is placed in it: 20..50 becomes 0..70, so 35
    // gives 35 / 70 * 255 = 127.5, cut to 127. A range of -10..70 is kept, and 30 lies at 40 / 80,
    // again 127. Temperatures outside the range stop at 0 or 255.
    Case const cases[] = {
        {"35 in 20..50 widens to 0..70", 35, 20, 50, 127},
        {"-10 at a minimum of -10", -10, -10, 50, 0},
        {"hotter than the range", 95, 20, 80, 255},
        {"colder than zero, range from zero", -5, 10, 50, 0},
        {"middle of -10..70", 30, -10, 70, 127},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CanvasFixture::heatMapIndex(c.t, c.minimum, c.maximum), c.index);
    }
    EXPECT_EQ(QColor(CanvasFixture::heatMapColour(0)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(CanvasFixture::heatMapColour(128)), QColor(231, 72, 19));
    EXPECT_EQ(QColor(CanvasFixture::heatMapColour(240)), QColor(255, 246, 178));
    EXPECT_EQ(QColor(CanvasFixture::heatMapColour(255)), QColor(255, 255, 255));
    // Index 8 lies between two stored entries. Entry 0 is black, so the result is half of entry 16
    // in each channel.
    QColor const between(CanvasFixture::heatMapColour(8));
    EXPECT_EQ(between, QColor(5, 0, 55)) << "halfway from entry 0 to entry 16";
}

TEST_F(CanvasItemsTest, DisplayModesSetTheFillFlags)
{
    CanvasFixture& panel = item(m_panelTemplate);
    CanvasFixture& root = item(m_rootTemplate);
    struct Case {
        int mode;
        bool hatched;
        bool temperature;
    };
    // The same two items go through all modes in this order, so a flag left over from an earlier
    // mode would show: 5 has to clear the hatching of 4, and 6 that of 7. The root node takes
    // neither fill in any of these modes; only its labels react, to mode 1.
    Case const cases[] = {{0, false, false}, {1, false, false}, {3, true, false}, {4, true, false},
                          {5, false, true},  {7, true, false},  {6, false, false}, {2, false, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mode);
        panel.setCanvasDisplayMode(c.mode);
        root.setCanvasDisplayMode(c.mode);
        EXPECT_EQ(panel.has(CanvasFixture::Hatched), c.hatched);
        EXPECT_EQ(panel.has(CanvasFixture::TemperatureFill), c.temperature);
        EXPECT_FALSE(root.has(CanvasFixture::Hatched));
        EXPECT_FALSE(root.has(CanvasFixture::TemperatureFill));
        EXPECT_EQ(root.mirroredLabels(), c.mode == 1);
        EXPECT_FALSE(panel.mirroredLabels());
    }
}

TEST_F(CanvasItemsTest, RootNodePortsAndTheirLabels)
{
    CanvasFixture& root = item(m_rootTemplate);
    ASSERT_TRUE(root.isRootNode());
    // The half-unit offset of this rectangle is what the + 0.5 in the pixel lookups below makes up
    // for.
    ASSERT_EQ(root.templateRect(), QRectF(-0.5, -0.5, 20, 60));
    QImage const image = render(root, 4);
    // Takes the darkest of 3 x 3 pixels, since an antialiased ring may fall between pixel centres.
    auto darkest = [&image](double x, double y) {
        int best = 255;
        QPointF const device((x + 0.5) * 4, (y + 0.5) * 4);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                best = std::min(best, qGray(image.pixel(int(device.x()) + dx, int(device.y()) + dy)));
        return best;
    };
    // Circles of radius 2.5 around (0.75 w, 10 + 20 i).
    double const ringX = -0.5 + 15 + 2.5;
    for (double y : {10.0, 30.0, 50.0}) {
        SCOPED_TRACE(y);
        EXPECT_LT(darkest(ringX, y), 120);
    }
    // Halfway between the ports at 10 and 30.
    EXPECT_GT(darkest(ringX, 20), 150) << "nothing between the ports";

    // Labels "1" to "3" left of the circles, only from 1.4 screen pixels per unit.
    auto labelInk = [&root](double lod) {
        QImage const shot = render(root, lod);
        int ink = 0;
        for (int y = int(7.5 * lod); y < int(12.5 * lod); ++y)
            for (int x = int(1.5 * lod); x < int(7 * lod); ++x)
                ink += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
        return ink;
    };
    // The two scales lie just below and just above the limit of 1.4.
    EXPECT_EQ(labelInk(1.35), 0);
    EXPECT_GT(labelInk(1.5), 0);
}

TEST_F(CanvasItemsTest, PortCountFollowsTheTemplateAndNoPortsPaintsSafely)
{
    unsigned int const portless =
        addTemplate(makeTemplate(FixTemplateKey{0x0100, 3, 1}, FixtureClass::RootNode, 10.0, 0));
    CanvasFixture& root = item(portless);
    ASSERT_TRUE(root.isRootNode());
    EXPECT_EQ(root.portCount(), 0u);
    // There is nothing to compare; the loop is there to run the painting with zero ports, below
    // and above the scale at which labels appear.
    for (double lod : {0.5, 4.0})
        render(root, lod);

    // The port count has to follow each change of template, down to 0 for a panel and for a key
    // with no template.
    CanvasFixture& changing = item(m_rootTemplate);
    ASSERT_EQ(changing.portCount(), 3u);
    changing.setFixtureTemplateKey(FixTemplateKey{0x0100, 1, 1});
    EXPECT_FALSE(changing.isRootNode());
    EXPECT_EQ(changing.portCount(), 0u) << "a panel has no ports to draw";
    changing.setFixtureTemplateKey(FixTemplateKey{0x0100, 9, 9});
    EXPECT_EQ(changing.portCount(), 0u) << "nor has a missing template";
}

TEST_F(CanvasItemsTest, StatusDotGivesWayToASquareOnSmallFixtures)
{
    // A non-zero address gives the item its Addressed flag; items made with the default address 0
    // are used where no status mark is wanted.
    CanvasFixture& panel = item(m_panelTemplate, NodeAddress(1) << 16);
    ASSERT_TRUE(panel.has(CanvasFixture::Addressed));
    panel.set(CanvasFixture::Configured);
    // 20 units high: at 1 pixel per unit the 12-pixel dot fits.
    QImage const large = render(panel, 1);
    EXPECT_TRUE(isGreen(large.pixelColor(6, 6))) << "the dot";
    EXPECT_FALSE(isGreen(large.pixelColor(13, 4)));
    // At half size it does not: a square fills the corner instead.
    QImage const small = render(panel, 0.5);
    EXPECT_TRUE(isGreen(small.pixelColor(9, 4))) << "the square";

    panel.clear(CanvasFixture::OnlineStateVisible);
    EXPECT_FALSE(isGreen(render(panel, 1).pixelColor(6, 6))) << "online state hidden";
}

// The item painted on white through `world`, as a scene render draws it
// (no widget) or as a view draws it on screen.
QImage paintThrough(CanvasFixture& fixture, QTransform const& world, bool selected, QWidget* widget, double opacity = 1,
                    double pixelRatio = 1)
{
    // The size is in device pixels. At a pixel ratio of 2 there are 48 x 32 logical units, still
    // enough for a 40 x 20 panel placed at (4, 4).
    QImage image(96, 64, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setOpacity(opacity);
    // Replaces the painter's transform instead of adding to it, so each case describes the whole
    // mapping from item to image.
    painter.setWorldTransform(world);
    QStyleOptionGraphicsItem option;
    if (selected)
        option.state |= QStyle::State_Selected;
    fixture.paint(&painter, &option, widget);
    return image;
}

// The largest difference of one colour channel between the images, and the
// number of pixels that differ by more than two levels.
std::pair<int, int> channelDifferences(QImage const& a, QImage const& b)
{
    // The images must be of the same size, since b is read at the coordinates of a. A difference
    // of 2 raises the largest value but is not counted as a differing pixel.
    int largest = 0;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            QRgb const p = a.pixel(x, y);
            QRgb const q = b.pixel(x, y);
            int const difference = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                             std::abs(qBlue(p) - qBlue(q))});
            largest = std::max(largest, difference);
            count += difference > 2 ? 1 : 0;
        }
    return {largest, count};
}

// On screen the status light and the corner mark are copied from stamps
// drawn once per scale; what a view shows matches what a scene render draws
// (some antialiased edge pixels of the light and the triangle within a few
// levels, nothing else), at whole and sub-pixel offsets,
// zoomed and in every status and selection. Where a stamp would not match
// (turned, mirrored, translucent, on a high density screen) the marks are
// drawn as before, pixel for pixel.
TEST_F(CanvasItemsTest, OnScreenCornerMarksMatchTheDrawnOnes)
{
    // The tolerance limits the difference in one channel, edgePixels the number of pixels that may
    // differ by more than two levels. With both at 0 the two pictures have to be the same.
    struct Case {
        char const* name;
        QTransform world;
        Flags flags;
        bool selected;
        double opacity;
        int tolerance;
        int edgePixels;
        double pixelRatio;
    };
    Flags const configured = CanvasFixture::Configured;
    Flags const warning = configured | CanvasFixture::Warning;
    Flags const error = configured | CanvasFixture::Error;
    Case const cases[] = {
        {"whole pixels", QTransform::fromTranslate(4, 4), configured, false, 1, 16, 40, 1},
        {"half pixels", QTransform::fromTranslate(4.5, 3.5), configured, false, 1, 16, 40, 1},
        {"zoomed by 3 %", QTransform(1.03, 0, 0, 1.03, 3.37, 5.81), warning, false, 1, 16, 40, 1},
        {"zoomed in, selected", QTransform(2.25, 0, 0, 2.25, 1.1, 2.7), error, true, 1, 16, 60, 1},
        {"zoomed out", QTransform(0.8, 0, 0, 0.8, 2.2, 2.9), Flags(), false, 1, 16, 40, 1},
        {"turned", QTransform().translate(40, 4).rotate(30), configured, false, 1, 0, 0, 1},
        {"mirrored", QTransform(-1, 0, 0, 1, 60, 4), configured, false, 1, 0, 0, 1},
        {"translucent", QTransform::fromTranslate(4.25, 4.75), configured, false, 0.75, 0, 0, 1},
        {"high density", QTransform::fromTranslate(4, 4), configured, false, 1, 0, 0, 2},
    };
    // Never shown; paint() only needs a widget that is not null to take the on-screen path.
    QWidget screen;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each case, so that the flags of earlier cases are not mixed in.
        CanvasFixture& panel = item(m_panelTemplate, NodeAddress(1) << 16);
        panel.set(c.flags);
        QImage const drawn = paintThrough(panel, c.world, c.selected, nullptr, c.opacity, c.pixelRatio);
        QImage const shown = paintThrough(panel, c.world, c.selected, &screen, c.opacity, c.pixelRatio);
        std::pair<int, int> const differences = channelDifferences(drawn, shown);
        EXPECT_LE(differences.first, c.tolerance) << differences.second << " pixels differ";
        EXPECT_LE(differences.second, c.edgePixels) << "by up to " << differences.first;
        // Painted again, the stamps (now made) give the same picture.
        EXPECT_EQ(paintThrough(panel, c.world, c.selected, &screen, c.opacity, c.pixelRatio), shown);
    }
}

TEST_F(CanvasItemsTest, HatchedModesDrawOutlinesOnly)
{
    CanvasFixture& panel = item(m_panelTemplate, NodeAddress(1) << 16);
    panel.set(CanvasFixture::Configured);
    // Mode 3 is one of the hatched modes. It suppresses both the fill and the status dot, although
    // the panel is addressed and configured.
    panel.setCanvasDisplayMode(3);
    QImage const plain = render(panel, 1);
    EXPECT_EQ(plain.pixelColor(20, 10), QColor(Qt::white)) << "not filled";
    EXPECT_EQ(plain.pixelColor(6, 6), QColor(Qt::white)) << "no status dot";
    QImage const selected = render(panel, 1, true);
    // Looks along the middle row at the 36 pixels from x = 2 to 37, clear of the outline on both
    // sides. Stripes tint some of them but not all.
    int tinted = 0;
    for (int x = 2; x < 38; ++x)
        tinted += selected.pixelColor(x, 10) != QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(tinted, 0) << "hatched";
    EXPECT_LT(tinted, 36) << "stripes, not a fill";
}

// A rectangular panel's outline is laid as pixel fills where a 1-pixel
// stroke lights exactly its edge rows and columns; wherever the panel lies,
// on whole pixels or not, on the image or past its edge, it shows the very
// pixels of the outline path's stroke.
TEST_F(CanvasItemsTest, OutlineMatchesTheStrokedPathWhereverItLies)
{
    struct Case {
        char const* name;
        QTransform world;
        double opacity;
        double pixelRatio;
    };
    // In an image of 96 x 64, a panel at (55, 43) has its far edges at 55 + 40 = 95 and 43 + 20 =
    // 63, the last column and row. At (70, 50) both edges lie outside, and at (-5, 4) the left one
    // does.
    Case const cases[] = {
        {"whole pixels", QTransform::fromTranslate(4, 4), 1, 1},
        {"zoomed in on whole pixels", QTransform(2, 0, 0, 2, 6, 3), 1, 1},
        {"half pixels", QTransform::fromTranslate(4.5, 3.5), 1, 1},
        {"zoomed by 3 %", QTransform(1.03, 0, 0, 1.03, 3.37, 5.81), 1, 1},
        {"past the left edge", QTransform::fromTranslate(-5, 4), 1, 1},
        {"past the bottom right corner", QTransform::fromTranslate(70, 50), 1, 1},
        {"on the last column and row", QTransform::fromTranslate(55, 43), 1, 1},
        {"mirrored", QTransform(-1, 0, 0, 1, 60, 4), 1, 1},
        {"translucent", QTransform::fromTranslate(4, 4), 0.75, 1},
        {"high density", QTransform::fromTranslate(4, 4), 1, 2},
        {"fractional density", QTransform::fromTranslate(4, 4), 1, 1.5},
    };
    // The reference is only useful if this pen equals the one the item uses. Being cosmetic, it
    // stays one pixel wide at every zoom.
    QPen outlinePen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    outlinePen.setCosmetic(true);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasFixture& panel = item(m_panelTemplate);
        // Hatched and not selected: the outline alone is drawn.
        panel.setCanvasDisplayMode(3);
        QImage stroked(96, 64, QImage::Format_ARGB32_Premultiplied);
        stroked.setDevicePixelRatio(c.pixelRatio);
        stroked.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is compared.
            QPainter painter(&stroked);
            painter.setOpacity(c.opacity);
            painter.setWorldTransform(c.world);
            painter.setPen(outlinePen);
            painter.drawPath(panel.outline());
        }
        EXPECT_EQ(paintThrough(panel, c.world, false, nullptr, c.opacity, c.pixelRatio), stroked);
    }
}

TEST_F(CanvasItemsTest, AMissingTemplateLeavesAnEmptyOutline)
{
    CanvasFixture& panel = item(m_panelTemplate);
    // No template has this key, so everything taken from the old template has to be reset: the
    // rectangle, the outline and the link point.
    panel.setFixtureTemplateKey(FixTemplateKey{0x0999, 9, 9});
    EXPECT_EQ(panel.templateRect(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(panel.outline().boundingRect(), QRectF(0, 0, 0, 0)) << "the old outline was dropped";
    EXPECT_EQ(panel.getLinkInPoint(), QPointF(0, 0));
}

TEST_F(CanvasItemsTest, SelectingAGroupShowsItsAnchor)
{
    unsigned int const a = addFixture(m_panelTemplate, m_layer, QPointF(0, 0));
    unsigned int const b = addFixture(m_panelTemplate, m_layer, QPointF(100, 0));
    // The anchor and the offset are both non-zero here, yet the fixtures' rectangle below still
    // starts at the first panel's corner.
    unsigned int const groupId = addGroup({a, b}, QPointF(3, 4), QPointF(10, 0));
    GeometryCache::get()->onProjectOpened();
    QGraphicsScene scene;
    auto* const group = new CanvasGroup;
    scene.addItem(group);
    group->initialise(stored<Group>(Halcyte::GROUP_ARRAY_ID, groupId));
    EXPECT_EQ(group->groupId(), groupId);
    // 1e9 + 4 puts the group above raised fixtures (1e9) and below a raised ghost (1e9 + 6).
    EXPECT_EQ(group->zValue(), 1000000004.0);
    EXPECT_EQ(group->fixturesRect(), QRectF(0, 0, 140, 20));
    EXPECT_EQ(group->pen().color().alpha(), 128);
    EXPECT_EQ(group->anchor()->groupId(), groupId);
    EXPECT_FALSE(group->anchor()->isVisible());
    // The anchor's visibility follows the selection in both directions, with no call to the anchor
    // itself.
    group->setSelected(true);
    EXPECT_TRUE(group->anchor()->isVisible());
    group->setSelected(false);
    EXPECT_FALSE(group->anchor()->isVisible());
}

// A group's outline is laid as pixel fills where its 3-pixel stroke is
// known pixel for pixel; wherever the group lies it shows the very pixels
// of the outline path's stroke.
TEST_F(CanvasItemsTest, GroupOutlineMatchesTheStrokedPathWhereverItLies)
{
    struct Case {
        char const* name;
        QTransform world;
        double opacity;
        double pixelRatio;
    };
    // The band covers the edge pixel and one more on each side. At offset 1 it takes columns 0 to
    // 2, at 0 it would need column -1. At (58, 42) it ends on column 199 and row 63 of the 200 x
    // 64 image, and at y = 43 it runs past the bottom. Scaled by 0.1 the group is 2 pixels high,
    // so the top and bottom bands overlap.
    Case const cases[] = {
        {"whole pixels", QTransform::fromTranslate(4, 4), 1, 1},
        {"zoomed out on whole pixels", QTransform(0.5, 0, 0, 0.5, 6, 3), 1, 1},
        {"half pixels", QTransform::fromTranslate(4.5, 3.5), 1, 1},
        {"zoomed by 3 %", QTransform(1.03, 0, 0, 1.03, 3.37, 5.81), 1, 1},
        {"band on the first column and row", QTransform::fromTranslate(1, 1), 1, 1},
        {"band past the left edge", QTransform::fromTranslate(0, 4), 1, 1},
        {"band on the last column and row", QTransform::fromTranslate(58, 42), 1, 1},
        {"band past the bottom", QTransform::fromTranslate(4, 43), 1, 1},
        {"too thin for the band", QTransform(1, 0, 0, 0.1, 4, 4), 1, 1},
        {"mirrored", QTransform(-1, 0, 0, 1, 150, 4), 1, 1},
        {"translucent", QTransform::fromTranslate(4, 4), 0.75, 1},
        {"high density", QTransform(0.5, 0, 0, 0.5, 2, 2), 1, 2},
        {"fractional density", QTransform(0.5, 0, 0, 0.5, 4, 4), 1, 1.5},
    };
    QGraphicsScene scene;
    CanvasGroup* const group = groupOfTwoPanels(scene);
    ASSERT_EQ(group->boundingRect(), QRectF(0, 0, 140, 20));
    // Both pictures start from the same blank image, so any difference comes from the drawing.
    auto const image = [](Case const& c) {
        QImage shot(200, 64, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(c.pixelRatio);
        shot.fill(Qt::white);
        return shot;
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QImage stroked = image(c);
        {
            QPainter painter(&stroked);
            painter.setOpacity(c.opacity);
            painter.setWorldTransform(c.world);
            // The pen is half transparent, so fills that overlap, for example at a corner, would
            // come out darker than the stroke and fail the comparison.
            painter.setPen(group->pen());
            painter.drawPath(group->shape());
        }
        QImage painted = image(c);
        {
            QPainter painter(&painted);
            painter.setOpacity(c.opacity);
            painter.setWorldTransform(c.world);
            group->paint(&painter, nullptr, nullptr);
        }
        EXPECT_EQ(painted, stroked);
    }
}

// Off whole pixels too the outline shows the stroke's very pixels: at every
// sixteenth of a pixel of offset each way, at hairs either side of the pixel
// edges, and under zooms that put the far corners anywhere.
TEST_F(CanvasItemsTest, GroupOutlineMatchesTheStrokedPathAtAnyOffset)
{
    QGraphicsScene scene;
    CanvasGroup* const group = groupOfTwoPanels(scene);
    ASSERT_EQ(group->boundingRect(), QRectF(0, 0, 140, 20));
    // Sixteen regular steps and eight values close to 0, 1/2 and 1, so 24 x 24 offsets for each of
    // the three scales.
    std::vector<double> offsets;
    for (int k = 0; k < 16; ++k)
        offsets.push_back(k / 16.0);
    for (double const hair : {1e-9, 1.0 / 256})
        offsets.insert(offsets.end(), {hair, 1 - hair, 0.5 - hair, 0.5 + hair});
    for (double const scale : {1.03, 0.97, 0.37})
        for (double const dx : offsets)
            for (double const dy : offsets) {
                // At the largest scale the group is 144.2 x 20.6 pixels and starts at most near
                // (5, 6), so the whole outline with its band fits into 160 x 32.
                QTransform const world(scale, 0, 0, scale, 4 + dx, 5 + dy);
                QImage stroked(160, 32, QImage::Format_ARGB32_Premultiplied);
                stroked.fill(Qt::white);
                QImage painted = stroked;
                {
                    QPainter painter(&stroked);
                    painter.setWorldTransform(world);
                    painter.setPen(group->pen());
                    painter.drawPath(group->shape());
                }
                {
                    QPainter painter(&painted);
                    painter.setWorldTransform(world);
                    group->paint(&painter, nullptr, nullptr);
                }
                // The message carries the scale and the offsets, since the loops set no trace.
                EXPECT_EQ(painted, stroked) << scale << " " << dx << " " << dy;
            }
}

// What an item's paint() may leave changed on the painter; the view does not
// save the painter around each item.
struct PainterState {
    // A field belongs here if paint() could change it and the next item would then inherit it. A
    // new one has to be added to both the constructor and the comparison to have any effect.
    QPen pen;
    QBrush brush;
    QFont font;
    double opacity;
    QTransform world;
    bool clipping;
    QRectF clip;
    QPainter::CompositionMode composition;
    QPainter::RenderHints hints;
    Qt::BGMode backgroundMode;
    QPointF brushOrigin;

    // clipBoundingRect() is given in logical coordinates and so depends on the transform as well.
    // hasClipping() is kept separately to tell clipping that is switched off from an empty clip.
    explicit PainterState(QPainter const& p)
        : pen(p.pen()), brush(p.brush()), font(p.font()), opacity(p.opacity()), world(p.worldTransform()),
          clipping(p.hasClipping()), clip(p.clipBoundingRect()), composition(p.compositionMode()),
          hints(p.renderHints()), backgroundMode(p.backgroundMode()), brushOrigin(p.brushOrigin())
    {
    }
    bool operator==(PainterState const& o) const
    {
        return pen == o.pen && brush == o.brush && font == o.font && opacity == o.opacity && world == o.world &&
               clipping == o.clipping && clip == o.clip && composition == o.composition && hints == o.hints &&
               backgroundMode == o.backgroundMode && brushOrigin == o.brushOrigin;
    }
};

// Every item painted on the canvas, in each way it draws, on screen and off,
// opaque and translucent, leaves the painter as it found it.
TEST_F(CanvasItemsTest, ItemsLeaveThePainterAsTheyFoundIt)
{
    // Like the widget in the corner mark test it stays hidden and only stands for drawing on
    // screen.
    QWidget screen;
    QGraphicsScene scene;
    CanvasGroup* const group = groupOfTwoPanels(scene);
    group->setShowName(true);
    TopologyNodeItem node(FixTemplateKey{0x0100, 1, 1}, m_panelTemplate, FixtureClass::Fixture, 1, 0);
    node.setSelected(true);
    struct Case {
        char const* name;
        std::function<void(QPainter&, QWidget*)> paint;
    };
    // Builds an item for the case and returns a function that paints it. The address is non-zero,
    // so the status marks are among the things drawn.
    auto const fixture = [this](unsigned int templateId, Flags flags, bool selected = false) {
        CanvasFixture& f = item(templateId, NodeAddress(1) << 16);
        f.set(flags);
        // The reference captured is to the item itself, which m_items keeps until TearDown(), so
        // the function may outlive this call.
        return [&f, selected](QPainter& painter, QWidget* widget) {
            QStyleOptionGraphicsItem option;
            if (selected)
                option.state |= QStyle::State_Selected;
            f.paint(&painter, &option, widget);
        };
    };
    Case const cases[] = {
        {"panel", fixture(m_panelTemplate, Flags())},
        {"selected with its status", fixture(m_panelTemplate, Flags(CanvasFixture::Configured) |
                                                                  CanvasFixture::OnlineStateVisible, true)},
        {"root node", fixture(m_rootTemplate, CanvasFixture::OnlineStateVisible)},
        {"root node as a target", fixture(m_rootTemplate, CanvasFixture::AssociationQueued)},
        {"beacon", fixture(m_panelTemplate, CanvasFixture::Beacon)},
        {"hatched", fixture(m_panelTemplate, CanvasFixture::Hatched, true)},
        {"target", fixture(m_panelTemplate, CanvasFixture::AssociationCandidate)},
        {"group mask", fixture(m_panelTemplate, CanvasFixture::GroupMask)},
        {"heat map", fixture(m_panelTemplate, CanvasFixture::TemperatureFill)},
        {"adjustment modules", fixture(m_panelTemplate, CanvasFixture::IvraModules)},
        {"group with its name", [group](QPainter& p, QWidget*) { group->paint(&p, nullptr, nullptr); }},
        {"topology node", [&node](QPainter& p, QWidget* w) {
             QStyleOptionGraphicsItem option;
             option.state |= QStyle::State_Selected;
             node.paint(&p, &option, w);
         }},
    };
    // The combinations aim at different ways of drawing: 0.5 is too small for the status dot and
    // the port labels while 3 shows both, and a translucent painter rules out the stamped corner
    // marks.
    for (Case const& c : cases)
        for (double const scale : {0.5, 3.0})
            for (double const opacity : {1.0, 0.6})
                for (QWidget* const widget : {static_cast<QWidget*>(nullptr), &screen}) {
                    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
                    image.fill(Qt::white);
                    QPainter painter(&image);
                    // Every setting is given an unusual value. An item that reset the painter to
                    // defaults instead of restoring it would go unnoticed on a painter that still
                    // had them.
                    painter.setPen(QPen(Qt::darkGreen, 2, Qt::DotLine));
                    painter.setBrush(QBrush(Qt::darkRed, Qt::Dense3Pattern));
                    QFont font(QStringLiteral("Sans"));
                    font.setPixelSize(13);
                    painter.setFont(font);
                    painter.setOpacity(opacity);
                    painter.setRenderHint(QPainter::SmoothPixmapTransform);
                    painter.setClipRect(QRect(1, 1, 398, 198));
                    painter.translate(10.5, 20.25);
                    painter.scale(scale, scale);
                    // Taken after the transform is set, so that it describes the painter exactly
                    // as the item receives it.
                    PainterState const before(painter);
                    c.paint(painter, widget);
                    EXPECT_TRUE(PainterState(painter) == before)
                        << c.name << " at " << scale << ", opacity " << opacity << (widget ? ", on screen" : "");
                }
}

// Checks labelLayout() alone: how the text is shortened to the room available, when the label is
// left out, and how it is turned to stay readable.
TEST(CanvasGroupLabel, ElidedOmittedAndTurned)
{
    QString const text = QStringLiteral("Stage left wall, upper row");
    QFont font;
    font.setPointSizeF(10.5);
    QFontMetricsF const metrics(font);
    double const textWidth = metrics.horizontalAdvance(text);
    // The label follows the first edge of the outline. These two differ in its direction: left to
    // right as in an unturned group, and right to left as after half a turn.
    QPolygonF const rightwards({QPointF(0, 0), QPointF(100, 0), QPointF(100, 50)});
    QPolygonF const leftwards({QPointF(100, 0), QPointF(0, 0), QPointF(0, 50)});

    CanvasGroup::Label wide = CanvasGroup::labelLayout(text, metrics, rightwards, QRectF(0, 0, 1000, 100), QTransform());
    ASSERT_TRUE(wide.drawn);
    EXPECT_EQ(wide.text, text);
    // The label is 4 wider than its text.
    EXPECT_DOUBLE_EQ(wide.width, textWidth + 4);
    EXPECT_EQ(wide.transform.map(QPointF(0, 0)), QPointF(0, 0));
    EXPECT_GT(wide.transform.m11(), 0);

    CanvasGroup::Label narrow = CanvasGroup::labelLayout(text, metrics, rightwards, QRectF(0, 0, 60, 100), QTransform());
    ASSERT_TRUE(narrow.drawn);
    // With room for only 60, the label takes all of it and the text is cut, ending in an ellipsis
    // (U+2026).
    EXPECT_DOUBLE_EQ(narrow.width, 60);
    EXPECT_TRUE(narrow.text.contains(QChar(0x2026))) << narrow.text.toStdString();
    EXPECT_TRUE(narrow.text.startsWith(text.left(1)));

    EXPECT_FALSE(CanvasGroup::labelLayout(text, metrics, rightwards, QRectF(0, 0, 1000, 5), QTransform()).drawn)
        << "lower than the label";
    // 100 units at a scale of 0.1 are 10 pixels on screen; the label keeps its size and no longer
    // fits.
    EXPECT_FALSE(
        CanvasGroup::labelLayout(text, metrics, rightwards, QRectF(0, 0, 1000, 100), QTransform::fromScale(0.1, 0.1))
            .drawn)
        << "zoomed out, the group is lower on screen than the label";
    EXPECT_FALSE(CanvasGroup::labelLayout(text, metrics, rightwards, QRectF(0, 0, 0, 100), QTransform()).drawn)
        << "no room for a single character";

    CanvasGroup::Label turned = CanvasGroup::labelLayout(text, metrics, leftwards, QRectF(0, 0, 1000, 100), QTransform());
    ASSERT_TRUE(turned.drawn);
    // Following the edge from right to left would turn the text upside down, so the box is laid
    // the other way round: its far corner, not its origin, ends on the outline's first point (100,
    // 0).
    EXPECT_GT(turned.transform.m11(), 0) << "never upside down";
    QPointF const end = turned.transform.map(QPointF(turned.width, turned.height));
    EXPECT_NEAR(end.x(), 100, 1e-9);
    EXPECT_NEAR(end.y(), 0, 1e-9);
}

// The rear view mirrors the view's scale: the label keeps its size, lies
// where the mirror puts the front view's label, and reads normally, at any
// turn of the group.
TEST(CanvasGroupLabel, DrawnInTheMirroredView)
{
    QString const text = QStringLiteral("Stage left wall");
    QFont font;
    font.setPointSizeF(10.5);
    QFontMetricsF const metrics(font);
    QRectF const fixtures(0, 0, 100, 50);
    QPolygonF const upright({QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50), QPointF(0, 0)});
    // The turns cover a group that is upright, slightly turned, and past a quarter turn on either
    // side of 180 degrees, where the text has to be flipped to stay upright.
    for (double const zoom : {1.0, 3.0})
        for (double const turn : {0.0, 30.0, 150.0, 200.0}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", turned " << turn);
            QPolygonF const outline = QTransform().rotate(turn).map(upright);
            // Both views share the origin at x = 400: a point x goes to 400 + zoom * x in front
            // and to 400 - zoom * x in the rear.
            QTransform const front = QTransform::fromTranslate(400, 10).scale(zoom, zoom);
            QTransform const rear = QTransform::fromTranslate(400, 10).scale(-zoom, zoom);
            CanvasGroup::Label const shown = CanvasGroup::labelLayout(text, metrics, outline, fixtures, front);
            CanvasGroup::Label const mirrored = CanvasGroup::labelLayout(text, metrics, outline, fixtures, rear);
            ASSERT_TRUE(shown.drawn);
            ASSERT_TRUE(mirrored.drawn);
            // Equal text and size mean that the mirrored view has the same room and shortens the
            // text in the same place.
            EXPECT_EQ(mirrored.text, shown.text);
            EXPECT_DOUBLE_EQ(mirrored.width, shown.width);
            EXPECT_DOUBLE_EQ(mirrored.height, shown.height);
            // The mirror about x = 400 takes each corner of the front view's box
            // to a corner of the rear view's.
            QRectF const box(0, 0, mirrored.width, mirrored.height);
            QRectF const f = shown.transform.mapRect(box);
            QRectF const r = mirrored.transform.mapRect(box);
            // Under this mirror two matching points add up to 800. A front box from 400 to 490
            // becomes 310 to 400, so the rear left edge comes from the front right edge.
            EXPECT_NEAR(r.left(), 800 - f.right(), 1e-6);
            EXPECT_NEAR(r.top(), f.top(), 1e-6);
            EXPECT_NEAR(r.width(), f.width(), 1e-6);
            EXPECT_NEAR(r.height(), f.height(), 1e-6);
            // Not mirrored, and its top is up on the screen.
            EXPECT_GT(mirrored.transform.determinant(), 0) << "reads normally";
            // From the lower left corner of the box to the upper left one. Screen y grows
            // downwards, so a negative dy means that the top of the text is up.
            QLineF const up(mirrored.transform.map(QPointF(0, box.height())), mirrored.transform.map(QPointF(0, 0)));
            EXPECT_LT(up.dy(), 0) << "not upside down";
        }
}

} // namespace CanvasItemsTestCases
