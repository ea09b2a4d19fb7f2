#pragma once

#include "main_widget_panel.h"

#include <memory>

class CanvasScene;
class CanvasTransformController;
class QWidget;

namespace Archive {
class ObjectChangeSignal;
}

// The view of the canvas scene, the body of the Canvas tab. The main widget
// holds it through this interface, with only the operations it calls; the
// subsystem that owns it implements it.
class CanvasView : public MainWidgetPanel
{
public:
    // The scene shown; none for null.
    virtual void setCanvasScene(CanvasScene* scene) = 0;
    // The navigator (minimap), owned by the view from then on.
    virtual void setNavigator(std::unique_ptr<QWidget> navigator) = 0;
    // The colour scale shown in heat-map mode; not owned.
    virtual void setTemperatureScale(QWidget* scale) = 0;
    // The zoom state; not owned.
    virtual void setTransformController(CanvasTransformController* controller) = 0;
    // The widget in the corner between the scroll bars.
    virtual void setCornerWidget(QWidget* widget) = 0;

    virtual void onCanvasPixelPitchAboutToChange() = 0;
    virtual void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
};
