#pragma once

#include <memory>

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive

class PlatformContext;

// The dynamic calibration tool. The engine holds it through this interface, with only the
// operations the engine and the application object call; the subsystem that owns it implements it.
class GraviskTool
{
public:
    virtual ~GraviskTool() = default;

    virtual void setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration) = 0;
    virtual void onProjectClosed() = 0;
    virtual void retranslate() = 0;

    // A project became active.
    virtual void onProjectOpened() = 0;
    // The user interface of an active project comes up, or goes.
    virtual void activateGui() = 0;
    virtual void deactivateGui() = 0;

    // Committed changes, from the application object's change dispatch.
    virtual void onGraviskStateChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal) = 0;
};
