/*
 * Keeps a slot table that counts colour uses per group and a map from groups to the presets that
 * place them, both updated one preset at a time. addPreset and removePreset split a preset in two:
 * its colour part goes through slot lookup, slot taking and counting, its position part goes
 * straight into the map. Removal works from what the preset contains at the time of the call, so
 * it has to run before the preset changes, and adding after. A group keeps its slot index while
 * its count is above 0, whatever happens to the slots around it.
 */
#include "group_usage_tracker.h"

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/archive_types.h>
#include <archive/object_access.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <algorithm>

namespace {

// The factory and the type_info both name the base class here, whereas the slot type below is
// registered as itself; each pair has to agree.
TagFactoryRegistrar const s_groupUsageTrackerFactory(GroupUsageTracker::_getClassTag(),
                                                     &createAs<Archive::ObjectBase, GroupUsageTracker>,
                                                     &typeid(Archive::ObjectBase));
TagFactoryRegistrar const s_datumFactory(GroupUsageTracker::GraviskGroupDatum::_getClassTag(),
                                         &createGroupUsageTracker_GraviskGroupDatum,
                                         &typeid(GroupUsageTracker::GraviskGroupDatum));

// The edit preset is object 0 of the preset array.
constexpr Archive::ObjectId editPresetId = 0;

// Calls `visit` for every preset of the preset array but the edit preset,
// as seen inside the open edit context.
template <typename Visit>
void forEachStoredPreset(Visit visit)
{
    Archive::TypedObjectIterator<Preset> it =
        Archive::getIteratorFromContext(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next()) {
        if (it->getObjectId() != editPresetId)
            visit(*it);
    }
}

} // namespace

void GroupUsageTracker::GraviskGroupDatum::load(InStream& in)
{
    in >> groupId >> useCount;
}

void GroupUsageTracker::GraviskGroupDatum::save(OutStream& out) const
{
    out << groupId << useCount;
}

void GroupUsageTracker::load(InStream& in)
{
    in >> m_positionPresetsByGroup;

    // Frees the whole table first, so a stream with 10 slots leaves slots 10 to 63 free instead of
    // holding earlier groups.
    m_slots.fill(GraviskGroupDatum());
    in.readStartTag(_TAG_array);
    quint32 count = 0;
    in >> count;
    for (quint32 index = 0; index < count; ++index) {
        GraviskGroupDatum slot;
        // Surplus slots are still read in full, because the end tag is expected right after the
        // last one.
        readTaggedValue(in, slot);
        // The table has 64 slots whatever a damaged stream claims.
        if (index < slotCount)
            m_slots[index] = slot;
    }
    in.readEndTag(_TAG_array);
}

void GroupUsageTracker::save(OutStream& out) const
{
    out << m_positionPresetsByGroup;
    out.writeStartTag(_TAG_array, true);
    // Free slots are written too, so each group returns to the same index on load.
    out << quint32(m_slots.size());
    for (GraviskGroupDatum const& slot : m_slots)
        writeTaggedValue(out, slot);
    out.writeEndTag(_TAG_array);
}

unsigned int GroupUsageTracker::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* GroupUsageTracker::clone() const
{
    return new GroupUsageTracker(*this);
}

void GroupUsageTracker::addPreset(Preset const& preset)
{
    // The colour part is counted for the edit preset as well; only the position part below depends
    // on the object id.
    if (ColourPreset const* colour = preset.colourPreset())
        addColourPreset(*colour);
    // The edit preset's placements are the live canvas, not a recallable use.
    PositionPreset const* position = preset.positionPreset();
    if (position && preset.getObjectId() != editPresetId)
        addPositionPreset(preset.getObjectId(), *position);
}

void GroupUsageTracker::removePreset(Preset const& preset)
{
    if (ColourPreset const* colour = preset.colourPreset())
        removeColourPreset(*colour);
    PositionPreset const* position = preset.positionPreset();
    if (position && preset.getObjectId() != editPresetId)
        removePositionPreset(preset.getObjectId(), *position);
}

// The edit preset's colour uses stay counted, so groups it uses keep their slots. A group used by
// stored presets alone loses its slot here and may get another index from restoreAllPresets.
void GroupUsageTracker::clearAllPresets()
{
    forEachStoredPreset([this](Preset const& preset) { removePreset(preset); });
}

void GroupUsageTracker::restoreAllPresets()
{
    forEachStoredPreset([this](Preset const& preset) { addPreset(preset); });
}

