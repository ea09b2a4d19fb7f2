#pragma once

namespace Archive {
template <typename T>
struct ArrayChange;
} // namespace Archive

namespace Solvenor {
class CachedProfile;
} // namespace Solvenor

namespace Solvenor::Models {

// The fixture types with live-control profiles; present only while a project is open. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class ProfiledTypes
{
public:
    virtual ~ProfiledTypes() = default;

    virtual void refreshTypeNames() = 0;
    // Committed changes of the cached-profile array, from the application
    // object's change dispatch.
    virtual void onProfileArrayChange(Archive::ArrayChange<CachedProfile> const& change) = 0;
};

} // namespace Solvenor::Models
