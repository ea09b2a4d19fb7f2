#pragma once

#include "colour_space_targets_layer_model.h"

#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <models/project/array_selection.h>

#include <vector>

class IdChangeSet;
namespace Archive {
class ArrayChangeSignal;
}

// The output layer of the dynamic-calibration chart: for every selected
// fixture type whose primaries do not simply match the input, in ascending
// object id, its red, green and blue targets (the achievable gamut's points
// where a primary asks for it). Dragging a marker sets that primary of all
// the types shown as one undo step. Made and fed by the platform
// configuration; GUI thread only.
class OutputColourSpaceTargetsLayerModel : public ColourSpaceTargetsLayerModel
{
    Q_OBJECT

public:
    static constexpr unsigned int targetsPerType = 3;

    // One fixture type shown: its key and the object id of its live state
    // (and colorimetry), 0xFFFFFFFF when it has none.
    struct Entry {
        FixTemplateKey key;
        quint32 stateId = 0xFFFFFFFF;
        bool operator==(Entry const& other) const { return key == other.key && stateId == other.stateId; }
    };

    explicit OutputColourSpaceTargetsLayerModel(QObject* parent = nullptr);
    ~OutputColourSpaceTargetsLayerModel() override;

    unsigned int getTargetCount() const override;
    QPointF getTargetPos(unsigned int index) const override;
    QBrush getTargetBrush(unsigned int index) const override;

    void onProjectOpened() override;
    void onProjectClosed() override;

    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal);
    void onOutputColorimetryArrayChange(Archive::ArrayChangeSignal const& signal);
    void onFixtureTemplateStateArrayChange(Archive::ArrayChangeSignal const& signal);

    // Recomputes the entries; whether they changed.
    bool cacheSelectedKeys();
    std::vector<Entry> const& entries() const { return m_entries; }

protected:
    void setMouseDownInternal(unsigned long index, bool down) override;
    bool setTargetPosInternal(unsigned long index, QPointF const& pos) override;
    std::vector<QLineF> buildErrorBars() const override;

private:
    Archive::ConstObjectPtr<Preset> m_editPreset;
    ArraySelection m_selectedTypes;
    std::vector<Entry> m_entries;
};
