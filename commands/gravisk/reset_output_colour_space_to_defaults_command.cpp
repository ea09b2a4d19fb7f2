/*
 * Works out at construction which fixture types hold output properties that differ from the
 * defaults, then lets one edit serve for redo and undo. An empty record means removal, so the
 * first run removes the properties and the records take over what was stored, which the next run
 * writes back.
 */
#include <commands/gravisk/reset_output_colour_space_to_defaults_command.h>

#include <commands/gravisk/gravisk_preset_access_p.h>

#include <QObject>

ResetOutputColourSpaceToDefaultsCommand::ResetOutputColourSpaceToDefaultsCommand(
    std::set<FixTemplateKey> const& keys, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Reset Output Colour Space To Defaults"); }, parent)
{
    Archive::ConstObjectPtr<Preset> holder;
    GraviskPreset const* const gravisk = GraviskPresetAccess::committed(holder);
    if (!gravisk)
        return;
    for (FixTemplateKey const& key : keys) {
        std::optional<Gravisk::OutputProperties> const properties = gravisk->getOutputProperties(key);
        if (properties && *properties != Gravisk::defaultOutputProperties)
            m_records.emplace(key, std::nullopt);
    }
}

void ResetOutputColourSpaceToDefaultsCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> holder;
    GraviskPreset& gravisk = GraviskPresetAccess::modifiable(holder);
    for (auto& [key, record] : m_records) {
        std::optional<Gravisk::OutputProperties> current = gravisk.getOutputProperties(key);
        if (record)
            gravisk.setOutputProperties(key, *record);
        else
            gravisk.removeOutputProperties(key);
        // Read before the write above, so the record now describes the state the opposite run has
        // to bring back.
        record = std::move(current);
    }
}
