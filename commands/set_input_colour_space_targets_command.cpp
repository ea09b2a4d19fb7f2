#include "set_input_colour_space_targets_command.h"

#include "gravisk_preset_access_p.h"

SetInputColourSpaceTargetsCommand::SetInputColourSpaceTargetsCommand(std::set<VideoInputKey> const& keys,
                                                                     Modifier const& modifier,
                                                                     TitleFunction const& text,
                                                                     QUndoCommand* parent)
    : ArchiveCommand(text, parent)
{
    Archive::ConstObjectPtr<Preset> holder;
    GraviskPreset const* const gravisk = GraviskPresetAccess::committed(holder);
    for (VideoInputKey const& key : keys) {
        Gravisk::Targets targets = Gravisk::defaultInputProperties.targets;
        if (gravisk) {
            if (std::optional<Gravisk::InputProperties> const properties = gravisk->getInputProperties(key))
                targets = properties->targets;
        }
        modifier(targets);
        m_targets.emplace(key, targets);
    }
}

bool SetInputColourSpaceTargetsCommand::mergeWith(QUndoCommand const* other)
{
    auto const* newer = dynamic_cast<SetInputColourSpaceTargetsCommand const*>(other);
    if (!newer || newer->m_targets.size() != m_targets.size())
        return false;
    auto theirs = newer->m_targets.begin();
    for (auto const& entry : m_targets) {
        if (!(entry.first == (theirs++)->first))
            return false;
    }
    // This command keeps the targets from before the first edit.
    return true;
}

bool SetInputColourSpaceTargetsCommand::prepare()
{
    return !m_targets.empty();
}

void SetInputColourSpaceTargetsCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> holder;
    GraviskPreset& gravisk = GraviskPresetAccess::modifiable(holder);
    for (auto& [key, targets] : m_targets) {
        std::optional<Gravisk::InputProperties> const current = gravisk.getInputProperties(key);
        // No targets to store: the key had no properties before the run
        // being reversed.
        if (!targets) {
            gravisk.removeInputProperties(key);
        } else {
            Gravisk::InputProperties properties = current ? *current : Gravisk::defaultInputProperties;
            properties.targets = *targets;
            gravisk.setInputProperties(key, properties);
        }
        targets = current ? std::optional<Gravisk::Targets>(current->targets) : std::nullopt;
    }
}
