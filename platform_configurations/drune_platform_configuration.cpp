/*
 * Builds and drives the stage models and pipeline tiles of the Drune processors, with a Layout
 * saying which optional stages exist. The constructor makes the tiles if the processor UI offers a
 * widget list; createStageModels later makes the models, registers them by PropertyId and binds
 * them to the tiles. After that the handlers pass project and change notifications on to the
 * models that exist. Optional stages are null pointers or empty optionals, so they are tested
 * before use. Low latency and front-end bypass also switch the scaler and colour tiles off.
 */
#include "drune_platform_configuration.h"

#include <models/colour_stages/colour_correction_property_model.h>
#include <models/colour_stages/colour_replace_property_model.h>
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
#include <widgets/pipeline/tiles/blackout_tile.h>
#include <widgets/pipeline/tiles/colour_correct_tile.h>
#include <widgets/pipeline/tiles/colour_replace_tile.h>
#include <widgets/pipeline/tiles/control_tile.h>
#include <widgets/pipeline/tiles/freeze_tile.h>
#include <widgets/pipeline/tiles/global_colour_tile.h>
#include <widgets/pipeline/tiles/network_tile.h>
#include <widgets/pipeline/tiles/scaler_tile.h>
#include <widgets/pipeline/tiles/test_pattern_tile.h>
#include <widgets/pipeline/tiles/video_input_tile.h>
#include <appengine/processor_ui_core.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/video/video_properties.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>

#include <initializer_list>
#include <optional>

// The tiles in the order of the processor's stages: declared in that order
// and made in it, they are destroyed in the reverse. A stage the model lacks
// leaves its tile empty.
struct DrunePlatformConfiguration::Tiles {
    Tiles(PropertyWidgetList& list, CanvasActiveArea* activeArea, PlatformConfiguration const& configuration,
          Layout const& layout)
    {
        // The slots are fixed and match those of m_inputs: 0 is DVI, 1 and 2 are SDI. bindTiles
        // pairs tiles and models by that index.
        inputs[0].emplace(VideoInputKey{VideoInputType::Dvi, 0}, list);
        if (layout.sdiInputs) {
            inputs[1].emplace(VideoInputKey{VideoInputType::Sdi, 0}, list);
            inputs[2].emplace(VideoInputKey{VideoInputType::Sdi, 1}, list);
        }
        // The scaler tile needs the canvas area, so it stays empty when the UI has none, even if
        // the layout has a scaler.
        if (layout.scaler && activeArea)
            scaler.emplace(*activeArea, list);
        // Both colour tiles are made together; bindTiles tests the first and relies on the second
        // being there.
        if (layout.colourStages) {
            colourReplace.emplace(list);
            colourCorrect.emplace(list);
        }
        // From here on the tiles exist in every layout, which lets bindTiles dereference them
        // without a test.
        testPattern.emplace(list, configuration);
        freeze.emplace(list);
        blackout.emplace(list);
        globalColour.emplace(list);
        network.emplace(list, configuration);
        control.emplace(list);
    }

    // DVI, SDI 0, SDI 1.
    std::optional<VideoInputTile> inputs[3];
    std::optional<ScalerTile> scaler;
    std::optional<ColourReplaceTile> colourReplace;
    std::optional<ColourCorrectTile> colourCorrect;
    std::optional<TestPatternTile> testPattern;
    std::optional<FreezeTile> freeze;
    std::optional<BlackoutTile> blackout;
    std::optional<GlobalColourTile> globalColour;
    std::optional<NetworkTile> network;
    std::optional<ControlTile> control;
};

namespace {

// Either flag is enough. Null properties count as no low latency, so callers can pass the result
// of a failed lookup or cast directly.
bool drunePipelineLowLatency(VideoProperties const* properties)
{
    return properties && (properties->lowLatencyEnabled || properties->ultraLowLatencyEnabled);
}

} // namespace

DrunePlatformConfiguration::DrunePlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen,
                                                       HalcyteAppEngine& engine,
                                                       std::shared_ptr<PlatformDefinition> definition, Layout layout,
                                                       QObject* parent)
    : PlatformConfiguration(offline, hardwareInitAllowsProjectOpen, engine, std::move(definition), parent)
    , m_layout(layout)
{
    ProcessorUiCore* const core = engine.processorUiCore.get();
    // Without a widget list m_tiles stays null and the configuration works with models alone, so
    // each use of the tiles must allow for that. The tiles receive *this before the derived class
    // is constructed: a virtual call on it from their constructors would not reach the derived
    // override.
    if (core && core->propertyWidgetList)
        m_tiles = std::make_unique<Tiles>(*core->propertyWidgetList, core->canvasActiveArea.get(), *this, m_layout);
}

