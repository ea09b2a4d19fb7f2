#pragma once

#include <widgets/main_widget/parts/canvas_view.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QGraphicsView>

#include <memory>

class CanvasNavigator;
class CanvasTemperatureScale;
class CanvasViewPrivate;
class HalcyteAppEngine;
class HalcyteCanvasScene;
class HalcyteCanvasTransformController;

// The widget in which the user sees and edits the canvas scene: zoom from the
// transform controller, mirrored in rear edit, command-wheel zoom, pan with
// the space bar, scrolling by itself during a drag at its edge, the zoom and
// centre kept in the project, and the navigator and temperature scale as
// overlays in its corners. GUI thread only.
class HalcyteCanvasView : public TranslatableWidget<QGraphicsView>, public CanvasView
{
    friend class CanvasViewPrivate;

public:
    HalcyteCanvasView(HalcyteAppEngine& engine, QWidget* parent = nullptr);
    ~HalcyteCanvasView() override;

    // The main widget's interface.
    QWidget* widget() override { return this; }
    void setCanvasScene(CanvasScene* scene) override;
    void setNavigator(std::unique_ptr<QWidget> navigator) override;
    void setTemperatureScale(QWidget* scale) override;
    void setTransformController(CanvasTransformController* controller) override;
    void setCornerWidget(QWidget* widget) override;
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;
    void onProjectOpened() override;
    void onProjectClosed() override {}
    void onCanvasPixelPitchAboutToChange() override;
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) override;
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const&) override {}

    // Zooms to and centres on a scene rectangle.
    void zoomTo(QRectF const& sceneRect);
    HalcyteCanvasScene* canvasScene() const;
    CanvasNavigator* navigator() const;
    CanvasTemperatureScale* temperatureScale() const;
    HalcyteCanvasTransformController* transformController() const;
    int canvasDisplayMode() const;
    int wheelTimerId() const;
    int autoScrollTimerId() const;
    QAction* navigatorCornerAction(int index) const;
    CanvasViewPrivate* controller() const { return m_d.get(); }

    QSize minimumSizeHint() const override;
    void retranslate() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Points the temperature scale's labels at the heat map's panel table.
    void connectTemperatureScale();

    std::unique_ptr<CanvasViewPrivate> m_d;
};
