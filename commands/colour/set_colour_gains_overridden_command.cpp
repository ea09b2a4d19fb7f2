/*
 * Gives fixtures or groups their own colour gains, or takes them away. prepare() keeps only
 * targets whose state really changes and records their present gains; archiveEdit() then sets or
 * clears the entries and flips its direction, so that the next run does the opposite.
 */
#include <commands/colour/set_colour_gains_overridden_command.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <QObject>

SetColourGainsOverriddenCommand::SetColourGainsOverriddenCommand(
    quint32 array, bitvector const& objects, bool overridden)
    : ColourOverrideCommand(&SetColourGainsOverriddenCommand::translatedText, array, objects, overridden)
{
}

QString SetColourGainsOverriddenCommand::translatedText() { return QObject::tr("Set Colour Gains Overridden"); }

bool SetColourGainsOverriddenCommand::prepare()
{
    if (m_array != Halcyte::FIXTURE_ARRAY_ID && m_array != Halcyte::GROUP_ARRAY_ID)
        return false;
    Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
    ColourPreset const* colour = preset ? preset->colourPreset() : nullptr;
    if (!colour)
        return false;
    m_records.clear();
    // Walk a copy: bits are cleared on the way.
    bitvector const walked = m_objects;
    for (std::size_t const id : make_bitvector_range(walked)) {
        Archive::ObjectTag const tag(Archive::CurrentDatabase, m_array, static_cast<quint32>(id));
        // True when the target is already as wanted. Overriding a group that inherits gives false
        // == true, so it stays, and the gains it has now are recorded to become its own entry.
        if ((colour->colourGainsScope(tag) == m_array) == m_overridden)
            m_objects.reset(id);
        else
            m_records[static_cast<quint32>(id)] = colour->colourGains(tag);
    }
    return m_objects.any();
}

void SetColourGainsOverriddenCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset(Archive::getMod(Halcyte::editPresetTag));
    ColourPreset* colour = preset ? preset->colourPreset() : nullptr;
    if (!colour)
        throw Archive::archive_exception(Archive::FindError, Halcyte::editPresetTag.getObjId(),
            Halcyte::editPresetTag.getArrayId(), Archive::CurrentDatabase);
    for (std::size_t const bit : make_bitvector_range(m_objects)) {
        quint32 const id = static_cast<quint32>(bit);
        Archive::ObjectTag const tag(Archive::CurrentDatabase, m_array, id);
        // m_overridden is the direction of this run, not the present state of the targets.
        if (m_overridden) {
            colour->setColourGains(tag, m_records[id]);
        } else {
            // Must come before the clearing, after which the target's own gains can no longer be
            // read; the run that sets the entry again needs them.
            m_records[id] = colour->colourGains(tag);
            colour->clearColourGains(tag);
        }
    }
    // Flipped only after the loop, so that all targets are handled in the same direction.
    m_overridden = !m_overridden;
}
