#pragma once

namespace Archive {
struct ArrayInitialiser;
}

// The arrays of a project database. The ids, names (the base names of the
// array files), capacities and storage are part of the project file format.
namespace Halcyte {

constexpr unsigned int MISC_ARRAY_ID = 0;
constexpr unsigned int FIXTURE_TEMPLATE_ARRAY_ID = 1;
constexpr unsigned int FIXTURE_ARRAY_ID = 2;
constexpr unsigned int GROUP_ARRAY_ID = 3;
constexpr unsigned int PRESET_ARRAY_ID = 4;
constexpr unsigned int CONTROL_ARRAY_ID = 5;
constexpr unsigned int PANEL_ARRAY_ID = 6;
constexpr unsigned int VIDEO_INPUT_ARRAY_ID = 8;
constexpr unsigned int MISC_STATE_ARRAY_ID = 9;
constexpr unsigned int LAYER_ARRAY_ID = 10;
constexpr unsigned int USAGE_TRACKER_ARRAY_ID = 11;
constexpr unsigned int IVRA_ITEMS_ARRAY_ID = 12;
constexpr unsigned int FIXTURE_TEMPLATE_STATE_ARRAY_ID = 14;
constexpr unsigned int OUTPUT_COLORIMETRY_ARRAY_ID = 15;
constexpr unsigned int COLOUR_LUT_DATA_ARRAY_ID = 16;
constexpr unsigned int SOLVENOR_PROFILES_ARRAY_ID = 17;
constexpr unsigned int FRAME_STORE_METADATA_ARRAY_ID = 18;
constexpr unsigned int FRAME_STORE_DATA_ARRAY_ID = 19;
constexpr unsigned int SPECTRAL_PREVIEW_PARAMS_ARRAY_ID = 20;

// The fixture array's capacity: fixture ids and fixture bit sets run below it.
constexpr unsigned int FIXTURE_CAPACITY = 2200;

// The array table handed to Archive::initialiseDatabase, in loading order,
// ended by an entry with id 0xFFFFFFFF. Built on first use; lives until exit.
Archive::ArrayInitialiser const* projectArrayTable();

} // namespace Halcyte
