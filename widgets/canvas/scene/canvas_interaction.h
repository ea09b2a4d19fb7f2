#pragma once

#include <QObject>

class CanvasScenePrivate;
class QGraphicsSceneMouseEvent;

// One tool's share of the canvas scene: the gesture it runs over the scene
// controller's items and state, in a file of its own. The scene hands the
// mouse to the interaction of the controller's current state
// (CanvasScenePrivate::activeInteraction()); an interaction leaves alone
// the events of the states it does not run. GUI thread only.
class CanvasInteraction : public QObject
{
public:
    explicit CanvasInteraction(CanvasScenePrivate& d);
    ~CanvasInteraction() override;

    CanvasInteraction(CanvasInteraction const&) = delete;
    CanvasInteraction& operator=(CanvasInteraction const&) = delete;

    virtual void mouseMove(QGraphicsSceneMouseEvent& event);
    virtual void mouseRelease(QGraphicsSceneMouseEvent& event);

protected:
    CanvasScenePrivate& m_d;
};
