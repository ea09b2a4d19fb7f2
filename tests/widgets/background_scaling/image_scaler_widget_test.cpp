/*
 * Drives the image scaler with mouse and key events and checks the line it keeps: its two ends,
 * whether a drag is running, and how often lineChanged is sent. A press starts the line, moves and
 * the release set its end, Shift snaps that end to an axis, and Escape clears the line. The
 * fixture shows the widget at its size hint, and draw() runs a whole drag for tests that need only
 * the finished line.
 */
#include <widgets/background_scaling/image_scaler_widget.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace ImageScalerWidgetTestCases {

// An image of the size, in a mid grey with a darker left half.
QImage image(QSize size)
{
    // The halves split at width / 2: in a 200 pixel wide image, columns 0 to 99 are dark and 100
    // to 199 stay mid grey.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(150, 150, 150));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, qRgb(60, 60, 60));
    return image;
}

class ImageScalerWidgetTest : public ::testing::Test
{
protected:
    ImageScalerWidgetTest()
    {
        m_scaler.setImage(image(QSize(200, 120)));
        // The size hint equals the image's size, so a position in the widget is also a pixel of
        // the image.
        m_scaler.resize(m_scaler.sizeHint());
        m_scaler.show();
    }

    // Qt's test mouse moves only move the cursor; the drag sends real moves
    // with the left button held and the modifiers given.
    void moveTo(QPoint pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A move changes no button, hence NoButton, and lists the left one as held. sendEvent
        // delivers it at once, so a test can check the result on the next line.
        QMouseEvent move(QEvent::MouseMove, pos, m_scaler.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&m_scaler, &move);
    }
    void draw(QPoint from, QPoint to)
    {
        QTest::mousePress(&m_scaler, Qt::LeftButton, Qt::NoModifier, from);
        moveTo(to);
        QTest::mouseRelease(&m_scaler, Qt::LeftButton, Qt::NoModifier, to);
    }

    ImageScalerWidget m_scaler;
};

