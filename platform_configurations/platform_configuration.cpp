#include "platform_configuration.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <appengine/notifications/email_settings_model.h>

#include <models/canvas/genlock_frame_rate_model.h>
#include <models/canvas/genlock_frame_rate_proxy_model.h>
#include <models/colour_space/gravisk_gamut_triangles_layer_model.h>
#include <models/colour_space/input_colour_space_property_model.h>
#include <models/colour_space/input_colour_space_targets_layer_model.h>
#include <models/colour_space/output_colour_space_property_model.h>
#include <models/colour_space/output_colour_space_targets_layer_model.h>
#include <models/live_control/live_control_profile_model.h>
#include <models/live_control/live_control_profile_property_model.h>
#include <models/errors/combined_panel_error_model.h>
#include <models/errors/fixture_error_model.h>
#include <models/errors/panel_error_model.h>
#include <models/frames/frame_property_model.h>
#include <models/panels/panel_filter_model.h>
#include <models/panels/panel_model.h>
#include <models/panels/panel_property_model.h>
#include <models/panels/parameter_model.h>
#include <models/panels/panel_selection_model.h>
#include <models/frames/frame_store_model.h>
#include <models/frames/frame_user_number_model.h>
#include <models/project/canvas_property_model.h>
#include <models/project/fixture_property_model.h>
#include <models/project/group_property_model.h>
#include <models/project/group_proxy_property_model.h>
#include <models/project/layer_property_model.h>
#include <models/project/overrides_property_model.h>
#include <models/fixture_types/fixture_template_model.h>
#include <models/project/preset_property_model.h>
#include <models/stages/blackout_property_model.h>
#include <models/stages/colour_override_property_model.h>
#include <models/stages/colour_override_proxy_property_model.h>
#include <models/stages/system_colour_property_model.h>
#include <models/stages/system_colour_proxy_property_model.h>
#include <models/stages/fallback_frame_property_model.h>
#include <models/stages/freeze_property_model.h>
#include <models/stages/output_property_model.h>
#include <models/stages/video_input_property_model.h>
#include <models/video_input/video_input_model.h>
#include <models/video_input/video_input_proxy_model.h>
#include <models/video_input/video_input_selection_model.h>
#include <models/test_patterns/test_pattern_model.h>
#include <models/test_patterns/test_pattern_property_model.h>

#include <models/canvas/geometry/active_area_rect_constrainer.h>
#include <models/canvas/geometry/mask_rect_constrainer.h>
#include <models/canvas/geometry/viewport_rect_constrainer.h>

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <commands/frames/frame_snapshot_operations.h>

#include <appengine/topology/panel_topology.h>

#include "network_topology_scene_hooks.h"

#include <commands/object_created_event.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <models/presets/preset_editor.h>
#include <appengine/parts/support_tracker.h>

#include <os/debug.h>

#include <QRect>
#include <QSize>

#include <utility>

PlatformConfiguration::PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
                                             std::shared_ptr<PlatformDefinition> definition, QObject* parent)
    : QObject(parent)
    , m_offline(offline)
    , m_projectOpenAllowed(hardwareInitAllowsProjectOpen)
    , m_engine(engine)
    , m_definition(std::move(definition))
{
    if (!m_definition)
        _gFatalError("Assert: 'pPlatformDefinition' is FALSE", 78, "platform_configurations/platform_configuration");
    if (m_engine.notificationsSettings)
        m_emailSettingsModel = new EmailSettingsModel(*m_engine.notificationsSettings, this);
    if (!m_projectOpenAllowed)
        return;
    createSharedModels();
}

PlatformConfiguration::~PlatformConfiguration() = default;

