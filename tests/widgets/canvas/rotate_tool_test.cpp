/*
 * Checks the rotate tool by feeding it scene positions, a zoom scale, buttons and modifiers,
 * without a canvas or a window. An interaction runs from hitTest, which sets the hover state,
 * through a press that starts rotating or moving the anchor, to moves and a release or cancel.
 * Angles count clockwise from straight up, and distances on screen are divided by the scale to
 * give scene distances. In rotation mode 1 the angle is held to quarter turns, while mode 2 allows
 * finer steps.
 */
#include <widgets/canvas/scene/rotate_tool.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace RotateToolTestCases {

// The point at `degrees` (clockwise from straight up) and `distance` from
// the anchor.
QPointF around(QPointF const& anchor, double degrees, double distance)
{
    double const r = degrees * 3.14159265358979323846 / 180.0;
    // The y axis points down, hence the minus: 0 degrees gives (0, -distance), straight up, and 90
    // degrees gives (distance, 0), to the right.
    return anchor + QPointF(distance * std::sin(r), -distance * std::cos(r));
}

class RotateToolTest : public ::testing::Test
{
protected:
    // Grabs the handle at scale 1 and drags it to `degrees`.
    double dragTo(double degrees, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QPointF const handle = tool.handleScenePos(1.0);
        // Hovering comes before the press, as in a real drag, and the state is checked after each
        // step.
        tool.hitTest(handle, 1.0);
        EXPECT_EQ(tool.state(), RotateTool::HandleHovered);
        EXPECT_TRUE(tool.mousePressEvent(handle, 1.0, Qt::LeftButton, Qt::NoModifier));
        EXPECT_EQ(tool.state(), RotateTool::Rotating);
        EXPECT_TRUE(tool.mouseMoveEvent(around(tool.anchorPos(), degrees, 40), 1.0, modifiers));
        tool.mouseReleaseEvent(around(tool.anchorPos(), degrees, 40), 1.0, Qt::LeftButton, modifiers);
        return tool.angle();
    }

    // GoogleTest builds a new object for each test, so the tool starts fresh there, but the cases
    // looped over within one test share it.
    RotateTool tool{nullptr};
};

TEST_F(RotateToolTest, AnglesComeIntoTheHalfOpenTurn)
{
    struct Case {
        char const* name;
        int mode;
        double in;
        double out;
    };
    // The range is above -180 up to and including 180: 190 - 360 = -170, and -540 + 720 = 180. In
    // quarter turns the angle goes to the nearest multiple of 90 with halves away from zero, so
    // -45 / 90 = -0.5 becomes -1, that is -90.
    Case const cases[] = {
        {"180 stays", 2, 180, 180},          {"-180 becomes 180", 2, -180, 180}, {"190 wraps", 2, 190, -170},
        {"-540 wraps twice", 2, -540, 180},  {"quarter: 135 to 180", 1, 135, 180}, {"quarter: 44 to 0", 1, 44, 0},
        {"quarter: -45 away from zero", 1, -45, -90}, {"quarter: 45 away from zero", 1, 45, 90},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RotateTool::normalisedAngle(c.in, c.mode), c.out);
    }
}

TEST_F(RotateToolTest, HandleSitsFortyPixelsAlongTheAngleAndWinsTheHover)
{
    tool.setAnchorPos(QPointF(100, 100));
    EXPECT_EQ(tool.handleScenePos(1.0), QPointF(100, 60));
    EXPECT_EQ(tool.handleScenePos(2.0), QPointF(100, 80)) << "twice the zoom, half the scene distance";
    tool.setAngle(90);
    EXPECT_EQ(tool.handleScenePos(1.0), QPointF(140, 100)) << "positive angles turn clockwise on screen";
    tool.hitTest(QPointF(100, 100), 1.0);
    EXPECT_EQ(tool.state(), RotateTool::AnchorHovered);
    // The handle is now at (140, 100), so this point is 9 from its centre and 31 from the anchor.
    tool.hitTest(QPointF(131, 100), 1.0);
    EXPECT_EQ(tool.state(), RotateTool::HandleHovered);
    tool.hitTest(QPointF(100, 120), 1.0);
    EXPECT_EQ(tool.state(), RotateTool::Idle);
    // At a tenth of the zoom the handle and its tolerance grow tenfold.
    tool.hitTest(QPointF(480, 100), 0.1);
    // Forty pixels are 400 scene units at this scale, so the handle is at (500, 100) and the
    // point, 20 units off, is two pixels from it.
    EXPECT_EQ(tool.state(), RotateTool::HandleHovered);
}

