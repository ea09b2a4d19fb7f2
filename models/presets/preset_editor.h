#pragma once

#include "preset_editor_notifier.h"

#include <models/canvas/geometry/aspect_ratio_lock.h>

#include <gorvik_widgets/common/edges.h>
#include <gorvik_core/bitvector_fwd.h>

#include <halcyte_objects/colour_processing/colour_correction.h>
#include <halcyte_objects/colour_processing/colour_replace.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/video/video_input_setting_types.h>

#include <QColor>
#include <QFlags>
#include <QRect>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

class ColourPreset;
class PlatformDefinition;
class VideoInputProperties;

// The edit buffer of the project's edit preset. The engine holds it through this interface, with only the
// operations the engine, the canvas and the property models call; the subsystem that owns it implements it.
// The video-input and scaler operations answer, until overridden, as an editor that holds no state for any
// input: no properties, no viewport, and setters that change nothing.
class PresetEditor
{
public:
    // What a change of the edit state touched; the editor may report more than changed.
    enum ChangeFlag : unsigned int {
        VideoInputChange = 0x01,
        ActiveAreaChange = 0x02,
        PositionChange = 0x04,
        ColourParametersChange = 0x08,
        ColourReplaceChange = 0x10,
        ColourCorrectionChange = 0x20,
        ColourLutChange = 0x40,
        AllChanges = 0x7f,
    };
    Q_DECLARE_FLAGS(ChangeFlags, ChangeFlag)
    using ChangeListener = std::function<void(ChangeFlags)>;

    virtual ~PresetEditor() = default;

    // Calls the listener after every change of the edit state, until the owner's listeners are removed.
    // Listeners may add and remove listeners while being called; those take effect at the next change.
    void addChangeListener(void const* owner, ChangeListener listener)
    {
        m_changeListeners.emplace_back(owner, std::move(listener));
    }
    void removeChangeListeners(void const* owner)
    {
        m_changeListeners.erase(std::remove_if(m_changeListeners.begin(), m_changeListeners.end(),
                                               [owner](auto const& entry) { return entry.first == owner; }),
                                m_changeListeners.end());
    }