void PlatformConfiguration::createSharedModels()
{
    // In the order the models depend on each other; the models of other
    // parts of the program join here as those parts are built.
    m_viewportConstrainer = new ViewportRectConstrainer(this);
    m_activeAreaConstrainer = new ActiveAreaRectConstrainer(AspectRatioLock(0), QSize(), true, QRect(), this);
    m_maskConstrainer = new MaskRectConstrainer(this);
    // The layer actions follow the editing states when the interface core has its state machine.
    StateMachine* const stateMachine =
        m_engine.processorUiCore ? m_engine.processorUiCore->stateMachine.get() : nullptr;
    m_layerPropertyModel =
        stateMachine ? new LayerPropertyModel(*stateMachine, this) : new LayerPropertyModel(this);
    m_fixtureTemplateModel = new FixtureTemplateModel(this);
    m_genlockFrameRateModel = new GenlockFrameRateModel(this);
    m_genlockFrameRateProxyModel = new GenlockFrameRateProxyModel(this);
    m_genlockFrameRateProxyModel->setSourceModel(m_genlockFrameRateModel);
    m_videoInputModel = new VideoInputModel(this);
    m_videoInputProxyModel = new VideoInputProxyModel(*m_videoInputModel, this);
    m_videoInputSelectionModel = new VideoInputSelectionModel(m_videoInputProxyModel, this);
    m_inputColourSpaceModel = new InputColourSpacePropertyModel(*m_definition, this);
    m_outputColourSpaceModel = new OutputColourSpacePropertyModel(this);
    m_inputTargetsLayerModel = new InputColourSpaceTargetsLayerModel(this);
    m_outputTargetsLayerModel = new OutputColourSpaceTargetsLayerModel(this);
    m_gamutTrianglesLayerModel = new GraviskGamutTrianglesLayerModel(this);
    registerProperty(PropertyId::InputColourSpace, m_inputColourSpaceModel);
    registerProperty(PropertyId::OutputColourSpace, m_outputColourSpaceModel);
    m_liveControlProfileModel = new LiveControlProfileModel(this);
    m_fixtureErrorModel = new FixtureErrorModel(this);
    m_panelErrorModel = new PanelErrorModel(this);
    m_combinedPanelErrorModel = new CombinedPanelErrorModel(m_panelErrorModel, m_fixtureErrorModel, this);
    if (m_engine.panelTopology) {
        m_panelModel = new PanelModel(*this, *m_engine.panelTopology, this);
        m_panelFilterModel = new PanelFilterModel(m_panelModel, this);
        m_panelSelectionModel = new PanelSelectionModel(m_panelFilterModel, this);
    }
    m_frameStoreModel = new FrameStoreModel(m_offline, m_definition, this);
    m_frameUserNumberModel = new FrameUserNumberModel(this);
    m_framePropertyModel = new FramePropertyModel(this);
    m_testPatternModel = new TestPatternModel(*m_definition, this);
    m_fixturePropertyModel = new FixturePropertyModel(m_engine.fixtureLibrary, this);
    m_groupPropertyModel = new GroupPropertyModel(m_engine.presetEditor.get(), this);
    m_groupProxyPropertyModel = new GroupProxyPropertyModel(m_groupPropertyModel, this);
    m_canvasPropertyModel = new CanvasPropertyModel(m_offline, m_engine.presetEditor.get(), this);
    m_presetPropertyModel = new PresetPropertyModel(this);
    registerProperty(PropertyId::Fixture, m_fixturePropertyModel);
    registerProperty(PropertyId::Group, m_groupProxyPropertyModel);
    registerProperty(PropertyId::Preset, m_presetPropertyModel);
    registerProperty(PropertyId::Canvas, m_canvasPropertyModel);
    if (m_engine.presetEditor) {
        m_overridesPropertyModel = new OverridesPropertyModel(*m_engine.presetEditor, this);
        registerProperty(PropertyId::Override, m_overridesPropertyModel);
    }
    Solvenor::SupportTracker* const supportTracker =
        m_engine.processorUiCore ? m_engine.processorUiCore->supportTracker.get() : nullptr;
    if (m_engine.presetEditor && supportTracker) {
        m_colourOverrideModel = new ColourOverridePropertyModel(*m_engine.presetEditor, *supportTracker, this);
        m_colourOverrideProxyModel =
            new ColourOverrideProxyPropertyModel(m_colourOverrideModel, m_overridesPropertyModel, this);
        registerProperty(PropertyId::ColourOverride, m_colourOverrideProxyModel);
    }
    m_parameterModel = new ParameterModel(this);
    if (m_engine.panelTopology) {
        m_panelPropertyModel = new PanelPropertyModel(*this, *m_engine.panelTopology, this);
        registerProperty(PropertyId::Panel, m_panelPropertyModel);
    }
    // The scene draws what the topology and the redundancy monitor know.
    if (m_engine.panelTopology && m_engine.redundancyErrorMonitor)
        m_networkTopologyScene = NetworkTopologySceneHooks::create(*this, this);
}

QGraphicsScene* PlatformConfiguration::networkTopologyScene() const
{
    return m_networkTopologyScene ? m_networkTopologyScene->graphicsScene() : nullptr;
}

VideoInputPropertyModel* PlatformConfiguration::getVideoInputPropertyModel(VideoInputKey const&)
{
    return nullptr;
}

