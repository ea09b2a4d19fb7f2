/*
 * Drags, wheel turns, externalNudge and setDoubleValue are each reduced to an absolute target and
 * handed to moveTo in the private class. moveTo announces the movement, brings the target into the
 * range and stores it in the base slider with the signals held back. A drag lives between press
 * and release: the press records a global anchor point, and each move is measured from it before
 * the pointer is put back. paintEvent derives the ribs from the stored value and range, so no
 * separate angle has to be kept in step.
 */
#include "thumb_wheel_widget.h"

#include "cursor_warp.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_widgets/input/wheel_delta.h>

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The pointer of the windowing system.
class ThumbWheelSystemCursorWarp : public CursorWarp
{
public:
    void warpTo(QPoint const& position) override { QCursor::setPos(position); }
};

ThumbWheelSystemCursorWarp g_thumbWheelSystemCursorWarp;

// value truncated towards zero and kept within [low, high]; NaN gives 0.
qint64 thumbWheelTruncated(double value, qint64 low, qint64 high)
{
    // NaN compares false with both limits and would reach the cast below, which is undefined for a
    // value that qint64 cannot hold. The limits are tested before the cast for the same reason.
    // 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(value))
        return 0;
    if (value <= double(low))
        return low;
    if (value >= double(high))
        return high;
    return qint64(value);
}

// Far enough beyond the int range for any difference, far from overflowing.
constexpr qint64 g_thumbWheelTargetLimit = qint64(1) << 40;

} // namespace

class ThumbWheelWidgetPrivate
{
public:
    explicit ThumbWheelWidgetPrivate(ThumbWheelWidget* wheel)
        : q(wheel)
    {
    }

    // Reports the move to target, then stands at it wrapped or clamped.
    // The target is wide so that a large nudge near the ends cannot overflow.
    void moveTo(qint64 target);

    int cogCount = 17;
    bool wrapsAround = false;
    bool limitedDrag = true;
    double transmissionRatio = 1.0;
    bool dragging = false;
    QPoint pressPosition;
    // The owner's cursor at the press, put back at the release.
    bool ownerCursorSet = false;
    QCursor ownerCursor;
    ThumbWheelWidget* q;
    // Never null, since setCursorWarp puts the system one back for a null argument; mouseMoveEvent
    // uses it unchecked.
    CursorWarp* warp = &g_thumbWheelSystemCursorWarp;
};

void ThumbWheelWidgetPrivate::moveTo(qint64 target)
{
    target = std::clamp(target, -g_thumbWheelTargetLimit, g_thumbWheelTargetLimit);
    qint64 const current = q->value();
    // stepChange and valueChanged go out before the new position is stored, so a slot that calls
    // value() still reads the old one. A target equal to the current value gives no stepChange but
    // still a valueChanged of 0.
    if (current < target)
        emit q->stepChange(true);
    if (current > target)
        emit q->stepChange(false);
    qint64 const difference = target - current;
    emit q->valueChanged(int(std::clamp<qint64>(difference, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max())));

    qint64 const minimum = q->minimum();
    qint64 const maximum = q->maximum();
    qint64 const span = maximum - minimum;
    qint64 result = target;
    // With a range of 0 to 10, a target of 13 becomes 10 - 7 = 3, -3 becomes 7, and 20 becomes 10.
    // A C++ remainder takes the sign of the dividend, so span is added and the remainder taken
    // again to land in [0, span). Testing span also keeps an empty range from dividing by zero.
    if (wrapsAround && span > 0) {
        // The two ends are the same position: below the range lands in
        // [minimum, maximum), above it in (minimum, maximum].
        if (result < minimum)
            result = minimum + ((result - minimum) % span + span) % span;
        else if (result > maximum)
            result = maximum - ((maximum - result) % span + span) % span;
    } else {
        result = std::clamp(result, minimum, maximum);
    }
    {
        // The base slider would emit valueChanged with the absolute position, which listeners
        // would take for a difference. The block must end before doubleValueChanged, or that
        // signal would be lost too.
        QSignalBlocker const blocker(q);
        q->setValue(int(result));
    }
    emit q->doubleValueChanged(double(result) * q->m_doubleStep);
}

ThumbWheelWidget::ThumbWheelWidget(QWidget* parent)
    : QAbstractSlider(parent)
    , d(std::make_unique<ThumbWheelWidgetPrivate>(this))
{
    setOrientation(Qt::Vertical);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setRange(-1000, 1000);
    setSingleStep(1);
    setPageStep(10);
    setValue(0);
}

