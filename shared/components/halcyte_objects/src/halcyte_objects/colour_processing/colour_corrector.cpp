/*
 * Maps a run with one virtual apply call per colour, in order.
 */
#include "colour_corrector.h"

ColourCorrector::~ColourCorrector() = default;

void ColourCorrector::applyRun(Colour const* in, Colour* out, std::size_t count) const
{
    for (std::size_t i = 0; i < count; ++i)
        apply(in[i], out[i]);
}
