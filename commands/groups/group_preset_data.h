#pragma once

#include <halcyte_objects/colour_processing/colour_gains.h>
#include <halcyte_objects/colour_processing/colour_parameters.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/object_ptr.h>

#include <limits>
#include <map>

// What one preset held for groups that were removed; the preset itself when
// it held nothing else and was removed with them.
struct GroupPresetData {
    // The preset's number in the preset directory when it was removed;
    // positive infinity when it stayed.
    double presetNumber = std::numeric_limits<double>::infinity();
    Archive::ConstObjectPtr<Preset> removedPreset;
    std::map<unsigned, PositionPreset::Transformation> transformations;
    std::map<unsigned, ColourParameters> colourParameters;
    // Kept empty: no operation fills or reads it yet.
    std::map<unsigned, ColourParameters> reserved;
    std::map<unsigned, ColourGains> colourGains;
};
