#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

#include <halcyte_objects/video/video_input_key.h>

#include <gorvik_widgets/common/edges.h>

#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

class CanvasProperties;
class PlatformContext;
class Preset;
class PresetEditor;
class ToggleControlAction;
class VideoInputState;
class VideoProperties;
namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

// The application-wide actions the scaler panel offers beside its own; each
// is null until its owner has made it.
struct ScalerGlobalActions {
    QAction* resetViewport = nullptr;
    QAction* snapActiveAreaToSelection = nullptr;
    QAction* resetActiveAreaToCanvas = nullptr;
    QAction* resetActiveAreaToInput = nullptr;
};

// The scaler stage: the canvas size, the current input's resolution, whether
// scaling is on, the current input's viewport and zoom, the active area with
// its aspect-ratio lock, the interpolation and the note on why the scaler is
// unavailable in low latency. Edits go through the preset editor; the on/off
// switch runs an undoable command. Made by the family configurations that
// have a scaler; GUI thread only.
class ScalerPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        CanvasSizeProperty = 0,
        InputResolutionProperty = 1,
        ResolutionTextProperty = 2,
        ScalerEnabledProperty = 3,
        ViewportProperty = 4,
        ViewportLeftProperty = 5,
        ViewportTopProperty = 6,
        ViewportWidthProperty = 7,
        ViewportHeightProperty = 8,
        ZoomModeProperty = 9,
        ActiveAreaProperty = 10,
        ActiveAreaLeftProperty = 11,
        ActiveAreaTopProperty = 12,
        ActiveAreaWidthProperty = 13,
        ActiveAreaHeightProperty = 14,
        AspectRatioLockProperty = 15,
        LowLatencyNoteProperty = 16,
        ScalingModeProperty = 17,
    };

    using GlobalActionsProvider = std::function<ScalerGlobalActions()>;

    // Set once by the application engine: where the scaler finds the
    // application-wide actions; without it there are none.
    static void setGlobalActionsProvider(GlobalActionsProvider provider);

    ScalerPropertyModel(PlatformContext const& configuration, PresetEditor& editor, QObject* parent);
    ~ScalerPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    // True for every id, also those it ignores.
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;
    QAction* action(int index) const override;
    void retranslate() override;

    void onProjectOpened();
    void onProjectClosed();
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal);
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal);

    // Runs the undoable switch; a refused one is shown again by refreshActions.
    void setScalerEnabled(bool on);
    void reset();
    // Re-reads the preset editor.
    void refresh();
    void refreshActions();
    void refreshCanvasProperties(CanvasProperties const& properties);
    void refreshEditPreset(Preset const& preset);
    void refreshVideoProperties(VideoProperties const& properties);
    void refreshVideoInput(VideoInputState const& state);

private:
    void createActions();
    ScalerGlobalActions globalActions() const;
    bool restricted() const;
    Flags baseFlags() const;
    Flags hiddenFlags() const;
    void setViewportEdge(QRect const& viewport, Gorvik::Edges edges);

    PresetEditor& m_editor;
    bool m_offline;
    bool m_viewportSupported;
    bool m_lowLatencyRestriction;
    bool m_scalingModeSelectable;
    bool m_lowLatency = false;
    QString m_lowLatencyNote;
    QSize m_canvasSize{-1, -1};
    VideoInputKey m_currentInput{VideoInputType::Internal, 255};
    QSize m_inputResolution{-1, -1};
    QString m_resolutionText;
    bool m_signalPresent = false;
    bool m_scalerEnabled = false;
    QRect m_viewport;
    unsigned int m_zoomMode = 0xFFFFFFFF;
    unsigned int m_aspectRatioLock = 0xFFFFFFFF;
    QRect m_activeArea;
    unsigned int m_scalingMode = 0;
    ToggleControlAction* m_toggle = nullptr;
};
