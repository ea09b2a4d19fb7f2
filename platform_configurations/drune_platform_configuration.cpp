#include "drune_platform_configuration.h"

#include <models/colour_stages/colour_correction_property_model.h>
#include <models/colour_stages/colour_replace_property_model.h>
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

DrunePlatformConfiguration::DrunePlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen,
                                                       HalcyteAppEngine& engine,
                                                       std::shared_ptr<PlatformDefinition> definition, Layout layout,
                                                       QObject* parent)
    : PlatformConfiguration(offline, hardwareInitAllowsProjectOpen, engine, std::move(definition), parent)
    , m_layout(layout)
{
}

DrunePlatformConfiguration::~DrunePlatformConfiguration() = default;

void DrunePlatformConfiguration::createStageModels()
{
    if (!hardwareInitAllowsProjectOpen())
        return;
    HalcyteAppEngine& appEngine = engine();
    PresetEditor* const editor = appEngine.presetEditor.get();
    if (editor) {
        auto makeInput = [&](std::size_t slot, VideoInputType type, quint8 index) {
            m_inputs[slot] = new VideoInputPropertyModel(*this, VideoInputKey{type, index}, *editor, this);
            m_inputProxies[slot] = new VideoInputProxyPropertyModel(m_inputs[slot], this);
        };
        makeInput(0, VideoInputType::Dvi, 0);
        if (m_layout.sdiInputs) {
            makeInput(1, VideoInputType::Sdi, 0);
            makeInput(2, VideoInputType::Sdi, 1);
        }
        if (m_layout.scaler) {
            m_scaler = new ScalerPropertyModel(*this, *editor, this);
            m_scalerProxy = new ScalerProxyPropertyModel(m_scaler, this);
        }
    }
    createSharedStageModels();
    createColourStageModels();
    createOutputAndLiveControlModels();

    // Registered in the processor's stage order; the table keeps them by id.
    if (m_inputProxies[0])
        registerProperty(PropertyId::DviInput0, m_inputProxies[0]);
    if (m_inputProxies[1]) {
        registerProperty(PropertyId::SdiInput0, m_inputProxies[1]);
        registerProperty(PropertyId::SdiInput1, m_inputProxies[2]);
    }
    if (m_scalerProxy)
        registerProperty(PropertyId::Scaler, m_scalerProxy);
    registerSharedStageModels();

    // The W6's inputs exclude each other; a single input needs no choice.
    if (m_layout.sdiInputs) {
        m_inputActions = new QActionGroup(this);
        forEachInput([this](VideoInputPropertyModel* model) {
            if (QAction* const select = model->action(0))
                m_inputActions->addAction(select);
        });
    } else if (m_inputs[0]) {
        if (QAction* const select = m_inputs[0]->action(0))
            select->setVisible(false);
    }
}

void DrunePlatformConfiguration::createColourStageModels()
{
    HalcyteAppEngine& appEngine = engine();
    PresetEditor* const editor = appEngine.presetEditor.get();
    if (!editor)
        return;
    if (m_layout.colourStages) {
        m_colourReplace = new ColourReplacePropertyModel(*editor, this);
        m_colourCorrection = new ColourCorrectionPropertyModel(*editor, this);
        registerProperty(PropertyId::ColourReplace, m_colourReplace);
        registerProperty(PropertyId::ColourCorrection, m_colourCorrection);
    }
    createSystemColourModels(*editor);
}

template <typename F>
void DrunePlatformConfiguration::forEachInput(F&& f) const
{
    for (VideoInputPropertyModel* const model : m_inputs)
        if (model)
            f(model);
}

template <typename F>
void DrunePlatformConfiguration::forEachInputProxy(F&& f) const
{
    for (VideoInputProxyPropertyModel* const proxy : m_inputProxies)
        if (proxy)
            f(proxy);
}

QString DrunePlatformConfiguration::groupTitle(char const* text) const
{
    // Translated in the concrete class's context, when the group is shown.
    return QCoreApplication::translate(metaObject()->className(), text);
}

std::vector<PipelineTileGroup> DrunePlatformConfiguration::getPipelineTileGroups()
{
    // The groups carry no tiles until the pipeline tiles exist.
    std::vector<PipelineTileGroup> groups;
    bool const j4 = !m_layout.sdiInputs && !m_layout.scaler;
    groups.push_back({[this, j4] { return j4 ? groupTitle("Input") : groupTitle("Inputs"); }, {}});
    if (m_layout.scaler)
        groups.push_back({[this] { return groupTitle("Processing"); }, {}});
    groups.push_back({[this] { return groupTitle("Override"); }, {}});
    groups.push_back({[this] { return groupTitle("Output"); }, {}});
    return groups;
}

PipelineTileGroup DrunePlatformConfiguration::getPipelineSystemGroup()
{
    return {[this] { return groupTitle("System"); }, {}};
}

