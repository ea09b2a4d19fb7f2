#pragma once

#include "colour_space_models.h"
#include "frame_models.h"
#include "pipeline_tile_group.h"
#include "project_property_models.h"
#include "video_input_models.h"
#include <models/platform/property_id.h>

#include <gorvik_core/map_changes.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <models/platform/platform_context.h>

#include <QObject>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

class AbstractPropertyModel;
class ActiveAreaRectConstrainer;
class BlackoutPropertyModel;
class CanvasPropertyModel;
class ColourCurveModel;
class ColourLutData;
class ColourOverridePropertyModel;
class ColourOverrideProxyPropertyModel;
class EmailSettingsModel;
class CombinedPanelErrorModel;
class FallbackFramePropertyModel;
class FramePropertyModel;
class FrameStoreModel;
class FrameUserNumberModel;
class Fixture;
class FixtureErrorModel;
class FixturePropertyModel;
class FixtureTemplateModel;
class FreezePropertyModel;
class GraviskGamutTrianglesLayerModel;
class GenlockFrameRateModel;
class GenlockFrameRateProxyModel;
class GroupPropertyModel;
class GroupProxyPropertyModel;
class HalcyteAppEngine;
class IdChangeSet;
class InputColourSpacePropertyModel;
class InputColourSpaceTargetsLayerModel;
class LayerPropertyModel;
class LiveControlProfileModel;
class LiveControlProfilePropertyModel;
class MaskRectConstrainer;
class NetworkTopologySceneHooks;
class ObjectCreatedEvent;
class OutputColourSpacePropertyModel;
class OutputColourSpaceTargetsLayerModel;
class OverridesPropertyModel;
class OutputPropertyModel;
class Panel;
class PanelErrorModel;
class PanelFilterModel;
class PanelModel;
class PanelPropertyModel;
class ParameterModel;
class PanelSelectionModel;
class PipelineTile;
class TestPatternTile;
enum class Platform : unsigned int;
class PlatformDefinition;
class PresetPropertyModel;
class PresetEditor;
class QGraphicsScene;
class SystemColourPropertyModel;
class SystemColourProxyPropertyModel;
class QImage;
class VideoInputModel;
class VideoInputPropertyModel;
class VideoInputProxyModel;
class VideoInputSelectionModel;
class TestPatternModel;
class TestPatternPropertyModel;
class ViewportRectConstrainer;
struct Histogram;
struct VideoInputKey;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
template <typename T>
struct ArrayChange;
} // namespace Archive

