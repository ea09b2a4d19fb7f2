/*
 * Assembles the Welk family's pipeline: it owns the tiles, makes the models behind them, registers
 * those models as properties and passes project events on to them. The constructor makes the tiles
 * alone; onConstruction later makes the models and binds them to the tiles. From then on the
 * change handlers forward each signal to the models concerned. Models made under one condition
 * form a block, and one pointer of the block is tested for the whole of it.
 */
#include "welk_platform_configuration.h"

#include <models/colour_stages/colour_correction_property_model.h>
#include <models/colour_stages/colour_curve_model.h>
#include <models/colour_stages/colour_curves_property_model.h>
#include <models/colour_stages/colour_lut_property_model.h>
#include <models/colour_stages/colour_replace_property_model.h>
#include <models/markers/hidden_marker_global_property_model.h>
#include <models/markers/hidden_marker_override_property_model.h>
#include <models/processor_status/welk_processor_status_property_model.h>
#include <models/frames/frame_property_model.h>
#include <models/frames/frame_store_model.h>
#include <models/live_control/live_control_profile_property_model.h>
#include <models/stages/blackout_property_model.h>
#include <models/stages/fallback_frame_property_model.h>
#include <models/stages/freeze_property_model.h>
#include <models/output/output_property_model.h>
#include <models/colour_stages/system_colour_proxy_property_model.h>
#include <models/stages/scaler_property_model.h>
#include <models/stages/scaler_proxy_property_model.h>
#include <models/stages/video_input_property_model.h>
#include <models/stages/video_input_proxy_property_model.h>
#include <models/test_patterns/test_pattern_model.h>
#include <models/test_patterns/test_pattern_property_model.h>

#include <appengine/halcyte_app_engine.h>
#include <models/presets/preset_editor.h>
#include <appengine/parts/property_widget_list.h>
#include <widgets/pipeline/tiles/camera_tile.h>
#include <widgets/pipeline/tiles/blackout_tile.h>
#include <widgets/pipeline/tiles/colour_correct_tile.h>
#include <widgets/pipeline/tiles/colour_curves_tile.h>
#include <widgets/pipeline/tiles/colour_lut_tile.h>
#include <widgets/pipeline/tiles/colour_replace_tile.h>
#include <widgets/pipeline/tiles/control_tile.h>
#include <widgets/pipeline/tiles/freeze_tile.h>
#include <widgets/pipeline/tiles/global_colour_tile.h>
#include <widgets/pipeline/tiles/network_tile.h>
#include <widgets/pipeline/tiles/scaler_tile.h>
#include <widgets/pipeline/tiles/test_pattern_tile.h>
#include <widgets/pipeline/tiles/video_input_tile.h>
#include <appengine/processor_ui_core.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_input_key.h>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>

#include <initializer_list>
#include <optional>

// The tiles in the order of the family's stages: declared in that order and
// made in it, they are destroyed in the reverse.
struct WelkPlatformConfiguration::Tiles {
    Tiles(PropertyWidgetList& list, CanvasActiveArea* activeArea, PlatformConfiguration const& configuration)
    {
        sdiInput.emplace(VideoInputKey{VideoInputType::Sdi, 0}, list);
        hdmiInput.emplace(VideoInputKey{VideoInputType::Hdmi, 0}, list);
        // The scaler tile needs the canvas area by reference, so it is the one tile that can be
        // missing from the set. Code that uses it has to test it first.
        if (activeArea)
            scaler.emplace(*activeArea, list);
        colourReplace.emplace(list);
        colourCorrect.emplace(list);
        colourCurves.emplace(list);
        colourLut.emplace(list);
        testPattern.emplace(list, configuration);
        freeze.emplace(list);
        blackout.emplace(list);
        globalColour.emplace(list);
        network.emplace(list, configuration);
        control.emplace(list);
        camera.emplace(list);
    }

    // The optionals let the constructor body decide what is made. A new member also needs its
    // emplace call above, because bindTiles dereferences the tiles other than the scaler without a
    // test.
    std::optional<VideoInputTile> sdiInput;
    std::optional<VideoInputTile> hdmiInput;
    std::optional<ScalerTile> scaler;
    std::optional<ColourReplaceTile> colourReplace;
    std::optional<ColourCorrectTile> colourCorrect;
    std::optional<ColourCurvesTile> colourCurves;
    std::optional<ColourLutTile> colourLut;
    std::optional<TestPatternTile> testPattern;
    std::optional<FreezeTile> freeze;
    std::optional<BlackoutTile> blackout;
    std::optional<GlobalColourTile> globalColour;
    std::optional<NetworkTile> network;
    std::optional<ControlTile> control;
    std::optional<CameraTile> camera;
};

