#pragma once

#include <memory>

class PlatformConfiguration;

// The canvas scene. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class CanvasScene
{
public:
    virtual ~CanvasScene() = default;

    virtual void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) = 0;
    virtual void onProjectClosed() = 0;
    virtual void retranslate() = 0;
};
