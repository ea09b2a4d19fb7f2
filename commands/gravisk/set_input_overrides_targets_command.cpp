/*
 * Turns one flag on or off for HDMI inputs and undoes it with the same edit. The constructor
 * records the wanted flag for the inputs that would change, and a run writes each record to the
 * preset and keeps the earlier flag in its place.
 */
#include <commands/gravisk/set_input_overrides_targets_command.h>

#include <commands/gravisk/gravisk_preset_access_p.h>

#include <QObject>

SetInputOverridesTargetsCommand::SetInputOverridesTargetsCommand(std::set<VideoInputKey> const& keys, bool override,
                                                                 QUndoCommand* parent)
    : ArchiveCommand(&SetInputOverridesTargetsCommand::translatedText, parent)
{
    Archive::ConstObjectPtr<Preset> holder;
    GraviskPreset const* const gravisk = GraviskPresetAccess::committed(holder);
    if (!gravisk)
        return;
    for (VideoInputKey const& key : keys) {
        if (key.type != VideoInputType::Hdmi)
            continue;
        std::optional<Gravisk::InputProperties> const properties = gravisk->getInputProperties(key);
        // Inputs without stored properties are left out even when the default flag differs from
        // the wanted one.
        if (properties && properties->inputOverridesTargets != override)
            m_records.emplace(key, override ? 1 : 0);
    }
}

QString SetInputOverridesTargetsCommand::translatedText()
{
    return QObject::tr("Set HDMI InfoFrames Override Colour Space");
}

bool SetInputOverridesTargetsCommand::prepare()
{
    return !m_records.empty();
}

void SetInputOverridesTargetsCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> holder;
    GraviskPreset& gravisk = GraviskPresetAccess::modifiable(holder);
    for (auto& [key, record] : m_records) {
        std::optional<Gravisk::InputProperties> const current = gravisk.getInputProperties(key);
        int const previous = current ? int(current->inputOverridesTargets) : noProperties;
        // Properties gone since the last run come back as the defaults.
        Gravisk::InputProperties properties = current ? *current : Gravisk::defaultInputProperties;
        properties.inputOverridesTargets = record == 1;
        gravisk.setInputProperties(key, properties);
        // With the flag off and true wanted, the record starts at 1; the run stores true and
        // leaves 0 here, so the undo stores false and leaves 1.
        record = previous;
    }
}
