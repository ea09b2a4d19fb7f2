#pragma once

#include <QEvent>
#include <QPointF>

class QGraphicsView;

// Sent by a canvas view to its scene when the mouse enters it: which view the
// mouse is in, and where in the scene.
class GraphicsSceneEnterEvent : public QEvent
{
public:
    static QEvent::Type const eventType;

    GraphicsSceneEnterEvent(QGraphicsView* view, QPointF const& scenePos)
        : QEvent(eventType)
        , view(view)
        , scenePos(scenePos)
    {
    }
    ~GraphicsSceneEnterEvent() override;

    QGraphicsView* view;
    QPointF scenePos;
};
