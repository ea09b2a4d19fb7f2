/*
 * Streams, compares and sets up the hidden marker settings, and registers their record types with
 * the tag registry. Saving writes one layout, the newest, while loading walks through the same
 * sequence and skips or stops at the parts that the stream's version does not have yet. The colour
 * and custom-gain arrays share one pair of array helpers, and each nested record is framed by its
 * own class tag. A change to the layout therefore needs a new version constant, a guarded read and
 * a matching write at the same position.
 */
#include "hidden_marker_parameters.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <QCoreApplication>

namespace {

// Format versions at which the stream form grew.
constexpr quint16 markerSizeVersion = 382;
constexpr quint16 blackoutHidesVersion = 383;
constexpr quint16 countedColoursVersion = 404;
constexpr quint16 markerModeVersion = 421;
constexpr quint16 redSpyVersion = 432;
constexpr quint16 closedShutterVersion = 446;

// Older streams framed the three colours in this tag, without a count.
constexpr unsigned int legacyColourArrayTag = 33;

constexpr quint16 redSpyDefaultSeed = 100;
// One seed per colour index, so that the three colour sets start out different instead of sharing
// the common default of 1.
constexpr std::array<quint16, 3> colourDefaultSeeds{100, 200, 300};

void* createHiddenMarkerParameters()
{
    return new HiddenMarkerParameters;
}

void* createHiddenMarkerParameters_CommonControls()
{
    return new HiddenMarkerParameters::CommonControls;
}

void* createHiddenMarkerParameters_CustomColourControls()
{
    return new HiddenMarkerParameters::CustomColourControls;
}

// The factories return void pointers, which carry no type, so each registration names the class
// its pointer was created as.
TagFactoryRegistrar const s_hiddenMarkerParametersFactory(HiddenMarkerParameters::_getClassTag(),
                                                          &createHiddenMarkerParameters,
                                                          &typeid(HiddenMarkerParameters));
TagFactoryRegistrar const s_commonFactory(HiddenMarkerParameters::CommonControls::_getClassTag(),
                                          &createHiddenMarkerParameters_CommonControls,
                                          &typeid(HiddenMarkerParameters::CommonControls));
TagFactoryRegistrar const s_customFactory(HiddenMarkerParameters::CustomColourControls::_getClassTag(),
                                          &createHiddenMarkerParameters_CustomColourControls,
                                          &typeid(HiddenMarkerParameters::CustomColourControls));

// Reads a counted array of framed controls into the three entries, each
// entry starting from `reset(i)`; entries past the third are read and dropped.
template <typename Controls, typename Reset>
void loadCountedArray(InStream& in, std::array<Controls, 3>& items, Reset reset)
{
    in.readStartTag(_TAG_array);
    // Starting at 0 leaves the entries alone if no count is read. A count of 2 fills entries 0 and
    // 1, and entry 2 keeps what it held.
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        // A fresh item per round keeps one entry's values from leaking into the next. The bound is
        // tested before reset is called, because reset may index a table of three, as
        // defaultColourControls does.
        Controls item = i < items.size() ? reset(i) : Controls();
        // Runs for surplus entries too: with a count of 5, entries 3 and 4 must still be consumed,
        // or the end tag below would not be the next thing in the stream.
        readTaggedValue(in, item);
        if (i < items.size())
            items[i] = item;
    }
    in.readEndTag(_TAG_array);
}

template <typename Controls>
void saveArray(OutStream& out, std::array<Controls, 3> const& items)
{
    out.writeStartTag(_TAG_array, true);
    // The count goes inside the array tag and ahead of the entries, where loadCountedArray expects
    // it; here it is 3, the size of the array.
    out << quint32(items.size());
    for (Controls const& item : items)
        writeTaggedValue(out, item);
    out.writeEndTag(_TAG_array);
}

HiddenMarkerParameters::DoroVavuvidColourControls defaultColourControls(std::size_t colour)
{
    HiddenMarkerParameters::DoroVavuvidColourControls controls;
    // The index must be 0 to 2. Colour 1, for instance, gets seed 200, and its other fields keep
    // the class defaults.
    controls.markerSeed = colourDefaultSeeds[colour];
    return controls;
}

} // namespace

namespace HiddenMarker {

QString markersModeToString(MarkersMode mode)
{
    switch (mode) {
    case None:
        return QCoreApplication::translate("HiddenMarker", "None");
    case DoroVavuvid:
        return QCoreApplication::translate("HiddenMarker", "DoroVavuvid");
    case Custom:
        return QCoreApplication::translate("HiddenMarker", "Custom");
    case RedSpy:
        return QCoreApplication::translate("HiddenMarker", "RedSpy");
    }
    // Reached for a value outside the enum, which can come from a stored mode byte such as 9.
    return QString();
}

} // namespace HiddenMarker

bool operator==(CustomMarkersImage const& a, CustomMarkersImage const& b)
{
    return a.fileName == b.fileName && a.imageData == b.imageData;
}

InStream& operator>>(InStream& in, CustomMarkersImage& image)
{
    return in >> image.fileName >> image.imageData;
}

OutStream& operator<<(OutStream& out, CustomMarkersImage const& image)
{
    return out << image.fileName << image.imageData;
}

