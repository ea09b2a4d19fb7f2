#pragma once

#include <commands/presets/preset_field_command.h>

#include <archive/directory_base.h>

#include <gorvik_core/bitvector.h>

#include <QString>

// Renames stored presets: the preset of a number (the grid's in-place
// rename) or the selected presets. GUI thread.
class SetPresetNameCommand : public PresetFieldCommand<QString>
{
public:
    SetPresetNameCommand(decimal number, QString const& name);
    SetPresetNameCommand(bitvector const& presetIds, QString const& name);
};
