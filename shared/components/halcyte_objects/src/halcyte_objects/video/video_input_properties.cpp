/*
 * Reads, writes and compares the settings of one input, with the key's type deciding which parts
 * apply. Loading walks the fields in stream order and uses the format version to skip retired
 * values and fill in later ones. Saving writes the newest layout alone, so a change to it needs a
 * new version constant and a matching branch in load.
 */
#include "video_input_properties.h"

#include "video_common.h"

#include <halcyte_objects/colour_processing/colour_space.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

// Format versions at which the stream form changed.
constexpr quint16 keyVersion = 6;
constexpr quint16 dviColourVersion = 8;
constexpr quint16 inputModeVersion = 16;
constexpr quint16 shadowHighlightVersion = 17;
constexpr quint16 hdmiColourVersion = 291;
constexpr quint16 lastColourSpaceVersion = 319;
constexpr quint16 hdrSettingsVersion = 320;

constexpr quint32 defaultInputMode = 3;

// Versions 300 to 305 wrote no colour bytes for HDMI inputs.
bool carriesHdmiColour(quint16 version)
{
    // Version 299 gives true, 303 false and 306 true again.
    return version >= hdmiColourVersion && !(version >= 300 && version <= 305);
}

} // namespace

VideoInputProperties::VideoInputProperties(VideoInputKey const& inputKey)
    : key(inputKey)
{
    // The format depends on the key, which the initialiser list has already set.
    hdrSettings.hdrFormat = defaultHdrFormat();
}

quint8 VideoInputProperties::defaultHdrFormat() const
{
    return quint8(key.type == VideoInputType::Hdmi ? HdrFormat::FromInput : HdrFormat::Sdr);
}

bool VideoInputProperties::hasColourFormat() const
{
    return key.type == VideoInputType::Hdmi || key.type == VideoInputType::Dvi;
}

// The temporary is built from this object's own key before the assignment overwrites anything, so
// the same key is put back.
void VideoInputProperties::resetToDefaults()
{
    *this = VideoInputProperties(key);
}

void VideoInputProperties::load(InStream& in)
{
    quint16 const version = in.version();
    // The type takes 8 bits here, while the stream operator of VideoInputKey uses 32, so that
    // operator cannot replace these reads.
    if (version >= keyVersion) {
        quint8 type = 0;
        in >> type >> key.index;
        key.type = VideoInputType(type);
    }
    // The colour space is read just to move the stream on to brightness.
    if (version <= lastColourSpaceVersion) {
        ColourSpace discarded;
        readTaggedValue(in, discarded);
    }
    in >> brightness >> contrast >> hue >> saturation;
    if (version >= shadowHighlightVersion) {
        in >> redShadow >> greenShadow >> blueShadow >> redHighlight >> greenHighlight >> blueHighlight;
    } else {
        // Older streams hold three 16-bit values in place of the six; they are dropped, and the
        // six fields keep what they had.
        qint16 discarded = 0;
        in >> discarded >> discarded >> discarded;
    }
    in >> regionLeft >> regionTop >> regionWidth >> regionHeight;
    quint8 mode = 0;
    in >> mode;
    // The byte is present in all versions, but before 16 its value is replaced by 3.
    inputMode = version < inputModeVersion ? defaultInputMode : mode;

    bool carried = false;
    if (key.type == VideoInputType::Hdmi)
        carried = carriesHdmiColour(version);
    else if (key.type == VideoInputType::Dvi)
        carried = version >= dviColourVersion;
    // Reading bytes that were not written would shift all that follows. An HDMI input at version
    // 303 reads none and gets 0 for both, as does a DVI input at version 7.
    if (carried) {
        in >> colourFormat >> quantisationRange;
    } else if (hasColourFormat()) {
        colourFormat = 0;
        quantisationRange = 0;
    }

    if (version >= hdrSettingsVersion) {
        in >> hdrSettings;
    } else {
        // The remaining PQ fields, the maxCLL override and its switch, are left as they were.
        hdrSettings.hdrFormat = defaultHdrFormat();
        hdrSettings.pq.gain = 1.0;
        hdrSettings.pq.autoBrighten = true;
    }
}

void VideoInputProperties::save(OutStream& out) const
{
    out << quint8(key.type) << key.index << brightness << contrast << hue << saturation << redShadow << greenShadow
        << blueShadow << redHighlight << greenHighlight << blueHighlight << regionLeft << regionTop << regionWidth
        << regionHeight << quint8(inputMode);
    if (hasColourFormat())
        out << colourFormat << quantisationRange;
    out << hdrSettings;
}

bool VideoInputProperties::operator==(VideoInputProperties const& other) const
{
    // Testing this object's type is enough: if the other's type differs, the key comparison below
    // gives false anyway.
    if (hasColourFormat()
        && (colourFormat != other.colourFormat || quantisationRange != other.quantisationRange))
        return false;
    PqSettings const& a = hdrSettings.pq;
    PqSettings const& b = other.hdrSettings.pq;
    return key == other.key && brightness == other.brightness && contrast == other.contrast && hue == other.hue
        && saturation == other.saturation && redShadow == other.redShadow && greenShadow == other.greenShadow
        && blueShadow == other.blueShadow && redHighlight == other.redHighlight
        && greenHighlight == other.greenHighlight && blueHighlight == other.blueHighlight
        && regionLeft == other.regionLeft && regionTop == other.regionTop && regionWidth == other.regionWidth
        && regionHeight == other.regionHeight && inputMode == other.inputMode
        && hdrSettings.hdrFormat == other.hdrSettings.hdrFormat && a.maxCllOverrideEnabled == b.maxCllOverrideEnabled
        && a.maxCllOverride == b.maxCllOverride && a.gain == b.gain && a.autoBrighten == b.autoBrighten;
}
