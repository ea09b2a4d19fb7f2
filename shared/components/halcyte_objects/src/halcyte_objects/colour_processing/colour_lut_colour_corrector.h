#pragma once

#include "colour_corrector.h"
#include "colour_lut_data.h"

#include <archive/object_ptr.h>

// Previews a preset's look-up table at the preset's strength. Shares the
// table, so a replaced table stays alive while a preview still uses it.
// Build one only for a table whose size() is not 0.
class ColourLutColourCorrector : public ColourCorrector
{
public:
    // strength from 0 (input unchanged) to 1 (the table's result).
    ColourLutColourCorrector(Archive::ConstObjectPtr<ColourLutData> data, float strength);
    ~ColourLutColourCorrector() override;

    // The table's result mixed with the input: in·(1 − s) + out·s.
    void apply(Colour const& in, Colour& out) const override;
    // The table over the whole run, then the mix pixel by pixel.
    void applyRun(Colour const* in, Colour* out, std::size_t count) const override;

private:
    Archive::ConstObjectPtr<ColourLutData> m_data;
    float m_strength;
};
