#pragma once

#include "preset.h"

#include <halcyte_objects/data_model/archive_directory.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <type_traits>

class QString;

template <>
struct ArchiveDirectoryTag<Preset, Halcyte::PRESET_ARRAY_ID> : std::integral_constant<unsigned int, 110> {
};

// The user numbers of the stored presets, at Halcyte::presetDirectoryTag.
using PresetDirectory = ArchiveDirectory<Preset, Halcyte::PRESET_ARRAY_ID>;

namespace Halcyte {

// The preset's name, or, when it has none, "Preset <n>" with the number
// truncated to a whole number.
QString presetName(Directory<Preset, PRESET_ARRAY_ID>::const_iterator const& position);

// The type registry's factory of the preset directory, made as a stored object.
void* createArchiveDirectoryPresetPRESET_ARRAY_ID();

} // namespace Halcyte
