#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/preset/preset_directory.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <map>
#include <utility>

// The family of commands that change one plain field of stored presets:
// made with the new value for the presets whose field differs, redo and undo
// both exchange the held values with the stored ones. Ids the preset
// directory does not number (no preset, or the edit preset) are skipped.
// Never merges. GUI thread.
template <typename Value>
class PresetFieldCommand : public ArchiveCommand
{
public:
    // Refuses silently when no preset would change.
    bool prepare() override { return !m_values.empty(); }

    // Preset id to the value the next run writes.
    std::map<unsigned int, Value> const& values() const { return m_values; }

protected:
    using Field = Value Preset::*;

    PresetFieldCommand(TitleFunction title, Field field)
        : ArchiveCommand(std::move(title))
        , m_field(field)
    {
    }

    void addTarget(unsigned int presetId, Value const& value)
    {
        Archive::ConstObjectPtr<PresetDirectory> const directory(Archive::get(Halcyte::presetDirectoryTag));
        if (!directory || directory->lookupId(presetId) == directory->end())
            return;
        Archive::ConstObjectPtr<Preset> const preset(
            Archive::get(Halcyte::PRESET_ARRAY_ID, presetId, Archive::CurrentDatabase));
        if (preset && (*preset).*m_field != value)
            m_values.emplace(presetId, value);
    }

    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit()
    {
        for (auto& [presetId, value] : m_values) {
            Archive::ObjectPtr<Preset> const preset(
                Archive::getMod(Halcyte::PRESET_ARRAY_ID, presetId, Archive::CurrentDatabase));
            if (!preset)
                throw Archive::archive_exception(Archive::FindError, presetId, Halcyte::PRESET_ARRAY_ID,
                                                 Archive::CurrentDatabase);
            std::swap((*preset).*m_field, value);
        }
    }

    Field m_field;
    std::map<unsigned int, Value> m_values;
};
