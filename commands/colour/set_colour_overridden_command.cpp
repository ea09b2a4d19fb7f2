/*
 * Gives groups a colour override in the edit preset or takes it away, keeping the group usage
 * tracker's slots and use counts in step. prepare() drops the groups already in the wanted state,
 * records the parameters of the rest and checks that there are slots for them. archiveEdit() then
 * serves run, undo and redo alike: it works from m_objects and m_records as they were left, and
 * flips m_overridden at its end so that the next call goes the other way.
 */
#include <commands/colour/set_colour_overridden_command.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/group_usage_tracker.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <QObject>

namespace {

constexpr quint32 colourOverrideSlotCount = 64;

Archive::ObjectTag colourOverrideGroupTag(quint32 id)
{
    return Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::GROUP_ARRAY_ID, id);
}

[[noreturn]] void colourOverrideMissing(Archive::ObjectTag const& tag)
{
    throw Archive::archive_exception(Archive::FindError, tag.getObjId(), tag.getArrayId(), Archive::CurrentDatabase);
}

} // namespace

SetColourOverriddenCommand::SetColourOverriddenCommand(quint32 array, bitvector const& objects, bool overridden)
    : ColourOverrideCommand([] { return QObject::tr("Set Colour Overridden"); }, array, objects, overridden)
{
}

bool SetColourOverriddenCommand::prepare()
{
    if (m_array != Halcyte::GROUP_ARRAY_ID)
        return false;
    Archive::ConstObjectPtr<GroupUsageTracker> const tracker(Archive::get(Halcyte::groupUsageTag));
    Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
    ColourPreset const* colour = preset ? preset->colourPreset() : nullptr;
    if (!tracker || !colour)
        return false;
    m_records.clear();
    int needed = 0;
    // Walk a copy: bits are cleared on the way.
    bitvector const walked = m_objects;
    for (std::size_t const id : make_bitvector_range(walked)) {
        Archive::ObjectTag const tag = colourOverrideGroupTag(static_cast<quint32>(id));
        bool const has = colour->colourScope(tag) == Halcyte::GROUP_ARRAY_ID;
        // A group already in the wanted state leaves m_objects, so that undo does not touch a
        // group this command never changed.
        if (has == m_overridden) {
            m_objects.reset(id);
            continue;
        }
        m_records[static_cast<quint32>(id)] = colour->colourParameters(tag);
        // The count spans presets: a group already overridden in another preset shares the slot it
        // has there and adds nothing to needed.
        quint32 const usage = tracker->groupColourOverrideUsageCount(static_cast<quint32>(id));
        if (m_overridden && usage == 0)
            ++needed;
        else if (!m_overridden && usage == 1)
            --needed;
    }
    if (needed > 0) {
        quint32 const inUse = tracker->groupColourOverrideCount();
        // With 62 slots in use and three groups that have none, free is 2 and needed is 3, so the
        // command is refused. The test before the subtraction keeps the unsigned result from
        // wrapping when inUse exceeds 64.
        quint32 const free = inUse < colourOverrideSlotCount ? colourOverrideSlotCount - inUse : 0;
        if (static_cast<quint32>(needed) > free) {
            setErrorMessage(QObject::tr("There is insufficient capacity to override the colour of %n groups.\n"
                                        "You can only override %1 more.",
                "", needed)
                                .arg(free));
            return false;
        }
    }
    return m_objects.any();
}

void SetColourOverriddenCommand::archiveEdit()
{
    Archive::ObjectPtr<GroupUsageTracker> const tracker(Archive::getMod(Halcyte::groupUsageTag));
    if (!tracker)
        colourOverrideMissing(Halcyte::groupUsageTag);
    Archive::ObjectPtr<Preset> const preset(Archive::getMod(Halcyte::editPresetTag));
    ColourPreset* colour = preset ? preset->colourPreset() : nullptr;
    if (!colour)
        colourOverrideMissing(Halcyte::editPresetTag);
    for (std::size_t const bit : make_bitvector_range(m_objects)) {
        quint32 const id = static_cast<quint32>(bit);
        Archive::ObjectTag const tag = colourOverrideGroupTag(id);
        quint32 slot = tracker->mapToGraviskGroupId(id);
        if (m_overridden) {
            colour->setColourParameters(tag, m_records[id]);
            if (slot == GroupUsageTracker::noSlot)
                slot = tracker->takeGraviskGroupId(id);
            tracker->incrementGraviskGroupUsage(slot);
        } else {
            // Keeps the override's present values for the run that switches it on again, so they
            // must be read before they are cleared.
            m_records[id] = colour->colourParameters(tag);
            colour->clearColourParameters(tag);
            tracker->decrementGraviskGroupUsage(slot);
        }
    }
    m_overridden = !m_overridden;
}
