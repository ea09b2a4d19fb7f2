/*
 * Supplies the table that describes each project array by id, storage flags, file base name and
 * capacity. The stored arrays come first and the live ones after them, so the rows do not follow
 * the numeric ids.
 */
#include "project_arrays.h"

#include <archive/archive_array.h>
#include <archive/database_initialiser.h>

namespace Halcyte {

namespace {

// Both stored kinds share the binary option; the added lowest bit selects one file per object,
// which only frame_store_data uses.
constexpr unsigned int OneBinaryFile = Archive::Array::BinaryOption;
constexpr unsigned int BinaryFilePerObject = Archive::Array::BinaryOption | 1u;
// Never loaded or saved: filled from the processor or by the program.
constexpr unsigned int Live = Archive::Array::TransientArray;

} // namespace

Archive::ArrayInitialiser const* projectArrayTable()
{
    // Being a local static, the table is initialised once, even with concurrent first calls, and
    // the returned pointer stays valid. Capacities must leave room for the fixed object ids in
    // well_known_tags.h: misc has 21 places for ids up to 20, and misc_state has 22 for ids up to
    // 21. A new singleton beyond these needs a larger capacity.
    static Archive::ArrayInitialiser const table[] = {
        {MISC_ARRAY_ID, OneBinaryFile, QStringLiteral("misc"), 21},
        {FIXTURE_TEMPLATE_ARRAY_ID, OneBinaryFile, QStringLiteral("fixture_template"), 128},
        {FIXTURE_ARRAY_ID, OneBinaryFile, QStringLiteral("fixture"), FIXTURE_CAPACITY},
        {GROUP_ARRAY_ID, OneBinaryFile, QStringLiteral("group"), 200},
        {PRESET_ARRAY_ID, OneBinaryFile, QStringLiteral("preset"), 129},
        {LAYER_ARRAY_ID, OneBinaryFile, QStringLiteral("layer"), 999},
        {COLOUR_LUT_DATA_ARRAY_ID, OneBinaryFile, QStringLiteral("colour_lut_data"), 1},
        {SPECTRAL_PREVIEW_PARAMS_ARRAY_ID, OneBinaryFile, QStringLiteral("spectral_preview_params"), 2048},
        {FRAME_STORE_METADATA_ARRAY_ID, OneBinaryFile, QStringLiteral("frame_store"), 24},
        {FRAME_STORE_DATA_ARRAY_ID, BinaryFilePerObject, QStringLiteral("frame_store_data"), 24},
        {IVRA_ITEMS_ARRAY_ID, Live, QStringLiteral("ivra_items"), 2200},
        {CONTROL_ARRAY_ID, Live, QStringLiteral("control"), 512},
        {PANEL_ARRAY_ID, Live, QStringLiteral("panel"), 2048},
        {VIDEO_INPUT_ARRAY_ID, Live, QStringLiteral("video_input"), 20},
        {MISC_STATE_ARRAY_ID, Live, QStringLiteral("misc_state"), 22},
        {USAGE_TRACKER_ARRAY_ID, Live, QStringLiteral("usage_tracker"), 5},
        {FIXTURE_TEMPLATE_STATE_ARRAY_ID, Live, QStringLiteral("fixture_template_state"), 128},
        {OUTPUT_COLORIMETRY_ARRAY_ID, Live, QStringLiteral("output_colorimetry"), 128},
        {SOLVENOR_PROFILES_ARRAY_ID, Live, QStringLiteral("solvenor_profiles"), 512},
        {0xFFFFFFFFu, 0, QString(), 0},
    };
    return table;
}

} // namespace Halcyte
