#pragma once

#include <memory>

class CanvasActiveAreaGeometry;
class PlatformContext;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

// The active area of the canvas. The engine holds it through this interface;
// the application object reaches it through the engine to hand it the project
// and its changes, and the canvas parts read its geometry. The subsystem that
// owns it implements it. GUI thread only.
class CanvasActiveArea
{
public:
    virtual ~CanvasActiveArea() = default;

    virtual void setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration) = 0;
    virtual void onProjectClosed() = 0;
    virtual void retranslate() = 0;

    // The receivers of the application object's project activation and
    // change dispatch. Activation calls onProjectOpened after the geometry
    // cache, the layer cache and the fixture painter, before the canvas
    // scenes. A change reaches the area after the geometry cache and the
    // preset editor and before the canvas scenes: canvas properties, edit
    // preset, live-control profile (after the live-control tracker), video
    // mode state, video pipeline state, video properties and the video input
    // state array (array 8). handleSelectionChange runs on every selection
    // change, before the canvas scene's.
    virtual void onProjectOpened() = 0;
    virtual void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onEditPresetChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onVideoPipelineStateChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal) = 0;
    virtual void handleSelectionChange() = 0;

    // The effective area in canvas pixels and units, and its signal
    // geometryChanged, for the scene, the navigator and the pipeline bar.
    virtual CanvasActiveAreaGeometry const& geometry() const = 0;
};
