#pragma once

#include <QEvent>

class QGraphicsView;

// Sent by a canvas view to its scene when the mouse leaves it.
class GraphicsSceneLeaveEvent : public QEvent
{
public:
    static QEvent::Type const eventType;

    explicit GraphicsSceneLeaveEvent(QGraphicsView* view)
        : QEvent(eventType)
        , view(view)
    {
    }
    ~GraphicsSceneLeaveEvent() override;

    QGraphicsView* view;
};