// The hub of the models that the user interface shows for the open project
// of one processor family. It builds the models every family shares, keeps
// the table from PropertyId to the property model that edits it, passes
// every committed change, selection change, project opening and closing and
// language change on to the models that show that data, and then calls the
// family's hook of that change. A family class builds its platform
// definition first, then its processing-stage models, their pipeline tiles
// and its processor status model, registers them and supplies the pipeline
// tile groups.
//
// A configuration made while the connected processor forbids opening a
// project holds only its processor status model: no shared models, no
// table entries, and it is never given a project. Every model it makes is
// its QObject child. The application object holds it in shared ownership
// and replaces it when the processor family or the offline state changes.
// GUI thread only.
class PlatformConfiguration : public QObject, public PlatformContext
{
    Q_OBJECT

public:
    // offline: made for projects edited without a connected processor.
    // hardwareInitAllowsProjectOpen: the connected processor's
    // initialisation allows opening a project. A null definition is a fatal
    // error: the process stops.
    PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
                          std::shared_ptr<PlatformDefinition> definition, QObject* parent);
    ~PlatformConfiguration() override;

    // The family's groups of pipeline tiles, and the group of the system
    // stages at the end of the pipeline bar.
    virtual std::vector<PipelineTileGroup> getPipelineTileGroups() = 0;
    virtual PipelineTileGroup getPipelineSystemGroup() = 0;
    // The model of one video input; null for an input the family lacks.
    virtual VideoInputPropertyModel* getVideoInputPropertyModel(VideoInputKey const& key);
    virtual void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    virtual ColourCurveModel* getColourCurveModel();
    // Gives the models their texts in the current language: the registered
    // ones in ascending id, then the others. Nothing without models.
    virtual void retranslate();
    virtual PipelineTile* getVideoInputTile(VideoInputKey const& key);

    // Inserts or replaces the entry of id; a null model makes the id
    // supported without a model.
    void registerProperty(PropertyId id, AbstractPropertyModel* model);
    // Null when the id is absent or has no model; the models this
    // configuration owns ask it through PlatformContext.
    AbstractPropertyModel* getPropertyModel(PropertyId id) const override
    {
        auto const found = m_properties.find(id);
        return found == m_properties.end() ? nullptr : found->second;
    }
    // True when the id has an entry, with or without a model.
    bool supportsProperty(PropertyId id) const;
    // Invalid without a model.
    QVariant getPropertyValue(PropertyId id, int property) const;

    bool isOffline() const override { return m_offline; }
    bool hardwareInitAllowsProjectOpen() const { return m_projectOpenAllowed; }
    std::shared_ptr<PlatformDefinition> const& getPlatformDefinition() const override { return m_definition; }
    std::shared_ptr<PlatformDefinition const> platformDefinition() const { return m_definition; }
    // The platform code of the definition.
    Platform platform() const;
    HalcyteAppEngine& engine() const { return m_engine; }

    // The shared models; null while project opening is not allowed.
    ViewportRectConstrainer* viewportConstrainer() const { return m_viewportConstrainer; }
    // Virtual so that a family may hand the canvas a constrainer of its own.
    ActiveAreaRectConstrainer* activeAreaConstrainer() const override { return m_activeAreaConstrainer; }
    MaskRectConstrainer* maskConstrainer() const { return m_maskConstrainer; }
    // The canvas's current layer (property 0); not registered.
    LayerPropertyModel* layerPropertyModel() const override { return m_layerPropertyModel; }
    // The genlock frame rates and the project's video inputs with their
    // view and selection.
    VideoInputModels const& videoInputModels() const { return m_videoInputModels; }
    // The colour-space models of dynamic calibration: the property models
    // under ids 26 and 27 and the layers of the chart.
    ColourSpaceModels const& colourSpaceModels() const { return m_colourSpaceModels; }
    // The tree of the live-control profile's controls.
    LiveControlProfileModel* liveControlProfileModel() const { return m_liveControlProfileModel; }
    // The errors the panels report, the errors recorded against configured
    // fixtures, and both per panel with each panel's overall severity.
    PanelErrorModel* panelErrorModel() const override { return m_panelErrorModel; }
    FixtureErrorModel* fixtureErrorModel() const { return m_fixtureErrorModel; }
    CombinedPanelErrorModel* combinedPanelErrorModel() const override { return m_combinedPanelErrorModel; }
    // The table of the discovered devices, its sorted and filtered view and
    // the selection that ties that view to the selected panels; null while
    // the engine has no panel topology.
    PanelModel* panelModel() const override { return m_panelModel; }
    PanelFilterModel* panelFilterModel() const { return m_panelFilterModel; }
    PanelSelectionModel* panelSelectionModel() const { return m_panelSelectionModel; }
    // The stored frames with their actions, the frame numbers, the selected
    // and active frame, and the test patterns to pick from.
    FrameModels const& frameModels() const { return m_frameModels; }
    // The project property models of fixtures, the canvas, groups (the
    // proxy is registered, the group model is not) and presets, and the
    // selection's override switches (PropertyId::Override) and colour
    // parameters (PropertyId 4, the live-control proxy).
    ProjectPropertyModels const& projectPropertyModels() const { return m_projectPropertyModels; }
    // The project's fixture types, one row per stored type.
    FixtureTemplateModel* fixtureTemplateModel() const { return m_fixtureTemplateModel; }
    // The parameters of the selected panels (not registered) and the
    // device property model (registered as PropertyId 5; null while the
    // engine has no panel topology).
    ParameterModel* parameterModel() const override { return m_parameterModel; }
    PanelPropertyModel* panelPropertyModel() const { return m_panelPropertyModel; }
    // The drawing of the processor's trunks, distribution units and outputs;
    // null unless the user interface installed its scene factory and the
    // engine has a panel topology and a redundancy monitor.
    QGraphicsScene* networkTopologyScene() const;

    // The family's stage models; the processor status model is made by
    // every family, the others only while project opening is allowed.
    AbstractPropertyModel* processorStatusModel() const { return m_processorStatusModel; }
    BlackoutPropertyModel* blackoutModel() const { return m_blackoutModel; }
    FreezePropertyModel* freezeModel() const { return m_freezeModel; }
    FallbackFramePropertyModel* fallbackFrameModel() const { return m_fallbackFrameModel; }
    TestPatternPropertyModel* testPatternPropertyModel() const { return m_testPatternPropertyModel; }
    OutputPropertyModel* outputModel() const { return m_outputModel; }
    // The global colour model, the source of the family's PropertyId 21;
    // the configuration forwards the colour hooks to it.
    SystemColourPropertyModel* systemColourModel() const { return m_systemColourModel; }
    SystemColourProxyPropertyModel* systemColourProxyModel() const { return m_systemColourProxy; }
    LiveControlProfilePropertyModel* liveControlProfilePropertyModel() const { return m_liveControlProfilePropertyModel; }
    // The e-mail recipients of the engine's notification settings; null
    // when the engine has none.
    EmailSettingsModel* emailSettingsModel() const { return m_emailSettingsModel; }

    // Called by the application object after the project's database is
    // active, and while closing it.
    void onProjectOpened(HalcyteAppEngine const& engine);
    void onProjectClosed(HalcyteAppEngine const& engine);

    // Objects of the project were created; the layer model follows its own.
    void objectCreatedEvent(ObjectCreatedEvent* event);
    // A remote I/O message arrived (the event's flag): shown by the
    // live-control profile model (id 23) when the family has one.
    void remoteIoMessageReceivedEvent(bool received);
    // Handed to the input's model; dropped for an input without one.
    void setVideoThumbnail(VideoInputKey const& key, QImage const& image);
    void setHistogramData(VideoInputKey const& key, std::shared_ptr<Histogram const> const& data);

    // The committed changes of the project, each called by the application
    // object's handler of the same name, on the GUI thread, while a project
    // is open; each passes the change to the models that show that data and
    // then to the family's hook.
    using ConfiguredFixtureChanges = Gorvik::MapChanges<ConfiguredFixtures::FixtureMap>;
    virtual void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change);
    virtual void onPanelArrayChange(Archive::ArrayChange<Panel> const& change);
    virtual void onColourLutDataArrayChange(Archive::ArrayChange<ColourLutData> const& change);
    virtual void onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal);
    virtual void onFixtureTemplateStateArrayChange(Archive::ArrayChangeSignal const& signal);
    virtual void onGroupArrayChange(Archive::ArrayChangeSignal const& signal);
    virtual void onLayerArrayChange(Archive::ArrayChangeSignal const& signal);
    virtual void onOutputColorimetryArrayChange(Archive::ArrayChangeSignal const& signal);
    virtual void onPresetArrayChange(Archive::ArrayChangeSignal const& signal);
    virtual void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal);
    virtual void onFrameStoreArrayChange(Archive::ArrayChangeSignal const& signal);
    virtual void onSpectralPreviewParamArrayChange(Archive::ArrayChangeSignal const& signal);
    virtual void onBlockProgressChange(Archive::ObjectChangeSignal const& signal);
    virtual void onCanvasBackgroundChange(Archive::ObjectChangeSignal const& signal);
    virtual void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    virtual void onConfiguredFixturesChange(Archive::ObjectChangeSignal const& signal);
    virtual void onSpectralPreviewOutputChange(Archive::ObjectChangeSignal const& signal);
    virtual void onGraviskStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onEditPresetChange(Archive::ObjectChangeSignal const& signal);
    virtual void onFallbackFrameChange(Archive::ObjectChangeSignal const& signal);
    virtual void onFailoverNetworkStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onFailoverPropertiesChange(Archive::ObjectChangeSignal const& signal);
    virtual void onQuibConfigurationChange(Archive::ObjectChangeSignal const& signal);
    virtual void onIpControlProfileChange(Archive::ObjectChangeSignal const& signal);
    virtual void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal);
    virtual void onLiveControlStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal);
    virtual void onStackingCommsStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onOutputColorimetryStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal);
    virtual void onTestPatternPropertiesChange(Archive::ObjectChangeSignal const& signal);
    virtual void onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onVideoPipelineStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal);
    virtual void onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onPanelOutputStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onCameraStateChange(Archive::ObjectChangeSignal const& signal);
    virtual void onFixtureErrorsChange(Archive::ObjectChangeSignal const& signal);
    virtual void onFrameStoreDirectoryChange(Archive::ObjectChangeSignal const& signal);
    virtual void onSpectralPreviewUiParamsChange(Archive::ObjectChangeSignal const& signal);
    // The entries of the configured-fixture map, then of the online-root-node
    // map, that a change of the configured fixtures added, removed or
    // altered; called after the object form above.
    virtual void onConfiguredFixturesChange(ConfiguredFixtureChanges const& fixtures,
                                            ConfiguredFixtureChanges const& rootNodes);

