#pragma once

#include <commands/archive_command.h>
#include <commands/presets/preset_removal_record.h>

#include <functional>
#include <list>

// Deletes every stored preset, after the user confirms, with their numbers;
// undo puts the same objects back under the same numbers and ids. The edit
// preset has no number and stays. Before every redo the presets are taken
// out of the selection. The preset grid builds it for its "Delete all"
// entry. GUI thread.
class ClearAllPresetsCommand : public ArchiveCommand
{
public:
    // `confirm` asks the user; prepare calls it once.
    explicit ClearAllPresetsCommand(std::function<bool()> confirm);
    ~ClearAllPresetsCommand() override;

    // Asks first (an empty confirmation is std::bad_function_call); refuses
    // silently when declined or when there is no stored preset.
    bool prepare() override;

    std::list<PresetRemovalRecord> const& records() const { return m_records; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    void aboutToCreateContext() override;

private:
    std::function<bool()> m_confirm;
    std::list<PresetRemovalRecord> m_records;
};
