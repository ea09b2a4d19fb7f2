/*
 * Drives a ColourSlider with synthetic mouse and wheel events and with direct setter calls, then
 * compares its level, signals, gradient stops and painted pixels with worked-out values. Signal
 * spies are created once a slider is set up, so their counts cover just the actions that follow.
 * Most checks run from tables of cases, with a new slider for each case so that no state carries
 * over. The painting test instead keeps one slider through a fixed sequence, where each expected
 * paint count builds on the one before.
 */
#include <gorvik_widgets/colour/colour_slider.h>

#include "../widget_events.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// Counts the slider's paint events.
class PaintCounter : public QObject
{
public:
    // Returning false passes the event on to the slider, so counting a paint does not suppress it.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

TEST(ColourSlider, ClicksAndDragsMapToLevels)
{
    struct Case {
        char const* name;
        Qt::Orientation orientation;
        QPoint press;
        QPoint drag;
        float pressed;
        float dragged;
    };
    // Horizontal levels grow to the right and vertical levels grow upwards, so y = 75 of 100 gives
    // 1 - 0.75 = 0.25. Positions beyond either end are clamped: x = 300 would be level 3 and
    // becomes 1, x = -40 becomes 0.
    Case const cases[] = {
        {"horizontal middle, dragged past the end", Qt::Horizontal, {50, 5}, {300, 5}, 0.5f, 1.0f},
        {"horizontal left, dragged before the start", Qt::Horizontal, {0, 5}, {-40, 5}, 0.0f, 0.0f},
        {"vertical top, dragged to the bottom", Qt::Vertical, {5, 0}, {5, 100}, 1.0f, 0.0f},
        {"vertical quarter, dragged above", Qt::Vertical, {5, 75}, {5, -10}, 0.25f, 1.0f},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ColourSlider slider(ColourComponent::Green, c.orientation);
        // A length of 101 pixels has positions 0 to 100, which makes the level exactly position /
        // 100. Another length would shift the expected values in the table.
        slider.resize(c.orientation == Qt::Horizontal ? QSize(101, 10) : QSize(10, 101));
        slider.show();
        QSignalSpy pressed(&slider, &ColourSlider::pressed);
        QSignalSpy released(&slider, &ColourSlider::released);
        // levelChanged is overloaded, so qOverload has to name the signature. Both overloads are
        // watched because each report is expected to go out through both.
        QSignalSpy levels(&slider, qOverload<ColourComponent::Component, float>(&ColourSlider::levelChanged));
        QSignalSpy plainLevels(&slider, qOverload<float>(&ColourSlider::levelChanged));

        sendMouse(&slider, QEvent::MouseButtonPress, c.press, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(pressed.count(), 1);
        // An assertion rather than an expectation, because at(0) below needs an entry. A failure
        // here ends the whole test, including the cases not yet run.
        ASSERT_EQ(levels.count(), 1);
        EXPECT_EQ(levels.at(0).at(0).value<ColourComponent::Component>(), ColourComponent::Green);
        EXPECT_FLOAT_EQ(levels.at(0).at(1).toFloat(), c.pressed);
        // A move with another button held too is not a drag.
        sendMouse(&slider, QEvent::MouseMove, c.drag, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
        EXPECT_EQ(levels.count(), 1);
        sendMouse(&slider, QEvent::MouseMove, c.drag, Qt::NoButton, Qt::LeftButton);
        ASSERT_EQ(levels.count(), 2);
        EXPECT_FLOAT_EQ(levels.at(1).at(1).toFloat(), c.dragged);
        EXPECT_FLOAT_EQ(slider.level(), c.dragged);
        // Reported even when the level did not change.
        sendMouse(&slider, QEvent::MouseMove, c.drag, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(levels.count(), 3);
        // The three reports are the press, the first left-button drag and its repeat. The move
        // with two buttons held added none.
        EXPECT_EQ(plainLevels.count(), 3);
        sendMouse(&slider, QEvent::MouseButtonRelease, c.drag, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(released.count(), 1);
    }
}

TEST(ColourSlider, WheelAndNudgeMoveByOneStepOfTheBitDepth)
{
    struct Case {
        char const* name;
        uint32_t component;
        uint8_t bitDepth;
        float start;
        int delta;
        float expected;
    };
    // One notch is a wheel delta of 120. Red moves by 1 / (2^bits - 1), and hue by one degree of
    // 360 at 8 bits or a tenth of a degree at 10 bits. The last case starts half a step below the
    // top and turns two notches, so it would overshoot by 1.5 / 255 and has to stop at 1.
    Case const cases[] = {
        {"red, one notch at 8 bits", ColourComponent::Red, 8, 0.5f, 120, 0.5f + 1 / 255.f},
        {"red, one notch back at 10 bits", ColourComponent::Red, 10, 0.5f, -120, 0.5f - 1 / 1023.f},
        {"hue at 8 bits", ColourComponent::Hue, 8, 0.5f, 120, 0.5f + 1 / 360.f},
        {"hue at 10 bits", ColourComponent::Hue, 10, 0.5f, 120, 0.5f + 0.1f / 360},
        {"clamped at the top", ColourComponent::Red, 8, 1.0f - 0.5f / 255, 240, 1.0f},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ColourSlider slider(c.component, Qt::Horizontal);
        slider.setBitDepth(c.bitDepth);
        slider.setLevel(c.start);
        QSignalSpy levels(&slider, qOverload<float>(&ColourSlider::levelChanged));
        sendWheel(&slider, c.delta);
        EXPECT_NEAR(slider.level(), c.expected, 1e-6);
        EXPECT_EQ(levels.count(), 1);
        // Back to the starting level, so that the nudge is measured from the same place as the
        // wheel. nudgeLevel counts in steps, hence the division by 120: a delta of 240 becomes 2.
        slider.setLevel(c.start);
        slider.nudgeLevel(float(c.delta) / 120);
        EXPECT_NEAR(slider.level(), c.expected, 1e-6);
    }
    // At the end already: nothing to report.
    ColourSlider slider(ColourComponent::Red, Qt::Horizontal);
    // Unlike a drag, which reports an unchanged level again, a wheel turn that cannot move the
    // level stays silent.
    slider.setLevel(1.0f);
    QSignalSpy levels(&slider, qOverload<float>(&ColourSlider::levelChanged));
    sendWheel(&slider, 120);
    EXPECT_EQ(levels.count(), 0);
}

TEST(ColourSlider, GradientFollowsTheContextColour)
{
    QColor const context(10, 20, 30);
    int h = 0;
    int s = 0;
    int v = 0;
    // The context colour has hue 210 and value 30. Those two are kept in the saturation stops,
    // while its own saturation is replaced by 0 and 255.
    context.getHsv(&h, &s, &v);
    using Stops = ColourSlider::Stops;
    struct Case {
        char const* name;
        uint32_t component;
        Stops stops;
    };
    // Each gradient varies one component and keeps the rest of the context colour. Magenta is the
    // complement of green, so its level 0 is green 255 and its level 1 is green 0. A component the
    // slider does not know yields no stops.
    Case const cases[] = {
        {"red", ColourComponent::Red, {{0, QColor(0, 20, 30)}, {1, QColor(255, 20, 30)}}},
        {"blue", ColourComponent::Blue, {{0, QColor(10, 20, 0)}, {1, QColor(10, 20, 255)}}},
        {"magenta runs down", ColourComponent::Magenta, {{0, QColor(10, 255, 30)}, {1, QColor(10, 0, 30)}}},
        {"saturation", ColourComponent::Saturation,
         {{0, QColor::fromHsv(h, 0, v)}, {1, QColor::fromHsv(h, 255, v)}}},
        {"alpha", ColourComponent::Alpha, {{0, QColor(10, 20, 30, 0)}, {1, context}}},
        {"unknown", 0x800, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ColourSlider slider(c.component, Qt::Horizontal);
        slider.setContextColour(context);
        // QColor equality also compares the colour model, so the saturation stops have to be HSV
        // colours and not merely RGB colours that look the same.
        EXPECT_EQ(slider.gradientStops(), c.stops);
    }

    ColourSlider hue(ColourComponent::Hue, Qt::Vertical);
    // Grey has no saturation, so every hue along the gradient comes out as the same grey. With
    // evenly spaced stops the fourth of seven sits at 3/6 = 0.5.
    hue.setContextColour(QColor(128, 128, 128));
    ASSERT_EQ(hue.gradientStops().size(), 7);
    for (auto const& stop : hue.gradientStops())
        EXPECT_EQ(stop.second.rgb(), qRgb(128, 128, 128));
    EXPECT_DOUBLE_EQ(hue.gradientStops().at(3).first, 0.5);

    // Only a custom component takes stops from outside.
    Stops const custom{{0, Qt::black}, {0.5, Qt::red}, {1, Qt::white}};
    hue.setCustomGradient(custom);
    EXPECT_NE(hue.gradientStops(), custom);
    ColourSlider own(ColourComponent::FirstCustom, Qt::Vertical);
    own.setCustomGradient(custom);
    // Set after the custom gradient to show that a new context colour does not replace stops given
    // from outside.
    own.setContextColour(Qt::blue);
    EXPECT_EQ(own.gradientStops(), custom);
}

TEST(ColourSlider, PaintsGradientAndHandleAndRepaintsOnlyOnChange)
{
    ColourSlider slider(ColourComponent::Red, Qt::Horizontal);
    slider.resize(101, 12);
    slider.setContextColour(QColor(0, 0, 0));
    QImage image = slider.grab().toImage();
    // The samples lie two pixels in from each end, where red is near 255 * 2 / 100 = 5 and 255 *
    // 98 / 100 = 250. The limits leave a margin for rounding.
    EXPECT_LT(qRed(image.pixel(2, 6)), 10);
    EXPECT_GT(qRed(image.pixel(98, 6)), 245);

    slider.setLevel(0.5f);
    image = slider.grab().toImage();
    // The black handle points down from the top edge at x = 50, the white
    // one up from the bottom.
    EXPECT_EQ(image.pixelColor(50, 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(50, 10), QColor(Qt::white));

    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    // Paints still pending from showing the window have to be delivered before the counter is
    // installed, or they would be added to its count.
    QCoreApplication::processEvents();
    PaintCounter counter;
    slider.installEventFilter(&counter);
    slider.setLevel(0.5f);
    EXPECT_EQ(counter.paints, 0);
    slider.setLevel(0.25f);
    // No events are processed between the setter and this check, so the slider has to repaint
    // within setLevel itself. A paint merely scheduled for later would still count as 0 here.
    EXPECT_EQ(counter.paints, 1);
    slider.clear();
    EXPECT_EQ(slider.level(), -1);
    // A cleared slider has level -1, outside the 0 to 1 range. Clearing it again changes nothing,
    // so the total stays at two paints.
    slider.clear();
    EXPECT_EQ(counter.paints, 2);
}

} // namespace
