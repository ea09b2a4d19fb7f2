/*
 * Checks which parts of a view are painted after the scene changes. An event filter on the
 * viewport adds up the regions of its paint events, and these are compared with rectangles mapped
 * from scene to view pixels. For an edit, the stored object is fetched first, then changed, and
 * the signal goes to the geometry cache and after that to the scene. Painting happens in the event
 * loop, so the code waits for expected paints and settles before checking that something was left
 * alone. The rear view case compares two grabs of the viewport instead.
 */
#include "canvas_scene_fixture.h"

#include <widgets/canvas/scene/canvas_group.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QSize>
#include <QTest>
#include <QTransform>

#include <functional>
#include <vector>

namespace CanvasSceneRepaintTestCases {

using namespace CanvasSceneFixture;

// Keeps what a widget was asked to paint.
class PaintedRegion : public QObject
{
public:
    // The union of the paint events since the filter was installed. It is never reset, so each
    // measurement needs a new object.
    QRegion region;

protected:
    // The base class returns false, so the event still reaches the widget and is painted as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

// A plain view of the scene without scroll bars, shown and exposed.
void showView(QGraphicsView& view, QRectF const& sceneRect, QSize const& size)
{
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With a fixed rectangle the view does not shift when items move and the scene's bounds grow;
    // a shift would repaint far more than the edit does.
    view.setSceneRect(sceneRect);
    view.resize(size);
    view.show();
    // A failed assertion leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
}

// A fixture edit repaints where the fixture and its group's outline and
// name were and are, and nothing far from them.
TEST_F(CanvasSceneTest, AnEditRepaintsWhereItsFixtureAndGroupWereAndAre)
{
    // Tall enough for the group's name.
    FixtureTemplate large = makeTemplate(FixTemplateKey{0x0101, 3, 1});
    large.setDimensions(40, 30, 400, 300);
    unsigned int const type = addTemplate(large);
    unsigned int const a = addFixture(type, layer, QPointF(0, 0));
    unsigned int const b = addFixture(type, layer, QPointF(50, 0));
    unsigned int const far = addFixture(type, layer, QPointF(600, 450));
    unsigned int const group = addGroup({a, b});
    open();
    CanvasGroup* const groupItem = d().groupItems().at(group);
    groupItem->setShowName(true);

    QGraphicsView view(scene);
    ASSERT_NO_FATAL_FAILURE(showView(view, QRectF(-20, -20, 880, 680), QSize(900, 700)));
    // The paints of the first showing must be over before the filter goes in, or the region would
    // hold the whole view from the start.
    settle();
    PaintedRegion painted;
    view.viewport()->installEventFilter(&painted);

    QFont font;
    font.setPointSizeF(10.5);
    // In view pixels: the group's outline and name, and the fixture.
    auto drawn = [&] {
        std::vector<QRect> rects;
        QTransform const world = view.viewportTransform();
        QPolygonF const outline = GeometryCache::get()->groupShape(group);
        rects.push_back(world.mapRect(outline.boundingRect()).toAlignedRect());
        CanvasGroup::Label const label = CanvasGroup::labelLayout(Halcyte::groupName(group), QFontMetricsF(font),
                                                                  outline, groupItem->fixturesRect(), world);
        EXPECT_TRUE(label.drawn);
        rects.push_back(label.transform.mapRect(QRectF(0, 0, label.width, label.height)).toAlignedRect());
        rects.push_back(world.mapRect(item(a)->sceneBoundingRect()).toAlignedRect());
        return rects;
    };
    std::vector<QRect> expected = drawn();
    // Fetched before the edit, because the signal built below carries the old object.
    Archive::PointerBase const before = storedObject(Halcyte::FIXTURE_ARRAY_ID, a);
    edit([&] { modFixture(a)->setPosition(QPointF(0, 100)); });
    Archive::ArrayChange<Fixture> const change(arraySignal(Halcyte::FIXTURE_ARRAY_ID, {{a, before}}));
    // drawn() reads the outline from this cache, so the cache must know of the edit before drawn()
    // is called again.
    GeometryCache::get()->onFixtureArrayChange(change);
    scene->onFixtureArrayChange(change);
    for (QRect const& rect : drawn())
        expected.push_back(rect);
    // drawn() adds outline, name and fixture in that order, so index 3 is the outline after the
    // edit. If it equalled the first, old and new place could not be told apart.
    ASSERT_NE(expected.front(), expected[3]) << "the group's outline did not move";

    auto covered = [&] {
        // The subtraction leaves the pixels not yet painted, so several paint events may cover one
        // rectangle together.
        for (QRect const& rect : expected)
            if (!(QRegion(rect) - painted.region).isEmpty())
                return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(covered, 5000)) << "painted " << painted.region.boundingRect().x() << ","
                                                 << painted.region.boundingRect().y() << " "
                                                 << painted.region.boundingRect().width() << "x"
                                                 << painted.region.boundingRect().height();
    // The wait ends as soon as the expected places are painted; a paint of the far fixture could
    // still be pending then.
    settle();
    QRect const untouched = view.viewportTransform().mapRect(item(far)->sceneBoundingRect()).toAlignedRect();
    EXPECT_FALSE(painted.region.intersects(untouched)) << "the whole view was repainted";
}

// The rear view mirrors the view: a group's name is drawn in it as in the
// front view, inside the group's outline.
TEST_F(CanvasSceneTest, AGroupsNameIsDrawnInTheRearView)
{
    FixtureTemplate large = makeTemplate(FixTemplateKey{0x0101, 3, 1});
    large.setDimensions(40, 30, 400, 300);
    unsigned int const type = addTemplate(large);
    unsigned int const a = addFixture(type, layer, QPointF(0, 0));
    unsigned int const b = addFixture(type, layer, QPointF(50, 0));
    unsigned int const group = addGroup({a, b});
    open();
    CanvasProperties properties;
    properties.capacity.setCustomSize(QSize(1000, 800));
    d().refreshCanvasProperties(properties);

    QGraphicsView view(scene);
    view.setTransform(QTransform::fromScale(-1, 1));
    ASSERT_NO_FATAL_FAILURE(showView(view, QRectF(-20, -20, 880, 680), QSize(900, 700)));
    settle();
    // Both grabs show the same view and differ only in groupNamesVisible, so a differing pixel
    // comes from the name.
    QImage const without = view.viewport()->grab().toImage();
    properties.groupNamesVisible = true;
    d().refreshCanvasProperties(properties);
    settle();
    QImage const with = view.viewport()->grab().toImage();

    // mapRect gives a rectangle of positive size even under the mirroring scale. It bounds the
    // outline, so pixels in its corners count as inside too.
    QRect const outline =
        view.viewportTransform().mapRect(GeometryCache::get()->groupShape(group).boundingRect()).toAlignedRect() &
        with.rect();
    ASSERT_FALSE(outline.isEmpty());
    int changed = 0;
    int changedOutside = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ++(outline.contains(x, y) ? changed : changedOutside);
    EXPECT_GT(changed, 200) << "the name's label";
    EXPECT_EQ(changedOutside, 0);
}

// A group's outline is repainted when an edit moves one of its members, and
// left alone when the edit changes nothing of where a member lies: then only
// the edited fixture is repainted.
TEST_F(CanvasSceneTest, AnEditRepaintsItsGroupOnlyWhenItMovesAMember)
{
    struct Case {
        char const* name;
        std::function<void(Fixture&)> change;
        bool groupRepainted;
    };
    Case const cases[] = {
        {"locked", [](Fixture& fixture) { fixture.setLocked(true); }, false},
        {"moved", [](Fixture& fixture) { fixture.setPosition(QPointF(0, 5)); }, true},
        {"turned", [](Fixture& fixture) { fixture.setRotation(90); }, true},
    };
    unsigned int const type = addTemplate(makeTemplate(FixTemplateKey{0x0101, 3, 1}));
    unsigned int const a = addFixture(type, layer, QPointF(0, 0));
    unsigned int const b = addFixture(type, layer, QPointF(300, 0));
    addGroup({a, b});
    open();

    QGraphicsView view(scene);
    ASSERT_NO_FATAL_FAILURE(showView(view, QRectF(-100, -100, 600, 400), QSize(600, 400)));
    // The cases build on one another: the fixture is still locked when it is moved, and lies at
    // (0, 5) when it is turned.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        settle();
        PaintedRegion painted;
        view.viewport()->installEventFilter(&painted);
        // The middle of the other member, which only its group's outline
        // shares with the edited one.
        QPointF const middle = item(b)->sceneBoundingRect().center();
        QRect const other = view.viewportTransform().mapRect(QRectF(middle, QSizeF(1, 1))).toAlignedRect();
        QRect const edited = view.viewportTransform().mapRect(item(a)->sceneBoundingRect()).toAlignedRect();
        Archive::PointerBase const before = storedObject(Halcyte::FIXTURE_ARRAY_ID, a);
        edit([&] { c.change(*modFixture(a)); });
        Archive::ArrayChange<Fixture> const change(arraySignal(Halcyte::FIXTURE_ARRAY_ID, {{a, before}}));
        GeometryCache::get()->onFixtureArrayChange(change);
        scene->onFixtureArrayChange(change);
        // This paint shows that the edit has reached the view. Without it the locked case could
        // pass merely because nothing had been painted yet.
        EXPECT_TRUE(QTest::qWaitFor([&] { return painted.region.intersects(edited); }, 5000));
        settle();
        EXPECT_EQ(painted.region.intersects(other), c.groupRepainted);
        view.viewport()->removeEventFilter(&painted);
    }
}

} // namespace CanvasSceneRepaintTestCases
