/*
 * Checks two jobs of LiveControlTracker: it keeps sets of the properties under live control,
 * globally, per group and per video input, and it calls registered functions when a control's
 * value changes. The first tests fill the sets from a profile built by profileOf() or edit them
 * directly. The callback tests feed onControlArrayChange() with signals built by changeOf(), so
 * they need no database. The last fixture opens one, because onProjectOpened() reads the stored
 * profile from it.
 */
#include <commands/live_control_tracker.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>

#include <archive/array_change_signal.h>
#include <archive/archive_database.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <test_database.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace LiveControlTrackerTestCases {

namespace {

using namespace Controllable;

constexpr unsigned int noGroup = 0xFFFFFFFF;
// Infinity means that a control has no value: a change from 0.5 to noValue calls nobody.
constexpr double noValue = std::numeric_limits<double>::infinity();

bitvector properties(std::initializer_list<Property> set)
{
    // The vector is as wide as the property list even when nothing is set; the tests expect that
    // same empty set for a group or input without controls.
    bitvector bits(propertyCount);
    for (Property p : set)
        bits.set(p);
    return bits;
}

// One control of a profile and what it is bound to.
struct Control {
    Property property;
    Target target;
    // Counts when the target is Group. Saturation below names group 7 but has no target, so group
    // 7 gets nothing.
    unsigned int group = noGroup;
    VideoInputKey key = LiveControlProfile::noSourceKey;
};

LiveControlProfile profileOf(std::initializer_list<Control> controls)
{
    LiveControlProfileTemplate profileTemplate;
    for (Control const& control : controls) {
        LiveControlDef def;
        def.property = control.property;
        def.target = control.target;
        profileTemplate.push_back(def);
    }
    // The profile takes its controls from the template, so groups and source keys are assigned
    // afterwards, by the position of the control in the list.
    LiveControlProfile profile(profileTemplate);
    unsigned int i = 0;
    for (Control const& control : controls) {
        profile.assignGroup({i}, control.group);
        profile.assignSourceKey({i}, control.key);
        ++i;
    }
    return profile;
}

constexpr VideoInputKey dvi1{VideoInputType::Dvi, 1};
constexpr VideoInputKey hdmi0{VideoInputType::Hdmi, 0};

TEST(LiveControlTracker, RebuildSummarisesTheProfile)
{
    LiveControlTracker tracker;
    // The two controls on group 3 merge into one set. The control with noGroup, the Internal input
    // and the control with NoTarget leave no trace, so two group entries and one input entry
    // remain from nine controls.
    tracker.rebuild(profileOf({
        {ActiveAreaWidth, Global},
        {BlackLevel, Global},
        {XOffset, Group, 3},
        {Gamma, Group, 3},
        {RotationOffset, Group, 5},
        {RotationOffset, Group, noGroup},
        {Hue, VideoInput, noGroup, dvi1},
        {Contrast, VideoInput, noGroup, VideoInputKey{VideoInputType::Internal, 2}},
        {Saturation, NoTarget, 7, hdmi0},
    }));
    EXPECT_TRUE(tracker.isActiveAreaControlled());
    EXPECT_EQ(tracker.globalControlled, properties({ActiveAreaWidth, BlackLevel}));
    EXPECT_EQ(tracker.getControlled(3u), properties({XOffset, Gamma}));
    EXPECT_EQ(tracker.getControlled(5u), properties({RotationOffset}));
    EXPECT_EQ(tracker.groupControlled.size(), 2u);
    EXPECT_TRUE(tracker.isGroupGeometryControlled(3));
    EXPECT_TRUE(tracker.isGroupGeometryControlled(5));
    // Group 3 has X Offset, which is geometry but not rotation; Rotation Offset in group 5 is
    // both.
    EXPECT_FALSE(tracker.rotationControlledGroups.test(3));
    EXPECT_TRUE(tracker.rotationControlledGroups.test(5));
    EXPECT_EQ(tracker.rotationControlledGroups.count(), 1u);
    EXPECT_EQ(tracker.rotationControlledGroups.size(), 200u);
    EXPECT_EQ(tracker.getControlled(dvi1), properties({Hue}));
    EXPECT_EQ(tracker.videoInputControlled.size(), 1u) << "an input of type 0 contributes nothing";
    EXPECT_EQ(tracker.getControlled(hdmi0), properties({}));
    EXPECT_EQ(tracker.getControlled(9u), properties({}));

    // A second profile replaces everything the first left.
    tracker.rebuild(profileOf({{BlackLevel, Global}, {Gamma, Global}, {Hue, Group, 4}}));
    // Black Level and Gamma are global but no part of the active area, and Hue is no geometry, so
    // both answers go back to false.
    EXPECT_FALSE(tracker.isActiveAreaControlled());
    EXPECT_EQ(tracker.groupControlled.size(), 1u);
    EXPECT_FALSE(tracker.isGroupGeometryControlled(4));
    EXPECT_TRUE(tracker.rotationControlledGroups.none());
    EXPECT_TRUE(tracker.videoInputControlled.empty());
}

TEST(LiveControlTracker, ActiveAreaIsControlledByAnyOfItsFourGlobalProperties)
{
    for (Property p : {ActiveAreaTop, ActiveAreaLeft, ActiveAreaWidth, ActiveAreaHeight}) {
        SCOPED_TRACE(int(p));
        LiveControlTracker tracker;
        tracker.rebuild(profileOf({{p, Global}}));
        EXPECT_TRUE(tracker.isActiveAreaControlled());
        // The same property bound to a group does not count; reusing the tracker also shows that
        // rebuild() drops the earlier result.
        tracker.rebuild(profileOf({{p, Group, 1}}));
        EXPECT_FALSE(tracker.isActiveAreaControlled());
    }
}

TEST(LiveControlTracker, GroupEditsKeepTheRotationSetInStep)
{
    LiveControlTracker tracker;
    struct Step {
        char const* name;
        void (*edit)(LiveControlTracker&);
        // nullopt means that the map has no entry for group 2, which differs from an entry with an
        // empty set.
        std::optional<bitvector> group2;
        bool rotation2;
        bool geometry;
    };
    // The steps build on one another: setControlled() adds to what is there, so {X Offset} and
    // {Rotation Offset, Hue} become three properties. Clearing two of them leaves Hue and with it
    // the entry, while clearing without a set removes the entry itself.
    Step const steps[] = {
        {"X Offset: geometry, not rotation",
         [](LiveControlTracker& t) { t.setControlled(2u, properties({XOffset})); },
         properties({XOffset}), false, true},
        {"Rotation Offset joins both",
         [](LiveControlTracker& t) { t.setControlled(2u, properties({RotationOffset, Hue})); },
         properties({XOffset, RotationOffset, Hue}), true, true},
        {"the none group is ignored",
         [](LiveControlTracker& t) { t.setControlled(noGroup, properties({YOffset})); },
         properties({XOffset, RotationOffset, Hue}), true, true},
        {"clearing part of the set",
         [](LiveControlTracker& t) { t.clearControlled(2u, properties({XOffset, RotationOffset})); },
         properties({Hue}), false, false},
        {"clearing the entry",
         [](LiveControlTracker& t) { t.clearControlled(2u); },
         std::nullopt, false, false},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        step.edit(tracker);
        auto const entry = tracker.groupControlled.find(2);
        EXPECT_EQ(entry != tracker.groupControlled.end(), step.group2.has_value());
        // A failed EXPECT does not stop the test, so the iterator is checked again before it is
        // read.
        if (step.group2 && entry != tracker.groupControlled.end()) {
            EXPECT_EQ(entry->second, *step.group2);
        }
        EXPECT_EQ(tracker.rotationControlledGroups.test(2), step.rotation2);
        EXPECT_EQ(tracker.isAnyGroupGeometryControlled(Gorvik::makeBitvector(200, 2)), step.geometry);
    }
    EXPECT_FALSE(tracker.groupControlled.count(noGroup));
}

TEST(LiveControlTracker, ClearingRotationClearsTheBitEvenWithoutAnEntry)
{
    LiveControlTracker tracker;
    // Sets the bit with no matching map entry, so the clear has to handle the two separately and
    // must not create an entry for group 8.
    tracker.rotationControlledGroups.set(8);
    tracker.clearControlled(8u, properties({RotationOffset}));
    EXPECT_FALSE(tracker.rotationControlledGroups.test(8));
    EXPECT_TRUE(tracker.groupControlled.empty());
}

TEST(LiveControlTracker, AnyGroupGeometryLooksAtTheGivenGroupsOnly)
{
    LiveControlTracker tracker;
    tracker.setControlled(4u, properties({YOffset}));
    tracker.setControlled(6u, properties({Gamma}));
    bitvector groups(200);
    // Group 4 is under geometry control but not asked about yet, and group 6 has just Gamma, so
    // the answer is false until bit 4 is set.
    groups.set(6);
    EXPECT_FALSE(tracker.isAnyGroupGeometryControlled(groups));
    groups.set(4);
    EXPECT_TRUE(tracker.isAnyGroupGeometryControlled(groups));
    EXPECT_FALSE(tracker.isAnyGroupGeometryControlled(bitvector(200)));
}

TEST(LiveControlTracker, VideoInputEditsIgnoreTheNoInputType)
{
    LiveControlTracker tracker;
    tracker.setControlled(VideoInputKey{VideoInputType::Internal, 0}, properties({Hue}));
    EXPECT_TRUE(tracker.videoInputControlled.empty());
    // Two calls for one input add up: Hue and Contrast, then Gamma. A clear for an input without
    // an entry does not create one.
    tracker.setControlled(dvi1, properties({Hue, Contrast}));
    tracker.setControlled(dvi1, properties({Gamma}));
    EXPECT_EQ(tracker.getControlled(dvi1), properties({Hue, Contrast, Gamma}));
    tracker.clearControlled(dvi1, properties({Contrast}));
    EXPECT_EQ(tracker.getControlled(dvi1), properties({Hue, Gamma}));
    tracker.clearControlled(hdmi0, properties({Hue}));
    EXPECT_FALSE(tracker.videoInputControlled.count(hdmi0));
    tracker.clearControlled(dvi1);
    EXPECT_TRUE(tracker.videoInputControlled.empty());
}

// A committed change of the control array: per control index, the value
// before (none: inserted) and after (none: removed).
struct ValueChange {
    unsigned int index;
    std::optional<double> before;
    std::optional<double> after;
};

Archive::ArrayChangeSignal changeOf(std::initializer_list<ValueChange> changes)
{
    auto const value = [](std::optional<double> v) {
        if (!v)
            return Archive::PointerBase();
        auto* object = new LiveControlValue;
        object->value = *v;
        return Archive::PointerBase(object);
    };
    auto set = std::make_shared<Archive::ArrayObjectChangeSet>();
    // A missing side becomes a null pointer. The change takes the value after first and the value
    // before second, the reverse of ValueChange.
    for (ValueChange const& change : changes)
        set->insert(Archive::ArrayObjectChange{change.index, value(change.after), value(change.before)});
    return Archive::ArrayChangeSignal(0, 5, set);
}

class LiveControlCallbacks : public ::testing::Test
{
protected:
    // Registers a callback that logs the owner's name, the index and the value.
    void listen(void* owner, char const* name, unsigned int index)
    {
        // std::to_string writes six decimals, so "a" called at index 1 with 0.75 logs
        // a@1=0.750000.
        m_tracker.setCallback(owner, index, [this, name, index](double value) {
            m_calls.push_back(std::string(name) + "@" + std::to_string(index) + "=" + std::to_string(value));
        });
    }

