/*
 * Lets the user draw one measuring line over an image and announces each change of it. Mouse and
 * key events edit the start and end points and then call changed, which repaints and emits
 * lineChanged, so listeners read the points after they are set. m_dragging decides whether moves
 * and Shift have an effect, and m_unsnappedEnd holds the free end while the shown one is snapped.
 * Equal start and end points mean that there is no line.
 */
#include "image_scaler_widget.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace {

constexpr int imageScalerCrossHalf = 15;
constexpr int imageScalerHaloRadius = 22;

void imageScalerDrawCross(QPainter& painter, QPoint const& at)
{
    painter.drawLine(at - QPoint(0, imageScalerCrossHalf), at + QPoint(0, imageScalerCrossHalf));
    painter.drawLine(at - QPoint(imageScalerCrossHalf, 0), at + QPoint(imageScalerCrossHalf, 0));
}

} // namespace

ImageScalerWidget::ImageScalerWidget(QWidget* parent)
    : QWidget(parent)
{
}

ImageScalerWidget::~ImageScalerWidget() = default;

// The line is kept as it is; only the picture and the size hint change.
void ImageScalerWidget::setImage(QImage const& image)
{
    m_image = QPixmap::fromImage(image);
    updateGeometry();
    update();
}

QSize ImageScalerWidget::sizeHint() const
{
    return m_image.size();
}

void ImageScalerWidget::snapLineToAxes()
{
    // Saved before snapEnd overwrites one coordinate, which could not be recovered afterwards.
    m_unsnappedEnd = m_end;
    snapEnd();
}

// The longer extent wins: from (10,10) to (40,20) dx is 30 and dy 10, so the line turns horizontal
// and ends at (40,10). On a tie the signs decide: 5 and 5 give a vertical line, 5 and -5 a
// horizontal one.
void ImageScalerWidget::snapEnd()
{
    int const dx = m_end.x() - m_start.x();
    int const dy = m_end.y() - m_start.y();
    bool vertical;
    if (std::abs(dx) != std::abs(dy))
        vertical = std::abs(dy) > std::abs(dx);
    else
        vertical = (dx > 0 && dy > 0) || (dx < 0 && dy < 0);
    if (vertical)
        m_end.setX(m_start.x());
    else
        m_end.setY(m_start.y());
}

void ImageScalerWidget::changed()
{
    update();
    emit lineChanged();
}

void ImageScalerWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_dragging) {
        m_start = event->localPos().toPoint();
        // The line starts empty, so nothing is drawn over the image until the mouse moves.
        m_end = m_start;
        m_dragging = true;
        changed();
    }
    QWidget::mousePressEvent(event);
}

void ImageScalerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        // The end stays where the last move put it, snapped or not. The repaint is still needed,
        // because the cross at the end is drawn only when no drag is going on.
        changed();
    }
    QWidget::mouseReleaseEvent(event);
}

void ImageScalerWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        // The end takes the raw mouse position before it is snapped, so each move also renews the
        // point that releasing Shift returns to.
        m_end = event->localPos().toPoint();
        if (event->modifiers() & Qt::ShiftModifier)
            snapLineToAxes();
        changed();
    }
    QWidget::mouseMoveEvent(event);
}

void ImageScalerWidget::keyPressEvent(QKeyEvent* event)
{
    // A repeated Shift would take the snapped end for the one to return to.
    if (event->key() == Qt::Key_Shift && m_dragging && !event->isAutoRepeat()) {
        snapLineToAxes();
        changed();
    } else if (event->key() == Qt::Key_Escape) {
        m_start = QPoint();
        m_end = QPoint();
        clearFocus();
        changed();
        // Consumed: this Escape only clears the line and must not also close
        // the dialog around it, which would drop the length being entered.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ImageScalerWidget::keyReleaseEvent(QKeyEvent* event)
{
    // Holding a key can produce repeated release events too; acting on them would make the end
    // jump while Shift is still down.
    if (event->key() == Qt::Key_Shift && m_dragging && !event->isAutoRepeat()) {
        m_end = m_unsnappedEnd;
        changed();
    }
    QWidget::keyReleaseEvent(event);
}

void ImageScalerWidget::enterEvent(QEvent* event)
{
    setCursor(Qt::CrossCursor);
    QWidget::enterEvent(event);
}

void ImageScalerWidget::leaveEvent(QEvent* event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}

void ImageScalerWidget::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, m_image);
    if (m_start == m_end)
        return;

    QPen solid(Qt::white, 1, Qt::SolidLine);
    QPen dashed(Qt::white, 1, Qt::DashLine);
    painter.save();
    // Difference keeps the marks visible over light and dark parts of the image alike.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(solid);
    imageScalerDrawCross(painter, m_start);
    // QRect includes both corners, hence the -1: around a start at x 100 it runs from 85 to 114,
    // 30 pixels wide.
    painter.drawEllipse(QRect(m_start - QPoint(imageScalerCrossHalf, imageScalerCrossHalf),
                              m_start + QPoint(imageScalerCrossHalf - 1, imageScalerCrossHalf - 1)));
    painter.setPen(dashed);
    painter.drawLine(m_start, m_end);
    // During a drag the cross-shaped cursor already marks the end.
    if (!m_dragging) {
        painter.setPen(solid);
        imageScalerDrawCross(painter, m_end);
    }
    // Normal drawing must be back before the halo: in difference mode its black fill would leave
    // the image unchanged.
    painter.restore();

    painter.setPen(solid);
    painter.setBrush(QColor(0, 0, 0, 128));
    // A half-transparent disc 44 pixels across, centred on the start and drawn over its cross.
    painter.drawEllipse(QRect(m_start - QPoint(imageScalerHaloRadius, imageScalerHaloRadius),
                              m_start + QPoint(imageScalerHaloRadius - 1, imageScalerHaloRadius - 1)));
}
