#pragma once

#include <appengine/parts/canvas_active_area.h>
#include <widgets/canvas/canvas_active_area_geometry.h>

#include <halcyte_objects/canvas/canvas_properties.h>

#include <QRect>
#include <QSize>

// The canvas active area with a real geometry over a canvas of the given
// size, where the area follows the rectangle a test sets; the project's
// changes are not followed.
class TestActiveArea : public CanvasActiveArea
{
public:
    explicit TestActiveArea(QSize const& canvas = QSize(1920, 1080))
    {
        CanvasProperties properties;
        properties.capacity.size = canvas;
        area.setPlatformAbilities(true, false);
        area.refreshCanvasProperties(properties);
    }

    // In canvas pixels.
    void setRect(QRect const& rect) { area.setRect(rect); }

    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const&) override {}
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
