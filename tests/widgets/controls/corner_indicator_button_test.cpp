/*
 * Checks a tool button that can draw a small tab with an LED and text over its icon: where the tab
 * lies, when the button repaints and which signals the mouse raises. Painting is tested by
 * comparing grabbed pictures, with corner style 0 drawing the tab and style 1 serving as the plain
 * reference. The fixture fixes the button and icon sizes, so expected positions can be worked out
 * in pixels. Mouse tests send events straight to the widget and read isDown() and the emitted
 * signals.
 */
#include <widgets/controls/corner_indicator_button.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Counts its paint events.
class CountingCornerButton : public CornerIndicatorButton
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        CornerIndicatorButton::paintEvent(event);
    }
};

class CornerIndicatorButtonTest : public ::testing::Test
{
protected:
    CornerIndicatorButtonTest()
    {
        // A 48-pixel icon centred in 80 pixels starts at (80 - 48) / 2 = 16. The coordinates in
        // the tests below depend on these sizes.
        m_button.setIconSize(QSize(48, 48));
        m_button.setFixedSize(80, 64);
        m_button.show();
    }
    // The wait stands here because a fatal assertion cannot be used in a constructor. Paint events
    // reach the button only once its window is exposed.
    void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_button)); }

    // Leaves the style set on the button. The fixed ARGB32 format makes pictures comparable pixel
    // by pixel, and grab() runs paintEvent, so it also counts as a paint.
    QImage drawn(int style)
    {
        m_button.setCornerStyle(style);
        return m_button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // The rectangle where the tab changes the plain button's picture.
    QRect tabRect()
    {
        QImage const plain = drawn(1);
        QImage const tabbed = drawn(0);
        // Starts as a null rectangle, so uniting it with the first changed pixel gives just that
        // pixel. Identical pictures leave it null.
        QRect changed;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixel(x, y) != tabbed.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        return changed;
    }

    CountingCornerButton m_button;
};

TEST_F(CornerIndicatorButtonTest, TabSitsInTheIconsTopRightCorner)
{
    // Icon from x 16 to 63: the tab's right edge meets the icon's.
    EXPECT_EQ(m_button.calculateIndiciatorRectPosition(14), QPoint(16 + 48 - 14, 3));
}

TEST_F(CornerIndicatorButtonTest, TabWithoutTextHoldsOnlyTheLed)
{
    // LED 12 plus the 2-pixel margin wide, LED 12 plus 2 high.
    EXPECT_EQ(tabRect(), QRect(QPoint(16 + 48 - 14, 3), QSize(14, 14)));
}

TEST_F(CornerIndicatorButtonTest, TabWithTextWidensToTheLeft)
{
    m_button.setCornerIndicatorText(QStringLiteral("12"));
    QFontMetrics const metrics(m_button.font());
    // LED, text and 6 pixels of spacing, where the tab without text has a 2-pixel margin. With a
    // text advance of 14 the width is 32, and the left edge moves to 64 - 32 = 32 while the right
    // edge stays.
    int const width = 12 + metrics.horizontalAdvance(QStringLiteral("12")) + 6;
    int const height = std::max(metrics.height(), 12) + 2;
    EXPECT_EQ(tabRect(), QRect(QPoint(16 + 48 - width, 3), QSize(width, height)));
}

TEST_F(CornerIndicatorButtonTest, LitLedDiffersFromTheOffOne)
{
    QImage const off = drawn(0);
    m_button.setActive(true);
    QImage const lit = drawn(0);
    // The LED covers x 52 to 63 and y 4 to 15, inside the tab that ends at y 16. The comparison
    // from y 20 down therefore touches neither.
    QRect const led(16 + 48 - 12, 4, 12, 12);
    EXPECT_NE(lit.copy(led), off.copy(led));
    // Outside the LED nothing changes.
    EXPECT_EQ(lit.copy(0, 20, 80, 44), off.copy(0, 20, 80, 44));
}

