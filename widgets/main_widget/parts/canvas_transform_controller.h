#pragma once

class QAction;

// The zoom state of the canvas view with its three zoom actions. The main
// widget holds it through this interface, with only the operations it calls;
// the subsystem that owns it implements it. Owned through its Qt parent, the
// main widget. GUI thread only.
class CanvasTransformController
{
public:
    virtual ~CanvasTransformController() = default;

    // "Zoom In", "Zoom Out" and "Zoom 1:1"; never null.
    virtual QAction* zoomInAction() const = 0;
    virtual QAction* zoomOutAction() const = 0;
    virtual QAction* zoomOneToOneAction() const = 0;

    // In percent.
    virtual void setZoomRange(unsigned int minimum, unsigned int maximum) = 0;
    virtual void setZoomLevel(unsigned int percent) = 0;
    // Percentage points per zoom step.
    virtual void setZoomStep(unsigned int step) = 0;
};
