#pragma once

#include <QPainterPath>
#include <QRectF>

class CanvasScenePrivate;
class QPainter;

// Drawing below and above the canvas items: the canvas, the background
// picture, the video preview and the heat map, the grid, the link lines
// and topology, the rubber band, the active area, the rotate tool and the
// ghost link. Draws from the controller's values (CanvasScenePrivate::
// pixelPitch and the fields beside it). GUI thread only.
class CanvasSceneDrawing
{
public:
    explicit CanvasSceneDrawing(CanvasScenePrivate& d)
        : m_d(d)
    {
    }

    void drawBackground(QPainter& painter, QRectF const& exposed);
    void drawForeground(QPainter& painter, QRectF const& exposed);
    void drawVideoPreview(QPainter& painter, QPainterPath& region);
    void drawGrid(QPainter& painter, QRectF const& rect);
    void drawTopology(QPainter& painter, QRectF const& exposed);


private:
    CanvasScenePrivate& m_d;
};
