#pragma once

#include "../command_stack_test.h"

#include <commands/live_control_tracker.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/failover/failover_network_state.h>
#include <halcyte_objects/failover/failover_properties.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>
#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/project/ip_control_profile.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/quib/quib_configuration.h>
#include <halcyte_objects/stacking/stacking_properties.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

// One control of a test template: its property, target and channel width.
struct TestControl {
    quint8 property;
    quint8 target = Controllable::Group;
    quint8 size = 8;
};

// A project database with the device-settings singletons (IP control,
// stacking, failover, distribution units, project properties, on-screen
// adjustment settings) beside the usual ones, a command runner over an undo
// stack, and a live-control tracker emptied for each test.
class DeviceSettingsDatabaseTest : public CommandStackTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CommandStackTest::SetUp());
        edit([] {
            put(Halcyte::ipControlProfileTag, new IpControlProfile);
            put(Halcyte::stackingPropertiesTag, new StackingProperties);
            put(Halcyte::failoverPropertiesTag, new FailoverProperties);
            put(Halcyte::quibConfigurationTag, new QuibConfiguration);
            put(Halcyte::projectPropertiesTag, new ProjectProperties);
            put(Halcyte::ivraModePropertiesTag, new IvraModeData);
        });
        LiveControlTracker::get().clear();
    }
    void TearDown() override
    {
        LiveControlTracker::get().clear();
        CommandStackTest::TearDown();
    }

    static LiveControlProfileTemplate makeProfileTemplate(std::vector<TestControl> const& controls)
    {
        LiveControlProfileTemplate profileTemplate;
        profileTemplate.setName(QStringLiteral("Test"));
        for (TestControl const& control : controls) {
            LiveControlDef def;
            def.property = control.property;
            def.target = control.target;
            def.size = control.size;
            profileTemplate.push_back(def);
        }
        return profileTemplate;
    }

    // Stores a profile of the template's controls with the given settings
    // and one live value per control, and rebuilds the tracker from it, as
    // an opened project would be.
    void storeProfile(std::vector<TestControl> const& controls,
                      std::function<void(LiveControlProfile&)> const& adjust = {})
    {
        edit([&] {
            Archive::ObjectPtr<LiveControlProfile> const profile(Archive::getMod(Halcyte::liveControlProfileTag));
            *profile = makeProfileTemplate(controls);
            if (adjust)
                adjust(*profile);
        });
        // A removed id may be added again only once the removal is committed.
        edit([] {
            std::vector<Archive::ConstObjectPtr<Archive::ObjectBase>> old;
            Archive::TypedObjectIterator<LiveControlValue> values(
                Archive::getIterator(Halcyte::CONTROL_ARRAY_ID, Archive::CurrentDatabase));
            while (values.next())
                old.emplace_back(values.current());
            for (auto const& value : old)
                Archive::removeObject(Halcyte::CONTROL_ARRAY_ID, value, Archive::CurrentDatabase);
        });
        edit([] {
            Archive::ConstObjectPtr<LiveControlProfile> const profile(
                Archive::getFromContext(Halcyte::liveControlProfileTag));
            for (unsigned int i = 0; i < profile->count(); ++i) {
                Archive::ObjectPtr<LiveControlValue> const value(new LiveControlValue);
                value->initFromProfile(*profile, i);
                unsigned int id = i;
                Archive::addObject(Halcyte::CONTROL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(value),
                                   Archive::CurrentDatabase);
            }
        });
        LiveControlTracker::get().rebuild(*profile());
    }

    template <typename T>
    static void editStored(Archive::ObjectTag const& tag, std::function<void(T&)> const& change)
    {
        Archive::ObjectPtr<T> const object(Archive::getMod(tag));
        change(*object);
    }
    template <typename T>
    void change(Archive::ObjectTag const& tag, std::function<void(T&)> const& f)
    {
        edit([&] { editStored<T>(tag, f); });
    }

    static Archive::ConstObjectPtr<LiveControlProfile> profile()
    {
        return stored<LiveControlProfile>(Halcyte::liveControlProfileTag);
    }

    // The committed live values of array 5 by id.
    static std::map<unsigned int, LiveControlValue> liveValues()
    {
        std::map<unsigned int, LiveControlValue> values;
        Archive::TypedObjectIterator<LiveControlValue> it(
            Archive::getIterator(Halcyte::CONTROL_ARRAY_ID, Archive::CurrentDatabase));
        while (it.next())
            values.emplace(it->getObjectId(), *it);
        return values;
    }

    // Array 5 holds ids 0 to n - 1, each matching its control of the
    // committed profile.
    static void expectValuesMatchProfile()
    {
        Archive::ConstObjectPtr<LiveControlProfile> const p = profile();
        std::map<unsigned int, LiveControlValue> const values = liveValues();
        ASSERT_EQ(values.size(), p->count());
        unsigned int i = 0;
        for (auto const& entry : values) {
            SCOPED_TRACE(i);
            EXPECT_EQ(entry.first, i);
            LiveControlValue expected;
            expected.initFromProfile(*p, i);
            EXPECT_EQ(entry.second.property, expected.property);
            EXPECT_EQ(entry.second.target, expected.target);
            EXPECT_EQ(entry.second.groupId, expected.groupId);
            EXPECT_EQ(entry.second.sourceKey, expected.sourceKey);
            ++i;
        }
    }

    // The tracker equals one rebuilt from the committed profile.
    static void expectTrackerMatchesProfile()
    {
        LiveControlTracker rebuilt;
        rebuilt.rebuild(*profile());
        LiveControlTracker const& tracker = LiveControlTracker::get();
        EXPECT_EQ(tracker.globalControlled, rebuilt.globalControlled);
        EXPECT_EQ(tracker.rotationControlledGroups, rebuilt.rotationControlledGroups);
        EXPECT_EQ(withoutEmpty(tracker.groupControlled), withoutEmpty(rebuilt.groupControlled));
        EXPECT_EQ(withoutEmpty(tracker.videoInputControlled), withoutEmpty(rebuilt.videoInputControlled));
    }

private:
    // Clearing a binding may leave an entry without properties, which is
    // the same as no entry.
    template <typename Key>
    static std::map<Key, bitvector> withoutEmpty(std::map<Key, bitvector> map)
    {
        for (auto it = map.begin(); it != map.end();)
            it = it->second.none() ? map.erase(it) : std::next(it);
        return map;
    }
};