ThumbWheelWidget::ThumbWheelWidget(double minimum, double maximum, double pageStep, double value,
                                   Qt::Orientation orientation, QWidget* parent)
    : QAbstractSlider(parent)
    , d(std::make_unique<ThumbWheelWidgetPrivate>(this))
{
    qint64 const intMinimum = std::numeric_limits<int>::min();
    qint64 const intMaximum = std::numeric_limits<int>::max();
    // The range comes before the value because the base slider bounds a value to the range in
    // force. That starts as 0 to 99, so a value of 500 set first would be kept as 99.
    setRange(int(thumbWheelTruncated(minimum / m_doubleStep, intMinimum, intMaximum)),
             int(thumbWheelTruncated(maximum / m_doubleStep, intMinimum, intMaximum)));
    setSingleStep(1);
    setPageStep(int(thumbWheelTruncated(pageStep, intMinimum, intMaximum)));
    setValue(int(thumbWheelTruncated(value / m_doubleStep, intMinimum, intMaximum)));
    setOrientation(orientation);
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

ThumbWheelWidget::~ThumbWheelWidget() = default;

void ThumbWheelWidget::setWrapsAround(bool wraps)
{
    d->wrapsAround = wraps;
}

bool ThumbWheelWidget::wrapsAround() const
{
    return d->wrapsAround;
}

void ThumbWheelWidget::setLimitedDrag(bool limited)
{
    d->limitedDrag = limited;
}

bool ThumbWheelWidget::limitedDrag() const
{
    return d->limitedDrag;
}

void ThumbWheelWidget::setTransmissionRatio(double ratio)
{
    d->transmissionRatio = ratio;
}

double ThumbWheelWidget::transmissionRatio() const
{
    return d->transmissionRatio;
}

void ThumbWheelWidget::setCogCount(int count)
{
    if (count > 0)
        d->cogCount = count;
    update();
}

int ThumbWheelWidget::cogCount() const
{
    return d->cogCount;
}

void ThumbWheelWidget::externalNudge(int steps)
{
    // Widened before the addition, so a nudge near the ends of int does not overflow.
    d->moveTo(qint64(value()) + steps);
}

void ThumbWheelWidget::setCursorWarp(CursorWarp* warp)
{
    d->warp = warp ? warp : &g_thumbWheelSystemCursorWarp;
}

QSize ThumbWheelWidget::sizeHint() const
{
    return orientation() == Qt::Horizontal ? QSize(80, 20) : QSize(20, 80);
}

void ThumbWheelWidget::setDoubleValue(double value)
{
    d->moveTo(thumbWheelTruncated(value / m_doubleStep, -g_thumbWheelTargetLimit, g_thumbWheelTargetLimit));
}

bool ThumbWheelWidget::event(QEvent* event)
{
    return QAbstractSlider::event(event);
}

void ThumbWheelWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    d->dragging = true;
    d->pressPosition = mapToGlobal(event->localPos().toPoint());
    // cursor() also returns a cursor inherited from the parent. The attribute tells whether this
    // widget had its own, and so whether the release restores or unsets it.
    d->ownerCursorSet = testAttribute(Qt::WA_SetCursor);
    d->ownerCursor = cursor();
    setCursor(Qt::BlankCursor);
}

void ThumbWheelWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!d->dragging || !hasTracking())
        return;
    QPoint const screen = event->screenPos().toPoint();
    // Right and up count as forward: a press at y 500 and a pointer now at 497 give 3.
    int const distance = orientation() == Qt::Horizontal ? screen.x() - d->pressPosition.x()
                                                         : d->pressPosition.y() - screen.y();
    // The warp back to the press point comes back as a move of no
    // distance; it is no step and must not be reported as one.
    if (distance == 0)
        return;
    // Adds to the current value, not to the one at the press, which works because the pointer
    // returns to the press point after each move.
    d->moveTo(qint64(value()) + distance);
    // Back to the press point, so that every move reports its distance from
    // there and a drag never meets the screen's edge.
    d->warp->warpTo(d->pressPosition);
}

void ThumbWheelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Only the release of the button that started the drag ends it.
    if (event->button() != Qt::LeftButton || !d->dragging)
        return;
    d->dragging = false;
    if (d->ownerCursorSet)
        setCursor(d->ownerCursor);
    else
        unsetCursor();
}

void ThumbWheelWidget::wheelEvent(QWheelEvent* event)
{
    int const delta = Gorvik::getWheelDeltaVec(*event).first;
    int const step = event->modifiers() & Qt::ControlModifier ? singleStep() : pageStep();
    // Deltas of 120 or more count whole notches and drop the rest, so 300 gives 2; a small one
    // still moves a full notch. With a page step of 10, a delta of -240 moves by -20.
    int notches = 0;
    if (std::abs(delta) >= 120)
        notches = delta / 120;
    else
        notches = delta >= 0 ? 1 : -1;
    d->moveTo(qint64(value()) + qint64(step) * notches);
    event->accept();
}

void ThumbWheelWidget::resizeEvent(QResizeEvent*)
{
}

void ThumbWheelWidget::paintEvent(QPaintEvent*)
{
    QRect const area = contentsRect();
    int const left = area.left();
    int const top = area.top();
    int const right = area.right();
    int const bottom = area.bottom();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(HalcyteColours::blue);
    painter.drawRoundedRect(QRectF(left, top, right - left, bottom - top), 3.0, 3.0);
    if (orientation() == Qt::Horizontal)
        return;

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(HalcyteColours::lightestGrey, 1));
    int const ribs = d->cogCount;
    double const pi = 3.14159265358979323846;
    double const angle = pi / ribs;
    double const range = double(maximum()) - double(minimum());
    // The whole range is one turn; an empty range stands still.
    double const phase = range > 0 ? std::fmod((value() - minimum()) * 2 * pi / range, angle) : 0.0;
    double const halfHeight = (bottom - top + 1) * 0.5;
    // Strip i lies between the angles (i - 1) * angle and i * angle, less phase. 1 - cos projects
    // an angle onto the height, so strips are thin at the ends and wide in the middle. With 17
    // ribs, 80 rows and no phase, strip 2 covers rows 0 to 2 and strip 9 rows 36 to 43, the end
    // not included.
    for (int i = 0; i <= ribs; ++i) {
        int const start = i == 0 ? top : top + int((1 - std::cos((i - 1) * angle - phase)) * halfHeight);
        int const end = i == ribs ? bottom : top + int((1 - std::cos(i * angle - phase)) * halfHeight);
        if (start >= end)
            continue;
        // Seven rows from 36 get lines at 36, 37 and 42. The tests on rows keep a thin strip from
        // drawing into the next one.
        int const rows = end - start;
        painter.drawLine(left + 4, start, right - 4, start);
        if (rows >= 2)
            painter.drawLine(left + 4, start + 1, right - 4, start + 1);
        if (rows >= 3)
            painter.drawLine(left + 4, end - 1, right - 4, end - 1);
    }
}
