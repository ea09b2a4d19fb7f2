#pragma once

#include "stacking_property_model.h"

#include <halcyte_objects/gravisk/gravisk_targets.h>
#include <halcyte_objects/video/video_input_key.h>

#include <processor_comms/histogram_data_packet.h>

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QUuid>

#include <memory>

class CanvasProperties;
class PlatformContext;
class Preset;
class PresetEditor;
class QAction;
class ToggleControlAction;
class VideoInputState;
class VideoProperties;
class VideoTimingState;
namespace Archive {
class ArrayChangeSignal;
}

// The latest histogram of an input's video, shared with every view that draws it.
using SharedHistogramDataPtr = std::shared_ptr<Histogram const>;
Q_DECLARE_METATYPE(SharedHistogramDataPtr)

// One video input of the processor as a property model: what the processor
// detects on it (lock, resolution, rate, HDMI, SDI and HDR details,
// thumbnail and histogram), its settings in the edit preset (picture
// adjustments, colour and HDR handling, colour-space targets) and the
// actions that make it the preset's input or reset its settings. Edits go
// through the preset editor or undoable commands. Raises the notifications
// of unstable HDMI timing and of HDR video that online panels cannot show.
// Made by its family configuration, which feeds it the project's changes;
// shares stack group "Input". GUI thread only.
class VideoInputPropertyModel : public StackingPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        OfflineProperty = 4,
        StateObjectIdProperty = 5,
        InputKeyProperty = 6,
        LockedProperty = 7,
        ResolutionProperty = 8,
        ResolutionTextProperty = 9,
        FrameRateProperty = 10,
        FrameRateOutOfRangeProperty = 11,
        SdiStandardProperty = 12,
        HdmiColourFormatProperty = 13,
        BitsPerComponentProperty = 14,
        HdmiQuantisationRangeProperty = 15,
        ScanTypeProperty = 16,
        DualLinkStatusProperty = 17,
        StatusProperty = 18,
        HdrGroupProperty = 19,
        HdmiHdrGroupProperty = 20,
        HdrSummaryProperty = 21,
        DetectedHdrFormatProperty = 22,
        DetectedColourStandardProperty = 23,
        MinMasteringLuminanceProperty = 24,
        MaxMasteringLuminanceProperty = 25,
        MaxContentLightLevelProperty = 26,
        MaxFrameAverageLightLevelProperty = 27,
        RedPrimaryProperty = 28,
        GreenPrimaryProperty = 29,
        BluePrimaryProperty = 30,
        WhitePointProperty = 31,
        BlackLevelProperty = 32,
        ContrastProperty = 33,
        HueProperty = 34,
        SaturationProperty = 35,
        RedShadowProperty = 36,
        GreenShadowProperty = 37,
        BlueShadowProperty = 38,
        RedHighlightProperty = 39,
        GreenHighlightProperty = 40,
        BlueHighlightProperty = 41,
        HdmiColourFormatSettingProperty = 42,
        HdmiQuantisationRangeSettingProperty = 43,
        DviColourSpaceProperty = 44,
        TargetsTypeProperty = 45,
        InfoFramesOverrideProperty = 46,
        HdrFormatSettingProperty = 47,
        PqMaxCllOverrideEnabledProperty = 48,
        PqMaxCllOverrideProperty = 49,
        PqGainProperty = 50,
        PqAutoBrightenProperty = 51,
        SignalLevelAProperty = 52,
        SignalLevelBProperty = 53,
        ThumbnailProperty = 54,
        HistogramProperty = 55,
        LabelProperty = 56,
    };

    enum InputFlag : unsigned int {
        // Property 8: the input is larger than the canvas.
        LargerThanCanvasFlag = 0x1000,
        // Property 8: the HDMI source's timing is unstable.
        UnstableTimingFlag = 0x2000,
        // Property 18: the input has an error.
        InputErrorFlag = 0x4000,
    };

    enum ActionIndex {
        SelectAction = 0,
        ResetAction = 1,
    };

    VideoInputPropertyModel(PlatformContext const& configuration, VideoInputKey const& key,
                            PresetEditor& presetEditor, QObject* parent);
    ~VideoInputPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;
    QAction* action(int index) const override;
    void retranslate() override;
    void onProjectOpened() override;

    void onProjectClosed();
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal);
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal);
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal);
    void onPanelOutputStateChange(Archive::ObjectChangeSignal const& signal);

    // The processor's latest picture and histogram of this input.
    void setThumbnail(QImage const& image);
    void setHistogramData(SharedHistogramDataPtr const& data);

    VideoInputKey const& key() const { return m_key; }
    // Unlocked with a dual-link fault, or interlaced without a working deinterlacer.
    bool hasError() const;
    static QString textForDualLinkStatus(quint16 status);

    // The ids of the notifications it raises.
    QUuid unstableSourceNotificationId() const { return m_unstableNotificationId; }
    QUuid hdrBlackoutNotificationId() const { return m_hdrBlackoutNotificationId; }

public slots:
    // Re-reads the input's settings and the current input from the preset editor.
    void refresh();
    void selectInput(bool on);
    void resetToDefaults();

private:
    struct DetectedState;

    void createActions();
    void reset();
    void clearThumbnail();
    void refreshCanvasProperties(CanvasProperties const& properties);
    void refreshEditPreset(Preset const& preset);
    void refreshVideoProperties(VideoProperties const& properties);
    void refreshVideoTimingState(VideoTimingState const& state);
    void refreshVideoInputState(VideoInputState const& state);
    // Whether the summary text changed.
    bool refreshHdrSummary();
    void updateUnstableSourceNotification();
    void updateHdrBlackoutNotification();

    bool isHdmi() const;
    bool isLocked() const;
    bool isInterlaced() const;
    bool hasDeinterlacingError() const;
    QString statusText() const;
    QString label() const;
    bool frameRateOutOfRange() const;
    Flags resolutionFlags() const;
    int adjustment(int propertyId) const;

    VideoInputKey m_key;
    PresetEditor& m_presetEditor;
    unsigned int m_platform;
    bool m_offline;
    bool m_hasDeinterlacer;
    bool m_deinterlacerBypassedInLowLatency;
    bool m_hdrInput;
    bool m_hdmiHdrInput;
    bool m_targetsSupported;
    double m_minimumFrameRate;
    double m_upperFrameRate;
    QUuid m_unstableNotificationId;
    QUuid m_hdrBlackoutNotificationId;

    QSize m_canvasSize{-1, -1};
    bool m_lowLatency = false;
    bool m_currentInput = false;
    unsigned int m_stateObjectId = 0;
    std::unique_ptr<DetectedState> m_detected;
    quint8 m_colourStandard = 0;
    QString m_hdrSummary;
    double m_frameRate = -1.0;

    int m_adjustments[10];
    quint8 m_hdmiColourFormatSetting = 0;
    bool m_hdmiColourFormatRead = false;
    quint8 m_hdmiQuantisationRangeSetting = 0;
    bool m_hdmiQuantisationRangeRead = false;
    int m_dviColourSpace = -1;
    quint8 m_hdrFormatSetting = 0;
    bool m_pqMaxCllOverrideEnabled = false;
    quint16 m_pqMaxCllOverride = 1000;
    double m_pqGain = 1.0;
    bool m_pqAutoBrighten = true;
    Gravisk::Targets m_targets;
    bool m_infoFramesOverride = false;

    QImage m_thumbnail;
    SharedHistogramDataPtr m_histogram;

    ToggleControlAction* m_selectAction = nullptr;
    QAction* m_resetAction = nullptr;
};
