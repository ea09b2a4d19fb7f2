/*
 * Streams, resets and compares the corrector's shifts and registers its factory under the class
 * tag. The colours are stored behind their count, so load accepts streams with fewer or more than
 * the array holds; the offsets have no count, and their number is part of the format.
 */
#include "colour_correction.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

void* createColourCorrection()
{
    return new ColourCorrection;
}

TagFactoryRegistrar const s_colourCorrectionFactory(ColourCorrection::_getClassTag(), &createColourCorrection,
                                                    &typeid(ColourCorrection));

} // namespace

// The std::array comparison of the colours below relies on this operator.
bool operator==(ColourCorrection::Hsb const& a, ColourCorrection::Hsb const& b)
{
    return a.hue == b.hue && a.saturation == b.saturation && a.brightness == b.brightness;
}

bool operator==(ColourCorrection::RgbOffset const& a, ColourCorrection::RgbOffset const& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

void ColourCorrection::resetToDefaults()
{
    *this = ColourCorrection();
}

void ColourCorrection::load(InStream& in)
{
    quint16 count = 0;
    in >> count;
    for (quint16 i = 0; i < count; ++i) {
        // An entry is read in full even when it has no place in the array, which leaves the stream
        // at the offsets: with a count of 14, entries 12 and 13 are read and dropped.
        Hsb entry;
        in >> entry.hue >> entry.saturation >> entry.brightness;
        if (i < ColourCount)
            colours[i] = entry;
    }
    for (RgbOffset& offset : offsets)
        in >> offset.red >> offset.green >> offset.blue;
    in >> enabled;
}

void ColourCorrection::save(OutStream& out) const
{
    out << quint16(colours.size());
    for (Hsb const& entry : colours)
        out << entry.hue << entry.saturation << entry.brightness;
    for (RgbOffset const& offset : offsets)
        out << offset.red << offset.green << offset.blue;
    out << enabled;
}

bool operator==(ColourCorrection const& a, ColourCorrection const& b)
{
    return a.colours == b.colours && a.offsets == b.offsets && a.enabled == b.enabled;
}

bool operator!=(ColourCorrection const& a, ColourCorrection const& b)
{
    return !(a == b);
}
