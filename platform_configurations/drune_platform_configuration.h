#pragma once

#include "platform_configuration.h"

#include <array>
#include <memory>

class ColourCorrectionPropertyModel;
class ColourReplacePropertyModel;
class QActionGroup;
class ScalerPropertyModel;
class ScalerProxyPropertyModel;
class VideoInputProxyPropertyModel;

// What the W6, J4 and Q7 configurations share: the three follow one
// pattern and differ only in which stages their processor has. Every model
// has a DVI input; the W6 adds two SDI inputs, a scaler and the colour
// replace and correction stages, the Q7 a scaler. The concrete class builds
// its definition and its processor status model; this class builds, in the
// order the stages run, the stage models the layout names, registers their
// live-control proxies and forwards the family's changes to them.
//
// The pipeline tiles are members made right after the base, in the order of
// the processor's stages, and bound to the stage models once these exist;
// they are made only where the engine has the interface core's property
// widget list (the scaler tile also needs the canvas active area), else the
// groups carry their titles alone. The processing tiles are disabled while
// the project runs at low or ultra-low latency. GUI thread only.
class DrunePlatformConfiguration : public PlatformConfiguration
{
    Q_OBJECT

public:
    // The stages a processor model has beyond the DVI input, the test
    // pattern, fallback frame, freeze, blackout, global colour, output and
    // live-control stages that all have.
    struct Layout {
        bool sdiInputs = false;
        bool scaler = false;
        bool colourStages = false;
        // The J4's own forwarding of video properties leaves out the test
        // pattern model.
        bool testPatternFollowsVideoProperties = true;
    };

    ~DrunePlatformConfiguration() override;

    std::vector<PipelineTileGroup> getPipelineTileGroups() override;
    PipelineTileGroup getPipelineSystemGroup() override;
    // DVI index 0, SDI index 0; any other SDI index is the second SDI input.
    VideoInputPropertyModel* getVideoInputPropertyModel(VideoInputKey const& key) override;
    PipelineTile* getVideoInputTile(VideoInputKey const& key) override;

    VideoInputPropertyModel* dviInputModel() const { return m_inputs[0]; }
    VideoInputPropertyModel* sdiInputModel(int index) const { return m_inputs[std::size_t(1 + index)]; }
    ScalerPropertyModel* scalerModel() const { return m_scaler; }
    QActionGroup* inputActionGroup() const { return m_inputActions; }
    // Disables the processing tiles (scaler and colour stages) while the
    // processor's front end is bypassed, and enables them again after.
    void setFrontEndBypassEnabled(bool bypassed);
    // Null where the layout has no colour stages.
    ColourReplacePropertyModel* colourReplaceModel() const { return m_colourReplace; }
    ColourCorrectionPropertyModel* colourCorrectionModel() const { return m_colourCorrection; }

protected:
    DrunePlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
                               std::shared_ptr<PlatformDefinition> definition, Layout layout, QObject* parent);

    // Called once by the concrete constructor after it has set its
    // processor status model: makes, registers and binds the stage models
    // while project opening is allowed.
    void createStageModels();

    void onProjectOpenedInternal() override;
    void onProjectClosedInternal() override;
    void onVideoInputStateArrayChangeInternal(Archive::ArrayChangeSignal const& signal) override;
    void onCanvasPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal) override;
    void onEditPresetChangeInternal(Archive::ObjectChangeSignal const& signal) override;
    void onLiveControlProfileChangeInternal(Archive::ObjectChangeSignal const& signal) override;
    void onStackingPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal) override;
    void onStackingMemberStateChangeInternal(Archive::ObjectChangeSignal const& signal) override;
    void onVideoPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal) override;
    void onVideoTimingStateChangeInternal(Archive::ObjectChangeSignal const& signal) override;

private:
    // Colour replace (13) and colour correction (14) where the layout has
    // them, the global colour model and its proxy (21) on every model; each
    // needs the engine's preset editor, the global colour also the
    // interface core's support tracker.
    void createColourStageModels();
    // Calls f on each input model that exists, DVI first.
    template <typename F>
    void forEachInput(F&& f) const;
    template <typename F>
    void forEachInputProxy(F&& f) const;
    QString groupTitle(char const* text) const;
    // The processing tiles are enabled exactly when neither latency flag of
    // the video properties is set.
    void setProcessingTilesEnabled(bool enabled);
    void bindTiles();

    struct Tiles;

    Layout m_layout;
    // DVI, SDI 0, SDI 1; null where the layout has no such input.
    std::array<VideoInputPropertyModel*, 3> m_inputs{};
    std::array<VideoInputProxyPropertyModel*, 3> m_inputProxies{};
    ScalerPropertyModel* m_scaler = nullptr;
    ScalerProxyPropertyModel* m_scalerProxy = nullptr;
    ColourReplacePropertyModel* m_colourReplace = nullptr;
    ColourCorrectionPropertyModel* m_colourCorrection = nullptr;
    QActionGroup* m_inputActions = nullptr;
    // Declared last, so the tiles go before anything they could read.
    std::unique_ptr<Tiles> m_tiles;
};
