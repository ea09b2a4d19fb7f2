/*
 * Streams and compares the colour replacement settings. Load and save use the same order of
 * fields, except that load also accepts the older start of the block, and the comparisons go
 * through one tuple of all fields.
 */
#include "colour_replace.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <tuple>

namespace {

constexpr quint16 colourToleranceVersion = 164;

void* createColourReplace()
{
    return new ColourReplace;
}

TagFactoryRegistrar const s_colourReplaceFactory(ColourReplace::_getClassTag(), &createColourReplace,
                                                 &typeid(ColourReplace));

void readColour(InStream& in, ColourReplace::Rgb& colour)
{
    qint32 red = 0;
    qint32 green = 0;
    qint32 blue = 0;
    in >> red >> green >> blue;
    // The bound comes before the narrowing, because a plain conversion to 8 bits would wrap: a
    // stored 300 becomes 255 rather than 44, and -5 becomes 0.
    colour.red = quint8(qBound(0, red, 255));
    colour.green = quint8(qBound(0, green, 255));
    colour.blue = quint8(qBound(0, blue, 255));
}

void writeColour(OutStream& out, ColourReplace::Rgb const& colour)
{
    out << qint32(colour.red) << qint32(colour.green) << qint32(colour.blue);
}

auto fields(ColourReplace const& r)
{
    // The tuple holds references, so it must not outlive its argument. A field left out here is
    // ignored by both comparisons.
    return std::tie(r.sourceColour, r.targetColour, r.colourTolerance, r.brightnessTolerance, r.softness, r.strength,
                    r.mode, r.enabled, r.changeHue, r.changeSaturation, r.changeBrightness, r.viewMatte);
}

} // namespace

void ColourReplace::resetToDefaults()
{
    *this = ColourReplace();
}

void ColourReplace::load(InStream& in)
{
    // The two 16-bit words must still be consumed, or each later field would be read from the
    // wrong position.
    if (in.version() < colourToleranceVersion) {
        qint16 dropped = 0;
        in >> dropped >> dropped;
    } else {
        in >> colourTolerance;
    }
    in >> brightnessTolerance >> softness >> strength;
    readColour(in, sourceColour);
    readColour(in, targetColour);
    qint16 storedMode = 0;
    in >> enabled >> changeHue >> changeSaturation >> changeBrightness >> viewMatte >> storedMode;
    // The enum has a 16-bit base, so a number without an enumerator is kept and saved again
    // unchanged.
    mode = Mode(storedMode);
}

void ColourReplace::save(OutStream& out) const
{
    out << colourTolerance << brightnessTolerance << softness << strength;
    writeColour(out, sourceColour);
    writeColour(out, targetColour);
    out << enabled << changeHue << changeSaturation << changeBrightness << viewMatte << qint16(mode);
}

bool operator==(ColourReplace::Rgb const& a, ColourReplace::Rgb const& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

bool operator==(ColourReplace const& a, ColourReplace const& b)
{
    return fields(a) == fields(b);
}

bool operator!=(ColourReplace const& a, ColourReplace const& b)
{
    return !(a == b);
}