    LiveControlTracker m_tracker;
    std::vector<std::string> m_calls;
    // Just the addresses of these two serve, as the keys that tell one owner from another; their
    // values are not read.
    int m_a = 0;
    int m_b = 0;
};

TEST_F(LiveControlCallbacks, NewAndChangedValuesCallTheirSlotsInOrder)
{
    listen(&m_a, "a", 1);
    listen(&m_b, "b", 1);
    listen(&m_a, "a", 2);
    listen(&m_a, "a", 3);
    listen(&m_a, "a", 4);
    listen(&m_a, "a", 6);
    m_tracker.setCallback(&m_b, 6, {});
    // The changes are listed out of order, yet the calls come by index, and within one index in
    // the order of registration. A call needs a new value that differs from the old: 0.0 to 0.75
    // and none to 1.0 qualify.
    m_tracker.onControlArrayChange(changeOf({
        {4, 0.5, 0.5},         // unchanged
        {2, 0.5, noValue},     // lost its value
        {3, 0.25, std::nullopt}, // removed
        {6, std::nullopt, 1.0}, // inserted; b's empty function is skipped
        {1, 0.0, 0.75},         // changed
        {600, std::nullopt, 1.0}, // past the slots
    }));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a@1=0.750000", "b@1=0.750000", "a@6=1.000000"}));
}

TEST_F(LiveControlCallbacks, OneCallbackPerOwnerAndIndex)
{
    listen(&m_a, "first", 0);
    listen(&m_b, "b", 0);
    // Registering again for the same owner and index replaces the function but keeps its place, so
    // "second" is called ahead of "b".
    listen(&m_a, "second", 0);
    listen(&m_a, "ignored", 512);
    m_tracker.onControlArrayChange(changeOf({{0, std::nullopt, 2.0}}));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"second@0=2.000000", "b@0=2.000000"}));
}

