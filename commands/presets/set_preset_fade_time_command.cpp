#include <commands/presets/set_preset_fade_time_command.h>

#include <commands/operations/operation_access_p.h>

#include <QObject>

SetPresetFadeTimeCommand::SetPresetFadeTimeCommand(bitvector const& presetIds, quint32 fadeTime)
    : PresetFieldCommand<quint32>([] { return QObject::tr("Set Preset Fade Time"); }, &Preset::fadeTime)
{
    HalcyteOperations::detail::forEachId(presetIds, [&](unsigned int id) { addTarget(id, fadeTime); });
}
