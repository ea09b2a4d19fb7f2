#include "welk_platform_configuration.h"

#include <models/colour_stages/colour_correction_property_model.h>
#include <models/colour_stages/colour_curve_model.h>
#include <models/colour_stages/colour_curves_property_model.h>
#include <models/colour_stages/colour_lut_property_model.h>
#include <models/colour_stages/colour_replace_property_model.h>
#include <models/markers/hidden_marker_global_property_model.h>
#include <models/markers/hidden_marker_override_property_model.h>
#include <models/processor_status/welk_processor_status_property_model.h>
#include <models/stages/output_property_model.h>
#include <models/stages/scaler_property_model.h>
#include <models/stages/scaler_proxy_property_model.h>
#include <models/stages/video_input_property_model.h>
#include <models/stages/video_input_proxy_property_model.h>
#include <models/test_patterns/test_pattern_property_model.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/preset_editor.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_input_key.h>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>

WelkPlatformConfiguration::WelkPlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen,
                                                     HalcyteAppEngine& engine,
                                                     std::shared_ptr<PlatformDefinition> definition, QObject* parent)
    : PlatformConfiguration(offline, hardwareInitAllowsProjectOpen, engine, std::move(definition), parent)
{
}

WelkPlatformConfiguration::~WelkPlatformConfiguration() = default;

void WelkPlatformConfiguration::onConstruction(HalcyteAppEngine& engine)
{
    if (ProcessorStatus* const status = engine.getProcessorStatus())
        m_processorStatusModel = new WelkProcessorStatusPropertyModel(*status, this);
    if (!hardwareInitAllowsProjectOpen())
        return;

    if (PresetEditor* const editor = engine.presetEditor.get()) {
        m_sdiInput = new VideoInputPropertyModel(*this, VideoInputKey{VideoInputType::Sdi, 0}, *editor, this);
        m_sdiProxy = new VideoInputProxyPropertyModel(m_sdiInput, this);
        m_hdmiInput = new VideoInputPropertyModel(*this, VideoInputKey{VideoInputType::Hdmi, 0}, *editor, this);
        m_hdmiProxy = new VideoInputProxyPropertyModel(m_hdmiInput, this);
        m_scaler = new ScalerPropertyModel(*this, *editor, this);
        m_scalerProxy = new ScalerProxyPropertyModel(m_scaler, this);
    }
    createSharedStageModels();
    createColourAndMarkerModels(engine);
    createOutputAndLiveControlModels();

    if (m_sdiProxy) {
        registerProperty(PropertyId::SdiInput0, m_sdiProxy);
        registerProperty(PropertyId::HdmiInput0, m_hdmiProxy);
        registerProperty(PropertyId::Scaler, m_scalerProxy);
    }
    registerSharedStageModels();
    registerProperty(PropertyId::CameraEditor, nullptr);

    // The two inputs' selection actions exclude each other.
    m_inputActions = new QActionGroup(this);
    for (VideoInputPropertyModel* const input : {m_sdiInput, m_hdmiInput})
        if (input && input->action(0))
            m_inputActions->addAction(input->action(0));
}

void WelkPlatformConfiguration::createColourAndMarkerModels(HalcyteAppEngine& engine)
{
    if (PresetEditor* const editor = engine.presetEditor.get()) {
        m_colourReplace = new ColourReplacePropertyModel(*editor, this);
        m_colourCorrection = new ColourCorrectionPropertyModel(*editor, this);
        m_colourCurveModel = new ColourCurveModel(this);
        m_colourCurves = new ColourCurvesPropertyModel(this);
        m_colourLut = new ColourLutPropertyModel(*editor, this);
        registerProperty(PropertyId::ColourReplace, m_colourReplace);
        registerProperty(PropertyId::ColourCorrection, m_colourCorrection);
        registerProperty(PropertyId::ColourCurves, m_colourCurves);
        registerProperty(PropertyId::ColourLut, m_colourLut);
        createSystemColourModels(*editor);
    }
    m_markerGlobal = new HiddenMarkerGlobalPropertyModel(this);
    m_markerOverride = new HiddenMarkerOverridePropertyModel(this);
    registerProperty(PropertyId::HiddenMarkerGlobal, m_markerGlobal);
    registerProperty(PropertyId::HiddenMarkerOverride, m_markerOverride);
}