void PlatformConfiguration::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    if (m_layerPropertyModel)
        m_layerPropertyModel->handleSelectionChange(deselected, selected);
    if (m_overridesPropertyModel)
        m_overridesPropertyModel->handleSelectionChange(deselected, selected);
    if (m_colourOverrideModel)
        m_colourOverrideModel->handleSelectionChange(deselected, selected);
    if (m_colourOverrideProxyModel)
        m_colourOverrideProxyModel->handleSelectionChange(deselected, selected);
    if (m_videoInputSelectionModel)
        m_videoInputSelectionModel->handleSelectionChange(deselected, selected);
    if (m_inputTargetsLayerModel)
        m_inputTargetsLayerModel->handleSelectionChange(deselected, selected);
    if (m_outputTargetsLayerModel)
        m_outputTargetsLayerModel->handleSelectionChange(deselected, selected);
    if (m_gamutTrianglesLayerModel)
        m_gamutTrianglesLayerModel->handleSelectionChange(deselected, selected);
    if (m_panelSelectionModel)
        m_panelSelectionModel->handleSelectionChange(deselected, selected);
    if (m_inputColourSpaceModel)
        m_inputColourSpaceModel->handleSelectionChange(deselected, selected);
    if (m_outputColourSpaceModel)
        m_outputColourSpaceModel->handleSelectionChange(deselected, selected);
    if (m_fixturePropertyModel)
        m_fixturePropertyModel->handleSelectionChange(deselected, selected);
    if (m_groupPropertyModel)
        m_groupPropertyModel->handleSelectionChange(deselected, selected);
    if (m_groupProxyPropertyModel)
        m_groupProxyPropertyModel->handleSelectionChange(deselected, selected);
    if (m_presetPropertyModel)
        m_presetPropertyModel->handleSelectionChange(deselected, selected);
    if (m_parameterModel)
        m_parameterModel->handleSelectionChange(deselected, selected);
    if (m_panelPropertyModel)
        m_panelPropertyModel->handleSelectionChange(deselected, selected);
    if (m_networkTopologyScene)
        m_networkTopologyScene->handleSelectionChange(deselected, selected);
}

ColourCurveModel* PlatformConfiguration::getColourCurveModel()
{
    return nullptr;
}

void PlatformConfiguration::retranslate()
{
    if (!m_projectOpenAllowed)
        return;
    bool statusModelDone = false;
    for (auto const& [id, model] : m_properties) {
        Q_UNUSED(id)
        if (model)
            model->retranslate();
        statusModelDone = statusModelDone || (model && model == m_processorStatusModel);
    }
    // A status model that is also in the table has had its turn already.
    if (m_processorStatusModel && !statusModelDone)
        m_processorStatusModel->retranslate();
    if (m_videoInputModel)
        m_videoInputModel->retranslate();
    if (m_frameStoreModel)
        m_frameStoreModel->retranslate();
    if (m_framePropertyModel)
        m_framePropertyModel->retranslate();
    if (m_testPatternModel)
        m_testPatternModel->retranslate();
    if (m_panelModel)
        m_panelModel->retranslate();
    if (m_parameterModel)
        m_parameterModel->retranslate();
}

PipelineTile* PlatformConfiguration::getVideoInputTile(VideoInputKey const&)
{
    return nullptr;
}

void PlatformConfiguration::registerProperty(PropertyId id, AbstractPropertyModel* model)
{
    m_properties[id] = model;
}

bool PlatformConfiguration::supportsProperty(PropertyId id) const
{
    return m_properties.count(id) != 0;
}

QVariant PlatformConfiguration::getPropertyValue(PropertyId id, int property) const
{
    AbstractPropertyModel const* const model = getPropertyModel(id);
    return model ? model->value(property) : QVariant();
}

Platform PlatformConfiguration::platform() const
{
    return m_definition->getPlatform();
}

