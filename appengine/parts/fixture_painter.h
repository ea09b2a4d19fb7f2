#pragma once

#include <memory>

class PlatformDefinition;

// Places new fixtures on the canvas. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class FixturePainter
{
public:
    virtual ~FixturePainter() = default;

    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) = 0;
    virtual void onProjectClosed() = 0;
    virtual void retranslate() = 0;
};