ColourCurveModel* WelkPlatformConfiguration::getColourCurveModel()
{
    return m_colourCurveModel;
}

void WelkPlatformConfiguration::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    PlatformConfiguration::handleSelectionChange(deselected, selected);
    if (m_markerOverride)
        m_markerOverride->handleSelectionChange(deselected, selected);
}

QString WelkPlatformConfiguration::groupTitle(char const* text) const
{
    return QCoreApplication::translate("WelkPlatformConfiguration", text);
}

std::vector<PipelineTileGroup> WelkPlatformConfiguration::getPipelineTileGroups()
{
    // The groups carry no tiles until the pipeline tiles exist.
    return {{[this] { return groupTitle("Inputs"); }, {}},
            {[this] { return groupTitle("Processing"); }, {}},
            {[this] { return groupTitle("Override"); }, {}},
            {[this] { return groupTitle("Output"); }, {}}};
}

PipelineTileGroup WelkPlatformConfiguration::getPipelineSystemGroup()
{
    // The failover tile (first, on a processor that offers failover) and
    // the control tile join the group when the pipeline tiles exist.
    return {[this] { return groupTitle("System"); }, {}};
}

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

PipelineTile* WelkPlatformConfiguration::getVideoInputTile(VideoInputKey const&)
{
    return nullptr;
}

PipelineTile* WelkPlatformConfiguration::getFailoverTile()
{
    return nullptr;
}

void WelkPlatformConfiguration::onProjectOpenedInternal()
{
    if (m_sdiInput) {
        m_sdiInput->onProjectOpened();
        m_sdiProxy->onProjectOpened();
        m_hdmiInput->onProjectOpened();
        m_hdmiProxy->onProjectOpened();
        m_scaler->onProjectOpened();
        m_scalerProxy->onProjectOpened();
    }
    if (m_colourReplace) {
        m_colourReplace->onProjectOpened();
        m_colourCorrection->onProjectOpened();
        m_colourCurveModel->onProjectOpened();
        m_colourCurves->onProjectOpened();
        m_colourLut->onProjectOpened();
    }
    openSharedStageModels();
    if (m_markerGlobal) {
        m_markerGlobal->onProjectOpened();
        m_markerOverride->onProjectOpened();
    }
}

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
        m_scalerProxy->onCanvasPropertiesChange(signal);
    }
    if (m_outputModel)
        m_outputModel->onCanvasPropertiesChange(signal);
}

void WelkPlatformConfiguration::onEditPresetChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_sdiInput) {
        m_sdiInput->onEditPresetChange(signal);
        m_hdmiInput->onEditPresetChange(signal);
        m_sdiProxy->onEditPresetChange(signal);
        m_hdmiProxy->onEditPresetChange(signal);
        m_scaler->onEditPresetChange(signal);
    }
    if (m_colourCurveModel) {
        m_colourCurveModel->onEditPresetChange(signal);
        m_colourCurves->onEditPresetChange(signal);
    }
    if (m_outputModel)
        m_outputModel->onEditPresetChange(signal);
}

void WelkPlatformConfiguration::onLiveControlProfileChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_sdiProxy) {
        m_sdiProxy->onLiveControlProfileChange(signal);
        m_hdmiProxy->onLiveControlProfileChange(signal);
        m_scalerProxy->onLiveControlProfileChange(signal);
    }
    PlatformConfiguration::onLiveControlProfileChangeInternal(signal);
}

void WelkPlatformConfiguration::onStackingPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    PlatformConfiguration::onStackingPropertiesChangeInternal(signal);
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
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoPropertiesChange(signal);
}

void WelkPlatformConfiguration::onVideoTimingStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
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
    if (m_outputModel)
        m_outputModel->onPanelOutputStateChange(signal);
}

void WelkPlatformConfiguration::onColourLutDataArrayChangeInternal(Archive::ArrayChange<ColourLutData> const& change)
{
    if (m_colourLut)
        m_colourLut->onColourLutDataArrayChange(change);
}
