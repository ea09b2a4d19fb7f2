#pragma once

#include <appengine/state_machine_events.h>

#include <QEvent>
#include <QPointF>

// Sent by the canvas view to its scene after it scrolled by itself during a
// drag at its edge: the scroll just made, in scene units, by which the scene
// moves what is being dragged.
class ViewAutoScrollEvent : public QEvent
{
public:
    explicit ViewAutoScrollEvent(QPointF const& scroll)
        : QEvent(ViewAutoScrollEventType)
        , scroll(scroll)
    {
    }
    ~ViewAutoScrollEvent() override;

    QPointF scroll;
};
