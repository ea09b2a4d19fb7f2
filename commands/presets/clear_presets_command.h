#pragma once

#include <commands/archive_command.h>
#include <commands/presets/preset_removal_record.h>

#include <gorvik_core/bitvector.h>

#include <list>

// Deletes the stored presets of a set of ids with their numbers; undo puts
// the same objects back under the same numbers and ids. Ids without a
// preset are skipped. Before every redo the presets are taken out of the
// selection. The preset grid builds it for its "Delete" entry. GUI thread.
class ClearPresetsCommand : public ArchiveCommand
{
public:
    explicit ClearPresetsCommand(bitvector const& presetIds);
    ~ClearPresetsCommand() override;

    // Refuses silently when no id names a preset.
    bool prepare() override;

    // The ids of the presets deleted (129 bits).
    bitvector const& presetIds() const { return m_presetIds; }
    std::list<PresetRemovalRecord> const& records() const { return m_records; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;

private:
    bitvector m_presetIds;
    std::list<PresetRemovalRecord> m_records;
};