// Defined here because Tiles is complete only in this file, and deleting it through the smart
// pointer needs the complete type.
DrunePlatformConfiguration::~DrunePlatformConfiguration() = default;

// Works in a fixed order: make the models, register them, bind the tiles, then set up the input
// actions. Each later step reads the member pointers that the earlier ones set.
void DrunePlatformConfiguration::createStageModels()
{
    // When project opening is not allowed no stage model is made here, which is one reason why the
    // handlers below test their pointers.
    if (!hardwareInitAllowsProjectOpen())
        return;
    HalcyteAppEngine& appEngine = engine();
    PresetEditor* const editor = appEngine.presetEditor.get();
    // Without a preset editor the inputs and the scaler are left out, but the shared and output
    // models still get their turn below.
    if (editor) {
        // Model and proxy are made as a pair in the same slot, the proxy on top of the model, so a
        // slot with a proxy also has a model.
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
    // Slots 1 and 2 are filled together, so testing the first covers both.
    if (m_inputProxies[1]) {
        registerProperty(PropertyId::SdiInput0, m_inputProxies[1]);
        registerProperty(PropertyId::SdiInput1, m_inputProxies[2]);
    }
    if (m_scalerProxy)
        registerProperty(PropertyId::Scaler, m_scalerProxy);
    registerSharedStageModels();
    // Must follow the creation of all models, since it hands over the pointers as they are now; a
    // model made later would not reach its tile.
    bindTiles();

    // The W6's inputs exclude each other; a single input needs no choice.
    if (m_layout.sdiInputs) {
        // A QActionGroup is exclusive by default, so checking one of its checkable actions
        // unchecks the others. Inputs whose action(0) is null are left out of the group.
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

// Gives each existing tile its model. The unconditional calls at the end rely on the Tiles
// constructor making those tiles in every layout.
void DrunePlatformConfiguration::bindTiles()
{
    if (!m_tiles)
        return;
    // The input tiles show the input models themselves, not their proxies.
    for (std::size_t i = 0; i < m_inputs.size(); ++i)
        if (m_tiles->inputs[i])
            m_tiles->inputs[i]->setPropertyModel(m_inputs[i]);
    // The scaler tile, unlike the input tiles, shows the proxy.
    if (m_tiles->scaler)
        m_tiles->scaler->setPropertyModel(m_scalerProxy);
    if (m_tiles->colourReplace) {
        m_tiles->colourReplace->setPropertyModel(m_colourReplace);
        m_tiles->colourCorrect->setPropertyModel(m_colourCorrection);
    }
    bindTestPatternTile(*m_tiles->testPattern);
    m_tiles->freeze->setPropertyModel(m_freezeModel);
    m_tiles->blackout->setPropertyModel(m_blackoutModel);
    m_tiles->globalColour->setPropertyModel(m_systemColourProxy);
    m_tiles->network->setPropertyModel(m_outputModel);
    m_tiles->control->setPropertyModel(m_liveControlProfilePropertyModel);
}

// Covers just the scaler and the two colour tiles. Tiles the layout lacks come back from
// pipelineTileOrNull as null and are skipped, so it can be called for any layout, and also when no
// tiles were made.
void DrunePlatformConfiguration::setProcessingTilesEnabled(bool enabled)
{
    if (!m_tiles)
        return;
    Tiles& tiles = *m_tiles;
    for (PipelineTile* const tile :
         {pipelineTileOrNull(tiles.scaler), pipelineTileOrNull(tiles.colourReplace), pipelineTileOrNull(tiles.colourCorrect)})
        if (tile)
            tile->setEnabled(enabled);
}

// The flag is inverted: bypass on turns the processing tiles off.
void DrunePlatformConfiguration::setFrontEndBypassEnabled(bool bypassed)
{
    setProcessingTilesEnabled(!bypassed);
}

// Every model made here needs the preset editor, so without one nothing is made or registered.
void DrunePlatformConfiguration::createColourStageModels()
{
    HalcyteAppEngine& appEngine = engine();
    PresetEditor* const editor = appEngine.presetEditor.get();
    if (!editor)
        return;
    // The two colour models are made as a pair; the handlers below test one pointer and then use
    // both.
    if (m_layout.colourStages) {
        m_colourReplace = new ColourReplacePropertyModel(*editor, this);
        m_colourCorrection = new ColourCorrectionPropertyModel(*editor, this);
        registerProperty(PropertyId::ColourReplace, m_colourReplace);
        registerProperty(PropertyId::ColourCorrection, m_colourCorrection);
    }
    // Stands outside the layout test, just as the global colour tile is made for every layout.
    createSystemColourModels(*editor);
}

// Skips empty slots, so the callback can use its model without a null test. With DVI alone it runs
// once, with the SDI inputs three times.
template <typename F>
void DrunePlatformConfiguration::forEachInput(F&& f) const
{
    for (VideoInputPropertyModel* const model : m_inputs)
        if (model)
            f(model);
}

// The proxies have a loop of their own because some changes concern them and not the input models,
// such as those of the live control profile.
template <typename F>
void DrunePlatformConfiguration::forEachInputProxy(F&& f) const
{
    for (VideoInputProxyPropertyModel* const proxy : m_inputProxies)
        if (proxy)
            f(proxy);
}

// metaObject() is virtual, so a subclass that has Q_OBJECT supplies its own class name as the
// context. A title used here must be translated in the context of each concrete class; where it is
// not, translate returns the source text.
QString DrunePlatformConfiguration::groupTitle(char const* text) const
{
    // Translated in the concrete class's context, when the group is shown.
    return QCoreApplication::translate(metaObject()->className(), text);
}

std::vector<PipelineTileGroup> DrunePlatformConfiguration::getPipelineTileGroups()
{
    // Takes a pointer to a member of Tiles, so that one lambda serves optionals of different tile
    // types. It gives null when no tiles were made as well as for an empty optional.
    auto const tile = [this](auto Tiles::*member) { return m_tiles ? pipelineTileOrNull((*m_tiles).*member) : nullptr; };
    std::vector<PipelineTileGroup> groups;
    // Affects the title alone: with neither SDI inputs nor a scaler it reads "Input". A layout
    // with a scaler but a single input still gets "Inputs".
    bool const j4 = !m_layout.sdiInputs && !m_layout.scaler;
    PipelineTile* inputs[3] = {};
    // m_tiles is tested in the loop condition, so without tiles all three entries keep their null.
    for (std::size_t i = 0; m_tiles && i < 3; ++i)
        inputs[i] = pipelineTileOrNull(m_tiles->inputs[i]);
    // Titles are callbacks, so that the text is looked up when it is needed and follows the
    // language. They capture j4 by value because they outlive this call, and they hold this, so
    // they must not be called once the configuration is gone.
    groups.push_back(pipelineTileGroupOf([this, j4] { return j4 ? groupTitle("Input") : groupTitle("Inputs"); },
                                        {inputs[0], inputs[1], inputs[2]}));
    // The scaler flag alone decides whether this group exists; its colour entries are null when
    // the layout has no colour stages.
    if (m_layout.scaler)
        groups.push_back(pipelineTileGroupOf([this] { return groupTitle("Processing"); },
                                            {tile(&Tiles::scaler), tile(&Tiles::colourReplace),
                                             tile(&Tiles::colourCorrect)}));
    groups.push_back(pipelineTileGroupOf([this] { return groupTitle("Override"); },
                              // Freeze and blackout act on a connected processor.
                              {tile(&Tiles::testPattern), isOffline() ? nullptr : tile(&Tiles::freeze),
                               isOffline() ? nullptr : tile(&Tiles::blackout)}));
    groups.push_back(pipelineTileGroupOf([this] { return groupTitle("Output"); },
                                        {tile(&Tiles::globalColour), tile(&Tiles::network)}));
    return groups;
}

PipelineTileGroup DrunePlatformConfiguration::getPipelineSystemGroup()
{
    PipelineTile* const control = m_tiles ? pipelineTileOrNull(m_tiles->control) : nullptr;
    return pipelineTileGroupOf([this] { return groupTitle("System"); }, {control});
}

// Maps a key to its slot: DVI 0 is slot 0, SDI 0 is slot 1 and SDI 1 is slot 2. Input types the
// layout lacks give null, and so does a slot whose model was not made, so callers must test the
// result.
VideoInputPropertyModel* DrunePlatformConfiguration::getVideoInputPropertyModel(VideoInputKey const& key)
{
    if (key.type == VideoInputType::Dvi)
        return key.index == 0 ? m_inputs[0] : nullptr;
    if (key.type == VideoInputType::Sdi && m_layout.sdiInputs)
        return key.index == 0 ? m_inputs[1] : m_inputs[2];
    return nullptr;
}

// Uses the same slot mapping as getVideoInputPropertyModel, so the two must change together. The
// result is also null when there are no tiles.
PipelineTile* DrunePlatformConfiguration::getVideoInputTile(VideoInputKey const& key)
{
    if (!m_tiles)
        return nullptr;
    if (key.type == VideoInputType::Dvi)
        return key.index == 0 ? pipelineTileOrNull(m_tiles->inputs[0]) : nullptr;
    if (key.type == VideoInputType::Sdi && m_layout.sdiInputs)
        return pipelineTileOrNull(m_tiles->inputs[key.index == 0 ? 1 : 2]);
    return nullptr;
}

void DrunePlatformConfiguration::onProjectOpenedInternal()
{
    // Within a slot the model is opened before its proxy, so the proxy finds its source already
    // open.
    for (std::size_t i = 0; i < m_inputs.size(); ++i) {
        if (m_inputs[i])
            m_inputs[i]->onProjectOpened();
        if (m_inputProxies[i])
            m_inputProxies[i]->onProjectOpened();
    }
    // The scaler and its proxy are made together, so one test covers both.
    if (m_scaler) {
        m_scaler->onProjectOpened();
        m_scalerProxy->onProjectOpened();
    }
    if (m_colourReplace) {
        m_colourReplace->onProjectOpened();
        m_colourCorrection->onProjectOpened();
    }
    openSharedStageModels();
    Archive::ConstObjectPtr<VideoProperties> const properties(Archive::get(Halcyte::videoPropertiesTag));
    // Sets the starting state of the tiles. It is needed because onVideoPropertiesChangeInternal
    // reacts to a difference only, and a project opened with low latency already on brings none.
    setProcessingTilesEnabled(!drunePipelineLowLatency(properties.get()));
}

// Closes the stages in the order in which they were opened, the shared ones last.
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
    // The output model is made outside the block that makes the inputs and the scaler, so it needs
    // a test of its own.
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
    // The proxies follow their models, so a proxy that reads its model finds the new preset
    // already taken in.
    forEachInputProxy([&](VideoInputProxyPropertyModel* proxy) { proxy->onEditPresetChange(signal); });
    if (m_scaler)
        m_scaler->onEditPresetChange(signal);
    if (m_outputModel)
        m_outputModel->onEditPresetChange(signal);
}

void DrunePlatformConfiguration::onLiveControlProfileChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    // The profile goes to the proxies and not to the input and scaler models behind them.
    forEachInputProxy([&](VideoInputProxyPropertyModel* proxy) { proxy->onLiveControlProfileChange(signal); });
    if (m_scalerProxy)
        m_scalerProxy->onLiveControlProfileChange(signal);
    // The base class has its own handling of this change, so an override must keep the call; the
    // two stacking handlers below make it first instead of last.
    PlatformConfiguration::onLiveControlProfileChangeInternal(signal);
}

void DrunePlatformConfiguration::onStackingPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    PlatformConfiguration::onStackingPropertiesChangeInternal(signal);
    // Stands for both colour models, which are made as a pair.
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
    // The layout decides whether the test pattern model hears of the video properties; the timing
    // handler below has no such condition.
    if (m_testPatternPropertyModel && m_layout.testPatternFollowsVideoProperties)
        m_testPatternPropertyModel->onVideoPropertiesChange(signal);
    if (m_outputModel)
        m_outputModel->onVideoPropertiesChange(signal);
    // Only a change of the combined flag touches the tiles.
    bool const before = drunePipelineLowLatency(dynamic_cast<VideoProperties const*>(signal.oldObject.object()));
    bool const after = drunePipelineLowLatency(dynamic_cast<VideoProperties const*>(signal.newObject.object()));
    // Going from low latency to ultra low latency gives true on both sides and leaves the tiles
    // alone; going from neither flag to either gives false, then true, and disables them.
    if (before != after)
        setProcessingTilesEnabled(!after);
}

void DrunePlatformConfiguration::onVideoTimingStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    forEachInput([&](VideoInputPropertyModel* model) { model->onVideoTimingStateChange(signal); });
    // The test pattern model gets the timing in every layout, provided that it was made.
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoTimingStateChange(signal);
    if (m_outputModel)
        m_outputModel->onVideoTimingStateChange(signal);
}
