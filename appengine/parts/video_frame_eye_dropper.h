#pragma once

#include <memory>

class PlatformConfiguration;

// Picks colours from the video frame. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class VideoFrameEyeDropper
{
public:
    virtual ~VideoFrameEyeDropper() = default;

    virtual void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) = 0;
    virtual void retranslate() = 0;
};
