#pragma once

#include "video_panel_database.h"

#include <models/output/output_meta_types.h>
#include <models/output/output_property_model.h>

#include <halcyte_objects/video/genlock_settings.h>

#include <QSize>

#include <functional>

// The video panel database with a family configuration whose output model
// the genlock, multiplication and remapping sections bind to; the tests
// change the stored video properties, the measured rates and the inputs'
// rasters as the processor would, and find the model's edits on m_stack.
class OutputSectionsDatabaseTest : public VideoPanelDatabaseTest
{
protected:
    AbstractPropertyModel* openOutput(Platform platform)
    {
        open(platform, false);
        m_stack.clear();
        return m_configuration->outputModel();
    }

    AbstractPropertyModel* outputModel() const { return m_configuration ? m_configuration->outputModel() : nullptr; }

    void changeVideo(std::function<void(VideoProperties&)> const& f)
    {
        change<VideoProperties>(Halcyte::videoPropertiesTag, f);
    }
    void setGenlock(std::function<void(GenlockSettings&)> const& f)
    {
        changeVideo([&](VideoProperties& video) {
            GenlockSettings genlock = video.genlockSettings();
            f(genlock);
            video.setGenlockSettings(genlock);
        });
    }
    void setFactor(unsigned int factor)
    {
        changeVideo([factor](VideoProperties& video) { video.frameRateMultiplicationFactor = factor; });
    }
    void setMeasuredRate(VideoInputKey const& key, double rate)
    {
        change<VideoTimingState>(Halcyte::videoTimingStateTag,
                                 [&](VideoTimingState& state) { state.setFrameRate(key, rate); });
    }
    void setOutputRate(double rate)
    {
        change<VideoTimingState>(Halcyte::videoTimingStateTag,
                                 [rate](VideoTimingState& state) { state.outputFrameRate = rate; });
    }
    void setCanvasRate(FrameRate const& rate)
    {
        change<CanvasProperties>(Halcyte::canvasPropertiesTag,
                                 [&](CanvasProperties& canvas) { canvas.capacity.frameRate = rate; });
    }
    // The input of the id locked with the raster.
    void lockRaster(unsigned int id, QSize const& raster)
    {
        changeInput(id, [&](VideoInputState& state) {
            state.rasterSize = raster;
            state.setLocked(true);
        });
    }
    static GenlockSettings storedGenlock()
    {
        return stored<VideoProperties>(Halcyte::videoPropertiesTag)->genlockSettings();
    }
};
