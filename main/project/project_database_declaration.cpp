/*
 * Fills in the two parts of the project database's declaration: the settings of the database as a
 * whole and the table of its arrays. Both functions build a fresh value from constants on each
 * call and share no changeable state.
 */
#include "project_database_declaration.h"

#include "project_file_format.h"

#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/vocabulary/file_type.h>

namespace ProjectDatabaseDeclaration {

Archive::DatabaseInitialiser declaration()
{
    Archive::DatabaseInitialiser d;
    d.name = QStringLiteral("Quorvel");
    d.singleFile = false;
    d.binary = true;
    d.binarySuffix = Halcyte::fileSuffix(FileType::Project);
    d.textSuffix = Halcyte::fileSuffix(FileType::ProjectText);
    d.markerFileName = QLatin1String(Halcyte::archiveHiddenFileName);
    d.version = Halcyte::archiveVersion;
    d.autoSaveDelay = 5000;
    d.autoSaveLongestDelay = 60000;
    d.flush = true;
    return d;
}

std::vector<Archive::ArrayInitialiser> arrays()
{
    struct Row {
        unsigned int id;
        char const* name;
        quint64 capacity;
        unsigned int options;
    };
    // The memory-only arrays come last, and the ids are not in ascending order. Some capacities
    // belong together: frame_store and frame_store_data share their ids and both hold 24, and
    // ivra_items holds 2200 like fixture, because an item takes its fixture's id.
    static Row const rows[] = {
        {0, "misc", 21, 0x80000000u},
        {1, "fixture_template", 128, 0x80000000u},
        {2, "fixture", 2200, 0x80000000u},
        {3, "group", 200, 0x80000000u},
        {4, "preset", 129, 0x80000000u},
        {10, "layer", 999, 0x80000000u},
        {16, "colour_lut_data", 1, 0x80000000u},
        {20, "spectral_preview_params", 2048, 0x80000000u},
        {18, "frame_store", 24, 0x80000000u},
        {19, "frame_store_data", 24, 0x80000001u},
        {12, "ivra_items", 2200, memoryOnly},
        {5, "control", 512, memoryOnly},
        {6, "panel", 2048, memoryOnly},
        {8, "video_input", 20, memoryOnly},
        {9, "misc_state", 22, memoryOnly},
        {11, "usage_tracker", 5, memoryOnly},
        {14, "fixture_template_state", 128, memoryOnly},
        {15, "output_colorimetry", 128, memoryOnly},
        {17, "solvenor_profiles", 512, memoryOnly},
    };
    std::vector<Archive::ArrayInitialiser> table;
    for (Row const& row : rows) {
        Archive::ArrayInitialiser entry;
        entry.id = row.id;
        entry.options = row.options;
        entry.name = QString::fromLatin1(row.name);
        entry.capacity = row.capacity;
        table.push_back(entry);
    }
    // This entry carries no name and marks the end by its id, so a new array belongs in the rows
    // above, not after it.
    Archive::ArrayInitialiser end;
    end.id = 0xFFFFFFFFu;
    end.options = 0;
    end.capacity = 0;
    table.push_back(end);
    return table;
}

} // namespace ProjectDatabaseDeclaration
