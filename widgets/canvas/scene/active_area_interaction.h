#pragma once

#include "canvas_interaction.h"

#include <gorvik_widgets/common/edges.h>

#include <QPointF>
#include <QRect>
#include <QRectF>

class QPainter;

// Moving and resizing the video active area with the mouse: the hover edges
// and their cursors while idle, the edit gesture with its snapping, limits
// and aspect-ratio lock, the two pixel read-outs and the area's outline.
// The hovered edges and the rectangle being edited stay the controller's
// (CanvasScenePrivate::hoveredActiveAreaEdges and the fields beside it).
// GUI thread only.
class ActiveAreaInteraction : public CanvasInteraction
{
public:
    using CanvasInteraction::CanvasInteraction;

    // Idle: the hover; EditActiveArea: the edit.
    void mouseMove(QGraphicsSceneMouseEvent& event) override;
    // EditActiveArea: the end of the edit.
    void mouseRelease(QGraphicsSceneMouseEvent& event) override;

    // The idle hover rule: edges within 3 screen pixels of the area's sides.
    void updateActiveAreaHover(QGraphicsSceneMouseEvent const& event);
    void startActiveAreaEdit(bool cmdHeld);
    // The move handler of EditActiveArea: move or resize, then the rectangle
    // goes to the preset editor with the dragged edges.
    void editActiveArea(QPointF const& scenePos, bool altHeld);
    void moveActiveArea(QPointF const& scenePos, bool altHeld);
    void resizeActiveArea(QPointF const& scenePos, bool altHeld);
    void commitActiveAreaEdit(Gorvik::Edges edges);
    void endActiveAreaEdit();
    void refreshActiveAreaTooltips(Gorvik::Edges edges);
    void setCursorForEdges(Gorvik::Edges edges, bool moveHandle, bool ratioLocked);
    void drawActiveArea(QPainter& painter, QRectF const& exposed);
    // The Cmd key during an edit; true when the press was consumed.
    bool activeAreaCommandKeyPressed(bool altHeld);
    void activeAreaCommandKeyReleased();
    // The scene corner the pointer holds to move the area: 3, or 9 in the rear view.
    Gorvik::Edges activeAreaMoveHandle() const;
    // (int)((v + p/2) / p) of each side, right and bottom inclusive.
    QRect activeAreaPixelRect(QRectF const& rect) const;
    // The effective area's scene rectangle (null without an active area).
    QRectF currentActiveAreaRect() const;
    bool activeAreaEditable() const;
    // Connects to the user-interface core's active area, once it exists.
    void followActiveArea();

private:
    QMetaObject::Connection m_connection;
};
