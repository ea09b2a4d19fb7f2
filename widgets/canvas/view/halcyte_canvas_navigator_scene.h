#pragma once

#include <appengine/parts/canvas_navigator_scene.h>

#include <QBrush>
#include <QGraphicsScene>
#include <QImage>
#include <QMetaObject>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QTransform>

class CanvasActiveArea;
class CanvasProperties;

// The scene of the canvas navigator's map: the canvas, the fixtures as one
// black shape, the active area outlined and the part the canvas view shows
// in red. It holds no items; everything is drawn from cached values in
// drawBackground, in the canvas scene's coordinates. GUI thread only.
class HalcyteCanvasNavigatorScene : public QGraphicsScene, public CanvasNavigatorScene
{
    Q_OBJECT

public:
    explicit HalcyteCanvasNavigatorScene(CanvasActiveArea& activeArea, QObject* parent = nullptr);
    ~HalcyteCanvasNavigatorScene() override;

    void onProjectOpened() override;
    void onProjectClosed() override;
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) override;
    void onLayerArrayChange(Archive::ArrayChangeSignal const& signal) override;
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) override;
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal) override;

    void refreshCanvasProperties(CanvasProperties const& properties);
    // The canvas view's visible part, in scene units; any orientation.
    void setViewportRect(QRectF const& rect);

    double pixelPitch() const { return m_pixelPitch; }
    QSize canvasSize() const { return m_canvasSize; }
    QRectF canvasRect() const { return m_canvasRect; }
    QRectF viewportRect() const { return m_viewportRect; }

public slots:
    void onActiveAreaGeometryChanged(QRectF oldRect, QRectF newRect);

protected:
    void drawBackground(QPainter* painter, QRectF const& exposed) override;

private:
    // Everything but the view's red rectangle.
    void drawMap(QPainter* painter, QRectF const& exposed);

    CanvasActiveArea& m_activeArea;
    double m_pixelPitch = 0;
    QSize m_canvasSize{-1, -1};
    QRectF m_canvasRect;
    QPainterPath m_canvasOutline;
    QPainterPath m_activeAreaOutline;
    QRectF m_activeAreaRect;
    QRectF m_viewportRect;
    QBrush m_fixtureBrush{Qt::black};
    QPen m_activeAreaPens[2];
    QPen m_viewportPen;
    QMetaObject::Connection m_activeAreaConnection;
    // The map as last drawn on screen, with what it was drawn from.
    QImage m_map;
    QTransform m_mapTransform;
    QRectF m_mapCanvasRect;
    QRectF m_mapActiveAreaRect;
    QPainterPath m_mapFixtures;
};
