#pragma once

#include <gorvik_core/map_changes.h>
#include <halcyte_objects/data_model/configured_fixtures.h>

#include <memory>

class HalcyteAppEngine;
class AbstractPropertyModel;
class ColourLutData;
class Fixture;
class Panel;
class ActiveAreaRectConstrainer;
class ObjectCreatedEvent;
enum class Platform : unsigned int;
class PlatformDefinition;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
template <typename T>
struct ArrayChange;
} // namespace Archive

// The per-project hub of one processor family, as far as the shell reads it
// so far: whether it was made without a live processor connection, and the
// platform code of its platform definition. The platform configurations
// implement it.
class PlatformConfiguration
{
public:
    virtual ~PlatformConfiguration() = default;

    // True for the configurations the offline editor makes for its projects,
    // at launch and on disconnect; false for a connected processor's.
    virtual bool isOffline() const = 0;
    // The platform code of the configuration's platform definition.
    virtual Platform platform() const = 0;
    // The platform definition the configuration keeps for its life; the
    // engine hands it to the parts that follow the platform.
    virtual std::shared_ptr<PlatformDefinition const> platformDefinition() const = 0;
    // The connected processor's status as properties (0 its software
    // version, 1 its build revision, 17 its boot source); null where the
    // configuration keeps none, as for the offline editor's.
    virtual AbstractPropertyModel* processorStatusModel() const { return nullptr; }
    // The limits of the edit preset's active area for the open project,
    // owned by the configuration; null where it keeps none, and then the
    // canvas cannot snap the area.
    virtual ActiveAreaRectConstrainer* activeAreaConstrainer() const { return nullptr; }
    // Gives the configuration's models their texts in the current language.
    virtual void retranslate() {}
    // The project's life: told at activation before the engine, and at close
    // after it; nothing by default.
    virtual void onProjectOpened(HalcyteAppEngine&) {}
    virtual void onProjectClosed(HalcyteAppEngine&) {}
    // Objects of the project were created; the configuration's models may
    // follow them.
    virtual void objectCreatedEvent(ObjectCreatedEvent*) {}

    // The committed changes of the project, each called by the application
    // object's handler of the same name, on the GUI thread, while a project
    // is open. The base ignores them.
    using ConfiguredFixtureChanges = Gorvik::MapChanges<ConfiguredFixtures::FixtureMap>;
    virtual void onFixtureArrayChange(Archive::ArrayChange<Fixture> const&) {}
    virtual void onPanelArrayChange(Archive::ArrayChange<Panel> const&) {}
    virtual void onColourLutDataArrayChange(Archive::ArrayChange<ColourLutData> const&) {}
    virtual void onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const&) {}
    virtual void onFixtureTemplateStateArrayChange(Archive::ArrayChangeSignal const&) {}
    virtual void onGroupArrayChange(Archive::ArrayChangeSignal const&) {}
    virtual void onLayerArrayChange(Archive::ArrayChangeSignal const&) {}
    virtual void onOutputColorimetryArrayChange(Archive::ArrayChangeSignal const&) {}
    virtual void onPresetArrayChange(Archive::ArrayChangeSignal const&) {}
    virtual void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const&) {}
    virtual void onFrameStoreArrayChange(Archive::ArrayChangeSignal const&) {}
    virtual void onSpectralPreviewParamArrayChange(Archive::ArrayChangeSignal const&) {}
    virtual void onBlockProgressChange(Archive::ObjectChangeSignal const&) {}
    virtual void onCanvasBackgroundChange(Archive::ObjectChangeSignal const&) {}
    virtual void onCanvasPropertiesChange(Archive::ObjectChangeSignal const&) {}
    virtual void onConfiguredFixturesChange(Archive::ObjectChangeSignal const&) {}
    virtual void onSpectralPreviewOutputChange(Archive::ObjectChangeSignal const&) {}
    virtual void onGraviskStateChange(Archive::ObjectChangeSignal const&) {}
    virtual void onEditPresetChange(Archive::ObjectChangeSignal const&) {}
    virtual void onFallbackFrameChange(Archive::ObjectChangeSignal const&) {}
    virtual void onFailoverNetworkStateChange(Archive::ObjectChangeSignal const&) {}
    virtual void onFailoverPropertiesChange(Archive::ObjectChangeSignal const&) {}
    virtual void onQuibConfigurationChange(Archive::ObjectChangeSignal const&) {}
    virtual void onIpControlProfileChange(Archive::ObjectChangeSignal const&) {}
    virtual void onLiveControlProfileChange(Archive::ObjectChangeSignal const&) {}
    virtual void onLiveControlStateChange(Archive::ObjectChangeSignal const&) {}
    virtual void onStackingPropertiesChange(Archive::ObjectChangeSignal const&) {}
    virtual void onStackingCommsStateChange(Archive::ObjectChangeSignal const&) {}
    virtual void onOutputColorimetryStateChange(Archive::ObjectChangeSignal const&) {}
    virtual void onPanelNetworkStateChange(Archive::ObjectChangeSignal const&) {}
    virtual void onProjectPropertiesChange(Archive::ObjectChangeSignal const&) {}
    virtual void onTestPatternPropertiesChange(Archive::ObjectChangeSignal const&) {}
    virtual void onStackingMemberStateChange(Archive::ObjectChangeSignal const&) {}
    virtual void onVideoModeStateChange(Archive::ObjectChangeSignal const&) {}
    virtual void onVideoPipelineStateChange(Archive::ObjectChangeSignal const&) {}
    virtual void onVideoPropertiesChange(Archive::ObjectChangeSignal const&) {}
    virtual void onVideoTimingStateChange(Archive::ObjectChangeSignal const&) {}
    virtual void onPanelOutputStateChange(Archive::ObjectChangeSignal const&) {}
    virtual void onCameraStateChange(Archive::ObjectChangeSignal const&) {}
    virtual void onFixtureErrorsChange(Archive::ObjectChangeSignal const&) {}
    virtual void onFrameStoreDirectoryChange(Archive::ObjectChangeSignal const&) {}
    virtual void onSpectralPreviewUiParamsChange(Archive::ObjectChangeSignal const&) {}
    // The entries of the configured-fixture map, then of the online-root-node
    // map, that a change of the configured fixtures added, removed or
    // altered; called after the object form above.
    virtual void onConfiguredFixturesChange(ConfiguredFixtureChanges const&, ConfiguredFixtureChanges const&) {}
};