protected:
    // Binds the test pattern tile to the shared test pattern, fallback frame,
    // pattern list, frame store and frame property models, in that order.
    void bindTestPatternTile(TestPatternTile& tile) const;

    // The family's share of the forwarding: the base passes each change to
    // the family's stage models and the family adds its own.
    virtual void onStackingPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal);
    virtual void onStackingMemberStateChangeInternal(Archive::ObjectChangeSignal const& signal);
    virtual void onProjectOpenedInternal();
    virtual void onProjectClosedInternal();
    virtual void onPanelArrayChangeInternal(Archive::ArrayChange<Panel> const& change);
    virtual void onVideoInputStateArrayChangeInternal(Archive::ArrayChangeSignal const& signal);
    virtual void onCanvasPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal);
    virtual void onEditPresetChangeInternal(Archive::ObjectChangeSignal const& signal);
    virtual void onFailoverNetworkStateChangeInternal(Archive::ObjectChangeSignal const& signal);
    virtual void onFailoverPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal);
    virtual void onLiveControlProfileChangeInternal(Archive::ObjectChangeSignal const& signal);
    virtual void onVideoPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal);
    virtual void onVideoTimingStateChangeInternal(Archive::ObjectChangeSignal const& signal);
    virtual void onColourLutDataArrayChangeInternal(Archive::ArrayChange<ColourLutData> const& change);
    virtual void onPanelOutputStateChangeInternal(Archive::ObjectChangeSignal const& signal);

    // The stages every processor family has, made, registered and bound
    // alike (their definitions are in platform_configuration_shared_stages.cpp).
    // Test pattern, fallback frame, freeze and blackout.
    void createSharedStageModels();
    // The global colour model and its live-control proxy, registered; needs
    // the interface core's support tracker and is left out without it.
    void createSystemColourModels(PresetEditor& editor);
    // The output model (with the engine's redundancy monitor) and the
    // live-control profile model.
    void createOutputAndLiveControlModels();
    // Registers the models the three calls above made, and the network
    // editor's empty slot.
    void registerSharedStageModels();
    void openSharedStageModels();
    void closeSharedStageModels();

    // Set by the family constructor: the status model always, the stage
    // models while project opening is allowed.
    AbstractPropertyModel* m_processorStatusModel = nullptr;
    BlackoutPropertyModel* m_blackoutModel = nullptr;
    FreezePropertyModel* m_freezeModel = nullptr;
    FallbackFramePropertyModel* m_fallbackFrameModel = nullptr;
    TestPatternPropertyModel* m_testPatternPropertyModel = nullptr;
    OutputPropertyModel* m_outputModel = nullptr;
    SystemColourPropertyModel* m_systemColourModel = nullptr;
    SystemColourProxyPropertyModel* m_systemColourProxy = nullptr;
    LiveControlProfilePropertyModel* m_liveControlProfilePropertyModel = nullptr;
    EmailSettingsModel* m_emailSettingsModel = nullptr;

