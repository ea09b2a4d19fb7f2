/*
 * Sends mouse, double-click and tooltip events to a shown slider and checks how it snaps to marked
 * values, restores its default, describes itself and hides its handle. The fixture builds a
 * horizontal slider whose one snap point is its default; the vertical test builds its own. Tests
 * ask TestSlider where the handle or a value lies in pixels, act there, then read the value, the
 * snap points or the drawn image. trySnapping fills in the marks' positions, so it is called once
 * the slider is sized and shown.
 */
#include <gorvik_widgets/sliders/gorvik_slider.h>

#include "../widget_events.h"

#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolTip>

namespace {

// Exposes the style geometry the tests aim at.
class TestSlider : public GorvikSlider
{
public:
    using GorvikSlider::GorvikSlider;

    QRect handleRect() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    }
    // The pointer position that puts the handle's centre at value, for a
    // drag that grabbed the handle at its centre.
    int centreAt(int value)
    {
        // A snap point's position is where the handle starts, not its centre, so half the handle's
        // length is added. Values without such a position go on to the style's arithmetic below.
        QRect const handle = handleRect();
        int const length = orientation() == Qt::Horizontal ? handle.width() : handle.height();
        for (SnapData const& point : snapPoints())
            if (point.value == value && point.position)
                return *point.position + length / 2;
        QStyleOptionSlider option;
        initStyleOption(&option);
        QRect const groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        int const start = orientation() == Qt::Horizontal ? groove.x() : groove.y();
        // The last pixel at which the handle can start; right() and bottom() are inclusive, hence
        // the 1. With a groove over pixels 0 to 419 and a handle of 20, end is 419 - 20 + 1 = 400.
        // Value 100 of 0 to 200 then starts at 200 and has its centre at 210.
        int const end = (orientation() == Qt::Horizontal ? groove.right() : groove.bottom()) - length + 1;
        return start
               + QStyle::sliderPositionFromValue(minimum(), maximum(), value, end - start, option.upsideDown)
               + length / 2;
    }
};

class GorvikSliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        slider.setRange(0, 200);
        slider.resize(420, 30);
        slider.setDefaultValue(100);
        slider.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
        slider.trySnapping(-1000); // computes the marks' positions
    }

    // Grabs the handle at its centre and moves the pointer to x.
    void dragHandleTo(int x, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QPoint const grip = slider.handleRect().center();
        sendMouse(&slider, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton, modifiers);
        // No button causes a move, so the left button appears only among the held ones; for the
        // release it is the reverse.
        sendMouse(&slider, QEvent::MouseMove, QPoint(x, grip.y()), Qt::NoButton, Qt::LeftButton, modifiers);
        sendMouse(&slider, QEvent::MouseButtonRelease, QPoint(x, grip.y()), Qt::LeftButton, Qt::NoButton, modifiers);
    }

    TestSlider slider{Qt::Horizontal};
};

