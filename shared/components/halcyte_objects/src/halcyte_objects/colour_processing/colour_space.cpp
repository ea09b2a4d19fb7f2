/*
 * Provides the standard colour spaces, resets a space to its standard, derives the transfer
 * constants and streams the fields. The standard spaces are built by one helper from a table of
 * chromaticities and a gamma, and resetToDefaults copies them whole. Load corrects the temperature
 * and white point of older streams after all fields are read.
 */
#include "colour_space.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <cmath>
#include <tuple>

namespace {

// Older data allowed temperatures that the processor no longer accepts.
constexpr quint16 lastVersionWithUnboundedTemperature = 38;
constexpr quint16 highestTemperature = 11000;
// The chromaticity of 11000 K, xy times 65536.
constexpr quint16 highestTemperatureWhiteX = 17940;
constexpr quint16 highestTemperatureWhiteY = 18733;

// The primaries and white, x then y for red, green, blue and white.
using Chromaticities = quint16[8];

ColourSpace standardSpace(ColourSpace::Type type, Chromaticities const& xy, quint16 gamma)
{
    // Starting from a default space leaves whiteFromTemperature false, so the white point given
    // here is the one that counts as set. Coordinates are truncated fractions of 65536: a red x of
    // 0.64 is stored as 41943.
    ColourSpace space;
    space.type = type;
    space.redX = xy[0];
    space.redY = xy[1];
    space.greenX = xy[2];
    space.greenY = xy[3];
    space.blueX = xy[4];
    space.blueY = xy[5];
    space.whiteX = xy[6];
    space.whiteY = xy[7];
    space.temperature = 6504;
    space.gamma = gamma;
    return space;
}

void* createColourSpace()
{
    return new ColourSpace;
}

TagFactoryRegistrar const s_colourSpaceFactory(ColourSpace::_getClassTag(), &createColourSpace, &typeid(ColourSpace));

} // namespace

ColourSpace const& Rec601PalEbuColourSpace()
{
    static ColourSpace const space =
        standardSpace(ColourSpace::Rec601PalEbu, {41943, 21626, 19005, 39321, 9830, 3932, 20512, 21561}, 9216);
    return space;
}

ColourSpace const& Rec601NtscSmpteCColourSpace()
{
    static ColourSpace const space =
        standardSpace(ColourSpace::Rec601NtscSmpteC, {41287, 22282, 20316, 38993, 10158, 4587, 20493, 21561}, 10240);
    return space;
}

ColourSpace const& Rec709ColourSpace()
{
    static ColourSpace const space = standardSpace(ColourSpace::Rec709, {41943, 21626, 19660, 39321, 9830, 3932, 20493, 21561}, 9625);
    return space;
}

ColourSpace const& sRGBColourSpace()
{
    // The chromaticities equal those of Rec. 709; only the type and the gamma, 9011 or about 2.2,
    // tell the two spaces apart.
    static ColourSpace const space = standardSpace(ColourSpace::SRgb, {41943, 21626, 19660, 39321, 9830, 3932, 20493, 21561}, 9011);
    return space;
}

void ColourSpace::resetToDefaults()
{
    // The type selects the source and is also part of what is copied, so it survives the
    // assignment. Any edited primaries, white point, temperature and gamma are lost.
    switch (type) {
    case Rec601PalEbu:
        *this = Rec601PalEbuColourSpace();
        break;
    case Rec601NtscSmpteC:
        *this = Rec601NtscSmpteCColourSpace();
        break;
    case Rec709:
        *this = Rec709ColourSpace();
        break;
    case SRgb:
        *this = sRGBColourSpace();
        break;
    case NoStandard:
        break;
    }
}

void ColourSpace::calculateGammaParams(Type type, quint16 gamma, quint16& linearSlope, quint16& linearThreshold,
                                       quint16& offset, quint16& exponent, quint16& relativeGamma)
{
    double standardGamma = 2.2;
    // Zero stands for a curve without a linear segment; only the sRGB case sets these three again.
    linearSlope = 0;
    linearThreshold = 0;
    offset = 0;
    switch (type) {
    case Rec601PalEbu:
        exponent = 9216;
        standardGamma = 2.25;
        break;
    case Rec601NtscSmpteC:
        exponent = 10240;
        standardGamma = 2.5;
        break;
    case Rec709:
        exponent = 9625;
        standardGamma = 2.35;
        break;
    case SRgb:
        // The curve's own exponent is 2.4 (9830 / 4096), while standardGamma stays at 2.2, which
        // matches the gamma of sRGBColourSpace.
        linearSlope = 317;
        linearThreshold = 2650;
        offset = 3604;
        exponent = 9830;
        break;
    default:
        exponent = 9011;
        break;
    }
    // Truncation can land one step below unity: gamma 9216 for PAL gives exactly 4096, but 9011
    // for sRGB gives 9011 / 2.2 = 4095.9 and so 4095. The largest input, 65535, still fits in 16
    // bits after the division.
    relativeGamma = quint16(std::trunc(gamma / 4096.0 / standardGamma * 4096.0));
}

void ColourSpace::load(InStream& in)
{
    quint8 storedType = 0;
    in >> storedType >> whiteFromTemperature >> redX >> redY >> greenX >> greenY >> blueX >> blueY >> whiteX >> whiteY
        >> temperature >> gamma;
    type = Type(storedType);
    // The white point is replaced along with the temperature so that the two agree, even when
    // whiteFromTemperature is off. A version 38 stream with 12000 K reads as 11000 K; from version
    // 39 the value is kept.
    if (in.version() <= lastVersionWithUnboundedTemperature && temperature > highestTemperature) {
        temperature = highestTemperature;
        whiteX = highestTemperatureWhiteX;
        whiteY = highestTemperatureWhiteY;
    }
}

void ColourSpace::save(OutStream& out) const
{
    out << quint8(type) << whiteFromTemperature << redX << redY << greenX << greenY << blueX << blueY << whiteX << whiteY
        << temperature << gamma;
}

bool operator==(ColourSpace const& a, ColourSpace const& b)
{
    auto fields = [](ColourSpace const& s) {
        return std::tie(s.type, s.whiteFromTemperature, s.redX, s.redY, s.greenX, s.greenY, s.blueX, s.blueY, s.whiteX,
                        s.whiteY, s.temperature, s.gamma);
    };
    return fields(a) == fields(b);
}

bool operator!=(ColourSpace const& a, ColourSpace const& b)
{
    return !(a == b);
}
