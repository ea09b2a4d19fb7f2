#pragma once

namespace Solvenor::Models {

// The fixture types with live-control profiles; present only while a project is open. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class ProfiledTypes
{
public:
    virtual ~ProfiledTypes() = default;

    virtual void refreshTypeNames() = 0;
};

} // namespace Solvenor::Models
