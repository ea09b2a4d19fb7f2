#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/gravisk/gravisk_output_properties.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <map>
#include <optional>
#include <set>

// Removes the dynamic-calibration properties of a set of fixture types that
// differ from the defaults, as one undo step. Always pushed, even when it
// changes nothing, so that the reset the user asked for shows as a step.
class ResetOutputColourSpaceToDefaultsCommand : public ArchiveCommand
{
public:
    explicit ResetOutputColourSpaceToDefaultsCommand(std::set<FixTemplateKey> const& keys,
                                                     QUndoCommand* parent = nullptr);

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    // Per fixture type: the properties the next run stores, none to remove them.
    std::map<FixTemplateKey, std::optional<Gravisk::OutputProperties>> m_records;
};
