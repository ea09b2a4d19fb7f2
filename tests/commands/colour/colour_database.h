#pragma once

#include "../command_stack_test.h"

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/object_tag.h>

#include <gorvik_core/bitvector.h>

#include <functional>
#include <initializer_list>

// A project whose edit preset holds a colour part, with a command stack and
// helpers that write the colour part directly and read it back committed.
class ColourDatabaseTest : public CommandStackTest
{
protected:
    void SetUp() override
    {
        CommandStackTest::SetUp();
        edit([] {
            smart_ptr<ColourPreset> colour(new ColourPreset);
            modPreset(0)->swapContents(colour);
        });
    }

    static ColourPreset const& colour() { return *stored<Preset>(Halcyte::editPresetTag)->colourPreset(); }
    void editColour(std::function<void(ColourPreset&)> const& change)
    {
        edit([&] { change(*modPreset(0)->colourPreset()); });
    }

    static Archive::ObjectTag groupTag(unsigned int id)
    {
        return Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::GROUP_ARRAY_ID, id);
    }
    static Archive::ObjectTag fixtureTag(unsigned int id)
    {
        return Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::FIXTURE_ARRAY_ID, id);
    }
    static Archive::ObjectTag canvasTag() { return Archive::ObjectTag(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF); }

    static bitvector bits(std::initializer_list<unsigned int> ids)
    {
        bitvector result(64);
        for (unsigned int id : ids)
            result.set(id);
        return result;
    }

    // Gives the groups colour overrides holding the given parameters.
    void overrideGroups(std::initializer_list<unsigned int> ids, ColourParameters const& parameters = {})
    {
        editColour([&](ColourPreset& c) {
            for (unsigned int id : ids)
                c.setColourParameters(groupTag(id), parameters);
        });
    }
};
