#pragma once

#include "../command_stack_test.h"

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>

#include <QRect>

#include <initializer_list>
#include <set>

// A project whose edit preset holds every kind of part: colour (replace
// strength 111), placements of groups 0 and 1, the active area (0, 0,
// 100 x 50), the video settings of HDMI 0 (brightness 50, its current input)
// and a dynamic-calibration part. Presets are added under numbers; the
// command runner pushes onto an undo stack.
class PresetCommandsTest : public CommandStackTest
{
protected:
    static constexpr VideoInputKey hdmi0{VideoInputType::Hdmi, 0};
    static constexpr VideoInputKey hdmi1{VideoInputType::Hdmi, 1};
    static constexpr VideoInputKey hdmi2{VideoInputType::Hdmi, 2};

    void SetUp() override
    {
        CommandStackTest::SetUp();
        edit([&] {
            Archive::removeObject(Halcyte::PRESET_ARRAY_ID, Archive::get(Halcyte::editPresetTag),
                                  Archive::CurrentDatabase);
        });
        edit([&] {
            auto* preset = new EditPreset;
            fillColour(*preset, 111);
            smart_ptr<PositionPreset> position(new PositionPreset);
            position->addGroup(0, QPointF(10, 20), QPointF(2, 2), 0);
            position->addGroup(1, QPointF(30, 40), QPointF(3, 3), 90);
            preset->swapContents(position);
            fillVideo(*preset, hdmi0, 50, QRect(0, 0, 100, 50));
            smart_ptr<GraviskPreset> gravisk(new GraviskPreset);
            preset->swapContents(gravisk);
            put(Halcyte::editPresetTag, preset);
        });
    }

    static void fillColour(Preset& preset, qint16 strength)
    {
        smart_ptr<ColourPreset> colour(new ColourPreset);
        colour->colourReplace.strength = strength;
        preset.swapContents(colour);
    }
    static void fillPosition(Preset& preset, std::initializer_list<unsigned int> groups)
    {
        smart_ptr<PositionPreset> position(new PositionPreset);
        for (unsigned int groupId : groups)
            position->addGroup(groupId, QPointF(5, 5), QPointF(1, 1), 45);
        preset.swapContents(position);
    }
    // The video settings of the input (made current) and, unless null, the
    // active area.
    static void fillVideo(Preset& preset, VideoInputKey const& key, qint16 brightness, QRect const& area)
    {
        smart_ptr<VideoInputPreset> input(new VideoInputPreset);
        input->properties.key = key;
        input->properties.brightness = brightness;
        preset.swapContents(input);
        if (!area.isNull()) {
            smart_ptr<ActiveAreaPreset> activeArea(new ActiveAreaPreset);
            activeArea->activeArea = area;
            preset.swapContents(activeArea);
        }
        preset.setCurrentInputKey(key);
    }

    // A stored preset known to the group usage tracker.
    unsigned int addTrackedPreset(double number, std::function<void(Preset&)> const& fill)
    {
        unsigned int const id = addPreset(number, fill);
        edit([&] {
            Archive::ObjectPtr<GroupUsageTracker>(Archive::getMod(Halcyte::groupUsageTag))
                ->addPreset(*Archive::ConstObjectPtr<Preset>(
                    Archive::getFromContext(Halcyte::PRESET_ARRAY_ID, id, Archive::CurrentDatabase)));
        });
        return id;
    }

    static std::initializer_list<unsigned int> presetArrays()
    {
        static std::initializer_list<unsigned int> const arrays = {
            Halcyte::MISC_ARRAY_ID, Halcyte::PRESET_ARRAY_ID, Halcyte::USAGE_TRACKER_ARRAY_ID};
        return arrays;
    }

    static Archive::ConstObjectPtr<Preset> preset(unsigned int id) { return stored<Preset>(Halcyte::PRESET_ARRAY_ID, id); }
    static Archive::ConstObjectPtr<EditPreset> editPreset() { return stored<EditPreset>(Halcyte::editPresetTag); }
    static Archive::ConstObjectPtr<PresetDirectory> directory() { return stored<PresetDirectory>(Halcyte::presetDirectoryTag); }
    static Archive::ConstObjectPtr<GroupUsageTracker> usage() { return stored<GroupUsageTracker>(Halcyte::groupUsageTag); }
    static bitvector presetIds(std::initializer_list<unsigned int> list) { return ids(list, 129); }

    // Runs the command and checks that undo and redo move the preset arrays
    // between the states before and after the first run; returns false when
    // the runner refused it.
    template <typename Command>
    bool runUndoRedo(std::unique_ptr<Command> command)
    {
        auto const before = snapshot(presetArrays());
        if (!run(std::move(command)))
            return false;
        auto const after = snapshot(presetArrays());
        m_stack.undo();
        EXPECT_EQ(snapshot(presetArrays()), before) << "after undo";
        m_stack.redo();
        EXPECT_EQ(snapshot(presetArrays()), after) << "after redo";
        return true;
    }
};
