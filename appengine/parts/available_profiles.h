#pragma once

namespace Solvenor::Models {

// The live-control profiles on offer; present only while a project is open. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class AvailableProfiles
{
public:
    virtual ~AvailableProfiles() = default;

    virtual void refreshTypeNames() = 0;
};

} // namespace Solvenor::Models