    // The notification raised while the edit preset has no group mask.
    static QUuid const noGroupMaskNotificationId;

    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) = 0;
    // Builds the buffer of every video input of the opened project and reads the edit preset.
    virtual void onProjectOpened() {}
    virtual void onProjectClosed() = 0;

    // Stores the rectangle (canvas pixels, inclusive corners) as the edit preset's active area. With no edges it
    // commits at once (or, unchanged, finishes the edit in progress); with the edges of a drag the commit is
    // gated; with any other edges it commits at once. An unchanged rectangle with edges is ignored.
    virtual void setActiveArea(QRect const& rect, Gorvik::Edges edges) = 0;
    // The lock that ties the active area's sides together.
    virtual AspectRatioLock activeAreaAspectRatioLock() const = 0;
    // Whether the edit preset's current input is locked to a signal; false without state for it.
    virtual bool isCurrentInputLocked() const = 0;
    // The active area becomes the whole current input, when it is locked; else nothing.
    virtual void resetActiveAreaToInput() = 0;
    // The active area becomes the whole canvas, when the editor has state for the current input; else nothing.
    virtual void resetActiveAreaToCanvas() = 0;
    // The groups (array 3) a recorded position preset holds.
    virtual void setGroupMask(bitvector const& groupIds) = 0;
    // Whether the group (array 3) is in the edit preset's group mask; false
    // while the editor holds no mask.
    virtual bool isGroupInMask(unsigned int groupId) const
    {
        static_cast<void>(groupId);
        return false;
    }

    // Adds the group to (or takes it from) the groups a recorded position preset holds.
    virtual void setGroupInMask(unsigned int groupId, bool inMask)
    {
        static_cast<void>(groupId);
        static_cast<void>(inMask);
    }

    // The kinds of part a recorded preset holds; the notifier's kindMaskChanged follows it.
    virtual Preset::Kinds kindMask() const { return Preset::Kinds(); }
    virtual void setMask(Preset::Kinds mask) { static_cast<void>(mask); }
    // While the application is in Gravisk mode the kind mask is Gravisk alone; leaving restores the mask.
    virtual void enterGraviskMode() {}
    virtual void exitGraviskMode() {}
    // While a preset is being recorded, a position kind without groups raises a warning.
    virtual void enterRecordPresetMode() {}
    virtual void exitRecordPresetMode() {}
    virtual bool isInRecordPresetMode() const { return false; }
    // Records the edit preset's parts of the kind mask under the number; whether the command ran.
    virtual bool record(double number)
    {
        static_cast<void>(number);
        return false;
    }
    // Whether the stored preset is the one applied last and not changed since.
    virtual bool isPresetActive(unsigned int presetId) const
    {
        static_cast<void>(presetId);
        return false;
    }
    // The objects that overridden colour edits go to: array 2 (fixtures), 3 (groups) or 0xFFFFFFFF (none).
    virtual void setSelection(unsigned int arrayId, bitvector const& ids)
    {
        static_cast<void>(arrayId);
        static_cast<void>(ids);
    }

    // The signals of the edit preset's changes and of the input lock; the
    // editor emits them, models connect to them.
    PresetEditorNotifier* notifier() { return &m_notifier; }

    // Committed changes, from the application object's change dispatch.
    virtual void onGroupArrayChange(Archive::ArrayChangeSignal const& signal) = 0;
    virtual void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal) = 0;
    virtual void onEditPresetChange(Archive::ObjectChangeSignal const& signal) = 0;

    // The input the edit preset applies to; type 0 with index 255 for none.
    virtual VideoInputKey currentInputKey() const { return VideoInputKey{VideoInputType::Internal, 255}; }
    // The input's settings as the editor buffers them; null when it holds none for the input. Owned by the editor.
    virtual VideoInputProperties const* getVideoInputProperties(VideoInputKey const& key) const
    {
        static_cast<void>(key);
        return nullptr;
    }
    // The input's picture adjustments, committed a moment after the last change; nothing for an input
    // without settings.
    virtual void setBrightness(VideoInputKey const&, int) {}
    virtual void setContrast(VideoInputKey const&, int) {}
    virtual void setHue(VideoInputKey const&, int) {}
    virtual void setSaturation(VideoInputKey const&, int) {}
    virtual void setVideoRedShadow(VideoInputKey const&, int) {}
    virtual void setVideoGreenShadow(VideoInputKey const&, int) {}
    virtual void setVideoBlueShadow(VideoInputKey const&, int) {}
    virtual void setVideoRedHighlight(VideoInputKey const&, int) {}
    virtual void setVideoGreenHighlight(VideoInputKey const&, int) {}
    virtual void setVideoBlueHighlight(VideoInputKey const&, int) {}
    // The input's colour and HDR handling, committed at once.
    virtual void setDVIInputColourSpace(VideoInputKey const&, int) {}
    virtual void setHdmiColourFormat(VideoInputKey const&, HdmiColourFormat) {}
    virtual void setHdmiQuantisationRange(VideoInputKey const&, HdmiQuantisationRange) {}
    // An 8-bit HdrFormat code.
    virtual void setHdrFormat(VideoInputKey const&, quint8) {}
    virtual void setHdrPqMaxCllOverrideEnabled(VideoInputKey const&, bool) {}
    virtual void setHdrPqMaxCllOverride(VideoInputKey const&, quint16) {}
    virtual void setHdrPqGain(VideoInputKey const&, double) {}
    virtual void setHdrPqAutoBrighten(VideoInputKey const&, bool) {}
    // Makes the key the edit preset's input, as one undoable step; nothing when it already is.
    virtual void setInputSource(VideoInputKey const&) {}
    // The input's settings back to their defaults, as one undoable step.
    virtual void resetVideoInputToDefaults(VideoInputKey const&) {}

    // The current input's viewport (input pixels, inclusive corners); null without a current input.
    virtual QRect getViewport() const { return QRect(); }
    virtual void setViewport(QRect const&, Gorvik::Edges) {}
    // The current input's viewport becomes the whole input, when it is locked to a signal.
    virtual void resetViewport() {}
    // Stretch without a current input.
    virtual ZoomMode getZoomMode() const { return ZoomMode::Stretch; }
    virtual void setZoomMode(ZoomMode) {}
    // The edit preset's active area (canvas pixels, inclusive corners).
    virtual QRect activeArea() const { return QRect(); }
    virtual void setActiveAreaAspectRatioLock(AspectRatioLock) {}
    // The lock for the editor alone (the canvas while it drags), without a commit.
    virtual void setCachedActiveAreaAspectRatioLock(AspectRatioLock) {}
    // The lock without a commit, then the rectangle as setActiveArea.
    virtual void setActiveAreaAndAspectRatio(AspectRatioLock, QRect const&, Gorvik::Edges) {}
    // The rectangle as one finished edit; a fixed ratio it does not keep frees the lock.
    virtual void resetActiveAreaTo(QRect const&) {}
    // Whether the rectangle keeps the lock's fixed ratio (always, for a free or kept ratio).
    virtual bool aspectRatioIsSameAsCurrent(QRect const&) const { return true; }
    virtual ScalingInterpolationMode scalingMode() const { return ScalingInterpolationMode::Lanczos; }
    virtual void setScalingMode(ScalingInterpolationMode) {}

    // The colour corrector of the edit preset. A value edit is gated for a moment per field and colour (or
    // component), a pending edit of another field being committed first, and goes in as the whole spectrum or
    // the whole set of offsets; the reset is one undoable step.
    virtual void setColourCorrectionHue(ColourCorrection::Colour, qint16) {}
    virtual void setColourCorrectionSaturation(ColourCorrection::Colour, qint16) {}
    virtual void setColourCorrectionBrightness(ColourCorrection::Colour, qint16) {}
    virtual void setColourCorrectionRed(ColourCorrection::Component, qint16) {}
    virtual void setColourCorrectionGreen(ColourCorrection::Component, qint16) {}
    virtual void setColourCorrectionBlue(ColourCorrection::Component, qint16) {}
    virtual void resetColourCorrectionToDefaults() {}
    virtual void resetColourCorrectionColourToDefaults(ColourCorrection::Colour) {}
    virtual void resetColourCorrectionRgbOffsetsToDefaults(ColourCorrection::Component) {}
    // Colour replace: the amounts and colours are gated for a moment, the switches and the mode commit at
    // once; the reset is one undoable step.
    virtual void setColourReplaceColourTolerance(qint16) {}
    virtual void setColourReplaceBrightnessTolerance(qint16) {}
    virtual void setColourReplaceSoftness(qint16) {}
    virtual void setColourReplaceStrength(qint16) {}
    virtual void setColourReplaceSource(QColor const&) {}
    virtual void setColourReplaceTarget(QColor const&) {}
    virtual void setColourReplaceChangeHue(bool) {}
    virtual void setColourReplaceChangeSaturation(bool) {}
    virtual void setColourReplaceChangeBrightness(bool) {}
    virtual void setColourReplaceViewMatte(bool) {}
    virtual void setColourReplaceMode(ColourReplace::Mode) {}
    virtual void resetColourReplaceToDefaults() {}
    // The LUT strength, gated for a moment; the reset of the LUT settings and table is one undoable step.
    virtual void setColourLutStrength(qint16) {}
    virtual void resetColourLutToDefaults() {}

    // The colour part of the edit preset; null while the editor holds none.
    virtual ColourPreset const* getEditColourPreset() const { return nullptr; }
    // Whether the editor's selected objects carry their own colour parameters, spectral light-output
    // parameters or colour gains; each commits at once and returns whether the commit ran.
    virtual bool setColourOverridden(bool) { return false; }
    virtual bool setClarivaneOverridden(bool) { return false; }
    virtual bool setColourGainsOverridden(bool) { return false; }
    // With true, the overridden colour settings of the selected objects; with false, the edit preset's
    // colour parameters; each as one undoable step.
    virtual void resetColourToDefaults(bool) {}

    // The colour parameters, spectral light-output settings and gains of the edit preset (overridden false)
    // or of the editor's selected objects (overridden true). The gains commit 250 ms and the low-end boost
    // 500 ms after the last change of the same field, the others at once; nothing until overridden.
    virtual void setLuminance(quint16, bool) {}
    virtual void setOverdriveEnabled(bool, bool) {}
    virtual void setBrightnessLimitEnabled(bool, bool) {}
    virtual void setBrightnessLimitValue(quint16, bool) {}
    virtual void setClarivaneEnabled(bool, bool) {}
    virtual void setSpectralPreference(double, bool) {}
    virtual void setSpectralBoost(double, bool) {}
    virtual void setSpectralBalanceEnabled(bool, bool) {}
    virtual void setRedSpectralBalance(double, bool) {}
    virtual void setGreenSpectralBalance(double, bool) {}
    virtual void setBlueSpectralBalance(double, bool) {}
    virtual void setIntensityGain(quint16, bool) {}
    virtual void setRedGain(quint16, bool) {}
    virtual void setGreenGain(quint16, bool) {}
    virtual void setBlueGain(quint16, bool) {}
    virtual void setTemperature(quint16, bool) {}
    virtual void setGamma(quint16, bool) {}
    virtual void setLowEndBoost(quint16, bool) {}
    virtual void setNightveilEnabled(bool, bool) {}
    virtual void setExtendedBitDepthEnabled(bool, bool) {}
    virtual void setSolvenorEnabled(bool, bool) {}

protected:
    // For the implementation: tells every listener, after the edit state changed.
    void notifyChanged(ChangeFlags flags)
    {
        emit m_notifier.changed(static_cast<unsigned int>(flags));
        auto const listeners = m_changeListeners;
        for (auto const& entry : listeners)
            entry.second(flags);
    }

private:
    std::vector<std::pair<void const*, ChangeListener>> m_changeListeners;
    PresetEditorNotifier m_notifier;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PresetEditor::ChangeFlags)
