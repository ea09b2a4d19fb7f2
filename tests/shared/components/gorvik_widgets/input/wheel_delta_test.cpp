/*
 * Checks how a wheel event is reduced to one delta and its axis, using a table of angles.
 */
#include <gorvik_widgets/input/wheel_delta.h>

#include <gtest/gtest.h>

#include <QWheelEvent>

namespace {

TEST(WheelDelta, TheDominantAxisWinsAndTiesAreVertical)
{
    struct Case {
        QPoint angle;
        int delta;
        Qt::Orientation axis;
    };
    // Magnitudes are compared but the sign is kept: for (-90, 30), 90 beats 30 and the result is
    // -90, horizontal.
    Case const cases[] = {
        {{0, -120}, -120, Qt::Vertical}, {{120, 40}, 120, Qt::Horizontal}, {{60, 60}, 60, Qt::Vertical},
        {{-90, 30}, -90, Qt::Horizontal}, {{0, 0}, 0, Qt::Vertical},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle.x() << ", " << c.angle.y());
        // The pixel delta (7, 9) matches no expected result, so a mix-up with the angle delta
        // would show.
        QWheelEvent const event(QPointF(1, 1), QPointF(1, 1), QPoint(7, 9), c.angle, Qt::NoButton, Qt::NoModifier,
                                Qt::NoScrollPhase, false);
        auto const result = Gorvik::getWheelDeltaVec(event);
        EXPECT_EQ(result.first, c.delta);
        EXPECT_EQ(result.second, c.axis);
    }
}

} // namespace