void PlatformConfiguration::onProjectOpened(HalcyteAppEngine const&)
{
    if (m_layerPropertyModel)
        m_layerPropertyModel->onProjectOpened();
    if (m_overridesPropertyModel)
        m_overridesPropertyModel->onProjectOpened(*m_definition);
    if (m_colourOverrideModel)
        m_colourOverrideModel->onProjectOpened();
    if (m_colourOverrideProxyModel)
        m_colourOverrideProxyModel->onProjectOpened();
    if (m_fixtureTemplateModel)
        m_fixtureTemplateModel->onProjectOpened();
    if (m_canvasPropertyModel)
        m_canvasPropertyModel->onProjectOpened(*m_definition);
    if (m_fixturePropertyModel)
        m_fixturePropertyModel->onProjectOpened(*m_definition);
    if (m_groupPropertyModel)
        m_groupPropertyModel->onProjectOpened(*m_definition);
    if (m_groupProxyPropertyModel)
        m_groupProxyPropertyModel->onProjectOpened();
    if (m_viewportConstrainer)
        m_viewportConstrainer->onProjectOpened();
    if (m_activeAreaConstrainer)
        m_activeAreaConstrainer->onProjectOpened(*m_definition);
    if (m_maskConstrainer)
        m_maskConstrainer->onProjectOpened();
    if (m_inputColourSpaceModel)
        m_inputColourSpaceModel->onProjectOpened();
    if (m_outputColourSpaceModel)
        m_outputColourSpaceModel->onProjectOpened();
    if (m_genlockFrameRateModel)
        m_genlockFrameRateModel->onProjectOpened();
    if (m_genlockFrameRateProxyModel)
        m_genlockFrameRateProxyModel->onProjectOpened();
    if (m_videoInputModel)
        m_videoInputModel->onProjectOpened(*m_definition);
    if (m_inputTargetsLayerModel)
        m_inputTargetsLayerModel->onProjectOpened();
    if (m_outputTargetsLayerModel)
        m_outputTargetsLayerModel->onProjectOpened();
    if (m_gamutTrianglesLayerModel)
        m_gamutTrianglesLayerModel->onProjectOpened();
    if (m_liveControlProfileModel)
        m_liveControlProfileModel->onProjectOpened(*m_definition);
    // The combined model takes the configured fixtures first, so that the
    // resets of its two sources find every panel's severity whole.
    if (m_combinedPanelErrorModel)
        m_combinedPanelErrorModel->onProjectOpened();
    if (m_fixtureErrorModel)
        m_fixtureErrorModel->onProjectOpened();
    if (m_panelErrorModel)
        m_panelErrorModel->onProjectOpened();
    if (m_panelModel)
        m_panelModel->onProjectOpened();
    if (m_frameStoreModel)
        m_frameStoreModel->onProjectOpened(HalcyteOperations::isCurrentInputLocked());
    if (m_frameUserNumberModel)
        m_frameUserNumberModel->onProjectOpened();
    if (m_framePropertyModel)
        m_framePropertyModel->onProjectOpened(m_offline, *m_definition);
    if (m_testPatternModel)
        m_testPatternModel->onProjectOpened();
    if (m_presetPropertyModel)
        m_presetPropertyModel->onProjectOpened(*m_definition);
    if (m_panelPropertyModel)
        m_panelPropertyModel->onProjectOpened();
    if (m_networkTopologyScene)
        m_networkTopologyScene->onProjectOpened();
    onProjectOpenedInternal();
}

void PlatformConfiguration::onProjectClosed(HalcyteAppEngine const&)
{
    if (m_layerPropertyModel)
        m_layerPropertyModel->onProjectClosed();
    if (m_overridesPropertyModel)
        m_overridesPropertyModel->onProjectClosed();
    if (m_colourOverrideModel)
        m_colourOverrideModel->onProjectClosed();
    if (m_colourOverrideProxyModel)
        m_colourOverrideProxyModel->onProjectClosed();
    if (m_fixtureTemplateModel)
        m_fixtureTemplateModel->onProjectClosed();
    if (m_canvasPropertyModel)
        m_canvasPropertyModel->onProjectClosed();
    if (m_fixturePropertyModel)
        m_fixturePropertyModel->onProjectClosed();
    if (m_groupPropertyModel)
        m_groupPropertyModel->onProjectClosed();
    if (m_genlockFrameRateModel)
        m_genlockFrameRateModel->onProjectClosed();
    if (m_videoInputModel)
        m_videoInputModel->onProjectClosed();
    if (m_inputTargetsLayerModel)
        m_inputTargetsLayerModel->onProjectClosed();
    if (m_outputTargetsLayerModel)
        m_outputTargetsLayerModel->onProjectClosed();
    if (m_gamutTrianglesLayerModel)
        m_gamutTrianglesLayerModel->onProjectClosed();
    if (m_liveControlProfileModel)
        m_liveControlProfileModel->onProjectClosed();
    if (m_panelErrorModel)
        m_panelErrorModel->onProjectClosed();
    if (m_fixtureErrorModel)
        m_fixtureErrorModel->onProjectClosed();
    if (m_combinedPanelErrorModel)
        m_combinedPanelErrorModel->onProjectClosed();
    if (m_panelModel)
        m_panelModel->onProjectClosed();
    if (m_frameStoreModel)
        m_frameStoreModel->onProjectClosed();
    if (m_framePropertyModel)
        m_framePropertyModel->onProjectClosed();
    if (m_testPatternModel)
        m_testPatternModel->onProjectClosed();
    if (m_panelPropertyModel)
        m_panelPropertyModel->onProjectClosed();
    if (m_parameterModel)
        m_parameterModel->onProjectClosed();
    if (m_networkTopologyScene)
        m_networkTopologyScene->onProjectClosed();
    onProjectClosedInternal();
}

