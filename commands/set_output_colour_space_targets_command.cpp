#include "set_output_colour_space_targets_command.h"

#include "gravisk_preset_access_p.h"

#include <halcyte_objects/usage/fixture_usage_tracker.h>

SetOutputColourSpaceTargetsCommand::SetOutputColourSpaceTargetsCommand(std::set<FixTemplateKey> const& keys,
                                                                       Modifier const& modifier,
                                                                       TitleFunction const& text,
                                                                       QUndoCommand* parent)
    : ArchiveCommand(text, parent)
{
    Archive::ConstObjectPtr<Preset> holder;
    GraviskPreset const* const gravisk = GraviskPresetAccess::committed(holder);
    for (FixTemplateKey const& key : keys) {
        Gravisk::Targets targets = Gravisk::defaultOutputProperties.targets;
        if (gravisk) {
            if (std::optional<Gravisk::OutputProperties> const properties = gravisk->getOutputProperties(key))
                targets = properties->targets;
        }
        modifier(targets);
        m_targets.emplace(key, targets);
    }
}

bool SetOutputColourSpaceTargetsCommand::mergeWith(QUndoCommand const* other)
{
    auto const* newer = dynamic_cast<SetOutputColourSpaceTargetsCommand const*>(other);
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

bool SetOutputColourSpaceTargetsCommand::prepare()
{
    return !m_targets.empty();
}

void SetOutputColourSpaceTargetsCommand::archiveEdit()
{
    Archive::ObjectPtr<FixtureUsageTracker> const usage(Archive::getMod(Halcyte::fixtureUsageTag));
    Archive::ObjectPtr<Preset> holder;
    GraviskPreset& gravisk = GraviskPresetAccess::modifiable(holder);
    for (auto& [key, targets] : m_targets) {
        std::optional<Gravisk::OutputProperties> const current = gravisk.getOutputProperties(key);
        // Only fixture types with a template state in the project are written.
        bool const inProject = usage && usage->getFixtureTemplateStateId(key) != 0xFFFFFFFFu;
        if (inProject) {
            if (!targets) {
                gravisk.removeOutputProperties(key);
            } else {
                Gravisk::OutputProperties properties = current ? *current : Gravisk::defaultOutputProperties;
                properties.targets = *targets;
                gravisk.setOutputProperties(key, properties);
            }
        }
        targets = current ? std::optional<Gravisk::Targets>(current->targets) : std::nullopt;
    }
}