TEST_F(CornerIndicatorButtonTest, OtherCornerStylesPaintThePlainButton)
{
    // Taken before the LED is lit and the text set, so equality with style 2 shows that neither
    // leaks into a style without the tab.
    QImage const plain = drawn(1);
    m_button.setActive(true);
    m_button.setCornerIndicatorText(QStringLiteral("A"));
    EXPECT_EQ(drawn(2), plain);
    EXPECT_NE(drawn(0), plain);
}

TEST_F(CornerIndicatorButtonTest, SettersRepaintOnlyOnChange)
{
    m_button.setCornerIndicatorText(QStringLiteral("7"));
    m_button.setActive(true);
    // Delivers the repaints still pending from the two setters, so that they are not counted after
    // the reset.
    QCoreApplication::processEvents();
    m_button.paints = 0;
    m_button.setCornerIndicatorText(QStringLiteral("7"));
    m_button.setActive(true);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_button.paints, 0);
    m_button.setCornerIndicatorText(QStringLiteral("8"));
    QCoreApplication::processEvents();
    // The count runs on from here without another reset: one paint for the new text, then a second
    // for the style.
    EXPECT_EQ(m_button.paints, 1);
    // The style repaints even when unchanged.
    m_button.setCornerStyle(m_button.cornerStyle());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_button.paints, 2);
}

TEST_F(CornerIndicatorButtonTest, ClickEmitsSingleClickedNotClicked)
{
    QSignalSpy single(&m_button, &CornerIndicatorButton::singleClicked);
    QSignalSpy twice(&m_button, &CornerIndicatorButton::doubleClicked);
    // The inherited signal has to stay silent, so users of the button must connect to
    // singleClicked instead.
    QSignalSpy clicked(&m_button, &QToolButton::clicked);
    QTest::mouseClick(&m_button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    EXPECT_EQ(single.count(), 1);
    EXPECT_EQ(twice.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(&m_button, Qt::RightButton, Qt::NoModifier, QPoint(40, 30));
    EXPECT_EQ(single.count(), 1);
}

TEST_F(CornerIndicatorButtonTest, ReleaseOutsideEmitsNothing)
{
    QSignalSpy single(&m_button, &CornerIndicatorButton::singleClicked);
    QTest::mousePress(&m_button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    EXPECT_TRUE(m_button.isDown());
    QTest::mouseRelease(&m_button, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    EXPECT_FALSE(m_button.isDown());
    EXPECT_EQ(single.count(), 0);
}

TEST_F(CornerIndicatorButtonTest, DraggingOffRaisesTheButtonAndBackLowersIt)
{
    // Builds the move by hand so that a test can claim a held button without any press before it.
    // The event names no causing button, only the held ones, and is handled before the call
    // returns.
    auto move = [this](QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(m_button.mapToGlobal(at)), Qt::NoButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&m_button, &event);
    };
    move(QPoint(200, 200), Qt::LeftButton);
    EXPECT_FALSE(m_button.isDown()) << "no press of ours";

    QTest::mousePress(&m_button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    move(QPoint(200, 200), Qt::LeftButton);
    EXPECT_FALSE(m_button.isDown());
    move(QPoint(40, 31), Qt::LeftButton);
    EXPECT_TRUE(m_button.isDown());
    QTest::mouseRelease(&m_button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 31));
    EXPECT_FALSE(m_button.isDown());
    move(QPoint(41, 31), Qt::LeftButton);
    EXPECT_FALSE(m_button.isDown()) << "the press ended with its release";
}

TEST_F(CornerIndicatorButtonTest, DoubleClickEmitsSingleAtEachReleaseAndDoubleBetween)
{
    QStringList order;
    QObject::connect(&m_button, &CornerIndicatorButton::singleClicked, [&order] { order << QStringLiteral("single"); });
    QObject::connect(&m_button, &CornerIndicatorButton::doubleClicked, [&order] { order << QStringLiteral("double"); });
    QPoint const at(40, 30);
    QTest::mousePress(&m_button, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&m_button, Qt::LeftButton, Qt::NoModifier, at);
    // Stands in for the second press. The release after it ends that press and gives the second
    // single click, so a receiver of doubleClicked has already seen one single click.
    QTest::mouseDClick(&m_button, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(&m_button, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("single,double,single"));
}

} // namespace
