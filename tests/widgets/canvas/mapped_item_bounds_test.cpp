#include <widgets/canvas/scene/mapped_item_bounds.h>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QTransform>

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

namespace MappedItemBoundsTestCases {

// Equal to the last bit, a zero's sign included.
void expectSameBits(double actual, double expected)
{
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0) << actual << " against " << expected;
}

// The bounds match the polygons Qt maps, bit for bit, for items placed and
// turned every way a canvas item is and for every frame they are measured in:
// the offsets are chosen so that moving a rectangle before or after taking
// its corners rounds differently.
TEST(MappedItemBounds, MatchesTheMappedPolygonsBitForBit)
{
    struct Placement {
        char const* name;
        QPointF pos;
        QTransform transform;
    };
    Placement const placements[] = {
        {"in place", QPointF(), QTransform()},
        {"negative zero", QPointF(-0.0, -0.0), QTransform()},
        {"moved", QPointF(0.7, 0.1), QTransform()},
        {"translated", QPointF(), QTransform::fromTranslate(1234.7, -0.1)},
        {"scaled", QPointF(0.7, 0.1), QTransform::fromScale(0.3, 3.7)},
        {"mirrored", QPointF(5, 5), QTransform::fromScale(-1, 1)},
        {"turned", QPointF(0.7, 0.1), QTransform().rotate(30).translate(100.3, 20.7)},
        {"quarter turn", QPointF(), QTransform().rotate(90).translate(0.1, 0.7)},
        {"sheared", QPointF(), QTransform().shear(0.25, 0)},
    };
    struct Frame {
        char const* name;
        QTransform transform;
    };
    Frame const frames[] = {
        {"scene", QTransform()},
        {"shifted", QTransform::fromTranslate(-0.3, 0.1)},
        {"turned back", QTransform().rotate(-30).translate(-100.3, -20.7)},
        {"scaled back", QTransform::fromScale(1 / 0.3, 1 / 3.7)},
    };
    QGraphicsScene scene;
    auto* item = new QGraphicsRectItem(QRectF(0.2, 0.3, 31.7, 0.6));
    scene.addItem(item);
    for (Placement const& placement : placements) {
        item->setPos(placement.pos);
        item->setTransform(placement.transform);
        for (Frame const& frame : frames) {
            SCOPED_TRACE(std::string(placement.name) + " in " + frame.name);
            QRectF const expected = frame.transform.map(item->mapToScene(item->boundingRect())).boundingRect();
            QRectF const actual = mappedItemBounds(*item, frame.transform);
            expectSameBits(actual.x(), expected.x());
            expectSameBits(actual.y(), expected.y());
            expectSameBits(actual.width(), expected.width());
            expectSameBits(actual.height(), expected.height());
        }
    }
}

} // namespace MappedItemBoundsTestCases
