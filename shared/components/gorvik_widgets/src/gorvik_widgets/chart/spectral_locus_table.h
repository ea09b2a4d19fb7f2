#pragma once

#include <array>
#include <cstddef>

namespace XYPickerDetail {

// The CIE 1931 2-degree standard observer's colour-matching functions at
// 1 nm, as published, from 360 nm to 699 nm: the rows the chart's spectral
// locus is drawn through.
struct ColourMatchingRow
{
    double xBar;
    double yBar;
    double zBar;
};

constexpr int SpectralLocusFirstWavelength = 360;
constexpr std::size_t SpectralLocusRowCount = 340;

extern std::array<ColourMatchingRow, SpectralLocusRowCount> const spectralLocusTable;

} // namespace XYPickerDetail
