#pragma once

#include <archive/object_base.h>

#include <QtGlobal>

#include <array>
#include <map>
#include <set>

class ColourPreset;
class PositionPreset;
class Preset;

// What the presets say about groups, kept so that no one scans the preset
// array for it: the table of Gravisk group ids (a slot per group with its
// own colour parameters in some preset's colour part, counted by its
// users) and, per group, the stored presets whose position part places it.
// The edit preset (object 0) counts its colour part but never its position
// part. A live stored object of the usage-tracker array, never saved:
// filled when a project opens, then kept in step by the commands on the
// editable copy inside their edit contexts, on the thread that edits the
// database. It holds only ids.
class GroupUsageTracker : public Archive::ObjectBase
{
public:
    // One slot of the Gravisk group table.
    struct GraviskGroupDatum {
        quint32 groupId = 0xFFFFFFFF;
        quint16 useCount = 0;

        static unsigned int _getClassTag() { return 215; }
        unsigned int getInstanceTag() const { return _getClassTag(); }
        void load(InStream& in);
        void save(OutStream& out) const;
        bool isFree() const { return groupId == 0xFFFFFFFF; }
    };

    static constexpr unsigned int slotCount = 64;
    // The slot index of no slot.
    static constexpr quint32 noSlot = 0xFFFFFFFF;

    using Slots = std::array<GraviskGroupDatum, slotCount>;
    using PresetsByGroup = std::map<quint32, std::set<quint32>>;

    // The same layout in every format version: the group map, then the
    // table as a fixed array. Stored slots beyond the table's 64 are read
    // and dropped; slots the stream lacks are free.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 143; }

    // Counts the preset's colour part, then, for a stored preset (not
    // object 0), records its position part; removePreset reverses it.
    void addPreset(Preset const& preset);
    void removePreset(Preset const& preset);
    // Each group with its own colour parameters takes or shares a slot; a
    // group that finds no free slot is left out.
    void addColourPreset(ColourPreset const& colourPreset);
    void removeColourPreset(ColourPreset const& colourPreset);
    void addPositionPreset(unsigned int presetId, PositionPreset const& positionPreset);
    // Drops groups left without a preset.
    void removePositionPreset(unsigned int presetId, PositionPreset const& positionPreset);

    // noSlot when no slot holds the group.
    quint32 mapToGraviskGroupId(unsigned int groupId) const;
    // The group in the slot; 0xFFFFFFFF for a free slot or an index
    // beyond the table.
    quint32 mapFromGraviskGroupId(unsigned int index) const;
    // Puts the group into the free slot of lowest index, its use count
    // unchanged; noSlot when none is free.
    quint32 takeGraviskGroupId(unsigned int groupId);
    // Both do nothing for an index beyond the table (noSlot among them);
    // decrementing frees the slot when its count reaches 0.
    void incrementGraviskGroupUsage(unsigned int index);
    void decrementGraviskGroupUsage(unsigned int index);

    // removePreset, then addPreset, for every preset of the preset array
    // but the edit preset, as seen inside the open edit context.
    void clearAllPresets();
    void restoreAllPresets();

    // The use count of the group's slot, 0 without one.
    quint32 groupColourOverrideUsageCount(unsigned int groupId) const;
    // Slots in use, 0 to 64.
    quint32 groupColourOverrideCount() const;
    bool groupHasPositionPreset(unsigned int groupId) const;

    Slots const& graviskGroups() const { return m_slots; }
    PresetsByGroup const& positionPresetsByGroup() const { return m_positionPresetsByGroup; }

private:
    Slots m_slots{};
    PresetsByGroup m_positionPresetsByGroup;
};

// The type registry's factories.
void* createGroupUsageTracker_GraviskGroupDatum();
