#pragma once

#include <gorvik_widgets/common/edges.h>

#include <QMetaObject>
#include <QWidget>

class CanvasNavigatorView;
class GorvikSlider;
class HalcyteCanvasNavigatorScene;
class HalcyteCanvasTransformController;
class QAction;
class QToolButton;

// The mini-map floating in a corner of the canvas view: the map of the
// whole canvas, and below it a zoom slider between zoom-out and zoom-in
// buttons. Its inner edges (those facing the view) can be dragged to make
// the map larger or smaller. Creates the navigator-toggle action
// (HalcyteActions::showMinimap). GUI thread only.
class CanvasNavigator : public QWidget
{
    Q_OBJECT

public:
    explicit CanvasNavigator(QWidget* parent = nullptr);
    ~CanvasNavigator() override;

    void setTransformController(HalcyteCanvasTransformController* controller);
    void setScene(HalcyteCanvasNavigatorScene* scene);
    void setCanvasDisplayMode(int mode);
    void setVisibleSceneRect(QRectF const& rect);
    void setCanvasSize(QSize const& size);
    void onProjectOpened();
    // The room the canvas view leaves for the navigator.
    void onCanvasViewportChanged(QSize const& size);
    void retranslate();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    CanvasNavigatorView* map() const { return m_map; }
    GorvikSlider* slider() const { return m_slider; }
    QToolButton* zoomOutButton() const { return m_zoomOutButton; }
    QToolButton* zoomInButton() const { return m_zoomInButton; }
    Gorvik::Edges hoveredEdges() const { return m_hoveredEdges; }
    bool isResizing() const { return m_resizing != 0; }

    // The corner of the canvas view the navigator sits in; the view writes it.
    Gorvik::Edges corner = Gorvik::Edges(Gorvik::BottomEdge) | Gorvik::RightEdge;

public slots:
    void setZoomLevel(int level);
    void onZoomLevelChange(uint level);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int margin() const;
    Gorvik::Edges edgesAt(QPoint const& position) const;
    void setCursorForEdges(Gorvik::Edges edges);
    double resizedScale(int gx, int gy) const;

    int m_resizing = 0;
    HalcyteCanvasTransformController* m_controller = nullptr;
    Gorvik::Edges m_hoveredEdges;
    int m_pressOffsetX = 0;
    int m_pressOffsetY = 0;
    CanvasNavigatorView* m_map;
    QToolButton* m_zoomOutButton;
    QToolButton* m_zoomInButton;
    GorvikSlider* m_slider;
    QAction* m_toggleAction;
    QMetaObject::Connection m_sliderConnection;
    QMetaObject::Connection m_controllerConnection;
};