WelkPlatformConfiguration::WelkPlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen,
                                                     HalcyteAppEngine& engine,
                                                     std::shared_ptr<PlatformDefinition> definition, QObject* parent)
    : PlatformConfiguration(offline, hardwareInitAllowsProjectOpen, engine, std::move(definition), parent)
{
    ProcessorUiCore* const core = engine.processorUiCore.get();
    // Without an interface core or its widget list m_tiles stays null, and the configuration works
    // with its models alone. The tiles receive this object while it is still being constructed,
    // before its models exist, so they cannot fetch models from it yet.
    if (core && core->propertyWidgetList)
        m_tiles = std::make_unique<Tiles>(*core->propertyWidgetList, core->canvasActiveArea.get(), *this);
}

// Defined here because deleting the tiles needs the complete Tiles type, which only this file has.
WelkPlatformConfiguration::~WelkPlatformConfiguration() = default;

// The second phase of setup, run after the constructor. The status model comes before the project
// check, so it is available even when projects may not be opened.
void WelkPlatformConfiguration::onConstruction(HalcyteAppEngine& engine)
{
    if (ProcessorStatus* const status = engine.getProcessorStatus())
        m_processorStatusModel = new WelkProcessorStatusPropertyModel(*status, this);
    // Stopping here leaves the stage models unmade, their properties unregistered and the tiles
    // unbound, which is why the handlers below test their pointers.
    if (!hardwareInitAllowsProjectOpen())
        return;

    // These six pointers are set together or not at all, so later code tests m_sdiInput or
    // m_sdiProxy on behalf of the whole block. Making one of them under another condition would
    // break those tests.
    if (PresetEditor* const editor = engine.presetEditor.get()) {
        m_sdiInput = new VideoInputPropertyModel(*this, VideoInputKey{VideoInputType::Sdi, 0}, *editor, this);
        m_sdiProxy = new VideoInputProxyPropertyModel(m_sdiInput, this);
        m_hdmiInput = new VideoInputPropertyModel(*this, VideoInputKey{VideoInputType::Hdmi, 0}, *editor, this);
        m_hdmiProxy = new VideoInputProxyPropertyModel(m_hdmiInput, this);
        m_scaler = new ScalerPropertyModel(*this, *editor, this);
        m_scalerProxy = new ScalerProxyPropertyModel(m_scaler, this);
    }
    createSharedStageModels();
    // This step registers its own properties as it goes, unlike the steps before and after it,
    // whose models are registered further down.
    createColourAndMarkerModels(engine);
    createOutputAndLiveControlModels();

    // The proxies are what the property ids lead to; the models behind them are reached through
    // getVideoInputPropertyModel or the proxies themselves.
    if (m_sdiProxy) {
        registerProperty(PropertyId::SdiInput0, m_sdiProxy);
        registerProperty(PropertyId::HdmiInput0, m_hdmiProxy);
        registerProperty(PropertyId::Scaler, m_scalerProxy);
    }
    registerSharedStageModels();
    registerProperty(PropertyId::CameraEditor, nullptr);
    // Binding has to follow the creation steps, because the tiles are given the pointers as they
    // are now.
    bindTiles();

    // The two inputs' selection actions exclude each other.
    m_inputActions = new QActionGroup(this);
    // Without a preset editor both inputs are null and the group stays empty. An input that offers
    // no action 0 is left out.
    for (VideoInputPropertyModel* const input : {m_sdiInput, m_hdmiInput})
        if (input && input->action(0))
            m_inputActions->addAction(input->action(0));
}

void WelkPlatformConfiguration::createColourAndMarkerModels(HalcyteAppEngine& engine)
{
    // The five colour models share one condition, the preset editor, even though the two curve
    // models do not take it. Later code relies on that and tests a single pointer for several of
    // them.
    if (PresetEditor* const editor = engine.presetEditor.get()) {
        m_colourReplace = new ColourReplacePropertyModel(*editor, this);
        m_colourCorrection = new ColourCorrectionPropertyModel(*editor, this);
        // This model is not registered as a property; it reaches the curves tile through
        // getColourCurveModel.
        m_colourCurveModel = new ColourCurveModel(this);
        m_colourCurves = new ColourCurvesPropertyModel(this);
        m_colourLut = new ColourLutPropertyModel(*editor, this);
        registerProperty(PropertyId::ColourReplace, m_colourReplace);
        registerProperty(PropertyId::ColourCorrection, m_colourCorrection);
        registerProperty(PropertyId::ColourCurves, m_colourCurves);
        registerProperty(PropertyId::ColourLut, m_colourLut);
        // Needs the support tracker as well as the editor, so the system colour pair can be
        // missing while the five models above exist.
        createSystemColourModels(*editor);
    }
    // The marker models do not depend on the preset editor and are made in either case.
    m_markerGlobal = new HiddenMarkerGlobalPropertyModel(this);
    m_markerOverride = new HiddenMarkerOverridePropertyModel(this);
    registerProperty(PropertyId::HiddenMarkerGlobal, m_markerGlobal);
    registerProperty(PropertyId::HiddenMarkerOverride, m_markerOverride);
}