void PlatformConfiguration::objectCreatedEvent(ObjectCreatedEvent* event)
{
    if (!event || event->getArrayId() != Halcyte::LAYER_ARRAY_ID)
        return;
    if (m_layerPropertyModel)
        m_layerPropertyModel->objectCreatedEvent(event);
}

void PlatformConfiguration::remoteIoMessageReceivedEvent(bool received)
{
    if (AbstractPropertyModel* const model = getPropertyModel(PropertyId::LiveControlProfile))
        model->setValue(18, QVariant(received));
}

void PlatformConfiguration::setVideoThumbnail(VideoInputKey const& key, QImage const& image)
{
    if (VideoInputPropertyModel* const model = getVideoInputPropertyModel(key))
        model->setThumbnail(image);
}

void PlatformConfiguration::setHistogramData(VideoInputKey const& key, std::shared_ptr<Histogram const> const& data)
{
    if (VideoInputPropertyModel* const model = getVideoInputPropertyModel(key))
        model->setHistogramData(data);
}

// Forwarding. Models that do not exist yet are skipped, and so are the
// models of a configuration that was not allowed to make them (the
// application object gives such a one no project, but doubles may); each
// handler then calls the family's hook where it has one.

void PlatformConfiguration::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    if (m_parameterModel)
        m_parameterModel->onFixtureArrayChange(change);
    if (m_fixturePropertyModel)
        m_fixturePropertyModel->onFixtureArrayChange(change);
    if (m_panelPropertyModel)
        m_panelPropertyModel->onFixtureArrayChange(change);
}

void PlatformConfiguration::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    if (m_panelErrorModel)
        m_panelErrorModel->onPanelArrayChange(change);
    if (m_panelModel)
        m_panelModel->onPanelArrayChange(change);
    if (m_parameterModel)
        m_parameterModel->onPanelArrayChange(change);
    if (m_panelPropertyModel)
        m_panelPropertyModel->onPanelArrayChange(change);
    if (m_networkTopologyScene)
        m_networkTopologyScene->onPanelArrayChange(change);
    onPanelArrayChangeInternal(change);
}

void PlatformConfiguration::onColourLutDataArrayChange(Archive::ArrayChange<ColourLutData> const& change)
{
    onColourLutDataArrayChangeInternal(change);
}

void PlatformConfiguration::onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_canvasPropertyModel)
        m_canvasPropertyModel->onFixtureTemplateArrayChange(signal);
    if (m_fixtureTemplateModel)
        m_fixtureTemplateModel->onFixtureTemplateArrayChange(signal);
}

void PlatformConfiguration::onFixtureTemplateStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_outputTargetsLayerModel)
        m_outputTargetsLayerModel->onFixtureTemplateStateArrayChange(signal);
    if (m_gamutTrianglesLayerModel)
        m_gamutTrianglesLayerModel->onFixtureTemplateStateArrayChange(signal);
    if (m_outputColourSpaceModel)
        m_outputColourSpaceModel->onFixtureTemplateStateArrayChange();
}

void PlatformConfiguration::onGroupArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_liveControlProfileModel)
        m_liveControlProfileModel->onGroupArrayChange(signal);
    if (m_groupPropertyModel)
        m_groupPropertyModel->onGroupArrayChange(signal);
}

void PlatformConfiguration::onLayerArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_layerPropertyModel)
        m_layerPropertyModel->onLayerArrayChange(signal);
}

void PlatformConfiguration::onOutputColorimetryArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_outputTargetsLayerModel)
        m_outputTargetsLayerModel->onOutputColorimetryArrayChange(signal);
}

void PlatformConfiguration::onPresetArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_presetPropertyModel)
        m_presetPropertyModel->onPresetArrayChange(signal);
}

void PlatformConfiguration::onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_inputTargetsLayerModel)
        m_inputTargetsLayerModel->onVideoInputStateArrayChange(signal);
    if (m_inputColourSpaceModel)
        m_inputColourSpaceModel->onVideoInputStateArrayChange(signal);
    // The lock of the current input lives in its state.
    if (m_frameStoreModel)
        m_frameStoreModel->setCurrentInputLock(HalcyteOperations::isCurrentInputLocked());
    onVideoInputStateArrayChangeInternal(signal);
}

void PlatformConfiguration::onFrameStoreArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_frameStoreModel)
        m_frameStoreModel->onFrameStoreArrayChange(signal);
    if (m_framePropertyModel)
        m_framePropertyModel->onFrameStoreArrayChange(signal);
    onFrameStoreArrayChangeInternal(signal);
}

