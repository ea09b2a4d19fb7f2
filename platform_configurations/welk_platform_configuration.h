#pragma once

#include "platform_configuration.h"

#include <memory>

class ColourCorrectionPropertyModel;
class ColourCurvesPropertyModel;
class ColourLutPropertyModel;
class ColourReplacePropertyModel;
class HiddenMarkerGlobalPropertyModel;
class HiddenMarkerOverridePropertyModel;
class QActionGroup;
class ScalerPropertyModel;
class ScalerProxyPropertyModel;
class VideoInputProxyPropertyModel;

// The configuration shared by the processors of the Welk family: an SDI and
// an HDMI input, scaler, the colour stages, test pattern, fallback frame,
// freeze, blackout, global colour, output, live control and the tracking
// markers. It is built in two steps: the concrete class builds its
// definition, constructs this part, does its own set-up and then calls
// onConstruction, which makes, registers and binds the models.
//
// The pipeline tiles are members made with this part, in the order of the
// family's stages, and bound to the stage models by onConstruction; they
// are made only where the engine has the interface core's property widget
// list (the scaler tile also needs the canvas active area), else the groups
// carry their titles alone. GUI thread only.
class WelkPlatformConfiguration : public PlatformConfiguration
{
    Q_OBJECT

public:
    ~WelkPlatformConfiguration() override;

    std::vector<PipelineTileGroup> getPipelineTileGroups() override;
    PipelineTileGroup getPipelineSystemGroup() override;
    // SDI index 0 and HDMI index 0; null for any other input.
    VideoInputPropertyModel* getVideoInputPropertyModel(VideoInputKey const& key) override;
    PipelineTile* getVideoInputTile(VideoInputKey const& key) override;
    // The failover stage's tile, shown first in the system group on a
    // processor that offers failover; null in the family.
    virtual PipelineTile* getFailoverTile();
    // The item model of the colour curves view; null without the preset
    // editor or project opening.
    ColourCurveModel* getColourCurveModel() override;
    // The shared models' behaviour, then the override tracking markers.
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected) override;

    VideoInputPropertyModel* sdiInputModel() const { return m_sdiInput; }
    VideoInputPropertyModel* hdmiInputModel() const { return m_hdmiInput; }
    ScalerPropertyModel* scalerModel() const { return m_scaler; }
    QActionGroup* inputActionGroup() const { return m_inputActions; }
    ColourReplacePropertyModel* colourReplaceModel() const { return m_colourReplace; }
    ColourCorrectionPropertyModel* colourCorrectionModel() const { return m_colourCorrection; }
    ColourCurvesPropertyModel* colourCurvesModel() const { return m_colourCurves; }
    ColourLutPropertyModel* colourLutModel() const { return m_colourLut; }
    HiddenMarkerGlobalPropertyModel* hiddenMarkerGlobalModel() const { return m_markerGlobal; }
    HiddenMarkerOverridePropertyModel* hiddenMarkerOverrideModel() const { return m_markerOverride; }

protected:
    WelkPlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
                              std::shared_ptr<PlatformDefinition> definition, QObject* parent);

    // Called once by the concrete constructor, after its own set-up.
    void onConstruction(HalcyteAppEngine& engine);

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
    void onPanelOutputStateChangeInternal(Archive::ObjectChangeSignal const& signal) override;
    void onColourLutDataArrayChangeInternal(Archive::ArrayChange<ColourLutData> const& change) override;

private:
    // Colour replace (13), colour correction (14), the colour curve item
    // model with the curves model (15), the 3D LUT (16) and the global
    // colour model with its proxy (21), which edit through the engine's
    // preset editor (the global colour also needs the interface core's
    // support tracker), and the two tracking-marker models (28, 29).
    void createColourAndMarkerModels(HalcyteAppEngine& engine);
    QString groupTitle(char const* text) const;
    void bindTiles();

    struct Tiles;

    VideoInputPropertyModel* m_sdiInput = nullptr;
    VideoInputProxyPropertyModel* m_sdiProxy = nullptr;
    VideoInputPropertyModel* m_hdmiInput = nullptr;
    VideoInputProxyPropertyModel* m_hdmiProxy = nullptr;
    ScalerPropertyModel* m_scaler = nullptr;
    ScalerProxyPropertyModel* m_scalerProxy = nullptr;
    ColourReplacePropertyModel* m_colourReplace = nullptr;
    ColourCorrectionPropertyModel* m_colourCorrection = nullptr;
    ColourCurveModel* m_colourCurveModel = nullptr;
    ColourCurvesPropertyModel* m_colourCurves = nullptr;
    ColourLutPropertyModel* m_colourLut = nullptr;
    HiddenMarkerGlobalPropertyModel* m_markerGlobal = nullptr;
    HiddenMarkerOverridePropertyModel* m_markerOverride = nullptr;
    QActionGroup* m_inputActions = nullptr;
    // Declared last, so destroyed first.
    std::unique_ptr<Tiles> m_tiles;
};
