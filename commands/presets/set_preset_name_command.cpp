#include <commands/presets/set_preset_name_command.h>

#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset_directory.h>

#include <QObject>

namespace {

ArchiveCommand::TitleFunction renamePresetTitle()
{
    return [] { return QObject::tr("Rename Preset"); };
}

} // namespace

SetPresetNameCommand::SetPresetNameCommand(decimal number, QString const& name)
    : PresetFieldCommand<QString>(renamePresetTitle(), &Preset::name)
{
    Archive::ConstObjectPtr<PresetDirectory> const directory = Archive::get(Halcyte::presetDirectoryTag);
    if (!directory)
        return;
    auto const position = directory->lookup(number);
    if (position != directory->end())
        addTarget(position.id(), name);
}

SetPresetNameCommand::SetPresetNameCommand(bitvector const& presetIds, QString const& name)
    : PresetFieldCommand<QString>(renamePresetTitle(), &Preset::name)
{
    HalcyteOperations::detail::forEachId(presetIds, [&](unsigned int id) { addTarget(id, name); });
}
