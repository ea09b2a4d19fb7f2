#pragma once

// The canvas active area reduced to a geometry of its own: every change
// handler is inert, so the area shows what a test puts into `area` and
// follows neither the project nor the configuration. The geometry takes a
// moving and sizing platform (abilities true, false). Header only.

#include <appengine/parts/canvas_active_area.h>
#include <models/canvas/geometry/canvas_active_area_geometry.h>

#include <memory>

class InertCanvasActiveArea : public CanvasActiveArea
{
public:
    InertCanvasActiveArea() { area.setPlatformAbilities(true, false); }

    void setPlatformConfiguration(std::shared_ptr<PlatformContext> const&) override {}
    void onProjectClosed() override {}
    void retranslate() override {}
    void onProjectOpened() override {}
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const&) override {}
    void onEditPresetChange(Archive::ObjectChangeSignal const&) override {}
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const&) override {}
    void onVideoModeStateChange(Archive::ObjectChangeSignal const&) override {}
    void onVideoPipelineStateChange(Archive::ObjectChangeSignal const&) override {}
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const&) override {}
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const&) override {}
    void handleSelectionChange() override {}
    CanvasActiveAreaGeometry const& geometry() const override { return area; }

    CanvasActiveAreaGeometry area;
};