// With an empty table, a preset colouring groups 7 and 9 puts them in slots 0 and 1 with count 1
// each. A second preset colouring 7 raises slot 0 to 2. Removing the first preset then leaves 7 in
// slot 0 with count 1 and frees slot 1 for the next new group.
void GroupUsageTracker::addColourPreset(ColourPreset const& colourPreset)
{
    for (auto const& entry : colourPreset.groupColourParameters()) {
        // The lookup comes first because takeGraviskGroupId does not check for an existing slot
        // and would give the group a second one.
        quint32 index = mapToGraviskGroupId(entry.first);
        if (index == noSlot)
            index = takeGraviskGroupId(entry.first);
        // With a full table the index is still noSlot here, and the increment ignores it.
        incrementGraviskGroupUsage(index);
    }
}

void GroupUsageTracker::removeColourPreset(ColourPreset const& colourPreset)
{
    // A group without a slot maps to noSlot, which the decrement ignores.
    for (auto const& entry : colourPreset.groupColourParameters())
        decrementGraviskGroupUsage(mapToGraviskGroupId(entry.first));
}

void GroupUsageTracker::addPositionPreset(unsigned int presetId, PositionPreset const& positionPreset)
{
    // The map entry is created on first use; adding the same preset twice changes nothing, since
    // the ids form a set.
    for (quint32 groupId : positionPreset.groupMask())
        m_positionPresetsByGroup[groupId].insert(presetId);
}

void GroupUsageTracker::removePositionPreset(unsigned int presetId, PositionPreset const& positionPreset)
{
    for (quint32 groupId : positionPreset.groupMask()) {
        // Uses find because indexing the map would create an empty set for a group that was never
        // recorded.
        auto const it = m_positionPresetsByGroup.find(groupId);
        if (it == m_positionPresetsByGroup.end())
            continue;
        it->second.erase(presetId);
        // groupHasPositionPreset tests only whether the group has an entry, so an empty set left
        // behind would still count as a preset.
        if (it->second.empty())
            m_positionPresetsByGroup.erase(it);
    }
}

quint32 GroupUsageTracker::mapToGraviskGroupId(unsigned int groupId) const
{
    // The id that marks free slots is no group.
    if (groupId == Archive::NoId)
        return noSlot;
    // Without the check above, the free marker would match the first free slot and return its
    // index as if a group were there.
    auto const it = std::find_if(m_slots.begin(), m_slots.end(),
                                 [groupId](GraviskGroupDatum const& slot) { return slot.groupId == groupId; });
    return it == m_slots.end() ? noSlot : quint32(it - m_slots.begin());
}

quint32 GroupUsageTracker::mapFromGraviskGroupId(unsigned int index) const
{
    return index < slotCount ? m_slots[index].groupId : Archive::NoId;
}

quint32 GroupUsageTracker::takeGraviskGroupId(unsigned int groupId)
{
    if (groupId == Archive::NoId)
        return noSlot;
    // Lowest index first: with slots 0 and 2 in use, the next group goes to slot 1.
    auto const it = std::find_if(m_slots.begin(), m_slots.end(),
                                 [](GraviskGroupDatum const& slot) { return slot.isFree(); });
    if (it == m_slots.end())
        return noSlot;
    // From here the slot counts as in use although its count is still 0. The caller has to
    // increment it, since a decrement at 0 returns early and would not free it.
    it->groupId = groupId;
    return quint32(it - m_slots.begin());
}

void GroupUsageTracker::incrementGraviskGroupUsage(unsigned int index)
{
    if (index < slotCount)
        ++m_slots[index].useCount;
}

void GroupUsageTracker::decrementGraviskGroupUsage(unsigned int index)
{
    // The zero test keeps the unsigned count from wrapping round to 65535.
    if (index >= slotCount || m_slots[index].useCount == 0)
        return;
    // Only this slot's group id is reset and nothing is moved up, so indexes held for other groups
    // stay valid.
    if (--m_slots[index].useCount == 0)
        m_slots[index].groupId = Archive::NoId;
}

quint32 GroupUsageTracker::groupColourOverrideUsageCount(unsigned int groupId) const
{
    quint32 const index = mapToGraviskGroupId(groupId);
    // noSlot has to be caught before indexing, as it lies far beyond the table.
    return index == noSlot ? 0 : m_slots[index].useCount;
}

quint32 GroupUsageTracker::groupColourOverrideCount() const
{
    // Judges slots by group id, not by count, so a slot just taken is included.
    return quint32(std::count_if(m_slots.begin(), m_slots.end(),
                                 [](GraviskGroupDatum const& slot) { return !slot.isFree(); }));
}

bool GroupUsageTracker::groupHasPositionPreset(unsigned int groupId) const
{
    return m_positionPresetsByGroup.count(groupId) != 0;
}

void* createGroupUsageTracker_GraviskGroupDatum()
{
    return new GroupUsageTracker::GraviskGroupDatum;
}
