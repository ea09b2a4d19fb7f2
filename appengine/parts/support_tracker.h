#pragma once

namespace Solvenor {

// Tracks which fixtures the edit preset supports. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class SupportTracker
{
public:
    virtual ~SupportTracker() = default;

    virtual void onProjectClosed() = 0;
};

} // namespace Solvenor
