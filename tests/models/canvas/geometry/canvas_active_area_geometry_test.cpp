/*
 * Checks how the active area's geometry is worked out from a preset rectangle, live offsets, the
 * input size and the canvas size. The test pattern takes precedence over low latency, and low
 * latency over the preset area. Changes are announced with the old and the new rectangle, and a
 * snap hands its result to a target object, here one that records it.
 */
#include <models/canvas/geometry/active_area_rect_constrainer.h>
#include <models/canvas/geometry/active_area_snap_target.h>
#include <models/canvas/geometry/canvas_active_area_geometry.h>

#include <halcyte_objects/canvas/canvas_properties.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace CanvasActiveAreaGeometryTestCases {

// Counts the calls as well as keeping the last rectangle, so that a snap that sends nothing can be
// told from one that sends an empty rectangle.
struct RecordingTarget : ActiveAreaSnapTarget {
    AspectRatioLock aspectRatioLock() const override { return lock; }
    void setActiveArea(QRect const& rect) override
    {
        ++calls;
        last = rect;
    }
    AspectRatioLock lock = AspectRatio16x9;
    int calls = 0;
    QRect last;
};

class CanvasActiveAreaGeometryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CanvasProperties properties;
        properties.capacity.size = QSize(1920, 1080);
        m_area.setPlatformAbilities(true, true);
        m_area.refreshCanvasProperties(properties);
        // The corners are inclusive: 10 to 1929 is 1920 wide and 20 to 1099 is 1080 high.
        m_area.setRect(QRect(QPoint(10, 20), QPoint(1929, 1099)));
    }

    CanvasActiveAreaGeometry m_area;
};

TEST_F(CanvasActiveAreaGeometryTest, FollowsThePresetArea)
{
    EXPECT_EQ(m_area.sceneRect(), QRectF(10, 20, 1920, 1080));
    EXPECT_EQ(m_area.pixelRect(), QRect(10, 20, 1920, 1080));
    QSignalSpy spy(&m_area, &CanvasActiveAreaGeometry::geometryChanged);
    // Neither an equal rectangle nor a recalculation without a change may be announced.
    m_area.setRect(QRect(QPoint(10, 20), QPoint(1929, 1099)));
    m_area.updateGeometry();
    EXPECT_EQ(spy.count(), 0);
    m_area.setRect(QRect(0, 0, 100, 50));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toRectF(), QRectF(10, 20, 1920, 1080));
    EXPECT_EQ(spy.at(0).at(1).toRectF(), QRectF(0, 0, 100, 50));
}

TEST_F(CanvasActiveAreaGeometryTest, LiveOffsetsStayWithinOnePixelAndTheCanvas)
{
    m_area.setLiveControlEnabled(true);
    struct Case {
        char const* name;
        int property;
        double value;
        QRectF expected;
    };
    // Offsets add to the preset area and the size is then held between one pixel and the canvas:
    // 1920 - 2000 gives 1, and 1920 + 500 gives 1920. Moving the left edge keeps the width, so the
    // right edge may pass the canvas.
    Case const cases[] = {
        {"width far below zero", CanvasActiveAreaGeometry::ActiveAreaWidth, -2000, QRectF(10, 20, 1, 1080)},
        {"width beyond the canvas", CanvasActiveAreaGeometry::ActiveAreaWidth, 500, QRectF(10, 20, 1920, 1080)},
        {"left moved", CanvasActiveAreaGeometry::ActiveAreaLeft, 5, QRectF(15, 20, 1920, 1080)},
        {"no value again", CanvasActiveAreaGeometry::ActiveAreaLeft, CanvasActiveAreaGeometry::noValue,
         QRectF(10, 20, 1920, 1080)},
        {"height shrunk", CanvasActiveAreaGeometry::ActiveAreaHeight, -80, QRectF(10, 20, 1920, 1000)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_area.controlValueChanged(c.property, c.value);
        EXPECT_EQ(m_area.sceneRect(), c.expected);
        // Clears the offset, so that each case starts from the preset area.
        m_area.controlValueChanged(c.property, CanvasActiveAreaGeometry::noValue);
    }
}

TEST_F(CanvasActiveAreaGeometryTest, LowLatencyAndTestPatternTakeTheWholeInputOrCanvas)
{
    m_area.setInputSize(QSize(1280, 720));
    m_area.setLowLatency(true);
    EXPECT_FALSE(m_area.isEditable());
    EXPECT_EQ(m_area.sceneRect(), QRectF(0, 0, 1280, 720));
    m_area.setTestPattern(true);
    EXPECT_EQ(m_area.sceneRect(), QRectF(0, 0, 1920, 1080));
    // The preset area was kept all along, so it comes back without another setRect().
    m_area.setTestPattern(false);
    m_area.setLowLatency(false);
    EXPECT_TRUE(m_area.isEditable());
    EXPECT_EQ(m_area.sceneRect(), QRectF(10, 20, 1920, 1080));
}

TEST_F(CanvasActiveAreaGeometryTest, SnapsAroundASelectionKeepingTheLock)
{
    ActiveAreaRectConstrainer constrainer(AspectRatio16x9, QSize(1920, 1080), false, QRect(0, 0, 1920, 1080));
    struct Case {
        char const* name;
        QRectF selection;
        QRect expected;
    };
    // A width of 200 asks for a height of 112.5, taken as 112 and centred on y = 150: 94 to 205
    // inclusive. A height of 200 asks for a width of 355.6, taken as 356 and centred on x = 550:
    // 372 to 727.
    Case const cases[] = {
        // Wider than 16:9: the width drives, the height follows, centred.
        {"200 x 100", QRectF(100, 100, 200, 100), QRect(QPoint(100, 94), QPoint(299, 205))},
        // Taller: the height drives.
        {"100 x 200", QRectF(500, 100, 100, 200), QRect(QPoint(372, 100), QPoint(727, 299))},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTarget target;
        m_area.snapToRect(c.selection, constrainer, target);
        ASSERT_EQ(target.calls, 1);
        EXPECT_EQ(target.last, c.expected);
        EXPECT_NEAR(QRectF(target.last).center().x(), c.selection.center().x(), 1.0);
    }
    RecordingTarget target;
    // A selection without width has no usable proportions, so the target is not called at all.
    m_area.snapToRect(QRectF(5, 5, 0, 10), constrainer, target);
    EXPECT_EQ(target.calls, 0);
}

} // namespace CanvasActiveAreaGeometryTestCases
