#pragma once

#include "colour_lut_data.h"

#include <vector>

// A per-channel look-up table: entry i holds the output red, green and blue
// of input level i on each channel's grid.
class ColourLut1dData : public ColourLutData
{
public:
    static unsigned int _getClassTag() { return 263; }
    unsigned int getInstanceTag() const override { return _getClassTag(); }

    // The common part, then the entries as a vector of red, green, blue floats.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    ColourLut1dData* clone() const override;

    int size() const override;
    // Linear interpolation per channel; a table that cannot be interpolated
    // (see canInterpolate) leaves the colour unchanged.
    void apply(Colour const& in, Colour& out) const override;

    std::vector<Colour> entries;
};
