#include "legacy_project_properties.h"

#include <halcyte_objects/data_model/colour_channel.h>
#include <halcyte_objects/data_model/colour_data_stream.h>
#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_legacyProjectPropertiesFactory(LegacyProjectProperties::_getClassTag(),
                                                           &createLegacyProjectProperties,
                                                           &typeid(Archive::ObjectBase));

// Format versions at which the layout changed.
constexpr quint16 platformVersion = 252;
constexpr quint16 redundantLoopsVersion = 181;
constexpr quint16 testPatternVersion = 320;
constexpr quint16 customColourVersion = 384;
constexpr quint16 gradientVersion = 402;
constexpr quint16 countedArrayVersion = 404;
constexpr quint16 colourDataVersion = 421;

// Older streams framed fixed arrays in this tag, without a count.
constexpr unsigned int legacyArrayTag = 33;

// The old colour triple: red, green and blue, opaque. Channels past the
// third of a counted triple are read and dropped.
ColourData readColourTriple(InStream& in)
{
    ColourChannel channels[3];
    if (in.version() >= countedArrayVersion) {
        in.readStartTag(_TAG_array);
        quint32 count = 0;
        in >> count;
        for (quint32 i = 0; i < count; ++i) {
            ColourChannel channel;
            in >> channel;
            if (i < 3)
                channels[i] = channel;
        }
        in.readEndTag(_TAG_array);
    } else {
        in.readStartTag(legacyArrayTag);
        for (ColourChannel& channel : channels)
            in >> channel;
        in.readEndTag(legacyArrayTag);
    }
    // Repeat the top four bits in the low four, so that full scale stays full.
    auto widen = [](ColourChannel c) { return quint16((c.value & 0xFFF0u) | (c.value >> 12)); };
    return ColourData(widen(channels[0]), widen(channels[1]), widen(channels[2]), 65535);
}

void readColour(InStream& in, ColourData& colour)
{
    if (in.version() >= colourDataVersion)
        in >> colour;
    else
        colour = readColourTriple(in);
}

} // namespace

void LegacyProjectProperties::load(InStream& in)
{
    quint16 const version = in.version();
    if (version >= countedArrayVersion) {
        in >> platform;
    } else {
        Halcyte::skipObjectBaseBlock(in);
        if (version >= platformVersion)
            in >> platform;
    }
    in >> legacyFlag >> freezeButtonBehaviour;
    if (version < redundantLoopsVersion)
        return;
    in >> redundantNetworkLoops;
    if (version < testPatternVersion)
        return;
    quint8 format = 0;
    in >> blackoutFadeTime >> format >> testPatternColoursRestricted;
    testPatternFormat = HdrFormat(format);
    if (version < customColourVersion)
        return;
    readColour(in, testPatternCustomColour);
    if (version < gradientVersion)
        return;
    readColour(in, testPatternForegroundColour);
    readColour(in, testPatternBackgroundColour);
    quint8 orientation = 0;
    in >> orientation;
    if (orientation == Qt::Horizontal || orientation == Qt::Vertical)
        gradientOrientation = Qt::Orientation(orientation);
}

void LegacyProjectProperties::save(OutStream& out) const
{
    out << platform << legacyFlag << freezeButtonBehaviour << redundantNetworkLoops << blackoutFadeTime
        << quint8(testPatternFormat) << testPatternColoursRestricted << testPatternCustomColour
        << testPatternForegroundColour << testPatternBackgroundColour << quint8(gradientOrientation);
}

unsigned int LegacyProjectProperties::getInstanceTag() const
{
    return _getClassTag();
}

LegacyProjectProperties* LegacyProjectProperties::clone() const
{
    return new LegacyProjectProperties(*this);
}

void* createLegacyProjectProperties()
{
    return createAs<Archive::ObjectBase, LegacyProjectProperties>();
}
