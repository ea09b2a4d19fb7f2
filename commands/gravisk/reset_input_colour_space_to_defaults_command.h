#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/gravisk/gravisk_input_properties.h>
#include <halcyte_objects/video/video_input_key.h>

#include <map>
#include <optional>
#include <set>

// Puts the dynamic-calibration properties of a set of inputs back to the
// defaults, as one undo step; an input without properties gets the defaults,
// which undo removes again.
class ResetInputColourSpaceToDefaultsCommand : public ArchiveCommand
{
public:
    explicit ResetInputColourSpaceToDefaultsCommand(std::set<VideoInputKey> const& keys,
                                                    QUndoCommand* parent = nullptr);

    // False, silently, when every input holds the defaults already.
    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    // Per input: the properties the next run stores, none to remove them.
    std::map<VideoInputKey, std::optional<Gravisk::InputProperties>> m_records;
};
