#pragma once

#include <commands/presets/preset_field_command.h>

#include <gorvik_core/bitvector.h>

// Sets the transition of the selected stored presets. GUI thread.
class SetPresetTransitionCommand : public PresetFieldCommand<Transition>
{
public:
    SetPresetTransitionCommand(bitvector const& presetIds, Transition transition);
};
