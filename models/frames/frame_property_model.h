#pragma once

#include <halcyte_objects/gravisk/gravisk_targets.h>
#include <halcyte_objects/video/video_common.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QSize>
#include <QString>

#include <optional>

class FrameImageMetadata;
class PlatformDefinition;
class ToggleControlAction;
class VideoModeState;
namespace Archive {
class ArrayChangeSignal;
struct ArrayObjectChange;
class ObjectChangeSignal;
} // namespace Archive

// The frame store's state for the frame-store panel and the test-pattern
// tile: whether the test-pattern output is on, which stored frame it shows
// (the active frame), which stored frame the user picked for editing (the
// selected frame, held by the model itself) and the selected frame's
// editable metadata. Edits become the frame-metadata commands; actions 0 and
// 1 export and remove the selected frame. Made by the platform
// configuration, which calls its hooks. GUI thread only.
class FramePropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        OfflineProperty = 0,
        TestPatternEnabledProperty = 1,
        ActiveFrameProperty = 2,
        SelectedFrameProperty = 3,
        ActiveEnableAlphaProperty = 4,
        NameProperty = 5,
        SizeProperty = 6,
        AtLeast10BitProperty = 7,
        HdrFormatProperty = 8,
        ScalingModeProperty = 9,
        EnableAlphaProperty = 10,
        PqOverrideMaxCllProperty = 11,
        PqMaxCllProperty = 12,
        ColourSpaceProperty = 13,
        UseNativeColourSpaceProperty = 14,
        UserNumberProperty = 15,
    };
    // A generated default shown as placeholder text.
    static constexpr unsigned int GeneratedNameFlag = 0x100;

    explicit FramePropertyModel(QObject* parent);
    ~FramePropertyModel() override;

    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;
    QAction* action(int propertyId) const override;
    void retranslate() override;

    void onProjectOpened(bool offline, PlatformDefinition const& definition);
    void onProjectClosed();
    void onFrameStoreArrayChange(Archive::ArrayChangeSignal const& signal);
    void onFrameStoreDirectoryChange(Archive::ObjectChangeSignal const& signal);
    void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal);

    // The switch of the test-pattern output; not one of the model's actions.
    ToggleControlAction* testPatternToggle() const { return m_toggle; }

    bool setTestPattern(std::optional<unsigned int> frame);
    // Asks for a path and writes the frame's image file there; a failed
    // write is shown and leaves no partial file.
    void exportFrame(unsigned int frameId);
    // Removes the frame, asking first when it is the fallback or the freeze
    // button's frame.
    void deleteStoredFrame(unsigned int frameId);
    void emitAllSignals();

public slots:
    bool setTestPatternEnabled(bool on);
    void exportSelectedFrame();
    void removeSelectedFrame();

private:
    void refreshVideoModeState(VideoModeState const& state);
    void refreshSelectedFrame(FrameImageMetadata const& metadata, int userNumber);
    void handleChangeToSelectedFrame(Archive::ArrayObjectChange const& change);
    void handleChangeToActiveFrame(Archive::ArrayObjectChange const& change);
    void clearSelectedFrame();
    void refreshActions();
    static bool frameHasAlphaChannel(std::optional<unsigned int> frame);
    // The flags of 8, 11 and 12 beyond the HDR capability rules.
    Flags hdrFlags() const;

    bool m_offline = false;
    bool m_hdrCapable = false;
    bool m_alphaCapable = false;
    bool m_scalingCapable = false;
    bool m_testPatternEnabled = false;
    std::optional<unsigned int> m_selectedFrame;
    std::optional<unsigned int> m_activeFrame;
    bool m_activeEnableAlpha = true;
    bool m_generatedName = false;
    QSize m_size{-1, -1};
    QString m_name;
    bool m_atLeast10Bit = true;
    HdrFormat m_hdrFormat = HdrFormat(0);
    int m_scalingMode = 0;
    bool m_enableAlpha = true;
    bool m_pqOverrideMaxCll = false;
    int m_pqMaxCll = 1000;
    Gravisk::Targets m_colourSpace;
    bool m_useNativeColourSpace = true;
    int m_userNumber = 0;
    ToggleControlAction* m_toggle;
    QAction* m_exportAction;
    QAction* m_removeAction;
};