TEST_F(LiveControlCallbacks, ClearingOneOwnerKeepsTheOthersInOrder)
{
    int c = 0;
    listen(&m_b, "b", 9);
    listen(&m_a, "a", 9);
    listen(&c, "c", 9);
    listen(&m_a, "a", 10);
    // Drops the functions of this owner at both indexes, 9 and 10; the other two keep their order
    // though it stood between them.
    m_tracker.clearCallbacks(&m_a);
    m_tracker.onControlArrayChange(changeOf({{9, std::nullopt, 1.0}, {10, std::nullopt, 1.0}}));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"b@9=1.000000", "c@9=1.000000"}));
}

TEST_F(LiveControlCallbacks, WhatDropsTheCallbacksAndWhatKeepsThem)
{
    struct Case {
        char const* name;
        void (*act)(LiveControlTracker&);
        bool kept;
    };
    Case const cases[] = {
        {"clear keeps them", [](LiveControlTracker& t) { t.clear(); }, true},
        {"a profile change drops them",
         [](LiveControlTracker& t) { t.onLiveControlProfileChange(Archive::ObjectChangeSignal()); }, false},
        {"clearing all drops them", [](LiveControlTracker& t) { t.clearCallbacks(); }, false},
        {"closing the project drops them", [](LiveControlTracker& t) { t.onProjectClosed(); }, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_calls.clear();
        // The function that the first case keeps is replaced here, not doubled, as owner and index
        // are the same, so a kept one gives exactly one call.
        listen(&m_a, "a", 511);
        c.act(m_tracker);
        m_tracker.onControlArrayChange(changeOf({{511, 0.0, 1.0}}));
        EXPECT_EQ(m_calls.size(), c.kept ? 1u : 0u);
    }
}

class LiveControlTrackerProject : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable());
    }
};