void PlatformConfiguration::onSpectralPreviewParamArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_systemColourModel)
        m_systemColourModel->onSpectralPreviewParamArrayChange(signal);
    if (m_colourOverrideModel)
        m_colourOverrideModel->onSpectralPreviewParamArrayChange(signal);
}

void PlatformConfiguration::onBlockProgressChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_panelModel)
        m_panelModel->onBlockProgressChange(signal);
}

void PlatformConfiguration::onCanvasBackgroundChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_canvasPropertyModel)
        m_canvasPropertyModel->onCanvasBackgroundChange(signal);
}

void PlatformConfiguration::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_canvasPropertyModel)
        m_canvasPropertyModel->onCanvasPropertiesChange(signal);
    if (m_fixturePropertyModel)
        m_fixturePropertyModel->onCanvasPropertiesChange(signal);
    if (m_groupPropertyModel)
        m_groupPropertyModel->onCanvasPropertiesChange(signal);
    if (m_genlockFrameRateModel)
        m_genlockFrameRateModel->onCanvasPropertiesChange(signal);
    if (m_genlockFrameRateProxyModel)
        m_genlockFrameRateProxyModel->onCanvasPropertiesChange(signal);
    if (m_viewportConstrainer)
        m_viewportConstrainer->onCanvasPropertiesChange(signal);
    if (m_activeAreaConstrainer)
        m_activeAreaConstrainer->onCanvasPropertiesChange(signal);
    if (m_maskConstrainer)
        m_maskConstrainer->onCanvasPropertiesChange(signal);
    onCanvasPropertiesChangeInternal(signal);
}

void PlatformConfiguration::onConfiguredFixturesChange(Archive::ObjectChangeSignal const& signal)
{
    onConfiguredFixturesChangeInternal(signal);
}

void PlatformConfiguration::onSpectralPreviewOutputChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_systemColourModel)
        m_systemColourModel->onSpectralPreviewOutputChange(signal);
    if (m_colourOverrideModel)
        m_colourOverrideModel->onSpectralPreviewOutputChange(signal);
}

void PlatformConfiguration::onGraviskStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_inputTargetsLayerModel)
        m_inputTargetsLayerModel->onGraviskStateChange(signal);
    if (m_outputTargetsLayerModel)
        m_outputTargetsLayerModel->onGraviskStateChange(signal);
}

void PlatformConfiguration::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_videoInputModel)
        m_videoInputModel->onEditPresetChange(signal);
    if (m_inputTargetsLayerModel)
        m_inputTargetsLayerModel->onEditPresetChange(signal);
    if (m_outputTargetsLayerModel)
        m_outputTargetsLayerModel->onEditPresetChange(signal);
    if (m_inputColourSpaceModel)
        m_inputColourSpaceModel->onEditPresetChange();
    if (m_outputColourSpaceModel)
        m_outputColourSpaceModel->onEditPresetChange();
    if (m_activeAreaConstrainer)
        m_activeAreaConstrainer->onEditPresetChange(signal);
    // The edit preset names the current input.
    if (m_frameStoreModel)
        m_frameStoreModel->setCurrentInputLock(HalcyteOperations::isCurrentInputLocked());
    onEditPresetChangeInternal(signal);
}

void PlatformConfiguration::onFallbackFrameChange(Archive::ObjectChangeSignal const& signal)
{
    onFallbackFrameChangeInternal(signal);
}

void PlatformConfiguration::onFailoverNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    onFailoverNetworkStateChangeInternal(signal);
}

void PlatformConfiguration::onFailoverPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    onFailoverPropertiesChangeInternal(signal);
}

void PlatformConfiguration::onQuibConfigurationChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_panelPropertyModel)
        m_panelPropertyModel->onQuibConfigurationChange(signal);
    if (m_panelModel)
        m_panelModel->onQuibConfigurationChange(signal);
    if (m_networkTopologyScene)
        m_networkTopologyScene->onQuibConfigurationChange(signal);
}

void PlatformConfiguration::onIpControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    onIpControlProfileChangeInternal(signal);
}

void PlatformConfiguration::onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_liveControlProfileModel)
        m_liveControlProfileModel->onLiveControlProfileChange(signal);
    if (m_groupProxyPropertyModel)
        m_groupProxyPropertyModel->onLiveControlProfileChange(signal);
    if (m_colourOverrideProxyModel)
        m_colourOverrideProxyModel->onLiveControlProfileChange(signal);
    onLiveControlProfileChangeInternal(signal);
}