void HiddenMarkerParameters::CommonControls::load(InStream& in)
{
    in >> enabled >> trackerDistance;
    // The size sits in the middle of the record, so the test has to be exactly here: in a version
    // 381 stream the gain directly follows the distance, and markerSize keeps its present value.
    if (in.version() >= markerSizeVersion)
        in >> markerSize;
    in >> markerGain >> markerSeed;
}

void HiddenMarkerParameters::CommonControls::save(OutStream& out) const
{
    // Written without a version test, so this matches what load reads from version 382 on.
    out << enabled << trackerDistance << markerSize << markerGain << markerSeed;
}

bool HiddenMarkerParameters::CommonControls::operator==(CommonControls const& other) const
{
    return enabled == other.enabled && trackerDistance == other.trackerDistance && markerSize == other.markerSize
        && markerGain == other.markerGain && markerSeed == other.markerSeed;
}

void HiddenMarkerParameters::CustomColourControls::load(InStream& in)
{
    in >> markerGain;
}

void HiddenMarkerParameters::CustomColourControls::save(OutStream& out) const
{
    out << markerGain;
}

HiddenMarkerParameters::HiddenMarkerParameters()
    : outputFrames(Gorvik::makeBitvector(1, 0))
{
    // The control classes all start with seed 1; the constructor body gives the RedSpy set and the
    // three colours their own seeds. A load from an older stream relies on these values for
    // whatever it does not find.
    redSpyControls.markerSeed = redSpyDefaultSeed;
    for (std::size_t i = 0; i < doroVavuvidColourControls.size(); ++i)
        doroVavuvidColourControls[i] = defaultColourControls(i);
}

void HiddenMarkerParameters::load(InStream& in)
{
    // The version decides how far the load goes. At version 425 it reads the blackout flag, the
    // counted colours, the modes, the image and the custom gains, then returns; redSpyControls and
    // closedShutterMarkers keep the values the object already had.
    quint16 const version = in.version();
    in >> controlsEnabled >> outputFrames >> backgroundGain;
    if (version >= blackoutHidesVersion)
        in >> blackoutHidesMarkers;
    loadColourControls(in);
    // The fields below were appended in version order, so an older stream ends here and a plain
    // return is enough.
    if (version < markerModeVersion)
        return;
    quint8 mode = 0;
    quint8 scaling = 0;
    in >> mode >> scaling >> image;
    // Both enums travel as single bytes, so they are read into quint8 variables and converted, not
    // streamed at the width of the enum.
    markersMode = HiddenMarker::MarkersMode(mode);
    scalingMode = Gorvik::ScaleMode(scaling);
    loadCustomGains(in);
    if (version < redSpyVersion)
        return;
    // The record is framed with tag 281, which RedSpyControls inherits from CommonControls, as do
    // the colour controls.
    readTaggedValue(in, redSpyControls);
    // Versions 432 to 445 have the RedSpy record but not this flag.
    if (version >= closedShutterVersion)
        in >> closedShutterMarkers;
}

void HiddenMarkerParameters::loadColourControls(InStream& in)
{
    if (in.version() >= countedColoursVersion) {
        // Passing defaultColourControls makes each entry start from its own colour's seed; a
        // default-constructed one would start from 1.
        loadCountedArray(in, doroVavuvidColourControls, &defaultColourControls);
        return;
    }
    // The older form has no count, so exactly three records are read between its tags. They are
    // read in place, so a marker size that the stream lacks leaves the entry's own value standing.
    in.readStartTag(legacyColourArrayTag);
    for (DoroVavuvidColourControls& controls : doroVavuvidColourControls)
        readTaggedValue(in, controls);
    in.readEndTag(legacyColourArrayTag);
}

void HiddenMarkerParameters::loadCustomGains(InStream& in)
{
    // The custom gains do not differ by colour at the start, so the index is ignored and each
    // entry begins at a gain of 100.
    loadCountedArray(in, customMarkerColourControls, [](std::size_t) { return CustomColourControls(); });
}

void HiddenMarkerParameters::save(OutStream& out) const
{
    // The order here mirrors load with all of its version tests passed, that is, a stream of
    // version 446 or later. Moving a field on one side alone would shift every value read after
    // it.
    out << controlsEnabled << outputFrames << backgroundGain << blackoutHidesMarkers;
    saveArray(out, doroVavuvidColourControls);
    out << quint8(markersMode) << quint8(scalingMode) << image;
    saveArray(out, customMarkerColourControls);
    writeTaggedValue(out, redSpyControls);
    out << closedShutterMarkers;
}

bool HiddenMarkerParameters::operator==(HiddenMarkerParameters const& other) const
{
    // The settings of marker sets that are not selected count as well, so two objects in the same
    // mode can still differ.
    return markersMode == other.markersMode && scalingMode == other.scalingMode && image == other.image
        && controlsEnabled == other.controlsEnabled && outputFrames == other.outputFrames
        && backgroundGain == other.backgroundGain && blackoutHidesMarkers == other.blackoutHidesMarkers
        && closedShutterMarkers == other.closedShutterMarkers && redSpyControls == other.redSpyControls
        && doroVavuvidColourControls == other.doroVavuvidColourControls
        && customMarkerColourControls == other.customMarkerColourControls;
}
