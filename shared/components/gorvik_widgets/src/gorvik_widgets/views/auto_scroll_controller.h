#pragma once

#include <QFlags>
#include <QObject>
#include <QPoint>

class QAbstractScrollArea;

// Scrolls a scroll area while a drag rests the pointer near or beyond its
// edges: every 50 ms by 16 pixels inside a 16-pixel zone along each edge,
// growing to 64 pixels at 64 pixels outside. Each step is reported with
// scrolled(), so that a drag can follow the content. The drag's owner asks
// shouldAutoScroll and starts the scrolling; it stops by itself once a
// scroll bar no longer moves. The scroll area is not owned and must outlive
// the controller. GUI thread only.
class AutoScrollController : public QObject
{
    Q_OBJECT
public:
    enum Direction {
        ScrollHorizontal = 1,
        ScrollVertical = 2,
    };
    Q_DECLARE_FLAGS(Directions, Direction)

    static constexpr int EdgeZone = 16;
    static constexpr int RampDistance = 64;
    static constexpr int MinimumStep = 16;
    static constexpr int MaximumStep = 64;
    static constexpr int IntervalMs = 50;

    AutoScrollController(QAbstractScrollArea& area, QObject* parent = nullptr);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    // Whether a pointer at pos (viewport coordinates) lies in an edge zone;
    // the zones reach beyond the viewport on every side.
    bool shouldAutoScroll(QPoint const& pos) const;
    // Scrolls along the given directions, replacing those before.
    void startAutoScroll(Directions directions);
    void stopAutoScroll(Directions directions);

    Directions directions() const { return m_directions; }
    // The running timer's id, 0 when none runs.
    int timerId() const { return m_timerId; }

    // The step for a pointer that far beyond the edge (0 inside the zone).
    static int stepFor(int overshoot);

signals:
    // The changes asked of the horizontal and vertical scroll bars.
    void scrolled(QPoint delta);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void killScrollTimer();

    QAbstractScrollArea& m_area;
    bool m_enabled = true;
    Directions m_directions;
    int m_timerId = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AutoScrollController::Directions)
