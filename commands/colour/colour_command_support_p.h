#pragma once

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

// Access to the edit preset's colour part for the colour commands.
namespace ColourCommandSupport {

inline Archive::ConstObjectPtr<Preset> committedEditPreset()
{
    return Archive::ConstObjectPtr<Preset>(Archive::get(Halcyte::editPresetTag));
}

// The committed colour part; null without the edit preset or its colour part.
inline ColourPreset const* committedColour(Archive::ConstObjectPtr<Preset> const& preset)
{
    return preset ? preset->colourPreset() : nullptr;
}

inline Archive::ObjectPtr<Preset> modifiedEditPreset()
{
    return Archive::ObjectPtr<Preset>(Archive::getMod(Halcyte::editPresetTag));
}

// The colour part inside the open edit context; a missing one ends the run
// as the database's find error, without a commit.
inline ColourPreset& modifiedColour(Archive::ObjectPtr<Preset> const& preset)
{
    ColourPreset* colour = preset ? preset->colourPreset() : nullptr;
    if (!colour)
        throw Archive::archive_exception(Archive::FindError, Halcyte::editPresetTag.getObjId(),
            Halcyte::editPresetTag.getArrayId(), Archive::CurrentDatabase);
    return *colour;
}

} // namespace ColourCommandSupport