private:
    void createSharedModels();

    bool m_offline;
    bool m_projectOpenAllowed;
    HalcyteAppEngine& m_engine;
    std::shared_ptr<PlatformDefinition> m_definition;
    std::map<PropertyId, AbstractPropertyModel*> m_properties;

    ViewportRectConstrainer* m_viewportConstrainer = nullptr;
    ActiveAreaRectConstrainer* m_activeAreaConstrainer = nullptr;
    MaskRectConstrainer* m_maskConstrainer = nullptr;
    LayerPropertyModel* m_layerPropertyModel = nullptr;
    LiveControlProfileModel* m_liveControlProfileModel = nullptr;
    FixtureErrorModel* m_fixtureErrorModel = nullptr;
    PanelErrorModel* m_panelErrorModel = nullptr;
    CombinedPanelErrorModel* m_combinedPanelErrorModel = nullptr;
    PanelModel* m_panelModel = nullptr;
    PanelFilterModel* m_panelFilterModel = nullptr;
    PanelSelectionModel* m_panelSelectionModel = nullptr;
    FixtureTemplateModel* m_fixtureTemplateModel = nullptr;
    ParameterModel* m_parameterModel = nullptr;
    PanelPropertyModel* m_panelPropertyModel = nullptr;
    NetworkTopologySceneHooks* m_networkTopologyScene = nullptr;
    VideoInputModels m_videoInputModels;
    ColourSpaceModels m_colourSpaceModels;
    FrameModels m_frameModels;
    ProjectPropertyModels m_projectPropertyModels;
};
