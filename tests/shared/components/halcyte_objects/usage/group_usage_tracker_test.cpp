/*
 * Checks that GroupUsageTracker shares a table of 64 slots among groups by use count, and records
 * separately which position presets place which group. Presets built from bare lists of group ids
 * go in through the add and remove calls, and the outcome is read back through the two mapping
 * queries, the counts and the saved bytes. A group takes the lowest free slot, so the expected
 * indexes follow from the order of the calls. The stream tests feed hand-written bytes to load and
 * expect it to replace what the tracker held.
 */
#include <halcyte_objects/usage/group_usage_tracker.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/preset/position_preset.h>

#include <archive/object_tag.h>

#include <gorvik_core/io/tag_registry.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"
#include "stream_test_helpers.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

// The same all-ones value marks a free slot's group id and answers a lookup that finds nothing, in
// both directions of the mapping.
constexpr quint32 kNone = 0xFFFFFFFF;

ColourPreset colourFor(std::initializer_list<quint32> groups)
{
    ColourPreset preset;
    for (quint32 group : groups)
        preset.setColourParameters(Archive::ObjectTag(0, Halcyte::GROUP_ARRAY_ID, group), ColourParameters());
    return preset;
}

PositionPreset positionsFor(std::initializer_list<quint32> groups)
{
    PositionPreset preset;
    for (quint32 group : groups)
        preset.addGroup(group, QPointF(1, 1), QPointF(), 0);
    return preset;
}

QByteArray savedBytes(GroupUsageTracker const& tracker)
{
    return bytesWritten(502, [&](OutStream& out) { tracker.save(out); });
}

// One free slot takes eight bytes: the tag 00d7, the free marker as group id and a 16-bit use
// count of 0.
QByteArray freeSlots(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += hexBytes("00d7 ffffffff 0000");
    return bytes;
}

TEST(GroupUsageTracker, NewTrackerHasSixtyFourFreeSlots)
{
    GroupUsageTracker const tracker;
    for (GroupUsageTracker::GraviskGroupDatum const& slot : tracker.graviskGroups()) {
        EXPECT_EQ(slot.groupId, kNone);
        EXPECT_EQ(slot.useCount, 0u);
    }
    EXPECT_EQ(tracker.graviskGroups().size(), 64u);
    EXPECT_EQ(tracker.groupColourOverrideCount(), 0u);
    EXPECT_EQ(tracker.mapToGraviskGroupId(0), kNone);
    EXPECT_EQ(tracker.mapToGraviskGroupId(kNone), kNone) << "the free marker is no group";
    EXPECT_EQ(tracker.mapFromGraviskGroupId(0), kNone);
    EXPECT_EQ(tracker.getInstanceTag(), 143u);
    // A stored tracker always carries the whole table.
    EXPECT_EQ(savedBytes(tracker), hexBytes("0008 00000000 0022 00000040") + freeSlots(64));
}

TEST(GroupUsageTracker, ColourPartsShareSlotsByUseCount)
{
    GroupUsageTracker tracker;
    // Removal goes by the groups a preset names, not by which preset was added, so this one object
    // can later undo all three additions of group 5.
    ColourPreset const threeUsers = colourFor({5});
    tracker.addColourPreset(threeUsers);
    tracker.addColourPreset(colourFor({5, 9}));
    tracker.addColourPreset(colourFor({5}));
    EXPECT_EQ(tracker.mapToGraviskGroupId(5), 0u);
    EXPECT_EQ(tracker.mapToGraviskGroupId(9), 1u);
    EXPECT_EQ(tracker.groupColourOverrideUsageCount(5), 3u);
    EXPECT_EQ(tracker.groupColourOverrideCount(), 2u);

    tracker.removeColourPreset(threeUsers);
    tracker.removeColourPreset(threeUsers);
    EXPECT_EQ(tracker.mapFromGraviskGroupId(0), 5u) << "kept until its last user goes";
    tracker.removeColourPreset(threeUsers);
    EXPECT_EQ(tracker.mapFromGraviskGroupId(0), kNone);
    EXPECT_EQ(tracker.groupColourOverrideUsageCount(5), 0u);

    // The next group takes the lowest free slot, the one freed.
    tracker.addColourPreset(colourFor({12}));
    EXPECT_EQ(tracker.mapToGraviskGroupId(12), 0u);
    // A group without a slot is passed over on removal.
    tracker.removeColourPreset(colourFor({40}));
    EXPECT_EQ(tracker.groupColourOverrideCount(), 2u);
    // Overrides of gains alone take no slot.
    ColourPreset gainsOnly;
    gainsOnly.setColourGains(Archive::ObjectTag(0, Halcyte::GROUP_ARRAY_ID, 30), ColourGains());
    tracker.addColourPreset(gainsOnly);
    EXPECT_EQ(tracker.mapToGraviskGroupId(30), kNone);
}

