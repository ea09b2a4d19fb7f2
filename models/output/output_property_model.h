#pragma once

#include <models/stages/stacking_property_model.h>

#include <halcyte_objects/data_model/frame_rate.h>
#include <halcyte_objects/panel/channel_loop_state.h>
#include <halcyte_objects/platform/cable_redundancy_state.h>
#include <halcyte_objects/video/blinkward_settings.h>
#include <halcyte_objects/video/camera_state.h>
#include <halcyte_objects/video/video_common.h>
#include <halcyte_objects/video/video_input_key.h>

#include <gorvik_core/bitvector.h>

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class CanvasProperties;
class ConfiguredFixtures;
class NetworkLoadCalculator;
class PanelNetworkState;
class PanelOutputState;
class PlatformContext;
class PlatformDefinition;
class QAction;
class RedundancyErrorMonitor;
class VideoProperties;
class VideoTimingState;
namespace Archive {
class ArrayChangeSignal;
}

// The output stage of the processor: the panel network (bit depth, extra
// delay, low latency, the link and load of every output and trunk, cable
// loop redundancy), genlock and frame-rate multiplication, frame remapping,
// camera shutter synchronisation and the camera connection, as numbered
// properties (see Property and the id families below). Project settings are
// changed by undoable commands; the live objects are only read. The model
// raises the output's notifications and asks the user before a redundancy
// change. Shared by a stack as group "Camera". Its platform configuration
// registers it under the output id and passes it the changes of the objects
// it shows through the hooks below. GUI thread only.
class OutputPropertyModel : public StackingPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        OfflineProperty = 4,
        OutputCountProperty = 5,
        TrunkCountProperty = 6,
        NetworkBitDepthProperty = 7,
        AdditionalVideoDelayProperty = 8,
        GenlockFrameRateProperty = 9,
        MinimumFrameRateProperty = 10,
        MaximumGenlockFrameRateProperty = 11,
        GenlockSourceProperty = 12,
        OutputFrameRateProperty = 13,
        LowLatencyProperty = 14,
        LowLatencyWarningProperty = 15,
        UltraLowLatencyCanvasProperty = 16,
        PhaseOffsetTypeProperty = 17,
        PhaseOffsetDegreesProperty = 18,
        PhaseOffsetPercentProperty = 19,
        PhaseOffsetLinesProperty = 20,
        PhaseOffsetPixelsProperty = 21,
        GenlockRasterSizeProperty = 22,
        MultiplicationFactorProperty = 23,
        FrameRemappingEnabledProperty = 24,
        BlinkwardViewerProperty = 25,
        BlinkwardModeProperty = 26,
        PrioritiseRefreshRateProperty = 27,
        ShutterSpeedProperty = 28,
        ShutterTimeProperty = 29,
        ShutterAngleProperty = 30,
        UseCustomFrameRateProperty = 31,
        CameraFrameRateProperty = 32,
        CameraAddressProperty = 33,
        CameraPasswordProperty = 34,
        CameraStateProperty = 35,
        CameraShutterProperty = 36,
        SensorTypeProperty = 37,
        SensorReadoutTimeProperty = 38,
        ReadoutWarningProperty = 39,
        BlinkwardAvailableProperty = 40,
        InsertDarkTimeProperty = 41,
        DarkTimeModeProperty = 42,
        DarkFrameTimeProperty = 43,
        LightTimeProperty = 44,
        DarkFrameTimePercentProperty = 45,
        LoopCountProperty = 46,
        RedundantLoopsProperty = 47,
        EnabledLoopCountProperty = 48,
        LoopStatesChangedProperty = 49,
        NetworkLoadProperty = 50,
        ProcessorLoadProperty = 51,
        FrameRemappingAvailableProperty = 52,
        FrameRemappingShownProperty = 53,
        HiddenMarkerLockProperty = 54,
    };

    // Families: the low byte is the index.
    enum Family {
        GenlockSourceRateFamily = 0x100,
        RemappingTypeFamily = 0x200,
        RemappingOffsetFamily = 0x400,
        RemappingColourFamily = 0x800,
        OutputInUseFamily = 0x1000,
        OutputLoadFamily = 0x2000,
        LoopEnabledFamily = 0x4000,
        LoopStateFamily = 0x8000,
        TrunkLinkFamily = 0x10000,
        TrunkOverloadFamily = 0x20000,
        TrunkVqModeFamily = 0x40000,
    };

    // Model-specific flags: a value outside its range, a load above the
    // capacity, a camera that is not connected.
    enum OutputFlag : unsigned int {
        OutOfRange = 0x1000,
        Overloaded = 0x2000,
        NotConnected = 0x4000,
    };

    enum ActionIndex {
        LowLatencyAction = 0,
        HiddenMarkerLockAction = 1,
        ResetNetworkAction = 2,
        ResetCameraAction = 3,
        ResetFrameRemappingAction = 4,
    };

    // Made once at program start.
    static QUuid const frameRateOutOfRangeNotificationId;
    static QUuid const panelFrameRateNotificationId;
    static QUuid const capacityOverloadNotificationId;
    static QUuid const vqUnSupportedErrorNotificationId;
    static QUuid const redundancyErrorNotificationId;

    // The load calculator may be null while the program has none: the loads
    // then read invalid, nothing counts as overloaded and the capacity
    // notification is never raised. The configuration, the calculator and
    // the monitor outlive the model.
    OutputPropertyModel(PlatformContext const& configuration, NetworkLoadCalculator* calculator,
                        RedundancyErrorMonitor& monitor, QObject* parent);
    ~OutputPropertyModel() override;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    bool offsetValue(int propertyId, QVariant const& steps) override;
    Flags flags(int propertyId) const override;
    QAction* action(int index) const override;
    void retranslate() override;
    void onProjectOpened() override;

    void onProjectClosed();
    void onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal);
    void onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal);
    void onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal);
    void onConfiguredFixturesChange(Archive::ObjectChangeSignal const& signal);
    void onCameraStateChange(Archive::ObjectChangeSignal const& signal);
    void onPanelOutputStateChange(Archive::ObjectChangeSignal const& signal);
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal);

    // Asks the user (unless offline) before the redundant loops change from
    // currentMask to newMask; title is the asking command's undo text.
    bool confirmRedundancyChange(unsigned int currentMask, unsigned int newMask, QString const& title) const;
    // Whether the change switches off a loop whose cable loop is present.
    bool willDisableDetectedLoop(unsigned int currentMask, unsigned int newMask) const;

    // (pixels + lines x W) / (W x H) of the genlock raster, and W x H.
    std::pair<double, long long> getGenlockFractionFromLinesAndPixels(int lines, int pixels) const;
    VideoInputKey resolveGenlockSource() const;
    // Advanced genlock is offered and not taken away by low latency.
    bool isAdvancedGenlockAvailable() const;
    bool isFrameRemappingVisible() const;