void WelkPlatformConfiguration::bindTiles()
{
    // No tiles means no interface to bind. With tiles but no preset editor, the input and colour
    // setters below are passed null models, so they must accept null.
    if (!m_tiles)
        return;
    // The SDI tile shows the input model itself, the HDMI tile its live-control proxy.
    m_tiles->sdiInput->setPropertyModel(m_sdiInput);
    m_tiles->hdmiInput->setPropertyModel(m_hdmiProxy);
    if (m_tiles->scaler)
        m_tiles->scaler->setPropertyModel(m_scalerProxy);
    m_tiles->colourReplace->setPropertyModel(m_colourReplace);
    m_tiles->colourCorrect->setPropertyModel(m_colourCorrection);
    m_tiles->colourCurves->setPropertyModel(m_colourCurves);
    // The curves tile takes two models, the registered property model and the curve model beside
    // it.
    m_tiles->colourCurves->setColourCurveModel(getColourCurveModel());
    m_tiles->colourLut->setPropertyModel(m_colourLut);
    bindTestPatternTile(*m_tiles->testPattern);
    m_tiles->freeze->setPropertyModel(m_freezeModel);
    m_tiles->blackout->setPropertyModel(m_blackoutModel);
    m_tiles->globalColour->setPropertyModel(m_systemColourProxy);
    m_tiles->network->setPropertyModel(m_outputModel);
    m_tiles->control->setPropertyModel(m_liveControlProfilePropertyModel);
    // The camera tile shares the output model with the network tile, so both receive null when the
    // engine has no redundancy error monitor.
    m_tiles->camera->setPropertyModel(m_outputModel);
}

ColourCurveModel* WelkPlatformConfiguration::getColourCurveModel()
{
    return m_colourCurveModel;
}

void WelkPlatformConfiguration::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    PlatformConfiguration::handleSelectionChange(deselected, selected);
    // The override model exists only once setup got past the project check, while selection
    // changes may arrive without it.
    if (m_markerOverride)
        m_markerOverride->handleSelectionChange(deselected, selected);
}

QString WelkPlatformConfiguration::groupTitle(char const* text) const
{
    // The text is both the lookup key and the fallback shown when no translation is found. The
    // context string has to match the one the translations are filed under.
    return QCoreApplication::translate("WelkPlatformConfiguration", text);
}

std::vector<PipelineTileGroup> WelkPlatformConfiguration::getPipelineTileGroups()
{
    // Takes a pointer to any member of Tiles, so one helper serves the different tile types.
    // Without tiles it gives null for each entry, and the groups keep their shape and order.
    auto const tile = [this](auto Tiles::*member) { return m_tiles ? pipelineTileOrNull((*m_tiles).*member) : nullptr; };
    // The titles are passed as lambdas, so the translation is looked up when a title is asked for
    // and not when the groups are built. They capture this configuration and must not be called
    // after it is gone.
    return {pipelineTileGroupOf([this] { return groupTitle("Inputs"); }, {tile(&Tiles::sdiInput), tile(&Tiles::hdmiInput)}),
            pipelineTileGroupOf([this] { return groupTitle("Processing"); },
                              {tile(&Tiles::scaler), tile(&Tiles::colourReplace), tile(&Tiles::colourCorrect), tile(&Tiles::colourCurves),
                               tile(&Tiles::colourLut)}),
            pipelineTileGroupOf([this] { return groupTitle("Override"); },
                              // Freeze and blackout act on a connected processor.
                              {tile(&Tiles::testPattern), isOffline() ? nullptr : tile(&Tiles::freeze),
                               isOffline() ? nullptr : tile(&Tiles::blackout)}),
            pipelineTileGroupOf([this] { return groupTitle("Output"); },
                              {tile(&Tiles::globalColour), tile(&Tiles::network), tile(&Tiles::camera)})};
}

