#pragma once

#include <widgets/main_widget/parts/canvas_transform_controller.h>

#include <QObject>
#include <QPointF>

class QAction;

// The model of the canvas view's zoom and scroll position: the zoom level in
// percent with its range and step, the scene point at the view's centre, and
// the zoom and pan actions. Knows no widget: the canvas view turns the level
// into its transform and follows the centre, the navigator shows and edits
// both. Signals only on a real change. GUI thread only.
class HalcyteCanvasTransformController : public QObject, public CanvasTransformController
{
    Q_OBJECT

public:
    // Why the zoom level changed; the view picks its zoom anchor by it.
    enum ZoomOperation {
        ZoomSet = 0,
        ZoomOffset = 1,
        ZoomIn = 2,
        ZoomOut = 3,
        ZoomOneToOne = 4,
    };
    Q_ENUM(ZoomOperation)

    explicit HalcyteCanvasTransformController(QObject* parent = nullptr);
    ~HalcyteCanvasTransformController() override;

    QAction* zoomInAction() const override { return m_zoomIn; }
    QAction* zoomOutAction() const override { return m_zoomOut; }
    QAction* zoomOneToOneAction() const override { return m_zoomOneToOne; }
    QAction* scrollDragAction() const { return m_scrollDrag; }

    void zoomIn();
    void zoomOut();
    void zoomOneToOne();

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void setZoomRange(unsigned int minimum, unsigned int maximum) override;
    void setZoomLevel(unsigned int percent) override;
    void setZoomLevel(unsigned int percent, ZoomOperation operation);
    void setZoomStep(unsigned int step) override { zoomStep = step; }
    // n steps of the zoom step, signed.
    void offsetZoomLevel(int steps);
    // The level zoomIn or zoomOut would give from that level.
    unsigned int nextZoomLevel(unsigned int level, ZoomOperation operation) const;
    void setCenter(QPointF const& center);
    void updateActions();
    void retranslate();

    unsigned int zoomLevel() const { return m_zoomLevel; }
    unsigned int minimumZoom() const { return m_minimumZoom; }
    unsigned int maximumZoom() const { return m_maximumZoom; }
    QPointF center() const { return m_center; }

    // Percentage points per step.
    unsigned int zoomStep = 3;

signals:
    void zoomLevelChanged(uint percent);
    void zoomLevelChanged(uint percent, HalcyteCanvasTransformController::ZoomOperation operation);
    void centerChanged(QPointF center);

private:
    void createActions();

    bool m_enabled = false;
    unsigned int m_zoomLevel = 100;
    unsigned int m_minimumZoom = 20;
    unsigned int m_maximumZoom = 400;
    QPointF m_center;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    QAction* m_zoomOneToOne = nullptr;
    QAction* m_scrollDrag = nullptr;
};
