/*
 * Tests how the group usage tracker counts presets: how many override a group's colour, and which
 * ones place the group. Three presets are committed to a project database, then fed to a tracker
 * one by one through fill or handed over singly. The edit preset is the special case, as its
 * colour overrides count, its positions do not, and clearing or restoring all presets passes it
 * by.
 */
#include <halcyte_objects/usage/group_usage_tracker.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/object_tag.h>

#include <gorvik_core/smart_ptr.h>

#include "../fixture/project_database_test.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

namespace {

// A preset whose colour part overrides the colour of `colourGroups` and
// whose position part places `placedGroups`; an empty list leaves the part
// out.
template <typename P>
P* presetWith(std::initializer_list<quint32> colourGroups, std::initializer_list<quint32> placedGroups)
{
    auto* preset = new P;
    if (colourGroups.size() != 0) {
        smart_ptr<ColourPreset> colour(new ColourPreset);
        // Default colour parameters are enough here, since an entry for the group already counts
        // as an override.
        for (quint32 group : colourGroups)
            colour->setColourParameters(Archive::ObjectTag(0, Halcyte::GROUP_ARRAY_ID, group), ColourParameters());
        preset->swapContents(colour);
    }
    if (placedGroups.size() != 0) {
        smart_ptr<PositionPreset> position(new PositionPreset);
        for (quint32 group : placedGroups)
            position->addGroup(group, QPointF(1, 1), QPointF(), 0);
        preset->swapContents(position);
    }
    return preset;
}

// The edit preset and two stored presets, all placing group 1 and
// overriding the colour of group 5.
class GroupUsageTrackerPresetTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        // Group 5 is coloured by presets 0, 3 and 8 and group 6 by preset 3 alone. Group 1 is
        // placed by all three and group 2 by preset 3 alone. The expected numbers below follow
        // from this.
        addCommitted(Halcyte::PRESET_ARRAY_ID, 0, presetWith<EditPreset>({5}, {1}));
        addCommitted(Halcyte::PRESET_ARRAY_ID, 3, presetWith<Preset>({5, 6}, {1, 2}));
        addCommitted(Halcyte::PRESET_ARRAY_ID, 8, presetWith<Preset>({5}, {1}));
    }

    // Fills the tracker from every preset, as opening a project does.
    void fill(GroupUsageTracker& tracker)
    {
        // The iterator is typed for Preset but also yields the edit preset at id 0, which is why
        // group 5 reaches a count of 3.
        Archive::TypedObjectIterator<Preset> it =
            Archive::getIteratorFromContext(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase);
        while (it.next())
            tracker.addPreset(*it);
    }
};

TEST_F(GroupUsageTrackerPresetTest, EditPresetCountsItsColourButNeverItsPositions)
{
    GroupUsageTracker tracker;
    fill(tracker);
    EXPECT_EQ(tracker.groupColourOverrideUsageCount(5), 3u);
    EXPECT_EQ(tracker.groupColourOverrideUsageCount(6), 1u);
    // Preset 0 places group 1 too, yet its id is missing from the set.
    EXPECT_EQ(tracker.positionPresetsByGroup().at(1), (std::set<quint32>{3, 8}));
    EXPECT_EQ(tracker.positionPresetsByGroup().at(2), (std::set<quint32>{3}));

    // The edit preset alone places groups without recording a use.
    GroupUsageTracker editOnly;
    Archive::ConstObjectPtr<Preset> const edit = Archive::get(Halcyte::editPresetTag);
    ASSERT_TRUE(edit);
    editOnly.addPreset(*edit);
    EXPECT_EQ(editOnly.groupColourOverrideUsageCount(5), 1u);
    EXPECT_FALSE(editOnly.groupHasPositionPreset(1));
    // Removal has to mirror adding: the one colour use goes, and no position use may be expected.
    editOnly.removePreset(*edit);
    EXPECT_EQ(editOnly.groupColourOverrideCount(), 0u);

    // A preset without parts counts nothing.
    Preset empty;
    empty.setObjectId(9);
    editOnly.addPreset(empty);
    EXPECT_TRUE(editOnly.positionPresetsByGroup().empty());
    EXPECT_EQ(editOnly.groupColourOverrideCount(), 0u);
}

TEST_F(GroupUsageTrackerPresetTest, ClearingAndRestoringAllLeaveTheEditPresetOut)
{
    GroupUsageTracker tracker;
    fill(tracker);
    tracker.clearAllPresets();
    EXPECT_EQ(tracker.groupColourOverrideUsageCount(5), 1u) << "the edit preset's use remains";
    // Preset 3 was the sole user of group 6, so the group loses its slot once that preset is
    // cleared.
    EXPECT_EQ(tracker.mapToGraviskGroupId(6), GroupUsageTracker::noSlot);
    EXPECT_TRUE(tracker.positionPresetsByGroup().empty());

    // Must add the two stored presets to the remaining use, 1 + 2 = 3. Counting the edit preset
    // again would give 4.
    tracker.restoreAllPresets();
    GroupUsageTracker filled;
    fill(filled);
    EXPECT_EQ(tracker.groupColourOverrideUsageCount(5), 3u);
    EXPECT_EQ(tracker.groupColourOverrideUsageCount(6), 1u);
    EXPECT_EQ(tracker.positionPresetsByGroup(), filled.positionPresetsByGroup());

    // Removing one stored preset keeps what the others use.
    Archive::ConstObjectPtr<Preset> const third = Archive::get(Halcyte::PRESET_ARRAY_ID, 3, Archive::CurrentDatabase);
    // Group 5 falls from 3 uses to 2, and group 2 loses its sole position preset.
    tracker.removePreset(*third);
    EXPECT_EQ(tracker.groupColourOverrideUsageCount(5), 2u);
    EXPECT_FALSE(tracker.groupHasPositionPreset(2));
    EXPECT_EQ(tracker.positionPresetsByGroup().at(1), (std::set<quint32>{8}));
}

} // namespace
