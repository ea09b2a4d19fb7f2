/*
 * Reads and writes the output video settings as one positional stream whose layout depends on the
 * format version. load walks the values in stream order and hands the genlock, legacy and hidden
 * marker stretches to private helpers, each of which must leave the stream exactly where the next
 * read starts. save has no version branches and writes a single layout, so a value added there
 * needs a version gate at the same place in load. A member whose gate is not met keeps the value
 * it had before load.
 */
#include "video_properties.h"

#include "legacy_test_pattern_image.h"
#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <QByteArray>

#include <algorithm>

namespace {

// Format versions at which the stream form changed.
constexpr quint16 lastExtraDepthByteVersion = 3;
constexpr quint16 genlockKeyVersion = 9;
constexpr quint16 genlockRateAsDoubleVersion = 15;
constexpr quint16 genlockFrameRateVersion = 302;
constexpr quint16 phaseOffsetVersion = 304;
constexpr quint16 multiplicationVersion = 305;
constexpr quint16 remappingVectorVersion = 350;
constexpr quint16 remappingEnabledVersion = 364;
constexpr quint16 ultraLowLatencyVersion = 281;
constexpr quint16 blinkwardVersion = 360;
constexpr quint16 hiddenMarkerVersion = 381;

// Rates stored as plain doubles were never below this.
constexpr double lowestDoubleRate = 23.5;

TagFactoryRegistrar const s_videoPropertiesFactory(VideoProperties::_getClassTag(), &createAs<Archive::ObjectBase,
                                                   VideoProperties>,
                                                   &typeid(Archive::ObjectBase));

// Maps the one-byte rate codes of streams before version 15. Codes 0, 3 and 6 set the flag beside
// the nominal rate; 7 and anything above it give plain 60, so an unknown code still yields a
// usable rate.
FrameRate frameRateFromCode(quint8 code)
{
    switch (code) {
    case 0:
        return {24.0, true};
    case 1:
        return {24.0, false};
    case 2:
        return {25.0, false};
    case 3:
        return {30.0, true};
    case 4:
        return {30.0, false};
    case 5:
        return {50.0, false};
    case 6:
        return {60.0, true};
    default:
        return {60.0, false};
    }
}

// Elements are read one at a time: the count comes from a file or the
// processor and is never trusted for an allocation.
void loadRemapping(InStream& in, std::vector<FrameRemappingSettings>& remapped)
{
    // Loading replaces the slots, so nothing from an earlier load survives behind a shorter list.
    remapped.clear();
    in.readStartTag(_TAG_vector);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        FrameRemappingSettings slot;
        readTaggedValue(in, slot);
        remapped.push_back(slot);
    }
    in.readEndTag(_TAG_vector);
}

// Mirrors loadRemapping: start tag, 32-bit count, tagged elements, end tag. The cast fixes the
// width of the count, since size_t differs between platforms and the reader expects 32 bits.
void saveRemapping(OutStream& out, std::vector<FrameRemappingSettings> const& remapped)
{
    out.writeStartTag(_TAG_vector, true);
    out << quint32(remapped.size());
    for (FrameRemappingSettings const& slot : remapped)
        writeTaggedValue(out, slot);
    out.writeEndTag(_TAG_vector);
}

} // namespace

VideoProperties::VideoProperties()
    : colourSpace(Rec709ColourSpace())
{
}

