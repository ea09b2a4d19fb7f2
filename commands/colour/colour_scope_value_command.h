#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <gorvik_core/bitvector.h>

#include <QtGlobal>

#include <cstddef>
#include <map>
#include <utility>

// A command that exchanges one record of colour values per target with the
// edit preset's colour part: either the whole canvas (one entry under
// 0xFFFFFFFF) or a set of objects of one array, walked in ascending id order.
// Redo and undo are the same exchange. Commands of one class with the same
// merge key and the same targets merge; the older one keeps the values from
// before its first run, so one undo restores them all. Classes that merge
// override id(); mergeWith is only asked when the ids match.
template <typename Record> class ColourScopeValueCommand : public ArchiveCommand
{
public:
    static constexpr quint32 CanvasKey = 0xFFFFFFFF;

    bool mergeWith(QUndoCommand const* other) override
    {
        auto const* newer = dynamic_cast<ColourScopeValueCommand const*>(other);
        if (!newer || newer->m_mergeKey != m_mergeKey || newer->m_array != m_array
            || newer->m_values.size() != m_values.size())
            return false;
        auto b = newer->m_values.begin();
        for (auto a = m_values.begin(); a != m_values.end(); ++a, ++b) {
            if (a->first != b->first)
                return false;
        }
        return true;
    }

    quint32 targetArray() const { return m_array; }
    // Target id (CanvasKey for the canvas) to the record the next run writes.
    std::map<quint32, Record> const& values() const { return m_values; }

protected:
    ColourScopeValueCommand(TitleFunction title, Record const& record, quint32 mergeKey)
        : ArchiveCommand(std::move(title))
        , m_array(CanvasKey)
        , m_mergeKey(mergeKey)
    {
        m_values.emplace(CanvasKey, record);
    }
    ColourScopeValueCommand(
        TitleFunction title, quint32 array, bitvector const& objects, Record const& record, quint32 mergeKey)
        : ArchiveCommand(std::move(title))
        , m_array(array)
        , m_mergeKey(mergeKey)
    {
        for (std::size_t const id : make_bitvector_range(objects))
            m_values.emplace(static_cast<quint32>(id), record);
    }

    // The tag that names a target to the colour part.
    Archive::ObjectTag tagOf(quint32 key) const
    {
        if (m_array == CanvasKey)
            return Archive::ObjectTag(CanvasKey, CanvasKey, CanvasKey);
        return Archive::ObjectTag(Archive::CurrentDatabase, m_array, key);
    }

    // The committed edit preset's colour part; null without one.
    static ColourPreset const* committedColour(Archive::ConstObjectPtr<Preset> const& preset)
    {
        return preset ? preset->colourPreset() : nullptr;
    }

    // The check of the commands on colour parameters: fixtures carry none,
    // and a group without an override of its own is left out, so that the
    // command never writes the canvas settings through it. Refused when
    // targets were named but none is left.
    bool prepareParameterTargets()
    {
        if (m_array == Halcyte::FIXTURE_ARRAY_ID)
            return false;
        if (m_array == CanvasKey || m_values.empty())
            return true;
        Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
        ColourPreset const* colour = committedColour(preset);
        if (!colour)
            return false;
        for (auto it = m_values.begin(); it != m_values.end();) {
            if (colour->colourScope(tagOf(it->first)) != m_array)
                it = m_values.erase(it);
            else
                ++it;
        }
        return !m_values.empty();
    }

    // Exchanges the record with the values stored for the target.
    virtual void exchange(ColourPreset& colour, Archive::ObjectTag const& tag, Record& record) = 0;

    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

    std::map<quint32, Record>& mutableValues() { return m_values; }

private:
    void archiveEdit()
    {
        Archive::ObjectPtr<Preset> const preset(Archive::getMod(Halcyte::editPresetTag));
        ColourPreset* colour = preset ? preset->colourPreset() : nullptr;
        if (!colour)
            throw Archive::archive_exception(Archive::FindError, Halcyte::editPresetTag.getObjId(),
                Halcyte::editPresetTag.getArrayId(), Archive::CurrentDatabase);
        for (auto& entry : m_values)
            exchange(*colour, tagOf(entry.first), entry.second);
    }

    quint32 m_array;
    std::map<quint32, Record> m_values;
    quint32 m_mergeKey;
};