void PlatformConfiguration::onLiveControlStateChange(Archive::ObjectChangeSignal const& signal)
{
    onLiveControlStateChangeInternal(signal);
}

void PlatformConfiguration::onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    onStackingPropertiesChangeInternal(signal);
}

void PlatformConfiguration::onStackingCommsStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onStackingCommsStateChange(signal);
}

void PlatformConfiguration::onOutputColorimetryStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_colourOverrideModel)
        m_colourOverrideModel->onOutputColorimetryStateChange(signal);
    onOutputColorimetryStateChangeInternal(signal);
}

void PlatformConfiguration::onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_panelModel)
        m_panelModel->onPanelNetworkStateChange(signal);
    if (m_networkTopologyScene)
        m_networkTopologyScene->onPanelNetworkStateChange(signal);
    onPanelNetworkStateChangeInternal(signal);
}

void PlatformConfiguration::onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_networkTopologyScene)
        m_networkTopologyScene->onProjectPropertiesChange(signal);
    onProjectPropertiesChangeInternal(signal);
}

void PlatformConfiguration::onTestPatternPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_testPatternModel)
        m_testPatternModel->onTestPatternPropertiesChange(signal);
    onTestPatternPropertiesChangeInternal(signal);
}

void PlatformConfiguration::onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal)
{
    onStackingMemberStateChangeInternal(signal);
}

void PlatformConfiguration::onVideoModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_framePropertyModel)
        m_framePropertyModel->onVideoModeStateChange(signal);
    onVideoModeStateChangeInternal(signal);
}

void PlatformConfiguration::onVideoPipelineStateChange(Archive::ObjectChangeSignal const& signal)
{
    onVideoPipelineStateChangeInternal(signal);
}

void PlatformConfiguration::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_canvasPropertyModel)
        m_canvasPropertyModel->onVideoPropertiesChange(signal);
    if (m_overridesPropertyModel)
        m_overridesPropertyModel->onVideoPropertiesChange(signal);
    onVideoPropertiesChangeInternal(signal);
}

void PlatformConfiguration::onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal)
{
    onVideoTimingStateChangeInternal(signal);
}

void PlatformConfiguration::onPanelOutputStateChange(Archive::ObjectChangeSignal const& signal)
{
    onPanelOutputStateChangeInternal(signal);
}

void PlatformConfiguration::onCameraStateChange(Archive::ObjectChangeSignal const& signal)
{
    onCameraStateChangeInternal(signal);
}

void PlatformConfiguration::onFixtureErrorsChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_fixtureErrorModel)
        m_fixtureErrorModel->onFixtureErrorsChange(signal);
}

void PlatformConfiguration::onFrameStoreDirectoryChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_frameStoreModel)
        m_frameStoreModel->onFrameStoreDirectoryChange(signal);
    if (m_frameUserNumberModel)
        m_frameUserNumberModel->onDirectoryChange(signal);
    if (m_framePropertyModel)
        m_framePropertyModel->onFrameStoreDirectoryChange(signal);
}

void PlatformConfiguration::onSpectralPreviewUiParamsChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_systemColourModel)
        m_systemColourModel->onSpectralPreviewUiChange(signal);
    if (m_colourOverrideModel)
        m_colourOverrideModel->onSpectralPreviewUiChange(signal);
}

void PlatformConfiguration::onConfiguredFixturesChange(ConfiguredFixtureChanges const& fixtures,
                                                       ConfiguredFixtureChanges const& rootNodes)
{
    if (m_combinedPanelErrorModel)
        m_combinedPanelErrorModel->onConfiguredFixturesChange(fixtures, rootNodes);
    if (m_panelModel)
        m_panelModel->onConfiguredFixturesChange(fixtures, rootNodes);
    if (m_parameterModel)
        m_parameterModel->onConfiguredFixturesChange(fixtures, rootNodes);
}

// The family's share, with the base's forwarding to the family stage models.

void PlatformConfiguration::onConfiguredFixturesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_outputModel)
        m_outputModel->onConfiguredFixturesChange(signal);
}

void PlatformConfiguration::onFrameStoreArrayChangeInternal(Archive::ArrayChangeSignal const&)
{
}

void PlatformConfiguration::onIpControlProfileChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onIpControlProfileChange(signal);
}

