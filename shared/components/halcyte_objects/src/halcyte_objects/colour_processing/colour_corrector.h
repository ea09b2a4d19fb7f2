#pragma once

#include <cstddef>

// Maps one colour to another, e.g. to preview a colour setting on an image.
// Implementations are read-only while they apply, so any thread may call
// apply on a shared object.
class ColourCorrector
{
public:
    // Red, green and blue, nominally 0 to 1.
    struct Colour {
        float red = 0.0f;
        float green = 0.0f;
        float blue = 0.0f;
    };

    virtual ~ColourCorrector();
    virtual void apply(Colour const& in, Colour& out) const = 0;
    // apply on each of `count` colours, in[i] to out[i], to the same bits: one
    // call for a run of pixels, so that a table's set-up is done once per run
    // instead of once per pixel. The two runs do not overlap. Runs apply one
    // colour at a time unless the corrector does better.
    virtual void applyRun(Colour const* in, Colour* out, std::size_t count) const;
};
