#pragma once

#include "recorded_groups.h"
#include "video_input_entries.h"

#include <models/presets/preset_editor.h>

#include <gorvik_widgets/editing/gated_editor.h>

#include <halcyte_objects/colour_processing/clarivane_parameters.h>
#include <halcyte_objects/colour_processing/colour_gains.h>
#include <halcyte_objects/colour_processing/colour_lut.h>
#include <halcyte_objects/colour_processing/colour_parameters.h>

#include <archive/object_ptr.h>

#include <boost/dynamic_bitset.hpp>

#include <memory>


// The edit buffer of the project's edit preset. Every setter writes its value
// into the buffer and names the field it touched; the field then commits at
// once or after a short gate, so that a slider drag gives a few undoable
// commands instead of hundreds, and a change of field commits the pending one
// first. The buffer follows the edit preset as it changes in the database.
// GUI thread only.
class HalcytePresetEditor : public Gorvik::Deprecated::GatedEditor, public PresetEditor
{
    Q_OBJECT

public:
    // The first edit-field number; field ids carry the number in their low 16 bits.
    static constexpr int firstField = 256;
    static constexpr int lastField = 356;
    // An override field's number is the edit preset's own field plus this.
    static constexpr int overrideFieldOffset = 24;
    // The most inputs that get a field modifier of their own.
    static constexpr int maximumInputs = VideoInputEntries::maximumInputs;
    // Kinds recorded by default, with the Gravisk kind that some platforms add.
    static constexpr unsigned int defaultKindMask = 0x17;

    HalcytePresetEditor();
    ~HalcytePresetEditor() override;

    // ---- life cycle
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) override;
    void onProjectOpened() override;
    void onProjectClosed() override;
    void onGroupArrayChange(Archive::ArrayChangeSignal const& signal) override;
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal) override;
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal) override;

    // ---- the gated-editor hook: the pending field as one undoable command
    bool commitEdits(int field, int sequence) override;

    // ---- queries
    VideoInputKey currentInputKey() const override { return m_currentInputKey; }
    VideoInputProperties const* getVideoInputProperties(VideoInputKey const& key) const override;
    // The buffer of the project's inputs: their properties, field modifiers, locks and sizes.
    VideoInputEntries const& inputEntries() const { return m_inputs; }
    bool isCurrentInputLocked() const override;
    QRect getViewport() const override;
    ZoomMode getZoomMode() const override;
    QRect activeArea() const override { return m_activeArea; }
    AspectRatioLock activeAreaAspectRatioLock() const override { return m_aspectRatioLock; }
    ScalingInterpolationMode scalingMode() const override { return m_scalingMode; }
    ColourPreset const* getEditColourPreset() const override;
    bool isPresetActive(unsigned int presetId) const override;
    bool aspectRatioIsSameAsCurrent(QRect const& rect) const override;
    Preset::Kinds kindMask() const override { return m_kindMask; }
    bool isGroupInMask(unsigned int groupId) const override;
    bool isInRecordPresetMode() const override { return m_recordMode; }

    // ---- video input (fields 256 to 274)
    void setBrightness(VideoInputKey const& key, int value) override;
    void setContrast(VideoInputKey const& key, int value) override;
    void setHue(VideoInputKey const& key, int value) override;
    void setSaturation(VideoInputKey const& key, int value) override;
    void setVideoRedShadow(VideoInputKey const& key, int value) override;
    void setVideoGreenShadow(VideoInputKey const& key, int value) override;
    void setVideoBlueShadow(VideoInputKey const& key, int value) override;
    void setVideoRedHighlight(VideoInputKey const& key, int value) override;
    void setVideoGreenHighlight(VideoInputKey const& key, int value) override;
    void setVideoBlueHighlight(VideoInputKey const& key, int value) override;
    void setDVIInputColourSpace(VideoInputKey const& key, int value) override;
    // Kept for its callers; the ordering is not a setting of its own.
    void setDVIInputColourOrdering(VideoInputKey const& key, int value);
    void setHdmiColourFormat(VideoInputKey const& key, HdmiColourFormat value) override;
    void setHdmiQuantisationRange(VideoInputKey const& key, HdmiQuantisationRange value) override;
    void setHdrFormat(VideoInputKey const& key, quint8 value) override;
    void setHdrPqMaxCllOverrideEnabled(VideoInputKey const& key, bool value) override;
    void setHdrPqMaxCllOverride(VideoInputKey const& key, quint16 value) override;
    void setHdrPqGain(VideoInputKey const& key, double value) override;
    void setHdrPqAutoBrighten(VideoInputKey const& key, bool value) override;
    void setInputSource(VideoInputKey const& key) override;

    // ---- viewport, zoom, active area and scaler (fields 275 to 293)
    void setViewport(QRect const& rect, Gorvik::Edges edges) override;
    void resetViewport() override;
    void setZoomMode(ZoomMode mode) override;
    void setActiveArea(QRect const& rect, Gorvik::Edges edges) override;
    void setActiveAreaAndAspectRatio(AspectRatioLock lock, QRect const& rect, Gorvik::Edges edges) override;
    void setActiveAreaAspectRatioLock(AspectRatioLock lock) override;
    void setCachedActiveAreaAspectRatioLock(AspectRatioLock lock) override;
    void resetActiveAreaTo(QRect const& rect) override;
    void resetActiveAreaToCanvas() override;
    void resetActiveAreaToInput() override;
    void setScalingMode(ScalingInterpolationMode mode) override;

    // ---- colour parameters, spectral output and gains (fields 294 to 338)
    void setTemperature(quint16 value, bool override) override;
    void setGamma(quint16 value, bool override) override;
    void setLuminance(quint16 value, bool override) override;
    void setOverdriveEnabled(bool value, bool override) override;
    void setBrightnessLimitEnabled(bool value, bool override) override;
    void setBrightnessLimitValue(quint16 value, bool override) override;
    void setClarivaneEnabled(bool value, bool override) override;
    void setSpectralPreference(double value, bool override) override;
    void setSpectralBoost(double value, bool override) override;
    void setSpectralBalanceEnabled(bool value, bool override) override;
    void setRedSpectralBalance(double value, bool override) override;
    void setGreenSpectralBalance(double value, bool override) override;
    void setBlueSpectralBalance(double value, bool override) override;
    void setLowEndBoost(quint16 value, bool override) override;
    void setNightveilEnabled(bool value, bool override) override;
    void setExtendedBitDepthEnabled(bool value, bool override) override;
    void setSolvenorEnabled(bool value, bool override) override;
    void setRedGain(quint16 value, bool override) override;
    void setGreenGain(quint16 value, bool override) override;
    void setBlueGain(quint16 value, bool override) override;
    void setIntensityGain(quint16 value, bool override) override;
    bool setColourOverridden(bool overridden) override;
    bool setClarivaneOverridden(bool overridden) override;
    bool setColourGainsOverridden(bool overridden) override;
    void setSelection(unsigned int arrayId, bitvector const& ids) override;

    // ---- colour replace, colour correction and LUT (fields 339 to 356)
    void setColourReplaceColourTolerance(qint16 value) override;
    void setColourReplaceBrightnessTolerance(qint16 value) override;
    void setColourReplaceSoftness(qint16 value) override;
    void setColourReplaceStrength(qint16 value) override;
    void setColourReplaceSource(QColor const& colour) override;
    void setColourReplaceTarget(QColor const& colour) override;
    void setColourReplaceChangeHue(bool value) override;
    void setColourReplaceChangeSaturation(bool value) override;
    void setColourReplaceChangeBrightness(bool value) override;
    void setColourReplaceViewMatte(bool value) override;
    void setColourReplaceMode(ColourReplace::Mode mode) override;
    void setColourCorrectionHue(ColourCorrection::Colour colour, qint16 value) override;
    void setColourCorrectionSaturation(ColourCorrection::Colour colour, qint16 value) override;
    void setColourCorrectionBrightness(ColourCorrection::Colour colour, qint16 value) override;
    void setColourCorrectionRed(ColourCorrection::Component component, qint16 value) override;
    void setColourCorrectionGreen(ColourCorrection::Component component, qint16 value) override;
    void setColourCorrectionBlue(ColourCorrection::Component component, qint16 value) override;
    void setColourLutStrength(qint16 value) override;

    // ---- resets: each first commits the pending field, then runs as one undoable step
    void resetVideoInputToDefaults(VideoInputKey const& key) override;
    void resetColourToDefaults(bool selectionOnly) override;
    void resetColourCorrectionColourToDefaults(ColourCorrection::Colour colour) override;
    void resetColourCorrectionRgbOffsetsToDefaults(ColourCorrection::Component component) override;
    void resetColourCorrectionToDefaults() override;
    void resetColourReplaceToDefaults() override;
    void resetColourLutToDefaults() override;

    // ---- kind mask, recorded groups, modes and recording
    void setMask(Preset::Kinds mask) override;
    void setGroupMask(bitvector const& groupIds) override;
    void setGroupInMask(unsigned int groupId, bool inMask) override;
    void enterGraviskMode() override;
    void exitGraviskMode() override;
    void enterRecordPresetMode() override;
    void exitRecordPresetMode() override;
    bool record(double number) override;

