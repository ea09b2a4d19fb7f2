#pragma once

#include <commands/presets/preset_field_command.h>

#include <gorvik_core/bitvector.h>

#include <QtGlobal>

// Sets the fade time (milliseconds) of the selected stored presets; the
// value is stored as given. GUI thread.
class SetPresetFadeTimeCommand : public PresetFieldCommand<quint32>
{
public:
    SetPresetFadeTimeCommand(bitvector const& presetIds, quint32 fadeTime);
};
