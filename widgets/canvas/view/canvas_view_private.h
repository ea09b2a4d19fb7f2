#pragma once

#include "halcyte_canvas_transform_controller.h"

#include <gorvik_widgets/common/edges.h>

#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>

class CanvasNavigator;
class CanvasProperties;
class CanvasTemperatureScale;
class QAbstractItemModel;
class HalcyteAppEngine;
class HalcyteCanvasScene;
class HalcyteCanvasView;
class QAction;
class QState;

// The state behind the canvas view: zoom and centre in step with the
// transform controller, the display mode, the wheel and auto-scroll timers,
// the GUI state in the project, the navigator and the temperature scale
// with their placement, and the view side of the colour adjustment mode.
// Owned by the view. GUI thread only.
class CanvasViewPrivate : public QObject
{
    Q_OBJECT

public:
    static constexpr int autoScrollMargin = 16;
    static constexpr int zoomMargin = 20;
    // Wheel bursts beyond this many notches zoom no faster: 2 to the power
    // of the notch count would overflow.
    static constexpr int maximumWheelNotches = 8;

    CanvasViewPrivate(HalcyteAppEngine& engine, HalcyteCanvasView& view);
    ~CanvasViewPrivate() override;

    void setTransformController(HalcyteCanvasTransformController* controller);
    void setCanvasScene(HalcyteCanvasScene* scene);
    void setNavigator(std::unique_ptr<CanvasNavigator> navigator);
    void setTemperatureScale(CanvasTemperatureScale* scale);
    void setNavigatorCornerInternal(Gorvik::Edges corner);

    void restoreGuiState();
    void commitGuiState();
    void refreshCanvasProperties(CanvasProperties const& properties);
    void onCanvasPixelPitchAboutToChange();
    void updateTransform();
    void refreshNavigator();
    void zoomToRect(QRectF const& rect, int margin);
    bool shouldAutoScroll(QPoint const& position) const;
    void startAutoScroll();
    void stopAutoScroll();
    void doAutoScroll();
    void doWheelZoom();
    void setFrontEndBypassed(bool) {}
    void retranslate();
    QPointF viewCentre() const;
    // Zooms to fit and notes it as the way the project is shown.
    void showFit();
    // At a resize: shows the project again as it was shown when its scene
    // came, while the view has not been moved since.
    void keepShownView();
    // The canvas and its fixtures, as a fit shows them.
    QRectF fitRect() const;

    HalcyteAppEngine& engine;
    HalcyteCanvasView& view;
    // Neither is owned by the view; either may go first.
    QPointer<HalcyteCanvasScene> scene;
    QPointer<HalcyteCanvasTransformController> controller;
    int displayMode = 0;
    double pixelPitch = 0;
    std::optional<QPointF> pendingCentre;
    double baseScale = 1.0;
    bool restorePending = false;
    // The centre the project was shown at when its scene came (a fit, or
    // the stored view), until the view is zoomed, scrolled or centred
    // elsewhere (keepShownView).
    std::optional<QPointF> shownCentre;
    // When it was shown by a fit, the size of the fitted area in scene units.
    std::optional<QSizeF> fittedSize;
    // Scrolls made by the view's own resize do not end how it is shown.
    bool resizing = false;
    bool mirrored = false;
    int wheelTimer = -1;
    int wheelDelta = 0;
    bool centringFromView = false;
    bool centringFromController = false;
    int autoScrollTimer = -1;
    // The last position of a drag, in viewport pixels.
    QPoint dragPosition;
    QPointer<QState> ivraModeState;
    bool ivraModeActive = false;
    unsigned int savedZoomLevel = 100;
    QPointF savedCentre;
    std::unique_ptr<CanvasNavigator> navigator;
    Gorvik::Edges navigatorCorner = Gorvik::Edges(Gorvik::BottomEdge) | Gorvik::RightEdge;
    QAction* cornerActions[4] = {};
    CanvasTemperatureScale* temperatureScale = nullptr;
    // The configuration's panel table, whose temperature range the scale
    // shows; null without one.
    QPointer<QAbstractItemModel> heatMapPanels;

public slots:
    void zoomToFit();
    void zoomToSelection();
    void zoomToVisibleFixtures();
    void updateZoom(uint level, HalcyteCanvasTransformController::ZoomOperation operation);
    void setScrollDragEnabled(bool enabled);
    void updateScroll(QPointF centre);
    void setCanvasDisplayMode(QAction* action);
    void setNavigatorGeometry();
    void setNavigatorVisible(bool visible);
    void setTemperatureScaleGeometry();
    void setTemperatureScaleVisible(bool visible);
    void enteredIvraModeState();
    void exitedIvraModeState();
    void onVisibleLayersChanged();

private:
    void createActions();
    void setDisplayMode(int mode);
    void setDisplayModeActionsEnabled(bool enabled);
    double projectPitch() const;

    QMetaObject::Connection m_controllerConnections[3];
    QMetaObject::Connection m_sceneRectConnection;
    QMetaObject::Connection m_minimapConnection;
};
