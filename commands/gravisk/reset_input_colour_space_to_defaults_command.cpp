#include <commands/gravisk/reset_input_colour_space_to_defaults_command.h>

#include <commands/gravisk/gravisk_preset_access_p.h>

#include <QObject>

ResetInputColourSpaceToDefaultsCommand::ResetInputColourSpaceToDefaultsCommand(std::set<VideoInputKey> const& keys,
                                                                               QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Reset Input Colour Space To Defaults"); }, parent)
{
    Archive::ConstObjectPtr<Preset> holder;
    GraviskPreset const* const gravisk = GraviskPresetAccess::committed(holder);
    if (!gravisk)
        return;
    for (VideoInputKey const& key : keys) {
        std::optional<Gravisk::InputProperties> const properties = gravisk->getInputProperties(key);
        if (!properties || *properties != Gravisk::defaultInputProperties)
            m_records.emplace(key, Gravisk::defaultInputProperties);
    }
}

bool ResetInputColourSpaceToDefaultsCommand::prepare()
{
    return !m_records.empty();
}

void ResetInputColourSpaceToDefaultsCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> holder;
    GraviskPreset& gravisk = GraviskPresetAccess::modifiable(holder);
    for (auto& [key, record] : m_records) {
        std::optional<Gravisk::InputProperties> current = gravisk.getInputProperties(key);
        if (record)
            gravisk.setInputProperties(key, *record);
        else
            gravisk.removeInputProperties(key);
        record = std::move(current);
    }
}