TEST_F(GorvikSliderTest, DraggingNearTheMarkSnapsUnlessAltIsHeld)
{
    int const s = GorvikSlider::snapDistance();
    // The offsets below rest on this distance: -5 and 5 still snap, 8 does not, and 3 would if Alt
    // were not held.
    ASSERT_EQ(s, 5);
    int const mark = slider.centreAt(100);
    struct Case {
        const char* name;
        int offset;
        Qt::KeyboardModifiers modifiers;
        bool snapped;
    };
    Case const cases[] = {
        {"just left of the gutter", -s, Qt::NoModifier, true},
        {"just right of the gutter", s, Qt::NoModifier, true},
        {"outside the gutter", s + 3, Qt::NoModifier, false},
        {"alt held", 3, Qt::AltModifier, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        slider.setValue(10);
        dragHandleTo(mark + c.offset, c.modifiers);
        if (c.snapped)
            EXPECT_EQ(slider.value(), 100);
        else
            EXPECT_NE(slider.value(), 100);
        // A handle that never left 10 would pass the inequality above; these bounds also demand
        // that the drag arrived near the mark.
        EXPECT_GT(slider.value(), 90);
        EXPECT_LT(slider.value(), 110);
    }
}

TEST_F(GorvikSliderTest, DoubleClickOnTheHandleRestoresTheDefault)
{
    slider.setValue(30);
    QTest::mouseDClick(&slider, Qt::LeftButton, {}, slider.handleRect().center());
    EXPECT_EQ(slider.value(), 100);

    // On the groove it does not.
    slider.setValue(30);
    // The handle is at 30, so the place for 180 lies on the groove. The click may move the value
    // there, so only the default is ruled out.
    QTest::mouseDClick(&slider, Qt::LeftButton, {}, QPoint(slider.centreAt(180), slider.height() / 2));
    EXPECT_NE(slider.value(), 100);

    // With two snap points double-click is nothing special.
    slider.addSnapValue(150, QStringLiteral("other"));
    slider.setValue(30);
    QTest::mouseDClick(&slider, Qt::LeftButton, {}, slider.handleRect().center());
    EXPECT_EQ(slider.value(), 30);
    // The default is still known, although the second snap point has switched off the
    // double-click.
    slider.resetValue();
    EXPECT_EQ(slider.value(), 100);
}

TEST_F(GorvikSliderTest, StatusTipNamesWhatTheSnapPointsOffer)
{
    // One point, the default, gives both hints. Two points, even with an invalid QVariant as data,
    // give only the Alt hint, and none gives no text.
    EXPECT_EQ(slider.statusTip(),
              QStringLiteral("Double-click handle for default value. Hold Alt to disable snapping to default value."));
    slider.addSnapValue(150, QVariant());
    EXPECT_EQ(slider.statusTip(), QStringLiteral("Hold Alt to disable snapping to default value."));
    slider.clearSnapValues();
    EXPECT_EQ(slider.statusTip(), QString());
}

TEST_F(GorvikSliderTest, SnapPointsAreSortedUniqueAndRemovedByData)
{
    slider.addSnapValue(50, QStringLiteral("a"));
    slider.addSnapValue(150, QStringLiteral("a"));
    slider.addSnapValue(100, QStringLiteral("b")); // replaces the default's data
    auto summary = [this] {
        QStringList out;
        for (auto const& point : slider.snapPoints())
            out << QStringLiteral("%1:%2").arg(point.value).arg(point.data.toString());
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(summary(), QStringLiteral("50:a 100:b 150:a"));
    // Removal goes by data, not by value, so this one call takes out both 50 and 150.
    slider.removeSnapValue(QStringLiteral("a"));
    EXPECT_EQ(summary(), QStringLiteral("100:b"));
}

TEST_F(GorvikSliderTest, PointOutsideTheRangeIsNeitherMarkedNorSnapped)
{
    slider.clearSnapValues();
    slider.addSnapValue(300, 300);
    // trySnapping takes the handle's starting pixel, so half a width comes off the centre. The
    // mark at 300 lies beyond the range, and even the maximum, the value nearest to it, does not
    // snap.
    EXPECT_EQ(slider.trySnapping(slider.centreAt(200) - slider.handleRect().width() / 2), std::nullopt);
    EXPECT_FALSE(slider.snapPoints().front().position.has_value());

    slider.setRange(0, 400);
    int const start = slider.centreAt(300) - slider.handleRect().width() / 2;
    EXPECT_EQ(slider.trySnapping(start), std::optional<int>(300));
    // Two pixels off is within the five of snapDistance. At roughly one value per pixel, the
    // unsnapped reading would be near 302.
    EXPECT_EQ(slider.pixelPosToRangeValue(start + 2, true), 300);
}

TEST_F(GorvikSliderTest, ClearedSliderHidesTheHandleUntilTheNextValue)
{
    QSignalSpy changed(&slider, &QAbstractSlider::valueChanged);
    slider.setValue(40);
    // Drops the signal of setValue(40), so that the count below shows clear() itself to be silent.
    changed.clear();
    QImage const shown = slider.grab().toImage();
    slider.clear();
    EXPECT_TRUE(slider.isCleared());
    EXPECT_FALSE(slider.hasTracking());
    QImage const cleared = slider.grab().toImage();
    EXPECT_NE(shown, cleared);
    EXPECT_EQ(changed.count(), 0);

    // The old value is reported again: QAbstractSlider::setValue returns early only when value and
    // position both match already, and clearing has moved the position away.
    slider.setValue(40);
    EXPECT_FALSE(slider.isCleared());
    EXPECT_TRUE(slider.hasTracking());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 40);
    EXPECT_EQ(slider.grab().toImage(), shown);

    // At the maximum the position moves to the minimum instead.
    slider.setValue(200);
    changed.clear();
    slider.setCleared(true);
    // Had the position stayed at 200, the next setValue(200) would change nothing and report
    // nothing.
    EXPECT_EQ(slider.sliderPosition(), 0);
    slider.setValue(200);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GorvikSliderTest, SnapToolTipComesFromThePointsData)
{
    slider.setSnapToolTipFunction([](QVariant const& data) { return QStringLiteral("Default: %1").arg(data.toInt()); });
    QToolTip::hideText();
    QPoint const at(slider.centreAt(100) + 2, slider.height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, slider.mapToGlobal(at));
    QApplication::sendEvent(&slider, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Default: 100"));
    // The tooltip belongs to the whole application, so it is taken down before another test runs.
    QToolTip::hideText();
}

TEST(GorvikSliderVerticalTest, MarkOfTheMaximumIsAtTheTop)
{
    TestSlider slider(Qt::Vertical);
    slider.setRange(0, 100);
    slider.resize(30, 300);
    // Added from high to low, but the list is sorted: front() is 0 and back() is 100.
    slider.addSnapValue(100, QVariant());
    slider.addSnapValue(0, QVariant());
    slider.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    slider.trySnapping(-1000);
    ASSERT_TRUE(slider.snapPoints().front().position && slider.snapPoints().back().position);
    EXPECT_LT(*slider.snapPoints().back().position, *slider.snapPoints().front().position);

    // The mark is drawn where the handle's centre is at that value.
    slider.setValue(100);
    int const centre = slider.handleRect().center().y();
    // One pixel of slack for integer halves: a handle of 20 starting at pixel 5 has its centre at
    // (5 + 24) / 2 = 14, while 5 + 20 / 2 gives 15.
    EXPECT_NEAR(*slider.snapPoints().back().position + slider.handleRect().height() / 2, centre, 1);
}

} // namespace
