#pragma once

#include <memory>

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
};
