/*
 * Flattens the result of a parse into one string, so that two parses can be compared with ==. Text
 * fields end in a bar, and the table follows with a letter before each plane and row, so equal
 * values cut up differently do not match.
 */
#include "cube_lut_outcome.h"

#include <widgets/colour_properties/cube_lut_file_reader.h>

#include <halcyte_objects/colour_processing/colour_lut_1d_data.h>
#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>

#include <vector>

std::string cubeLutOutcome(CubeLutFileReader const& reader, ColourLutData const* data)
{
    using Entry = CubeLutFileReader::Entry;
    std::string text = std::to_string(reader.errorCode()) + '|' + reader.failure().toStdString() + '|';
    auto floats = [&text](float const* values, std::size_t count) {
        if (count > 0)
            text.append(reinterpret_cast<char const*>(values), count * sizeof(float));
    };
    // Rows of a 3D table are views: read in place, not copied.
    auto entries = [&floats](auto const& row) {
        // Reads three floats starting at red, so an entry's channels must lie next to each other.
        for (Entry const& entry : row)
            floats(&entry.red, 3);
    };
    // Both casts give null for null data. For a table of one kind the other cast is null, and that
    // part is taken from the reader.
    auto const* const cube = dynamic_cast<ColourLut3dData const*>(data);
    auto const* const rows = dynamic_cast<ColourLut1dData const*>(data);
    text += (data ? data->title : reader.title()).toStdString() + '|';
    floats((data ? data->domainMinimum : reader.domainMinimum()).data(), 3);
    floats((data ? data->domainMaximum : reader.domainMaximum()).data(), 3);
    // A 2 x 2 x 2 cube adds PRRPRR, with 2 * 3 * 4 = 24 bytes after each R.
    for (auto const& plane : cube ? cube->planes() : reader.table3d()) {
        text += 'P';
        for (auto const& row : plane) {
            text += 'R';
            entries(row);
        }
    }
    text += 'E';
    entries(rows ? rows->entries : reader.rows1d());
    return text;
}
