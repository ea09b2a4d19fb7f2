#pragma once

#include <memory>

class PlatformDefinition;

// The load of the processor's network outputs. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class NetworkLoadCalculator
{
public:
    virtual ~NetworkLoadCalculator() = default;

    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) = 0;
    virtual void onProjectClosed() = 0;
};
