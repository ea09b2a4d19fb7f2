#pragma once

#include <memory>

class PlatformConfiguration;

// The active area of the canvas. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class CanvasActiveArea
{
public:
    virtual ~CanvasActiveArea() = default;

    virtual void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) = 0;
    virtual void onProjectClosed() = 0;
    virtual void retranslate() = 0;
};