TEST_F(RotateToolTest, DragTurnsInFiveDegreeStepsOneWithShiftAndQuarterTurnsOnQuarterTurnProcessors)
{
    struct Case {
        char const* name;
        int mode;
        double to;
        Qt::KeyboardModifiers modifiers;
        double angle;
    };
    // Five-degree steps go to the nearest: 7.4 / 5 = 1.48 gives 5 and 8 / 5 = 1.6 gives 10. With
    // Shift the fraction is dropped, so 7.6 gives 7 and not 8.
    Case const cases[] = {
        {"5 degree steps", 2, 7.4, Qt::NoModifier, 5},
        {"nearest five", 2, 8.0, Qt::NoModifier, 10},
        {"shift: one degree", 2, 7.6, Qt::ShiftModifier, 7},
        {"quarter turns: 135 to 180", 1, 135, Qt::NoModifier, 180},
        {"quarter turns: 100 to 90", 1, 100, Qt::NoModifier, 90},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        tool.setRotationMode(c.mode);
        // Back to zero, since the tool keeps the angle of the previous case.
        tool.setAngle(0);
        QSignalSpy finished(&tool, &RotateTool::editingAngleFinished);
        EXPECT_EQ(dragTo(c.to, c.modifiers), c.angle);
        EXPECT_EQ(finished.count(), 1);
    }
}

TEST_F(RotateToolTest, QuarterTurnModeSnapsTheCurrentAngle)
{
    tool.setAngle(30);
    QSignalSpy angles(&tool, &RotateTool::angleChanged);
    // Changing the mode must adjust the angle at once: 30 is nearer to 0 than to 90, and the
    // change is announced.
    tool.setRotationMode(1);
    ASSERT_EQ(angles.count(), 1);
    EXPECT_EQ(tool.angle(), 0);
    tool.setAngle(0);
    EXPECT_EQ(angles.count(), 1) << "an unchanged angle says nothing";
}

TEST_F(RotateToolTest, OnlyTheLeftButtonGrabsButEveryButtonIsTaken)
{
    tool.setAnchorPos(QPointF(0, 0));
    tool.hitTest(QPointF(0, 0), 1.0);
    // The press is reported as taken although it starts nothing, so the anchor stays merely
    // hovered.
    EXPECT_TRUE(tool.mousePressEvent(QPointF(0, 0), 1.0, Qt::RightButton, Qt::NoModifier));
    EXPECT_EQ(tool.state(), RotateTool::AnchorHovered);
    tool.hitTest(QPointF(300, 300), 1.0);
    EXPECT_FALSE(tool.mousePressEvent(QPointF(300, 300), 1.0, Qt::LeftButton, Qt::NoModifier));
}

TEST_F(RotateToolTest, AnchorFollowsTheSnapperWhileMoved)
{
    tool.setAnchorSnapper([](QPointF const& point, double) { return QPointF(std::round(point.x() / 8) * 8, point.y()); });
    tool.setAnchorPos(QPointF(0, 0));
    // The anchor is grabbed 2 units to the right of its centre.
    tool.hitTest(QPointF(2, 0), 1.0);
    ASSERT_TRUE(tool.mousePressEvent(QPointF(2, 0), 1.0, Qt::LeftButton, Qt::NoModifier));
    EXPECT_EQ(tool.state(), RotateTool::MovingAnchor);
    QSignalSpy moved(&tool, &RotateTool::anchorPosChanged);
    // The pointer at 13 less the grab offset of 2 gives 11, which the snapper rounds to 8. Without
    // the offset 13 would round to 16.
    tool.mouseMoveEvent(QPointF(13, 5), 1.0, Qt::NoModifier);
    EXPECT_EQ(tool.anchorPos(), QPointF(8, 5)) << "the grab offset is kept and the snapper applied";
    EXPECT_EQ(moved.count(), 1);
    tool.cancel();
    EXPECT_EQ(tool.state(), RotateTool::Idle);
}

} // namespace RotateToolTestCases
