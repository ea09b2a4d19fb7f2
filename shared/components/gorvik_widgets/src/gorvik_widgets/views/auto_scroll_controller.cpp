/*
 * Scrolls an area step by step from a timer while the pointer is near or beyond an edge.
 * startAutoScroll sets the directions and starts the timer; each tick reads the pointer afresh,
 * moves the bars and drops a direction whose edge the pointer has left. The timer ends when the
 * last direction is dropped or scrolling is disabled.
 */
#include "auto_scroll_controller.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>

AutoScrollController::AutoScrollController(QAbstractScrollArea& area, QObject* parent)
    : QObject(parent)
    , m_area(area)
{
}

void AutoScrollController::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled) {
        // Enabling again does not resume the scrolling; startAutoScroll has to be called anew.
        m_directions = {};
        killScrollTimer();
    }
}

// In a viewport 200 pixels wide the zones are x below 16 and x from 183 on.
bool AutoScrollController::shouldAutoScroll(QPoint const& pos) const
{
    if (!m_enabled)
        return false;
    QWidget const* viewport = m_area.viewport();
    int const w = viewport->width() - 1;
    int const h = viewport->height() - 1;
    return pos.x() < EdgeZone || pos.x() >= w - EdgeZone || pos.y() < EdgeZone || pos.y() >= h - EdgeZone;
}

void AutoScrollController::startAutoScroll(Directions directions)
{
    if (!m_enabled)
        return;
    // A running timer is kept, so repeated calls during a drag do not put off the next tick.
    if (m_timerId == 0)
        m_timerId = startTimer(IntervalMs, Qt::CoarseTimer);
    m_directions = directions;
}

void AutoScrollController::stopAutoScroll(Directions directions)
{
    m_directions &= ~directions;
    if (!m_directions)
        killScrollTimer();
}

// Grows linearly and stops at the maximum: 32 pixels outside gives 16 + 48 * 0.5 = 40.
int AutoScrollController::stepFor(int overshoot)
{
    double const ramp = std::min(1.0, double(overshoot) / RampDistance);
    return static_cast<int>(MinimumStep + (MaximumStep - MinimumStep) * ramp);
}

void AutoScrollController::killScrollTimer()
{
    if (m_timerId != 0) {
        killTimer(m_timerId);
        m_timerId = 0;
    }
}

void AutoScrollController::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId || m_timerId == 0) {
        QObject::timerEvent(event);
        return;
    }
    QWidget const* viewport = m_area.viewport();
    // The pointer is polled because one at rest sends no move events.
    QPoint const pos = viewport->mapFromGlobal(QCursor::pos());
    int const w = viewport->width() - 1;
    int const h = viewport->height() - 1;

    // The new value of one axis: toward the edge the pointer is near.
    auto const target = [](int p, int last, int current) {
        // Tested first, so the near edge wins where a small viewport's zones overlap.
        if (p < EdgeZone)
            return current - stepFor(std::max(0, -p));
        if (p >= last - EdgeZone)
            return current + stepFor(std::max(0, p - last));
        return current;
    };

    struct Axis
    {
        Direction direction;
        QScrollBar* bar;
        int pos;
        int last;
        int* change;
    };
    int horizontalChange = 0;
    int verticalChange = 0;
    Axis const axes[] = {
        {ScrollHorizontal, m_area.horizontalScrollBar(), pos.x(), w, &horizontalChange},
        {ScrollVertical, m_area.verticalScrollBar(), pos.y(), h, &verticalChange},
    };
    for (Axis const& axis : axes) {
        if (!m_directions.testFlag(axis.direction))
            continue;
        int const current = axis.bar->value();
        int const value = target(axis.pos, axis.last, current);
        // A step is at least 16 pixels, so an equal value means the pointer is in neither zone of
        // this axis.
        if (value == current) {
            m_directions &= ~Directions(axis.direction);
            if (!m_directions)
                killScrollTimer();
            continue;
        }
        *axis.change = value - current;
        axis.bar->setValue(value);
    }
    // Sent once after both bars are set, so a diagonal step arrives as one delta.
    if (horizontalChange != 0 || verticalChange != 0)
        emit scrolled(QPoint(horizontalChange, verticalChange));
}
