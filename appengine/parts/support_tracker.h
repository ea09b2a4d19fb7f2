#pragma once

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
// operations the engine calls; the subsystem that owns it implements it.
class SupportTracker
{
public:
    virtual ~SupportTracker() = default;

    virtual void onProjectClosed() = 0;

    // Committed changes, from the application object's change dispatch; the
    // configured-fixture changes are those of the first map only.
    using ConfiguredFixtureChanges = Gorvik::MapChanges<ConfiguredFixtures::FixtureMap>;
    virtual void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) = 0;
    virtual void onPanelArrayChange(Archive::ArrayChange<Panel> const& change) = 0;
    virtual void onConfiguredFixturesChange(ConfiguredFixtureChanges const& changes) = 0;
};

} // namespace Solvenor