TEST(GroupUsageTracker, FullTableAndIndexesBeyondIt)
{
    GroupUsageTracker tracker;
    // Groups 100 to 163 fill slots 0 to 63 in turn. Taking only reserves the slot; the increment
    // is what gives it a use count of 1.
    for (quint32 group = 100; group < 164; ++group) {
        quint32 const index = tracker.takeGraviskGroupId(group);
        EXPECT_EQ(index, group - 100);
        tracker.incrementGraviskGroupUsage(index);
    }
    EXPECT_EQ(tracker.groupColourOverrideCount(), 64u);
    EXPECT_EQ(tracker.takeGraviskGroupId(7), kNone);
    QByteArray const full = savedBytes(tracker);

    struct Case {
        char const* name;
        quint32 index;
    };
    // kNone is tried as an index because taking from a full table returns it and a caller may pass
    // it straight on; 64 is one past the last slot.
    for (Case const c : {Case{"no slot", kNone}, Case{"first beyond", 64}, Case{"far beyond", 100000}}) {
        SCOPED_TRACE(c.name);
        tracker.incrementGraviskGroupUsage(c.index);
        tracker.decrementGraviskGroupUsage(c.index);
        EXPECT_EQ(tracker.mapFromGraviskGroupId(c.index), kNone);
        EXPECT_EQ(savedBytes(tracker), full);
    }
    // A group that finds no slot is left out of the table.
    tracker.addColourPreset(colourFor({7}));
    EXPECT_EQ(tracker.mapToGraviskGroupId(7), kNone);
    EXPECT_EQ(savedBytes(tracker), full);

    // Decrementing a count of 0 does nothing; taking leaves the count alone.
    GroupUsageTracker fresh;
    quint32 const index = fresh.takeGraviskGroupId(3);
    EXPECT_EQ(fresh.groupColourOverrideUsageCount(3), 0u);
    // The count is already 0 and must not wrap around. The slot stays reserved as well: a freed
    // one would map back to kNone instead of 3.
    fresh.decrementGraviskGroupUsage(index);
    EXPECT_EQ(fresh.mapFromGraviskGroupId(index), 3u);
}

TEST(GroupUsageTracker, PositionPartsRecordWhichPresetsPlaceAGroup)
{
    GroupUsageTracker tracker;
    PositionPreset const first = positionsFor({1, 2});
    tracker.addPositionPreset(4, first);
    tracker.addPositionPreset(6, positionsFor({2}));
    EXPECT_TRUE(tracker.groupHasPositionPreset(1));
    EXPECT_EQ(tracker.positionPresetsByGroup().at(2), (std::set<quint32>{4, 6}));

    tracker.removePositionPreset(4, first);
    EXPECT_FALSE(tracker.groupHasPositionPreset(1));
    EXPECT_EQ(tracker.positionPresetsByGroup().at(2), (std::set<quint32>{6}));
    // Preset 4 no longer places group 2 and never placed group 3, so this leaves the set of group
    // 2 alone and, as the final check shows, makes no entry for group 3.
    tracker.removePositionPreset(4, positionsFor({2, 3}));
    EXPECT_EQ(tracker.positionPresetsByGroup().at(2), (std::set<quint32>{6}));
    // Group 1 of this preset has no entry any more. Group 2 loses its last preset, and its entry
    // must go with it rather than stay as an empty set.
    tracker.removePositionPreset(6, first);
    EXPECT_TRUE(tracker.positionPresetsByGroup().empty());
}

