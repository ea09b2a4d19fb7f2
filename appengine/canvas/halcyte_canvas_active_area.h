#pragma once

#include <appengine/parts/canvas_active_area.h>

#include <models/canvas/geometry/canvas_active_area_geometry.h>

#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/video/video_input_key.h>

#include <QObject>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <map>
#include <memory>

class CanvasProperties;
class LiveControlProfile;
class PresetEditor;
class QAction;
class VideoInputState;
class VideoPipelineState;

// The video active area on the canvas: follows the edit preset, the
// platform, low latency, the test pattern, the size of each video input and
// the live controls of the area's edges, keeps the effective rectangle in
// its geometry (whose every change it also signals), and owns the two
// actions that snap the area, around the selection or "intelligently".
// Snapping edits the preset through the preset editor. GUI thread only.
class HalcyteCanvasActiveArea : public QObject, public CanvasActiveArea
{
    Q_OBJECT

public:
    explicit HalcyteCanvasActiveArea(PresetEditor& editor);
    ~HalcyteCanvasActiveArea() override;

    void setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration) override;
    void onProjectOpened() override;
    void onProjectClosed() override;
    void retranslate() override;
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) override;
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal) override;
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal) override;
    void onVideoModeStateChange(Archive::ObjectChangeSignal const& signal) override;
    void onVideoPipelineStateChange(Archive::ObjectChangeSignal const& signal) override;
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal) override;
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal) override;
    void handleSelectionChange() override;
    CanvasActiveAreaGeometry const& geometry() const override { return m_geometry; }

    // The handlers' rules, on the objects themselves.
    void refreshCanvasProperties(CanvasProperties const& properties);
    void setRect(QRect const& rect);
    // Stores the input's size; returns whether it was new or different.
    bool cacheViewportSize(VideoInputState const& state);
    void refreshVideoPipelineState(VideoPipelineState const& state);
    // Snapping to the selection is possible while the area is editable and
    // fixtures, panels or groups are the selection.
    void refreshActions();

    // Fits the area around the selected fixtures or groups, keeping the
    // preset's aspect-ratio lock, through the platform's constrainer.
    void snapToSelection();
    // The whole locked input, else the selection, else the whole canvas.
    void snapActiveArea();
    // Follows every global live control of the area's edges and size.
    void cacheControls();
    void setControlled(Controllable::Property property, double value, unsigned int controlId);
    void controlValueChanged(Controllable::Property property, double value);

    bool isEditable() const { return m_geometry.isEditable(); }
    std::shared_ptr<PlatformContext> const& platformConfiguration() const { return m_platformConfiguration; }
    VideoInputKey const& inputKey() const { return m_inputKey; }
    std::map<VideoInputKey, QSize> const& viewportSizes() const { return m_viewportSizes; }
    QAction* snapToSelectionAction() const { return m_snapToSelection; }
    QAction* snapAction() const { return m_snap; }

signals:
    void geometryChanged(QRectF oldRect, QRectF newRect);

private:
    void createActions();
    // The geometry's input size from the stored size of inputKey.
    void refreshInputSize();
    // Enabled flag, controlled flag and offsets from the profile.
    void readLiveControl(LiveControlProfile const* profile);

    PresetEditor& m_editor;
    std::shared_ptr<PlatformContext> m_platformConfiguration;
    CanvasActiveAreaGeometry m_geometry;
    VideoInputKey m_inputKey{VideoInputType::Internal, 255};
    std::map<VideoInputKey, QSize> m_viewportSizes;
    QAction* m_snapToSelection = nullptr;
    QAction* m_snap = nullptr;
};
