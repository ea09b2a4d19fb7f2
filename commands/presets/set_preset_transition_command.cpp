#include <commands/presets/set_preset_transition_command.h>

#include <commands/operations/operation_access_p.h>

#include <QObject>

SetPresetTransitionCommand::SetPresetTransitionCommand(bitvector const& presetIds, Transition transition)
    : PresetFieldCommand<Transition>([] { return QObject::tr("Set Preset Transition"); }, &Preset::transition)
{
    HalcyteOperations::detail::forEachId(presetIds, [&](unsigned int id) { addTarget(id, transition); });
}