void PlatformConfiguration::onStackingPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onStackingPropertiesChange(signal);
    if (m_blackoutModel)
        m_blackoutModel->onStackingPropertiesChange(signal);
    if (m_freezeModel)
        m_freezeModel->onStackingPropertiesChange(signal);
    if (m_fallbackFrameModel)
        m_fallbackFrameModel->onStackingPropertiesChange(signal);
    if (m_systemColourModel)
        m_systemColourModel->onStackingPropertiesChange(signal);
    if (m_inputColourSpaceModel)
        m_inputColourSpaceModel->onStackingPropertiesChange(signal);
    if (m_outputColourSpaceModel)
        m_outputColourSpaceModel->onStackingPropertiesChange(signal);
    if (m_inputTargetsLayerModel)
        m_inputTargetsLayerModel->onStackingPropertiesChange(signal);
    if (m_outputTargetsLayerModel)
        m_outputTargetsLayerModel->onStackingPropertiesChange(signal);
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onStackingPropertiesChange(signal);
}

void PlatformConfiguration::onLiveControlStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onLiveControlStateChange(signal);
}

void PlatformConfiguration::onOutputColorimetryStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_systemColourModel)
        m_systemColourModel->onOutputColorimetryStateChange(signal);
}

void PlatformConfiguration::onPanelNetworkStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_outputModel)
        m_outputModel->onPanelNetworkStateChange(signal);
}

void PlatformConfiguration::onProjectPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_outputModel)
        m_outputModel->onProjectPropertiesChange(signal);
    if (m_blackoutModel)
        m_blackoutModel->onProjectPropertiesChange(signal);
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onProjectPropertiesChange(signal);
}

void PlatformConfiguration::onTestPatternPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onTestPatternPropertiesChange(signal);
}

void PlatformConfiguration::onStackingMemberStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onStackingMemberStateChange(signal);
    if (m_blackoutModel)
        m_blackoutModel->onStackingMemberStateChange(signal);
    if (m_freezeModel)
        m_freezeModel->onStackingMemberStateChange(signal);
    if (m_fallbackFrameModel)
        m_fallbackFrameModel->onStackingMemberStateChange(signal);
    if (m_systemColourModel)
        m_systemColourModel->onStackingMemberStateChange(signal);
    if (m_inputColourSpaceModel)
        m_inputColourSpaceModel->onStackingMemberStateChange(signal);
    if (m_outputColourSpaceModel)
        m_outputColourSpaceModel->onStackingMemberStateChange(signal);
    if (m_inputTargetsLayerModel)
        m_inputTargetsLayerModel->onStackingMemberStateChange(signal);
    if (m_outputTargetsLayerModel)
        m_outputTargetsLayerModel->onStackingMemberStateChange(signal);
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onStackingMemberStateChange(signal);
}

void PlatformConfiguration::onVideoModeStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_fallbackFrameModel)
        m_fallbackFrameModel->onVideoModeStateChange(signal);
    if (m_freezeModel)
        m_freezeModel->onVideoModeStateChange(signal);
    if (m_blackoutModel)
        m_blackoutModel->onVideoModeStateChange(signal);
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoModeStateChange(signal);
}

void PlatformConfiguration::onVideoPipelineStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoPipelineStateChange(signal);
}

void PlatformConfiguration::onFallbackFrameChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_fallbackFrameModel)
        m_fallbackFrameModel->onFallbackFrameChange(signal);
}

void PlatformConfiguration::onCameraStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_outputModel)
        m_outputModel->onCameraStateChange(signal);
}

void PlatformConfiguration::onProjectOpenedInternal()
{
}

void PlatformConfiguration::onProjectClosedInternal()
{
}

void PlatformConfiguration::onPanelArrayChangeInternal(Archive::ArrayChange<Panel> const&)
{
}

void PlatformConfiguration::onVideoInputStateArrayChangeInternal(Archive::ArrayChangeSignal const&)
{
}

void PlatformConfiguration::onCanvasPropertiesChangeInternal(Archive::ObjectChangeSignal const&)
{
}

void PlatformConfiguration::onEditPresetChangeInternal(Archive::ObjectChangeSignal const&)
{
}

void PlatformConfiguration::onFailoverNetworkStateChangeInternal(Archive::ObjectChangeSignal const&)
{
}

void PlatformConfiguration::onFailoverPropertiesChangeInternal(Archive::ObjectChangeSignal const&)
{
}

void PlatformConfiguration::onLiveControlProfileChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_systemColourProxy)
        m_systemColourProxy->onLiveControlProfileChange(signal);
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onLiveControlProfileChange(signal);
}

void PlatformConfiguration::onVideoPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoPropertiesChange(signal);
}

void PlatformConfiguration::onVideoTimingStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoTimingStateChange(signal);
}

void PlatformConfiguration::onColourLutDataArrayChangeInternal(Archive::ArrayChange<ColourLutData> const&)
{
}

void PlatformConfiguration::onPanelOutputStateChangeInternal(Archive::ObjectChangeSignal const&)
{
}
