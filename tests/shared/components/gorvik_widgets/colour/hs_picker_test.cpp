/*
 * Tests the hue and saturation wheel through its rendered pixels, mouse input, marker positions
 * and overlays. The fixture shows and paints a picker of fixed size first, because the conversion
 * between positions and colours depends on a radius that exists only after painting. Angle stands
 * for hue, clockwise from the top, and distance from the centre for saturation. The pixel, click
 * and marker tests check that relation from different sides.
 */
#include <gorvik_widgets/colour/hs_picker.h>
#include <gorvik_widgets/colour/hs_picker_overlay.h>

#include "../widget_events.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// Draws nothing and only counts, so the tests can tell whether the picker called it during a
// paint.
class CountingOverlay : public HSPickerOverlay
{
public:
    void paint(QPainter&, HSPicker&) override { ++paints; }
    int paints = 0;
};

class HSPickerTest : public ::testing::Test
{
protected:
    HSPickerTest()
    {
        // A side of 201 pixels gives a wheel 200 wide with radius 100 and centre (100, 100), so
        // offsets from the centre read directly as hundredths of saturation.
        picker.resize(201, 201);
        picker.show();
        // The wheel and its radius are made by the first paint.
        picker.grab();
    }

    // QSignalSpy cannot be copied, so returning one by value relies on the guaranteed copy elision
    // of C++17.
    QSignalSpy spy() { return QSignalSpy(&picker, &HSPicker::colourChanged); }

    HSPicker picker;
};

TEST_F(HSPickerTest, WheelImageRunsHueClockwiseFromRedAtTheTop)
{
    QImage const wheel = picker.wheelPixmap().toImage();
    ASSERT_EQ(wheel.width(), 200);
    EXPECT_EQ(picker.radius(), 100);
    struct Case {
        char const* name;
        QPoint pixel;
        QRgb expected;
    };
    // calcColour takes the hue in sixths of a turn, so a quarter turn is 1.5 and half a turn is 3.
    // Its saturation runs to 255; it is 249 here because the sampled pixels lie just inside the
    // rim. Outside the circle the image is transparent.
    Case const cases[] = {
        // Next to the centre the saturation is 0.
        {"centre", {100, 100}, qRgb(255, 255, 255)},
        {"top", {100, 1}, HSPicker::calcColour(0, 249)},
        {"right is hue 0.25", {198, 100}, HSPicker::calcColour(1.5f, 249)},
        {"bottom is cyan", {99, 198}, HSPicker::calcColour(3, 249)},
        {"left is hue 0.75", {1, 99}, HSPicker::calcColour(4.5f, 249)},
        {"corner is outside", {0, 0}, qRgba(0, 0, 0, 0)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wheel.pixel(c.pixel), c.expected) << std::hex << wheel.pixel(c.pixel);
    }
    EXPECT_EQ(HSPicker::calcColour(0, 255), qRgb(255, 0, 0));
    // 1.5 lies half way between yellow at 1 and green at 2, so red is 127.5, cut to 127.
    EXPECT_EQ(HSPicker::calcColour(1.5f, 255), qRgb(127, 255, 0));
    EXPECT_EQ(HSPicker::calcColour(4, 0), qRgb(255, 255, 255));
}

