#pragma once

#include <memory>

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive

class PlatformConfiguration;

// The dynamic calibration tool. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class GraviskTool
{
public:
    virtual ~GraviskTool() = default;

    virtual void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) = 0;
    virtual void onProjectClosed() = 0;
    virtual void retranslate() = 0;

    // Committed changes, from the application object's change dispatch.
    virtual void onGraviskStateChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal) = 0;
};