VideoInputPropertyModel* DrunePlatformConfiguration::getVideoInputPropertyModel(VideoInputKey const& key)
{
    if (key.type == VideoInputType::Dvi)
        return key.index == 0 ? m_inputs[0] : nullptr;
    if (key.type == VideoInputType::Sdi && m_layout.sdiInputs)
        return key.index == 0 ? m_inputs[1] : m_inputs[2];
    return nullptr;
}

PipelineTile* DrunePlatformConfiguration::getVideoInputTile(VideoInputKey const&)
{
    return nullptr;
}

void DrunePlatformConfiguration::onProjectOpenedInternal()
{
    for (std::size_t i = 0; i < m_inputs.size(); ++i) {
        if (m_inputs[i])
            m_inputs[i]->onProjectOpened();
        if (m_inputProxies[i])
            m_inputProxies[i]->onProjectOpened();
    }
    if (m_scaler) {
        m_scaler->onProjectOpened();
        m_scalerProxy->onProjectOpened();
    }
    if (m_colourReplace) {
        m_colourReplace->onProjectOpened();
        m_colourCorrection->onProjectOpened();
    }
    openSharedStageModels();
}

void DrunePlatformConfiguration::onProjectClosedInternal()
{
    forEachInput([](VideoInputPropertyModel* model) { model->onProjectClosed(); });
    if (m_scaler)
        m_scaler->onProjectClosed();
    if (m_colourReplace) {
        m_colourReplace->onProjectClosed();
        m_colourCorrection->onProjectClosed();
    }
    closeSharedStageModels();
}

void DrunePlatformConfiguration::onVideoInputStateArrayChangeInternal(Archive::ArrayChangeSignal const& signal)
{
    forEachInput([&](VideoInputPropertyModel* model) { model->onVideoInputStateArrayChange(signal); });
    if (m_scaler)
        m_scaler->onVideoInputStateArrayChange(signal);
    if (m_outputModel)
        m_outputModel->onVideoInputStateArrayChange(signal);
}

void DrunePlatformConfiguration::onCanvasPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    forEachInput([&](VideoInputPropertyModel* model) { model->onCanvasPropertiesChange(signal); });
    if (m_scaler) {
        m_scaler->onCanvasPropertiesChange(signal);
        m_scalerProxy->onCanvasPropertiesChange(signal);
    }
    if (m_outputModel)
        m_outputModel->onCanvasPropertiesChange(signal);
}

void DrunePlatformConfiguration::onEditPresetChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    forEachInput([&](VideoInputPropertyModel* model) { model->onEditPresetChange(signal); });
    forEachInputProxy([&](VideoInputProxyPropertyModel* proxy) { proxy->onEditPresetChange(signal); });
    if (m_scaler)
        m_scaler->onEditPresetChange(signal);
    if (m_outputModel)
        m_outputModel->onEditPresetChange(signal);
}

void DrunePlatformConfiguration::onLiveControlProfileChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    forEachInputProxy([&](VideoInputProxyPropertyModel* proxy) { proxy->onLiveControlProfileChange(signal); });
    if (m_scalerProxy)
        m_scalerProxy->onLiveControlProfileChange(signal);
    PlatformConfiguration::onLiveControlProfileChangeInternal(signal);
}

void DrunePlatformConfiguration::onStackingPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    PlatformConfiguration::onStackingPropertiesChangeInternal(signal);
    if (m_colourCorrection) {
        m_colourCorrection->onStackingPropertiesChange(signal);
        m_colourReplace->onStackingPropertiesChange(signal);
    }
    forEachInput([&](VideoInputPropertyModel* model) { model->onStackingPropertiesChange(signal); });
}

void DrunePlatformConfiguration::onStackingMemberStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    PlatformConfiguration::onStackingMemberStateChangeInternal(signal);
    if (m_colourCorrection) {
        m_colourCorrection->onStackingMemberStateChange(signal);
        m_colourReplace->onStackingMemberStateChange(signal);
    }
    forEachInput([&](VideoInputPropertyModel* model) { model->onStackingMemberStateChange(signal); });
}

void DrunePlatformConfiguration::onVideoPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    forEachInput([&](VideoInputPropertyModel* model) { model->onVideoPropertiesChange(signal); });
    if (m_scaler)
        m_scaler->onVideoPropertiesChange(signal);
    if (m_testPatternPropertyModel && m_layout.testPatternFollowsVideoProperties)
        m_testPatternPropertyModel->onVideoPropertiesChange(signal);
    if (m_outputModel)
        m_outputModel->onVideoPropertiesChange(signal);
}

void DrunePlatformConfiguration::onVideoTimingStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    forEachInput([&](VideoInputPropertyModel* model) { model->onVideoTimingStateChange(signal); });
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoTimingStateChange(signal);
    if (m_outputModel)
        m_outputModel->onVideoTimingStateChange(signal);
}