void VideoProperties::load(InStream& in)
{
    quint16 const version = in.version();
    Halcyte::skipLegacyObjectBaseBlock(in);
    readTaggedValue(in, colourSpace);
    in >> outputBitDepth;
    // Streams up to version 3 carry one more byte after the depth. It has to be consumed, or
    // frameDelay would take its value and every later read would be shifted.
    if (version <= lastExtraDepthByteVersion) {
        quint8 discarded = 0;
        in >> discarded;
    }
    in >> frameDelay;
    loadGenlock(in);
    if (version >= multiplicationVersion) {
        // The factor is one byte on the stream but 32 bits in memory, so it is read through a
        // local of the stream's width.
        quint8 factor = 0;
        in >> factor;
        frameRateMultiplicationFactor = factor;
    }
    // The enabled flag precedes the slots on the stream although it joined the format later.
    // Versions 350 to 363 therefore hold slots without a flag, and frameRemappingEnabled stays
    // unchanged for them.
    if (version >= remappingEnabledVersion)
        in >> m_cameraSettings.frameRemappingEnabled;
    if (version >= remappingVectorVersion)
        loadRemapping(in, m_cameraSettings.frameRemappingSettings);
    in >> inputRotation >> lowLatencyEnabled;
    if (version >= ultraLowLatencyVersion)
        in >> ultraLowLatencyEnabled;
    // These values sit between the latency flags and the blinkward settings, so the call cannot
    // move even though most of what it reads is thrown away.
    loadLegacyValues(in);
    if (version >= blinkwardVersion)
        readTaggedValue(in, m_cameraSettings.blinkwardSettings);
    if (version >= hiddenMarkerVersion)
        loadHiddenMarkers(in);
}

// Reads the source, rate and phase offset, each with its own version history. A version 20 stream,
// for example, has a whole input key and a rate as a double, but no phase offset, so the offset
// and its type keep their values.
void VideoProperties::loadGenlock(InStream& in)
{
    quint16 const version = in.version();
    // Before version 9 the source was two separate bytes, type and index, which are put together
    // into a key here.
    if (version >= genlockKeyVersion) {
        in >> m_genlockSettings.source;
    } else {
        quint8 type = 0;
        quint8 index = 0;
        in >> type >> index;
        m_genlockSettings.source = VideoInputKey{VideoInputType(type), index};
        // The old "no source" pair meant the internal source.
        if (m_genlockSettings.source == VideoInputKey{VideoInputType::Internal, 255})
            m_genlockSettings.source.index = 0;
    }
    if (version >= genlockFrameRateVersion) {
        in >> m_genlockSettings.frameRate;
    } else if (version >= genlockRateAsDoubleVersion) {
        double rate = 0.0;
        in >> rate;
        // Raises low values to the floor: a stored 10.0 becomes 23.5, while 50.0 passes unchanged.
        // The flag is false because a plain double carries no such information.
        m_genlockSettings.frameRate = FrameRate{std::max(rate, lowestDoubleRate), false};
    } else {
        quint8 code = 0;
        in >> code;
        m_genlockSettings.frameRate = frameRateFromCode(code);
    }
    if (version >= phaseOffsetVersion) {
        quint8 type = 0;
        in >> type >> m_genlockSettings.phaseOffset;
        // The type travels as a raw byte and is cast without a range check, so users of
        // phaseOffsetType can meet a value that has no enumerator.
        m_genlockSettings.phaseOffsetType = PhaseOffsetType(type);
    }
}

// Consumes values that exist only in certain version ranges, to keep the stream aligned. The
// ranges overlap: version 12 has the 32-bit value, the 16-bit value and the bool, version 100 has
// the 32-bit value and then the image, and version 125 has the image alone.
void VideoProperties::loadLegacyValues(InStream& in)
{
    quint16 const version = in.version();
    if (version >= 3 && version <= 124) {
        quint32 discarded = 0;
        in >> discarded;
    }
    if (version == 11 || version == 12) {
        quint16 discarded = 0;
        in >> discarded;
    }
    if (version == 12) {
        bool discarded = false;
        in >> discarded;
    }
    if (version >= 61 && version <= 125) {
        QByteArray image;
        in >> image;
        // The image has no member here, so it leaves through a variable outside the object. It is
        // overwritten only by streams of versions 61 to 125, and otherwise keeps what an earlier
        // load put there.
        Halcyte::legacyCustomTestPatternImageData = image;
    }
}