TEST_F(HSPickerTest, ClicksPickHueAndSaturation)
{
    struct Case {
        char const* name;
        QPoint pos;
        float hue;
        float saturation;
    };
    // Saturation is distance / 100: x = 50 is 50 left of the centre, giving 0.5 at three quarters
    // of a turn. The centre has no direction; its expected hue is a fixed 0.25, not the 0.5 left
    // by the case before it.
    Case const cases[] = {
        {"right on the rim", {200, 100}, 0.25f, 1.0f},
        {"left half way", {50, 100}, 0.75f, 0.5f},
        {"straight up", {100, 25}, 0.0f, 0.75f},
        {"straight down", {100, 175}, 0.5f, 0.75f},
        {"centre", {100, 100}, 0.25f, 0.0f},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto changes = spy();
        QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, c.pos);
        ASSERT_EQ(changes.count(), 1);
        EXPECT_NEAR(changes.at(0).at(0).toFloat(), c.hue, 1e-6);
        EXPECT_NEAR(changes.at(0).at(1).toFloat(), c.saturation, 1e-6);
        // The pointer is hidden while a pick is in progress and comes back on release. The release
        // also reports the same colour a second time.
        EXPECT_EQ(picker.cursor().shape(), Qt::BlankCursor);
        QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, c.pos);
        ASSERT_EQ(changes.count(), 2);
        EXPECT_EQ(changes.at(1), changes.at(0));
        EXPECT_EQ(picker.cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(HSPickerTest, DraggingOutsideStaysOnTheRimAndIgnoresTheSyntheticMove)
{
    auto changes = spy();
    sendMouse(&picker, QEvent::MouseButtonPress, {150, 100}, Qt::LeftButton, Qt::LeftButton);
    // 300 pixels right of the centre would be saturation 3. It is limited to 1 while the direction
    // still sets the hue, which puts the marker at (200, 100).
    sendMouse(&picker, QEvent::MouseMove, {400, 100}, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_FLOAT_EQ(picker.hue(), 0.25f);
    EXPECT_FLOAT_EQ(picker.saturation(), 1.0f);
    EXPECT_EQ(picker.hsToPos(picker.hue(), picker.saturation()), QPoint(200, 100));
    // The pointer was pulled back onto the rim; the move that causes is not a pick.
    sendMouse(&picker, QEvent::MouseMove, {200, 100}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(changes.count(), 2);
    // Only the one move caused by the pull-back is skipped, so this next real move has to be
    // reported again.
    sendMouse(&picker, QEvent::MouseMove, {100, 300}, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(changes.count(), 3);
    EXPECT_FLOAT_EQ(picker.hue(), 0.5f);
    EXPECT_FLOAT_EQ(picker.saturation(), 1.0f);
}

TEST_F(HSPickerTest, PressOutsideChangesNothingButReleaseReports)
{
    picker.setColour(0.5f, 0.25f);
    auto changes = spy();
    // (2, 2) is inside the widget but about 139 pixels from the centre, beyond the radius of 100,
    // so no pick begins. The release still reports the colour set above.
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, {2, 2});
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(picker.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, {2, 2});
    ASSERT_EQ(changes.count(), 1);
    EXPECT_FLOAT_EQ(changes.at(0).at(0).toFloat(), 0.5f);
    EXPECT_FLOAT_EQ(changes.at(0).at(1).toFloat(), 0.25f);
}

TEST_F(HSPickerTest, MarkerAndCachedWheel)
{
    picker.setColour(0.25f, 0.5f);
    EXPECT_EQ(picker.hsToPos(0.25f, 0.5f), QPoint(150, 100));
    // A missing hue is stored as -1, which lies outside the 0 to 1 range of real hues.
    picker.setColour(std::nullopt, 0.5f);
    EXPECT_EQ(picker.hue(), -1);

    picker.resize(201, 300);
    picker.grab();
    qint64 const key = picker.wheelPixmap().cacheKey();
    // Widths 201 and 200 both lead to a wheel of 200, so the pixmap has to be reused. An equal
    // cache key shows that it was not drawn again. At 150 the shorter side no longer fits it and a
    // new wheel is made.
    picker.resize(200, 300);
    picker.grab();
    EXPECT_EQ(picker.wheelPixmap().cacheKey(), key);
    picker.resize(150, 300);
    picker.grab();
    EXPECT_EQ(picker.wheelPixmap().width(), 150);
}

TEST_F(HSPickerTest, OverlaysPaintOnTopUntilRemoved)
{
    CountingOverlay overlay;
    picker.addOverlay(&overlay);
    picker.grab();
    EXPECT_EQ(overlay.paints, 1);
    picker.removeOverlay(&overlay);
    // Removing an overlay that is no longer there has to be harmless.
    picker.removeOverlay(&overlay);
    picker.grab();
    EXPECT_EQ(overlay.paints, 1);
    // disconnect returns false when it finds no matching connection, which shows that
    // removeOverlay also cut the link from the overlay's changed signal.
    EXPECT_FALSE(QObject::disconnect(&overlay, &HSPickerOverlay::changed, &picker, nullptr));
}

} // namespace
