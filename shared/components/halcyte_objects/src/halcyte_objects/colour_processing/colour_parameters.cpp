/*
 * Loads, saves, compares and resets the colour adjustments. Reading follows field order, with a
 * branch for each change of layout, so a field read under the wrong version shifts all that
 * follow. Saving writes one layout, which must match the path that load takes from version 423 on.
 */
#include "colour_parameters.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>

#include <algorithm>
#include <tuple>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

// Format versions at which the layout grew.
constexpr quint16 lastVersionWithTrailingWords = 4;
constexpr quint16 lowEndBoostVersion = 180;
constexpr quint16 optionalLuminanceVersion = 320;
constexpr quint16 lastUntaggedLuminanceVersion = 403;
// Shares 403 with the constant above: such a stream has untagged luminance but already carries
// this switch.
constexpr quint16 extendedBitDepthVersion = 403;
constexpr quint16 brightnessLimitVersion = 423;

void* createColourParameters()
{
    return new ColourParameters;
}

TagFactoryRegistrar const s_colourParametersFactory(ColourParameters::_getClassTag(), &createColourParameters,
                                                    &typeid(ColourParameters));

auto fields(ColourParameters const& p)
{
    // Both comparison operators rest on this tuple, so a field left out would be ignored by them.
    return std::tie(p.luminance, p.overdriveEnabled, p.brightnessLimitEnabled, p.brightnessLimit, p.colourSpace,
                    p.lowEndBoost, p.nightveilEnabled, p.extendedBitDepthEnabled, p.solvenorEnabled);
}

void readOptionalLuminance(InStream& in, std::optional<quint16>& luminance)
{
    bool present = false;
    in >> present;
    if (present) {
        quint16 value = 0;
        in >> value;
        luminance = value;
    } else {
        // Clears a value the object held before loading.
        luminance.reset();
    }
}

} // namespace

void ColourParameters::resetToDefaults()
{
    // Copied first, because the assignment below overwrites every field.
    ColourSpace space = colourSpace;
    space.resetToDefaults();
    *this = ColourParameters();
    colourSpace = space;
}

quint16 ColourParameters::getLuminance(quint16 defaultLuminance, quint16 maximumLuminance) const
{
    // Doubling a maximum of 40000 gives 80000, held at 65535 so that the narrowing below cannot
    // wrap. With a maximum of 600, a luminance of 1000 gives 600, or 1000 with overdrive.
    quint32 const limit = overdriveEnabled ? std::min(2u * maximumLuminance, 65535u) : maximumLuminance;
    return quint16(std::min<quint32>(luminance.value_or(defaultLuminance), limit));
}

void ColourParameters::load(InStream& in)
{
    quint16 const v = in.version();
    readTaggedValue(in, colourSpace);

    if (v < optionalLuminanceVersion) {
        quint16 value = 0;
        in >> value;
        // These streams have no presence flag, so even a stored 0 counts as a set luminance.
        luminance = value;
    } else if (v <= lastUntaggedLuminanceVersion) {
        readOptionalLuminance(in, luminance);
    } else {
        in.readStartTag(_TAG_optional);
        readOptionalLuminance(in, luminance);
        in.readEndTag(_TAG_optional);
    }

    if (v >= lowEndBoostVersion)
        in >> lowEndBoost >> nightveilEnabled;
    if (v >= optionalLuminanceVersion) {
        in >> overdriveEnabled >> solvenorEnabled;
        // Added later than the bit depth switch but stored before it, so the order of these two
        // reads matters.
        if (v >= brightnessLimitVersion)
            in >> brightnessLimitEnabled >> brightnessLimit;
        if (v >= extendedBitDepthVersion)
            in >> extendedBitDepthEnabled;
    } else {
        solvenorEnabled = false;
    }
    if (v <= lastVersionWithTrailingWords) {
        // Consumes four unused words so that the stream stands at the next item.
        for (int i = 0; i < 4; ++i) {
            quint16 dropped = 0;
            in >> dropped;
        }
    }
}

void ColourParameters::save(OutStream& out) const
{
    writeTaggedValue(out, colourSpace);
    out.writeStartTag(_TAG_optional, true);
    out << luminance.has_value();
    if (luminance)
        out << *luminance;
    out.writeEndTag(_TAG_optional);
    out << lowEndBoost << nightveilEnabled << overdriveEnabled << solvenorEnabled << brightnessLimitEnabled
        << brightnessLimit << extendedBitDepthEnabled;
}

bool operator==(ColourParameters const& a, ColourParameters const& b)
{
    return fields(a) == fields(b);
}

bool operator!=(ColourParameters const& a, ColourParameters const& b)
{
    return !(a == b);
}