// Reads the common parameters, then a counted map of parameters per group, then the lock flag. All
// three share one version gate in load.
void VideoProperties::loadHiddenMarkers(InStream& in)
{
    readTaggedValue(in, m_cameraSettings.hiddenMarkerParameters);
    auto& groups = m_cameraSettings.groupHiddenMarkerParameters;
    groups.clear();
    in.readStartTag(_TAG_map);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        quint32 group = 0;
        in >> group;
        HiddenMarkerParameters parameters;
        readTaggedValue(in, parameters);
        // When a group number is repeated, the last parameters read win.
        groups.insert_or_assign(group, parameters);
    }
    in.readEndTag(_TAG_map);
    in >> m_cameraSettings.hiddenMarkerLockEnabled;
}

// The order here is the contract with load at its newest version; two values swapped on one side
// only would be misread without any tag to reveal it, since the plain values carry none.
void VideoProperties::save(OutStream& out) const
{
    writeTaggedValue(out, colourSpace);
    out << outputBitDepth << frameDelay << m_genlockSettings.source << m_genlockSettings.frameRate
        << quint8(m_genlockSettings.phaseOffsetType) << m_genlockSettings.phaseOffset
        << quint8(frameRateMultiplicationFactor) << m_cameraSettings.frameRemappingEnabled;
    saveRemapping(out, m_cameraSettings.frameRemappingSettings);
    out << inputRotation << lowLatencyEnabled << ultraLowLatencyEnabled;
    writeTaggedValue(out, m_cameraSettings.blinkwardSettings);
    writeTaggedValue(out, m_cameraSettings.hiddenMarkerParameters);
    out.writeStartTag(_TAG_map, true);
    out << quint32(m_cameraSettings.groupHiddenMarkerParameters.size());
    for (auto const& [group, parameters] : m_cameraSettings.groupHiddenMarkerParameters) {
        out << group;
        writeTaggedValue(out, parameters);
    }
    out.writeEndTag(_TAG_map);
    out << m_cameraSettings.hiddenMarkerLockEnabled;
}

VideoProperties* VideoProperties::clone() const
{
    return new VideoProperties(*this);
}

bool VideoProperties::operator==(VideoProperties const& other) const
{
    return colourSpace == other.colourSpace && outputBitDepth == other.outputBitDepth
        && frameDelay == other.frameDelay && m_genlockSettings == other.m_genlockSettings
        && frameRateMultiplicationFactor == other.frameRateMultiplicationFactor
        && inputRotation == other.inputRotation && lowLatencyEnabled == other.lowLatencyEnabled
        && ultraLowLatencyEnabled == other.ultraLowLatencyEnabled && m_cameraSettings == other.m_cameraSettings;
}

bool VideoProperties::hasGroupHiddenMarkerParameters(unsigned int group) const
{
    return m_cameraSettings.groupHiddenMarkerParameters.count(group) != 0;
}

// Returns a copy, because a slot past the end has no stored element to refer to. With two slots
// stored, slot 1 gives the second and slot 2 gives a default.
FrameRemappingSettings VideoProperties::getFrameRemappingSettings(unsigned long slot) const
{
    auto const& remapped = m_cameraSettings.frameRemappingSettings;
    return slot < remapped.size() ? remapped[slot] : FrameRemappingSettings();
}

void VideoProperties::setFrameRemappingSettings(unsigned long slot, FrameRemappingSettings const& settings)
{
    auto& remapped = m_cameraSettings.frameRemappingSettings;
    // Setting slot 3 when one slot exists resizes to four: slots 1 and 2 get defaults and slot 3
    // is then overwritten. Existing slots are kept.
    if (slot >= remapped.size())
        remapped.resize(slot + 1);
    remapped[slot] = settings;
}

std::vector<FrameRemappingSettings> const& VideoProperties::getAllFrameRemappingSettings() const
{
    return m_cameraSettings.frameRemappingSettings;
}

void VideoProperties::resetFrameRemappingSettings()
{
    // With no slots left, getFrameRemappingSettings answers the default for any slot. The enabled
    // flag is not touched.
    m_cameraSettings.frameRemappingSettings.clear();
}