TEST_F(ImageScalerWidgetTest, PressDragAndReleaseDrawTheLine)
{
    EXPECT_EQ(m_scaler.sizeHint(), QSize(200, 120));
    QSignalSpy changed(&m_scaler, &ImageScalerWidget::lineChanged);
    QTest::mousePress(&m_scaler, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(m_scaler.isDragging());
    // A press puts both ends on the same point, a line of no length, until the first move.
    EXPECT_EQ(m_scaler.end(), QPoint(10, 10));
    moveTo(QPoint(60, 40));
    moveTo(QPoint(110, 10));
    QTest::mouseRelease(&m_scaler, Qt::LeftButton, Qt::NoModifier, QPoint(110, 10));
    EXPECT_FALSE(m_scaler.isDragging());
    EXPECT_EQ(m_scaler.start(), QPoint(10, 10));
    EXPECT_EQ(m_scaler.end(), QPoint(110, 10));
    EXPECT_EQ(changed.count(), 4) << "press, two moves, release";

    // moveTo reports the left button as held even here, so the widget must go by its own drag
    // state and not by the event's buttons.
    moveTo(QPoint(150, 90));
    QTest::mousePress(&m_scaler, Qt::RightButton, Qt::NoModifier, QPoint(150, 90));
    EXPECT_EQ(m_scaler.end(), QPoint(110, 10)) << "moves after the release and other buttons leave the line";
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(ImageScalerWidgetTest, ShiftSnapsTheEndAndItsReleaseBringsItBack)
{
    QSignalSpy changed(&m_scaler, &ImageScalerWidget::lineChanged);
    QTest::mousePress(&m_scaler, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The move runs 50 across and 20 down, so the line snaps to the horizontal and the end takes
    // the start's y, 10.
    moveTo(QPoint(60, 30), Qt::ShiftModifier);
    EXPECT_EQ(m_scaler.end(), QPoint(60, 10)) << "a move with Shift held snaps";

    moveTo(QPoint(60, 30));
    EXPECT_EQ(m_scaler.end(), QPoint(60, 30));
    QTest::keyPress(&m_scaler, Qt::Key_Shift);
    EXPECT_EQ(m_scaler.end(), QPoint(60, 10)) << "pressing Shift while dragging snaps";
    // No mouse event comes between, so the widget must remember the unsnapped position (60, 30)
    // while it shows the snapped one.
    QTest::keyRelease(&m_scaler, Qt::Key_Shift);
    EXPECT_EQ(m_scaler.end(), QPoint(60, 30)) << "releasing it before the button restores the end";
    QTest::mouseRelease(&m_scaler, Qt::LeftButton, Qt::NoModifier, QPoint(60, 30));
    EXPECT_EQ(m_scaler.end(), QPoint(60, 30));

    int const before = changed.count();
    QTest::keyPress(&m_scaler, Qt::Key_Shift);
    QTest::keyRelease(&m_scaler, Qt::Key_Shift);
    EXPECT_EQ(m_scaler.end(), QPoint(60, 30)) << "Shift does nothing once the line is finished";
    EXPECT_EQ(changed.count(), before);
}

TEST_F(ImageScalerWidgetTest, SnappingPicksTheNearerAxis)
{
    struct Case
    {
        char const* name;
        QPoint end;
        QPoint snapped;
    };
    QPoint const start(50, 50);
    // The longer run wins: from (50, 50) to (100, 70) is 50 across and 20 down, so x stays and y
    // returns to 50. With equal runs the signs decide: both the same, as in (80, 80), goes
    // vertical; opposite signs, as in (80, 20), go horizontal.
    Case const cases[] = {
        {"mostly across", {100, 70}, {100, 50}},
        {"mostly down", {60, 110}, {50, 110}},
        {"straight down stays", {50, 90}, {50, 90}},
        {"diagonal down right goes vertical", {80, 80}, {50, 80}},
        {"diagonal up left goes vertical", {20, 20}, {50, 20}},
        {"diagonal up right goes horizontal", {80, 20}, {80, 50}},
        {"diagonal down left goes horizontal", {20, 80}, {20, 50}},
        {"no length", {50, 50}, {50, 50}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mousePress(&m_scaler, Qt::LeftButton, Qt::NoModifier, start);
        moveTo(c.end);
        // The move came without Shift, so the end is still unsnapped and this call alone does the
        // snapping.
        m_scaler.snapLineToAxes();
        EXPECT_EQ(m_scaler.end(), c.snapped);
        // Ends the drag, so that the next case starts from a fresh press.
        QTest::mouseRelease(&m_scaler, Qt::LeftButton, Qt::NoModifier, c.end);
    }
}

TEST_F(ImageScalerWidgetTest, EscapeClearsTheLineSoOnlyTheImageIsDrawn)
{
    // Taken before there is a line, to compare with the drawn line and again after Escape.
    QImage const plain = m_scaler.grab().toImage();
    draw(QPoint(20, 30), QPoint(150, 90));
    EXPECT_NE(m_scaler.grab().toImage(), plain) << "the finished line is drawn";

    m_scaler.setFocus();
    QSignalSpy changed(&m_scaler, &ImageScalerWidget::lineChanged);
    QTest::keyClick(&m_scaler, Qt::Key_Escape);
    EXPECT_EQ(changed.count(), 1);
    // QPoint() is (0, 0), so a cleared line has both ends at the origin.
    EXPECT_EQ(m_scaler.start(), QPoint());
    EXPECT_EQ(m_scaler.end(), QPoint());
    EXPECT_FALSE(m_scaler.hasFocus());
    EXPECT_EQ(m_scaler.grab().toImage(), plain);

    QTest::keyClick(&m_scaler, Qt::Key_A);
    EXPECT_EQ(changed.count(), 1) << "other keys are left alone";
}

TEST_F(ImageScalerWidgetTest, ANullImageLeavesNoImage)
{
    m_scaler.setImage(QImage());
    EXPECT_TRUE(m_scaler.image().isNull());
    // isEmpty() holds when width or height is 0 or less, so both a zero and an invalid size pass.
    EXPECT_TRUE(m_scaler.sizeHint().isEmpty());
}

} // namespace ImageScalerWidgetTestCases
