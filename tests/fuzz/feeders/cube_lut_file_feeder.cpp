/*
 * Parses the input as a cube table twice, from memory and from a scratch file read in small
 * blocks, and requires the same outcome of both. A failed parse must give an error code and a
 * text. A successful one must give an ordered domain and a full 3D cube or a 1D table of permitted
 * size.
 */
#include "fuzz_feeders.h"

#include "cube_lut_outcome.h"
#include "scratch_folder.h"

#include <widgets/colour_properties/cube_lut_file_reader.h>

#include <halcyte_objects/colour_processing/colour_lut_1d_data.h>
#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>

#include <QByteArray>

namespace {

// A file is read a block at a time, parsed as it comes; blocks of a few bytes
// cut its lines and numbers everywhere (a large input in about 64 blocks).
bool readsFromAFileAsFromMemory(std::uint8_t const* data, std::size_t size, std::string const& fromMemory)
{
    CubeLutFileReader reader;
    // 100 bytes are read in blocks of 7 + 1 = 8, and 64000 in blocks of 1007.
    reader.setFileBlockBytes(7 + size / 64);
    Archive::ConstObjectPtr<ColourLutData> const lut =
        reader.parse(ScratchFolder::writeFile("fuzz.cube", data, size));
    return cubeLutOutcome(reader, lut.get()) == fromMemory;
}

} // namespace

bool feedCubeLutFile(std::uint8_t const* data, std::size_t size)
{
    CubeLutFileReader reader;
    // The array refers to the input without copying it, so data must outlive the parse.
    QByteArray const text = QByteArray::fromRawData(reinterpret_cast<char const*>(data), int(size));
    Archive::ConstObjectPtr<ColourLutData> const lut = reader.parse(text);
    // Compared before the result is judged, so that failures must match as well.
    if (!readsFromAFileAsFromMemory(data, size, cubeLutOutcome(reader, lut.get())))
        return false;
    if (!lut)
        return reader.errorCode() != CubeLutFileReader::NoError && !reader.failure().isEmpty();
    if (reader.errorCode() != CubeLutFileReader::NoError || !lut->fileName.isEmpty())
        return false;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        // Written as a negation so that a NaN bound fails too.
        if (!(lut->domainMinimum[channel] < lut->domainMaximum[channel]))
            return false;
    }
    if (Archive::ConstObjectPtr<ColourLut3dData> const cube{lut}) {
        std::size_t const n = cube->planes().size();
        return n >= 2 && n <= 256 && cube->isFullCube();
    }
    Archive::ConstObjectPtr<ColourLut1dData> const rows{lut};
    return rows && rows->entries.size() >= 2 && rows->entries.size() <= 65536;
}