signals:
    // The same notices as the notifier's, for Qt connections to the editor itself.
    void kindMaskChanged(Preset::Kinds kinds);
    void activePresetChanged();
    void aspectRatioLockChanged();

private:
    // Names the input's field, writes through `write` and gates or commits.
    template <typename Write>
    void editInput(VideoInputKey const& key, int field, Write write, bool gated);
    // Names the colour field (the override field when `override`), writes and gates or commits.
    template <typename Write>
    bool editColour(int field, bool override, Write write, unsigned int gateMs);
    void setSpectralField(int field, bool override, double ClarivaneParameters::*member, double value);
    bool executeOverrideFlag(int field, bool& flag, bool value);
    void updateCachedValues(Archive::ConstObjectPtr<Preset> const& preset);
    void emitKindMaskChanged();
    void emitAspectRatioLockChanged();
    // Commits the pending field before a reset or a recording, so that neither
    // is undone nor missed by an edit made just before it.
    void commitPendingField();

    std::shared_ptr<PlatformDefinition const> m_platformDefinition;
    unsigned int m_selectionArray = 0xFFFFFFFF;
    bitvector m_selection;
    Archive::ConstObjectPtr<Preset> m_editPreset;
    VideoInputKey m_currentInputKey{VideoInputType::Internal, 255};
    VideoInputEntries m_inputs;
    QRect m_activeArea;
    AspectRatioLock m_aspectRatioLock = FreeAspectRatio;
    ScalingInterpolationMode m_scalingMode = ScalingInterpolationMode::Lanczos;
    bool m_colourOverridden = false;
    bool m_clarivaneOverridden = false;
    bool m_gainsOverridden = false;
    ColourParameters m_colourParameters;
    ClarivaneParameters m_clarivane;
    ColourGains m_gains;
    ColourReplace m_colourReplace;
    ColourCorrection m_colourCorrection;
    ColourLut m_colourLut;
    Preset::Kinds m_kindMask{QFlag(int(defaultKindMask))};
    Preset::Kinds m_savedKindMask;
    RecordedGroups m_recordedGroups;
    bool m_recordMode = false;
};