TEST(GroupUsageTracker, StreamByteForByteAndBack)
{
    GroupUsageTracker tracker;
    tracker.addPositionPreset(4, positionsFor({2}));
    tracker.addPositionPreset(9, positionsFor({2}));
    tracker.addColourPreset(colourFor({5}));
    tracker.addColourPreset(colourFor({5}));
    // One group, 2, placed by presets 4 and 9, then a table of 0x40 slots whose first holds group
    // 5 with two uses.
    QByteArray const bytes = hexBytes("0008 00000001 00000002 0009 00000002 00000004 00000009") +
                             hexBytes("0022 00000040 00d7 00000005 0002") + freeSlots(63);
    EXPECT_EQ(savedBytes(tracker), bytes);

    GroupUsageTracker read;
    // Unrelated content is put in first, so that equal bytes afterwards prove that load replaces
    // both the map and the table.
    read.addPositionPreset(1, positionsFor({8}));
    read.addColourPreset(colourFor({1, 2}));
    EXPECT_EQ(readFrom(bytes, 0, [&](InStream& in) { read.load(in); }), 0) << "no version branches";
    EXPECT_EQ(savedBytes(read), bytes);

    tracker.setObjectId(2);
    // The clone comes back as a raw pointer, owned here by the unique_ptr. It carries the usage
    // data but not the object id 2.
    std::unique_ptr<Archive::ObjectBase> const copy(tracker.clone());
    ASSERT_NE(dynamic_cast<GroupUsageTracker*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getObjectId(), Archive::NoId);
    EXPECT_EQ(savedBytes(*static_cast<GroupUsageTracker*>(copy.get())), bytes);

    GroupUsageTracker::GraviskGroupDatum const slot = read.graviskGroups()[0];
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { slot.save(out); }), hexBytes("00000005 0002"));
}

TEST(GroupUsageTracker, StoredSlotCountsOtherThanSixtyFour)
{
    QByteArray const map = hexBytes("0008 00000000");
    // Slots beyond the 64th are read and dropped.
    QByteArray more = map + hexBytes("0022 00000042") + freeSlots(64) + hexBytes("00d7 00000007 0001 00d7 00000008 0001");
    // The count 0x42 announces 66 slots: 64 free ones, then groups 7 and 8, which must leave no
    // trace.
    GroupUsageTracker read;
    EXPECT_EQ(readFrom(more, 502, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.groupColourOverrideCount(), 0u);
    EXPECT_EQ(read.mapToGraviskGroupId(7), kNone);

    // Slots the stream lacks are free, whatever the tracker held.
    read.takeGraviskGroupId(1);
    read.takeGraviskGroupId(2);
    // Slot 1 held group 2 until now. The stream has a single slot, group 9 with three uses, so
    // slot 1 must end up free.
    EXPECT_EQ(readFrom(map + hexBytes("0022 00000001 00d7 00000009 0003"), 502, [&](InStream& in) { read.load(in); }),
              0);
    EXPECT_EQ(read.groupColourOverrideCount(), 1u);
    EXPECT_EQ(read.groupColourOverrideUsageCount(9), 3u);
    EXPECT_EQ(read.mapFromGraviskGroupId(1), kNone);

    struct Case {
        char const* name;
        QByteArray bytes;
    };
    // Each entry must fail with runtime_error; any other exception type, such as one from trying
    // to allocate 0xffffffff slots, fails the test too.
    Case const cases[] = {
        {"empty", QByteArray()},
        {"no table", map},
        {"slot count beyond the data", map + hexBytes("0022 ffffffff 00d7 00000001 0001")},
        {"slot framed by another tag", map + hexBytes("0022 00000001 00d8 00000001 0001")},
        {"table without its tag", map + hexBytes("0006 00000000")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        GroupUsageTracker tracker;
        EXPECT_THROW(readFrom(c.bytes, 502, [&](InStream& in) { tracker.load(in); }), std::runtime_error);
    }
}

} // namespace
