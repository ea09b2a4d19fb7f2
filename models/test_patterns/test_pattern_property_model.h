#pragma once

#include <models/stages/stacking_property_model.h>

#include <halcyte_objects/video/test_pattern_type.h>
#include <halcyte_objects/video/video_common.h>

#include <gorvik_gui/colour_data.h>

#include <QUuid>

#include <utility>

class PlatformDefinition;
class TestPatternProperties;
class ToggleControlAction;
class VideoModeState;
class VideoPipelineState;
class VideoProperties;
class VideoTimingState;

// The processor's test-pattern stage: whether a test pattern replaces the
// video, which pattern or stored frame is shown, whether a moving pattern
// scrolls, the colours and direction of the two custom patterns, their HDR
// format and colour restriction. It also watches the output size and frame
// rate and raises an error notification while the pixel rate is beyond what
// the processor renders for moving patterns. Shares the stacking properties
// of group "Test Pattern". Made by the family configurations with their
// offline flag and platform definition. GUI thread only.
class TestPatternPropertyModel : public StackingPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        OfflineProperty = 4,
        EnabledProperty = 5,
        SelectedPatternProperty = 6,
        ActivePatternProperty = 7,
        ScrollingProperty = 8,
        HdrFormatProperty = 9,
        ColoursRestrictedProperty = 10,
        BitDepthProperty = 11,
        FirstColourLabelProperty = 12,
        SecondColourLabelProperty = 13,
        FirstColourProperty = 14,
        SecondColourProperty = 15,
        GradientOrientationProperty = 16,
    };
    // On property 8: the pixel rate is beyond the processor's limit.
    static constexpr unsigned int PixelRateExceededFlag = 0x1000;

    static QUuid const pixelClockNotificationId;

    TestPatternPropertyModel(bool offline, PlatformDefinition const& definition, QObject* parent);
    ~TestPatternPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;
    QAction* action(int propertyId) const override;
    void retranslate() override;
    void onProjectOpened() override;

    void onProjectClosed();
    void onTestPatternPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal);
    void onVideoPipelineStateChange(Archive::ObjectChangeSignal const& signal);
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal);

    void refreshTestPatternProperties(TestPatternProperties const& properties);
    void refreshVideoModeState(VideoModeState const& state);
    void refreshVideoPipelineState(VideoPipelineState const& state);
    void refreshVideoProperties(VideoProperties const& properties);
    void refreshVideoTimingState(VideoTimingState const& state);

    bool setTestPattern(TestPatternTypeOrFrame pattern);
    bool setTestPatternScrolling(bool on);

    // The moving forms of the patterns in the processor's video mode.
    static std::pair<TestPatternTypeOrFrame, bool> decodeVideoMode(TestPatternTypeOrFrame mode);
    static TestPatternTypeOrFrame encodeVideoMode(TestPatternTypeOrFrame pattern, bool scrolling);
    static bool canTestPatternScroll(TestPatternTypeOrFrame pattern, bool colourBarsCanScroll);
    // Output width x height x frame rate, truncated; negative or 0 for a
    // rate not reported. Sizes are multiplied in 64 bits.
    static qint64 pixelRate(int width, int height, double frameRate);

public slots:
    bool setTestPatternEnabled(bool on);

private:
    void emitAllSignals();
    void refreshPixelClockNotification();
    bool selectedIs(quint8 type) const;
    bool pixelRateExceeded() const;

    bool m_offline;
    bool m_hdrFormatsSupported;
    bool m_customColoursSupported;
    bool m_colourBarsCanScroll;
    double m_maximumPixelRate;
    unsigned int m_bitDepth = 0;
    int m_width = 0;
    int m_height = 0;
    double m_frameRate = 0.0;
    bool m_enabled = false;
    TestPatternTypeOrFrame m_selectedPattern;
    TestPatternTypeOrFrame m_activePattern;
    bool m_scrolling = false;
    ColourData m_customColour;
    ColourData m_startColour;
    ColourData m_endColour;
    int m_gradientOrientation = Qt::Horizontal;
    HdrFormat m_hdrFormat = HdrFormat(0);
    bool m_coloursRestricted = true;
    ToggleControlAction* m_toggle;
};
