#pragma once

#include "../single_object_command_test.h"

#include <commands/archive_command.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/archive_database.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <test_database.h>

#include <boost/dynamic_bitset.hpp>

#include <gtest/gtest.h>

#include <QUndoStack>

#include <functional>
#include <initializer_list>

// A project database whose edit preset holds a default colour part; the
// command runner pushes accepted commands on a stack.
class SpectralDatabaseTest : public SingleObjectCommandTest
{
protected:
    void SetUp() override
    {
        auto* preset = new Preset;
        smart_ptr<ColourPreset> colour(new ColourPreset);
        preset->swapContents(colour);
        ASSERT_NO_FATAL_FAILURE(open(Halcyte::editPresetTag, preset));
    }

    void editColour(std::function<void(ColourPreset&)> const& change)
    {
        m_db->createContext();
        change(*Archive::ObjectPtr<Preset>(Archive::getMod(Halcyte::editPresetTag))->colourPreset());
        m_db->commitContext();
    }
    static ColourPreset colour()
    {
        return *Archive::ConstObjectPtr<Preset>(Archive::get(Halcyte::editPresetTag))->colourPreset();
    }

    static boost::dynamic_bitset<> groupSet(std::initializer_list<unsigned> ids)
    {
        boost::dynamic_bitset<> set(200);
        for (unsigned id : ids)
            set.set(id);
        return set;
    }

};
