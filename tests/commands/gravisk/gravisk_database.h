/*
 * Gives the Gravisk command tests a database with one edit preset, direct access to its Gravisk
 * part, and a few fixed keys.
 */
#pragma once

#include "../single_object_command_test.h"

#include <commands/archive_command.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/archive_database.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <test_database.h>

#include <gtest/gtest.h>

#include <QUndoStack>

#include <functional>

// A project database whose edit preset holds an empty dynamic-calibration
// part; the command runner pushes accepted commands on a stack.
class GraviskDatabaseTest : public SingleObjectCommandTest
{
protected:
    void SetUp() override
    {
        auto* preset = new Preset;
        smart_ptr<GraviskPreset> gravisk(new GraviskPreset);
        preset->swapContents(gravisk);
        ASSERT_NO_FATAL_FAILURE(open(Halcyte::editPresetTag, preset));
    }

    // Changes the preset in a context of its own without running a command, so no undo step
    // results. Tests use it to prepare data or to alter it behind a command's back.
    void editGravisk(std::function<void(GraviskPreset&)> const& change)
    {
        m_db->createContext();
        change(*Archive::ObjectPtr<Preset>(Archive::getMod(Halcyte::editPresetTag))->graviskPreset());
        m_db->commitContext();
    }
    // Returns a copy, so a result kept from before a command can be compared with a later one.
    static GraviskPreset gravisk()
    {
        return *Archive::ConstObjectPtr<Preset>(Archive::get(Halcyte::editPresetTag))->graviskPreset();
    }

    // The keys overlap on purpose: hdmi0 shares its type with hdmi1 and its index with sdi0, and
    // the two fixture types differ only in their last number.
    static constexpr VideoInputKey hdmi0{VideoInputType::Hdmi, 0};
    static constexpr VideoInputKey hdmi1{VideoInputType::Hdmi, 1};
    static constexpr VideoInputKey sdi0{VideoInputType::Sdi, 0};
    static constexpr FixTemplateKey typeA{1, 1, 1};
    static constexpr FixTemplateKey typeB{1, 1, 2};

};