PipelineTileGroup WelkPlatformConfiguration::getPipelineSystemGroup()
{
    // The failover tile comes first on a processor that offers failover.
    bool const failover = getPlatformDefinition()->hasCapability(PlatformDefinition::Failover);
    PipelineTile* const control = m_tiles ? pipelineTileOrNull(m_tiles->control) : nullptr;
    // The control tile keeps second place whether or not there is a failover tile, since a missing
    // one is passed as null.
    return pipelineTileGroupOf([this] { return groupTitle("System"); },
                             {failover ? getFailoverTile() : nullptr, control});
}

// Gives the input model itself, not its proxy. Both inputs have index 0, so Sdi 0 yields
// m_sdiInput while Sdi 1 yields null. Null also comes back for a supported key when the models
// were not made.
VideoInputPropertyModel* WelkPlatformConfiguration::getVideoInputPropertyModel(VideoInputKey const& key)
{
    if (key.index != 0)
        return nullptr;
    if (key.type == VideoInputType::Sdi)
        return m_sdiInput;
    if (key.type == VideoInputType::Hdmi)
        return m_hdmiInput;
    return nullptr;
}

PipelineTile* WelkPlatformConfiguration::getVideoInputTile(VideoInputKey const& key)
{
    // The tiles are tested here as well as the index, because the branches below dereference
    // m_tiles. A tile can exist for a key whose model is null, as the two are made under different
    // conditions.
    if (!m_tiles || key.index != 0)
        return nullptr;
    if (key.type == VideoInputType::Sdi)
        return pipelineTileOrNull(m_tiles->sdiInput);
    if (key.type == VideoInputType::Hdmi)
        return pipelineTileOrNull(m_tiles->hdmiInput);
    return nullptr;
}

PipelineTile* WelkPlatformConfiguration::getFailoverTile()
{
    // There is no failover tile at this level, so the capability alone does not put one in the
    // system group.
    return nullptr;
}

void WelkPlatformConfiguration::onProjectOpenedInternal()
{
    // Each model is opened before the proxy that wraps it.
    if (m_sdiInput) {
        m_sdiInput->onProjectOpened();
        m_sdiProxy->onProjectOpened();
        m_hdmiInput->onProjectOpened();
        m_hdmiProxy->onProjectOpened();
        m_scaler->onProjectOpened();
        m_scalerProxy->onProjectOpened();
    }
    // Stands for the five colour models made in one block. The system colour pair is opened with
    // the shared stages below, where it has its own test.
    if (m_colourReplace) {
        m_colourReplace->onProjectOpened();
        m_colourCorrection->onProjectOpened();
        m_colourCurveModel->onProjectOpened();
        m_colourCurves->onProjectOpened();
        m_colourLut->onProjectOpened();
    }
    openSharedStageModels();
    // The two marker models are made one after the other without a condition between them, so one
    // test covers both.
    if (m_markerGlobal) {
        m_markerGlobal->onProjectOpened();
        m_markerOverride->onProjectOpened();
    }
}

// Reaches fewer models than opening does: the input and scaler proxies, the two curve models and
// the marker models get no call here.
void WelkPlatformConfiguration::onProjectClosedInternal()
{
    if (m_sdiInput) {
        m_sdiInput->onProjectClosed();
        m_hdmiInput->onProjectClosed();
        m_scaler->onProjectClosed();
    }
    if (m_colourReplace) {
        m_colourReplace->onProjectClosed();
        m_colourCorrection->onProjectClosed();
        m_colourLut->onProjectClosed();
    }
    closeSharedStageModels();
}

void WelkPlatformConfiguration::onVideoInputStateArrayChangeInternal(Archive::ArrayChangeSignal const& signal)
{
    if (m_sdiInput) {
        m_sdiInput->onVideoInputStateArrayChange(signal);
        m_hdmiInput->onVideoInputStateArrayChange(signal);
        // The scaler follows the state of the video inputs too, so it is told along with them.
        m_scaler->onVideoInputStateArrayChange(signal);
    }
    if (m_outputModel)
        m_outputModel->onVideoInputStateArrayChange(signal);
}

void WelkPlatformConfiguration::onCanvasPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_sdiInput) {
        m_sdiInput->onCanvasPropertiesChange(signal);
        m_hdmiInput->onCanvasPropertiesChange(signal);
        m_scaler->onCanvasPropertiesChange(signal);
        // The scaler proxy is told after its model, so it acts once the model has seen the change.
        // The input proxies do not receive canvas changes.
        m_scalerProxy->onCanvasPropertiesChange(signal);
    }
    if (m_outputModel)
        m_outputModel->onCanvasPropertiesChange(signal);
}

