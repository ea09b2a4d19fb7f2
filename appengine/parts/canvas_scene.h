#pragma once

#include <gorvik_core/map_changes.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/ivra/ivra_ids.h>

#include <memory>

class Fixture;
class IdChangeSet;
class IvraModeTool;
class Panel;
class PlatformContext;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
template <typename T>
struct ArrayChange;
} // namespace Archive

// The canvas scene. The engine holds it through this interface, with only the
// operations the engine and the application object's change dispatch call;
// the subsystem that owns it implements it. GUI thread only.
class CanvasScene
{
public:
    using ConfiguredFixtureChanges = Gorvik::MapChanges<ConfiguredFixtures::FixtureMap>;

    virtual ~CanvasScene() = default;

    virtual void setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration) = 0;
    // Builds the scene's content from the open project, once its database,
    // the layer cache and the platform configuration are in place.
    virtual void onProjectOpened() = 0;
    virtual void onProjectClosed() = 0;
    virtual void retranslate() = 0;
    // Every change of the selection manager's selection.
    virtual void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected) = 0;

    // The committed changes of the project, in the order in which the
    // database reports them; the scene reads the geometry cache, which has
    // already followed the same change.
    virtual void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) = 0;
    virtual void onPanelArrayChange(Archive::ArrayChange<Panel> const& change) = 0;
    virtual void onGroupArrayChange(Archive::ArrayChangeSignal const& signal) = 0;
    virtual void onLayerArrayChange(Archive::ArrayChangeSignal const& signal) = 0;
    virtual void onCanvasBackgroundChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onEditPresetChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal) = 0;
    // The entries of the configured-fixture map, then of the online-root-node
    // map, that the change added, removed or altered.
    virtual void onConfiguredFixturesChange(ConfiguredFixtureChanges const& configuredFixtures,
                                            ConfiguredFixtureChanges const& onlineRootNodes) = 0;
    // The mode flags of the on-screen colour adjustment mode data changed.
    virtual void onIvraModeChange(Halcyte::IvraModeFlags modes) = 0;
    // The scene's colour adjustment tool; null while the scene has none.
    virtual IvraModeTool* getIvraModeTool() = 0;
};
