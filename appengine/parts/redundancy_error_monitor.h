#pragma once

#include <memory>

class PlatformDefinition;

// Watches the cable-redundancy connections. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class RedundancyErrorMonitor
{
public:
    virtual ~RedundancyErrorMonitor() = default;

    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) = 0;
    virtual void onProjectClosed() = 0;
};