void WelkPlatformConfiguration::onEditPresetChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_sdiInput) {
        // Both inputs take the preset change before either proxy does. The scaler model is told as
        // well, but not its proxy.
        m_sdiInput->onEditPresetChange(signal);
        m_hdmiInput->onEditPresetChange(signal);
        m_sdiProxy->onEditPresetChange(signal);
        m_hdmiProxy->onEditPresetChange(signal);
        m_scaler->onEditPresetChange(signal);
    }
    // The curve model is told before the property model of the curves. The replace, correction and
    // table models are not called from this handler.
    if (m_colourCurveModel) {
        m_colourCurveModel->onEditPresetChange(signal);
        m_colourCurves->onEditPresetChange(signal);
    }
    if (m_outputModel)
        m_outputModel->onEditPresetChange(signal);
}

void WelkPlatformConfiguration::onLiveControlProfileChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    // Live control concerns the proxies, so the input and scaler models themselves are not called.
    if (m_sdiProxy) {
        m_sdiProxy->onLiveControlProfileChange(signal);
        m_hdmiProxy->onLiveControlProfileChange(signal);
        m_scalerProxy->onLiveControlProfileChange(signal);
    }
    // The base handler runs last here, whereas the stacking handlers below call it first. An
    // override that drops this call would cut off whatever the base does with the profile.
    PlatformConfiguration::onLiveControlProfileChangeInternal(signal);
}

void WelkPlatformConfiguration::onStackingPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    PlatformConfiguration::onStackingPropertiesChangeInternal(signal);
    // The curves pointer stands for the correction and replace models too, as they come from the
    // same block. The colour table model is not part of stacking changes.
    if (m_colourCurves) {
        m_colourCurves->onStackingPropertiesChange(signal);
        m_colourCorrection->onStackingPropertiesChange(signal);
        m_colourReplace->onStackingPropertiesChange(signal);
    }
    if (m_sdiInput) {
        m_sdiInput->onStackingPropertiesChange(signal);
        m_hdmiInput->onStackingPropertiesChange(signal);
    }
    if (m_outputModel)
        m_outputModel->onStackingPropertiesChange(signal);
}

void WelkPlatformConfiguration::onStackingMemberStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    // Follows the same path as the stacking properties handler, base first and then colour, inputs
    // and output, so a model added to one usually belongs in the other.
    PlatformConfiguration::onStackingMemberStateChangeInternal(signal);
    if (m_colourCurves) {
        m_colourCurves->onStackingMemberStateChange(signal);
        m_colourCorrection->onStackingMemberStateChange(signal);
        m_colourReplace->onStackingMemberStateChange(signal);
    }
    if (m_sdiInput) {
        m_sdiInput->onStackingMemberStateChange(signal);
        m_hdmiInput->onStackingMemberStateChange(signal);
    }
    if (m_outputModel)
        m_outputModel->onStackingMemberStateChange(signal);
}

void WelkPlatformConfiguration::onVideoPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    // The inputs and the scaler are told directly, without their proxies.
    if (m_sdiInput) {
        m_sdiInput->onVideoPropertiesChange(signal);
        m_hdmiInput->onVideoPropertiesChange(signal);
        m_scaler->onVideoPropertiesChange(signal);
    }
    if (m_outputModel)
        m_outputModel->onVideoPropertiesChange(signal);
    if (m_markerGlobal) {
        m_markerGlobal->onVideoPropertiesChange(signal);
        m_markerOverride->onVideoPropertiesChange(signal);
    }
    // Tested on its own because it is made with the shared stages and exists even when there is no
    // preset editor and so no inputs.
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoPropertiesChange(signal);
}

void WelkPlatformConfiguration::onVideoTimingStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    // Timing changes go to the two inputs but not to the scaler, although the same pointer guards
    // all three.
    if (m_sdiInput) {
        m_sdiInput->onVideoTimingStateChange(signal);
        m_hdmiInput->onVideoTimingStateChange(signal);
    }
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoTimingStateChange(signal);
    if (m_outputModel)
        m_outputModel->onVideoTimingStateChange(signal);
}

void WelkPlatformConfiguration::onPanelOutputStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_sdiInput) {
        m_sdiInput->onPanelOutputStateChange(signal);
        m_hdmiInput->onPanelOutputStateChange(signal);
    }
    // The output model has its own test because it depends on the redundancy error monitor, not on
    // the preset editor that the inputs need.
    if (m_outputModel)
        m_outputModel->onPanelOutputStateChange(signal);
}

void WelkPlatformConfiguration::onColourLutDataArrayChangeInternal(Archive::ArrayChange<ColourLutData> const& change)
{
    // Null when there was no preset editor or setup stopped at the project check; the change is
    // then dropped.
    if (m_colourLut)
        m_colourLut->onColourLutDataArrayChange(change);
}
