#pragma once

#include <QGraphicsView>
#include <QSize>

class HalcyteCanvasNavigatorScene;
class HalcyteCanvasTransformController;

// The map inside the canvas navigator: shows the navigator scene squeezed to
// its own size, centres the canvas view where it is pressed and zooms with
// the command-wheel. Its size follows the canvas aspect at a scale of canvas
// pixels per map pixel, bounded by the room the canvas view leaves.
// GUI thread only.
class CanvasNavigatorView : public QGraphicsView
{
public:
    static constexpr int minimumSide = 48;

    explicit CanvasNavigatorView(QWidget* parent = nullptr);
    ~CanvasNavigatorView() override;

    void setTransformController(HalcyteCanvasTransformController* controller);
    void setScene(HalcyteCanvasNavigatorScene* scene);
    void setCanvasSize(QSize const& size);
    void onCanvasViewportChanged(QSize const& size);
    void onProjectOpened();
    void refreshScaling();
    void setScale(double scale);
    void setVisibleSceneRect(QRectF const& rect);
    void setCanvasDisplayMode(int mode);
    int widthForHeight(int height) const;
    void handleMouse(QMouseEvent* event);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    double scale() const { return m_scale; }
    double maximumScale() const { return m_maximumScale; }
    double minimumScale() const { return m_minimumScale; }
    QSize canvasSize() const { return m_canvasSize; }
    QSize viewportSize() const { return m_viewportSize; }
    bool isMirrored() const { return m_mirrored; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Whether the size rules can divide by the canvas and room sizes.
    bool hasUsableSizes() const;
    double boundedScale(double scale) const;
    void fitScene();

    HalcyteCanvasTransformController* m_controller = nullptr;
    QSize m_canvasSize{-1, -1};
    QSize m_viewportSize{-1, -1};
    bool m_mirrored = false;
    double m_scale = 10.0;
    double m_maximumScale = 10.0;
    double m_minimumScale = 5.0;
};
