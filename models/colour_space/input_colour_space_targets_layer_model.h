#pragma once

#include "colour_space_targets_layer_model.h"

#include <halcyte_objects/gravisk/gravisk_targets.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/video_input_key.h>

#include <models/project/array_selection.h>

#include <set>

class IdChangeSet;
class VideoInputState;
namespace Archive {
class ArrayChangeSignal;
}

// The input layer of the dynamic-calibration chart: for every selected video
// input, in key order, its red, green, blue and white targets as the edit
// preset stores them. An HDMI input whose InfoFrames override its colour
// space is drawn at the colorimetry its signal carries, and while that
// override holds for the selected HDMI input no target of the layer can be
// dragged. Dragging a marker sets that colour's target of every selected
// input as one undo step. Made and fed by the platform configuration; GUI
// thread only.
class InputColourSpaceTargetsLayerModel : public ColourSpaceTargetsLayerModel
{
    Q_OBJECT

public:
    static constexpr unsigned int targetsPerInput = 4;

    explicit InputColourSpaceTargetsLayerModel(QObject* parent = nullptr);
    ~InputColourSpaceTargetsLayerModel() override;

    unsigned int getTargetCount() const override;
    QPointF getTargetPos(unsigned int index) const override;
    QBrush getTargetBrush(unsigned int index) const override;
    bool isTargetDraggable(unsigned long index) const override;

    void onProjectOpened() override;
    void onProjectClosed() override;

    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal);
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal);

    void setSelectedKeys(std::set<VideoInputKey> const& keys);
    void cacheComputedHdmiTargets(VideoInputState const& state);
    void refreshDraggingDisabled();

    // A key's target of red (0), green (1), blue (2) or white (3); (0, 0)
    // for another colour or a key without stored properties.
    QPointF getTargetPos(VideoInputKey const& key, unsigned int colour) const;

    std::set<VideoInputKey> const& selectedKeys() const { return m_selectedKeys; }
    Gravisk::Targets const& computedHdmiTargets() const { return m_computedHdmiTargets; }
    bool draggingDisabled() const { return m_draggingDisabled; }

protected:
    void setMouseDownInternal(unsigned long index, bool down) override;
    bool setTargetPosInternal(unsigned long index, QPointF const& pos) override;
    std::vector<QLineF> buildErrorBars() const override;

private:
    std::set<VideoInputKey> m_selectedKeys;
    Archive::ConstObjectPtr<Preset> m_editPreset;
    Archive::ConstObjectPtr<VideoInputUsageTracker> m_usageTracker;
    // The Rec. 2020 primaries with the D65 white at 6500 K (a target set's
    // defaults) until an HDMI signal says otherwise.
    Gravisk::Targets m_computedHdmiTargets;
    bool m_draggingDisabled = false;
    ArraySelection m_selection;
};