TEST_F(LiveControlTrackerProject, OpeningReadsTheProfileAndClosingEmptiesEverything)
{
    LiveControlTracker tracker;
    // Puts something in the sets, so that opening a project without a profile has to empty them.
    tracker.setControlled(9u, properties({XOffset}));
    tracker.onProjectOpened();
    EXPECT_TRUE(tracker.groupControlled.empty()) << "a project without a profile controls nothing";

    // Id and array both come from the tag, so the profile lies where onProjectOpened() looks for
    // it; it must be committed before the project is opened again.
    unsigned int id = Halcyte::liveControlProfileTag.getObjId();
    m_db->createContext();
    m_db->addObject(Halcyte::liveControlProfileTag.getArrayId(), id,
                    Archive::ObjectPtr<Archive::ObjectBase>(
                        new LiveControlProfile(profileOf({{ActiveAreaTop, Global}, {RotationOffset, Group, 7}}))));
    m_db->commitContext();
    tracker.onProjectOpened();
    EXPECT_TRUE(tracker.isActiveAreaControlled());
    EXPECT_TRUE(tracker.rotationControlledGroups.test(7));

    int owner = 0;
    int calls = 0;
    // Registered so that a change after closing would be counted if the function were still held.
    tracker.setCallback(&owner, 3, [&calls](double) { ++calls; });
    tracker.onProjectClosed();
    EXPECT_FALSE(tracker.isActiveAreaControlled());
    EXPECT_TRUE(tracker.groupControlled.empty());
    EXPECT_TRUE(tracker.rotationControlledGroups.none());
    tracker.onControlArrayChange(changeOf({{3, std::nullopt, 1.0}}));
    EXPECT_EQ(calls, 0);
}

TEST(LiveControlTracker, TheProcessWideTrackerIsCreatedOnce)
{
    EXPECT_EQ(&LiveControlTracker::get(), &LiveControlTracker::get());
}

} // namespace

} // namespace LiveControlTrackerTestCases