private:
    struct GenlockSource {
        VideoInputKey key;
        double rate = -1.0;
    };
    struct RemappingSlot {
        quint8 type = 0;
        QPoint offset;
        QColor colour = Qt::black;
    };

    // Network.
    QVariant networkValue(int propertyId, bool& known) const;
    Flags networkFlags(int propertyId, bool& known) const;
    bool setNetworkValue(int propertyId, QVariant const& value, bool& known);
    void refreshNetworkState(PanelNetworkState const& state);
    void refreshChannelLoopState(ChannelLoopState const& state);
    void refreshNetworkLoads(bitvector const& changed);
    void refreshRedundantLoops(quint32 mask);
    void refreshLowLatencyAndDepth(VideoProperties const& properties);
    void refreshUltraLowLatencyCanvas(CanvasProperties const& properties);
    void refreshActions();
    void buildLowLatencyWarning();
    bool lowLatencyTakesAway(unsigned int bit) const;

    // Genlock, frame rate and remapping.
    QVariant timingValue(int propertyId, bool& known) const;
    Flags timingFlags(int propertyId, bool& known) const;
    bool setTimingValue(int propertyId, QVariant const& value, bool& known);
    bool setPhaseOffsetFromLinesAndPixels(int lines, int pixels);
    bool rasterKnown() const;
    long long phaseOffsetTotalPixels() const;
    void refreshGenlock(VideoProperties const& properties);
    void refreshFrameRemappingSlots(VideoProperties const& properties);
    void refreshFrameRemappingFactor(VideoProperties const& properties);
    void refreshMaximumGenlockRate(CanvasProperties const& properties);
    void refreshActiveInput(VideoInputKey const& input);
    void refreshTiming(VideoTimingState const& state);
    void refreshFixtureLimits(ConfiguredFixtures const& fixtures);
    void refreshRasterFor(VideoInputKey const& key);
    void storeRaster(QSize const& size);
    bool outputRateKnown() const;

    // Blinkward and camera.
    QVariant blinkwardValue(int propertyId, bool& known) const;
    Flags blinkwardFlags(int propertyId, bool& known) const;
    bool setBlinkwardValue(int propertyId, QVariant const& value, bool& known);
    void refreshBlinkward(BlinkwardSettings const& settings);
    void refreshLightTime();
    void refreshCamera(CameraState const& state);
    void refreshBlinkwardSupport(PanelOutputState const& state);
    void refreshBlinkwardAchievement();
    double cameraFrameRate() const;

    // Notifications.
    void updateFrameRateOutOfRangeNotification();
    void updatePanelFrameRateNotification();
    void updateCapacityNotification();
    void updateRedundancyNotifications();
    void clearNotifications();

    void refreshVideoProperties(VideoProperties const& properties);

    PlatformContext const& m_configuration;
    PlatformDefinition const& m_definition;
    NetworkLoadCalculator* m_calculator;
    RedundancyErrorMonitor& m_monitor;
    std::array<QAction*, 5> m_actions{};

    // Platform switches.
    bool m_offline;
    bool m_lowLatencyAvailable;
    bool m_genlockSourceSelectable;
    bool m_lowLatencyForcesActiveInput;
    bool m_advancedGenlockAvailable;
    bool m_lowLatencyDisablesAdvancedGenlock;
    bool m_frameRemappingAvailable;

    // Network.
    unsigned int m_outputCount = 0;
    unsigned int m_trunkCount = 0;
    std::vector<unsigned int> m_videoOutputIndices;
    bitvector m_outputLinks;
    quint8 m_bitDepth = 0;
    quint8 m_frameDelay = 0;
    bool m_lowLatencyRequested = false;
    bool m_lowLatencyForced = false;
    bool m_lowLatency = false;
    bool m_ultraLowLatencyCanvas = false;
    bool m_processorLoadShown = false;
    bool m_processorOverloaded = false;
    quint32 m_redundantLoops = 0;
    unsigned int m_loopCount = 0;
    std::vector<LoopCableRedundancyState> m_loopStates;
    ChannelLoopState m_channelLoopState;
    quint8 m_trunkLinks = 0;
    quint8 m_trunkVqModes = 0;
    bool m_hiddenMarkerLock = false;
    QString m_lowLatencyWarning;

    // Genlock, frame rate and remapping.
    double m_minimumFrameRate;
    double m_maximumGenlockFrameRate;
    std::vector<GenlockSource> m_genlockSources;
    VideoInputKey m_genlockSource{VideoInputType::Internal, 255};
    VideoInputKey m_activeInput{VideoInputType::Internal, 255};
    FrameRate m_genlockFrameRate{60.0, false};
    double m_outputFrameRate = 0.0;
    double m_fixtureMaxFrameRate = 0.0;
    double m_fixtureCommonMaxFrameRate = 0.0;
    PhaseOffsetType m_phaseOffsetType = PhaseOffsetType::None;
    double m_phaseOffset = 0.0;
    QSize m_raster{0, 0};
    unsigned int m_multiplicationFactor = 1;
    bool m_frameRemappingEnabled = true;
    std::vector<RemappingSlot> m_slots;

    // Blinkward and camera.
    BlinkwardSettings m_blinkward;
    std::optional<BlinkwardSettings::MsAsDouble> m_lightTime;
    CameraState m_camera;
    bool m_blinkwardSupported = false;
    bool m_blinkwardAchievable = false;
    QString m_readoutWarning;
};
