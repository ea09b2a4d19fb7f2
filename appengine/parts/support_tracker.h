#pragma once

#include "solvenor_support_data.h"
#include "support_tracker_notifier.h"

#include <gorvik_core/map_changes.h>
#include <halcyte_objects/data_model/configured_fixtures.h>

class Fixture;
class Panel;

namespace Archive {
template <typename T>
struct ArrayChange;
} // namespace Archive

namespace Solvenor {

// Tracks which fixtures the edit preset supports. The engine holds it through this interface, with only the
// operations the engine and the colour property models call; the subsystem that owns it implements it.
class SupportTracker
{
public:
    virtual ~SupportTracker() = default;

    // After the project's objects are in place: builds the scopes from the
    // configured fixtures and the edit colour preset. Nothing, until
    // overridden.
    virtual void onProjectOpened() {}
    virtual void onProjectClosed() = 0;

    // Committed changes, from the application object's change dispatch; the
    // configured-fixture changes are those of the first map only.
    using ConfiguredFixtureChanges = Gorvik::MapChanges<ConfiguredFixtures::FixtureMap>;
    virtual void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) = 0;
    virtual void onPanelArrayChange(Archive::ArrayChange<Panel> const& change) = 0;
    virtual void onConfiguredFixturesChange(ConfiguredFixtureChanges const& changes) = 0;

    // The support of the canvas and of one group; empty, until overridden,
    // as for a tracker that knows nothing yet.
    virtual ScopeSupportData getGlobalSupportData() const { return std::nullopt; }
    virtual ScopeSupportData getGroupSupportData(unsigned int groupId) const
    {
        static_cast<void>(groupId);
        return std::nullopt;
    }

    // Emits supportChanged for the scopes whose support changed.
    SupportTrackerNotifier* notifier() { return &m_notifier; }

private:
    SupportTrackerNotifier m_notifier;
};

} // namespace Solvenor
