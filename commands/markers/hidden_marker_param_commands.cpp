/*
 * Turns each hidden-marker edit into one SetHiddenMarkerParamCommand and hands it to
 * ArchiveCommand::execute. A public function chooses an undo text and a selector for its field,
 * then passes them with the new value to one of four helpers, split by global or override target
 * and by whether the text names a channel. The helper refuses a per-colour selector outside Red,
 * Green and Blue before a command is built; otherwise its result is the one execute gives. Set and
 * override functions for the same field use the same selector and differ in the text and the
 * groups.
 */
#include <commands/markers/hidden_marker_param_commands.h>

#include <commands/markers/set_hidden_marker_param_command.h>

#include <QObject>

#include <memory>

namespace {

using HiddenMarkerParamsRecord = HiddenMarkerParameters;
using HiddenMarkerParamsControls = HiddenMarkerParameters::CommonControls;

// T is deduced from the value and from the selector, and both must give the same type. A double
// passed for an int field therefore doesn't compile, where a plain assignment would convert it
// silently.
template <typename T>
bool executeGlobalMarkerParam(char const* text, T const& value, HiddenMarkerParamSelector<T> const& selector)
{
    // A per-colour field of another colour would index past the three entries.
    if (!selector.hasValidColour())
        return false;
    // The title function holds the bare pointer, not a copy of the characters, so text must stay
    // valid as long as the command does; the callers pass string literals. Translation happens
    // inside the lambda, when the title is asked for.
    return ArchiveCommand::execute(std::make_unique<SetHiddenMarkerParamCommand<T>>(
        [text] { return QObject::tr(text); }, value, selector));
}

// Passing groups selects the command's override constructor. Only the colour is checked here;
// groups goes on as it is, even with no bit set.
template <typename T>
bool executeOverrideMarkerParam(char const* text, boost::dynamic_bitset<> const& groups, T const& value,
                                HiddenMarkerParamSelector<T> const& selector)
{
    // Selectors of record fields and of the RedSpy controls pass although their colour stays at
    // the default 6; the check can fail only for the two per-colour kinds.
    if (!selector.hasValidColour())
        return false;
    return ArchiveCommand::execute(std::make_unique<SetHiddenMarkerParamCommand<T>>(
        [text] { return QObject::tr(text); }, groups, value, selector));
}

// The per-colour texts carry the channel's name in place of "%1".
template <typename T>
bool executeGlobalColourMarkerParam(char const* text, Colour colour, T const& value,
                                    HiddenMarkerParamSelector<T> const& selector)
{
    // Tests the colour inside the selector, while the title uses the colour argument. The two
    // arrive separately, so a caller has to give both the same channel.
    if (!selector.hasValidColour())
        return false;
    // The text is translated first and the channel filled in afterwards, so one translated string
    // serves all three channels. Filling in the name before tr would look up a string that isn't
    // among the marked literals.
    return ArchiveCommand::execute(std::make_unique<SetHiddenMarkerParamCommand<T>>(
        [text, colour] { return QObject::tr(text).arg(colourUiStr(colour)); }, value, selector));
}

template <typename T>
bool executeOverrideColourMarkerParam(char const* text, boost::dynamic_bitset<> const& groups, Colour colour,
                                      T const& value, HiddenMarkerParamSelector<T> const& selector)
{
    if (!selector.hasValidColour())
        return false;
    // The lambda captures by value because it is kept with the command and can run after this
    // function's arguments are gone.
    return ArchiveCommand::execute(std::make_unique<SetHiddenMarkerParamCommand<T>>(
        [text, colour] { return QObject::tr(text).arg(colourUiStr(colour)); }, groups, value, selector));
}

bool isClearedMarkersImage(CustomMarkersImage const& image)
{
    // One missing part is enough: a file name without data counts as cleared, and so does data
    // without a file name. The answer only picks the undo text; the image itself is passed on
    // unchanged.
    return image.fileName.isEmpty() || image.imageData.isEmpty();
}

// Deduces T from the member pointer, so callers don't spell the type:
// &HiddenMarkerParamsRecord::backgroundGain gives a HiddenMarkerParamSelector<int>.
template <typename T>
HiddenMarkerParamSelector<T> markerRecordField(T HiddenMarkerParamsRecord::*member)
{
    return HiddenMarkerParamSelector<T>::record(member);
}

// The colour becomes part of the selector and of its equality: markerGain of Red and markerGain of
// Green are different fields although the member pointer is the same.
template <typename T>
HiddenMarkerParamSelector<T> markerColourField(Colour colour, T HiddenMarkerParamsControls::*member)
{
    return HiddenMarkerParamSelector<T>::colourControls(colour, member);
}

// Takes members of the same CommonControls type as the per-colour helper above; the selector's
// kind sends the edit to redSpyControls instead of an entry of doroVavuvidColourControls.
template <typename T>
HiddenMarkerParamSelector<T> markerRedSpyField(T HiddenMarkerParamsControls::*member)
{
    return HiddenMarkerParamSelector<T>::redSpyControls(member);
}

HiddenMarkerParamSelector<int> markerCustomGainField(Colour colour)
{
    // The custom-image controls are a struct of their own, so this pointer can't go through
    // markerColourField, which takes CommonControls members.
    return HiddenMarkerParamSelector<int>::customColourControls(colour,
                                                                &HiddenMarkerParameters::CustomColourControls::markerGain);
}

} // namespace

namespace HiddenMarker::Command {

bool setMarkersMode(HiddenMarker::MarkersMode mode)
{
    // QT_TR_NOOP only marks the literal for extraction and yields it unchanged; the lookup itself
    // is left to the title function in the helper.
    return executeGlobalMarkerParam(QT_TR_NOOP("Set Hidden Markers Markers mode"), mode,
                                    markerRecordField(&HiddenMarkerParamsRecord::markersMode));
}

bool setScalingMode(Gorvik::ScaleMode mode)
{
    return executeGlobalMarkerParam(QT_TR_NOOP("Set custom Markers scaling mode"), mode,
                                    markerRecordField(&HiddenMarkerParamsRecord::scalingMode));
}

bool setImageFile(CustomMarkersImage const& image)
{
    // Each branch marks its own literal, because extraction reads literals in the source and can't
    // follow a value chosen at run time.
    return executeGlobalMarkerParam(isClearedMarkersImage(image) ? QT_TR_NOOP("Clear custom markers image file")
                                                                 : QT_TR_NOOP("Set custom markers image file"),
                                    image, markerRecordField(&HiddenMarkerParamsRecord::image));
}

bool setControlsEnabled(bool enabled)
{
    return executeGlobalMarkerParam(QT_TR_NOOP("Set Hidden Markers Enabled"), enabled,
                                    markerRecordField(&HiddenMarkerParamsRecord::controlsEnabled));
}

bool setOutputFrames(boost::dynamic_bitset<> const& frames)
{
    // The bitset is a single field of the record, so callers pass the complete set of frames, not
    // just the bits that change.
    return executeGlobalMarkerParam(QT_TR_NOOP("Set Hidden Markers Output Frames"), frames,
                                    markerRecordField(&HiddenMarkerParamsRecord::outputFrames));
}

bool setBackgroundGain(int gain)
{
    return executeGlobalMarkerParam(QT_TR_NOOP("Set Hidden Markers Background Gain"), gain,
                                    markerRecordField(&HiddenMarkerParamsRecord::backgroundGain));
}

bool setBlackoutHidesMarkers(bool hides)
{
    return executeGlobalMarkerParam(QT_TR_NOOP("Set Blackout Affects Hidden Markers Markers"), hides,
                                    markerRecordField(&HiddenMarkerParamsRecord::blackoutHidesMarkers));
}

bool setClosedShutterMarkers(bool closedOnly)
{
    return executeGlobalMarkerParam(QT_TR_NOOP("Set Markers Appear Only When Shutter Closed"), closedOnly,
                                    markerRecordField(&HiddenMarkerParamsRecord::closedShutterMarkers));
}

bool setDoroVavuvidColourControlsEnabled(Colour colour, bool enabled)
{
    // The colour is needed twice, for the title and for the selector. With Red, the title gets the
    // name of that channel in place of the marker, and the selector reaches
    // doroVavuvidColourControls[std::size_t(Colour::Red)].enabled.
    return executeGlobalColourMarkerParam(QT_TR_NOOP("Set DoroVavuvid %1 Controls Enabled"), colour, enabled,
                                          markerColourField(colour, &HiddenMarkerParamsControls::enabled));
}

bool setDoroVavuvidColourTrackerDistance(Colour colour, double distance)
{
    return executeGlobalColourMarkerParam(QT_TR_NOOP("Set DoroVavuvid %1 Tracker Distance"), colour, distance,
                                          markerColourField(colour, &HiddenMarkerParamsControls::trackerDistance));
}

bool setDoroVavuvidColourMarkerSize(Colour colour, int size)
{
    return executeGlobalColourMarkerParam(QT_TR_NOOP("Set DoroVavuvid %1 Marker Size Scaler"), colour, size,
                                          markerColourField(colour, &HiddenMarkerParamsControls::markerSize));
}

bool setDoroVavuvidColourMarkerGain(Colour colour, int gain)
{
    return executeGlobalColourMarkerParam(QT_TR_NOOP("Set DoroVavuvid %1 Marker Gain"), colour, gain,
                                          markerColourField(colour, &HiddenMarkerParamsControls::markerGain));
}

bool setDoroVavuvidColourMarkerSeed(Colour colour, unsigned short seed)
{
    // The parameter has to stay unsigned short like the field: with an int here, the deduction of
    // T in the helper would give two types and fail.
    return executeGlobalColourMarkerParam(QT_TR_NOOP("Set DoroVavuvid %1 Marker Seed"), colour, seed,
                                          markerColourField(colour, &HiddenMarkerParamsControls::markerSeed));
}

bool setCustomMarkerColourGain(Colour colour, int gain)
{
    // Edits customMarkerColourControls, not doroVavuvidColourControls, so the two gains of one
    // channel are independent of each other.
    return executeGlobalColourMarkerParam(QT_TR_NOOP("Set Custom %1 Marker Gain"), colour, gain,
                                          markerCustomGainField(colour));
}

bool setRedSpyTrackerDistance(double distance)
{
    // There is one set of RedSpy controls per record, with no channel to name or check, hence the
    // helper without a colour.
    return executeGlobalMarkerParam(QT_TR_NOOP("Set RedSpy Tracker Distance"), distance,
                                    markerRedSpyField(&HiddenMarkerParamsControls::trackerDistance));
}

bool setRedSpyMarkerSize(int size)
{
    return executeGlobalMarkerParam(QT_TR_NOOP("Set RedSpy Marker Size Scaler"), size,
                                    markerRedSpyField(&HiddenMarkerParamsControls::markerSize));
}

bool setRedSpyMarkerGain(int gain)
{
    return executeGlobalMarkerParam(QT_TR_NOOP("Set RedSpy Marker Gain"), gain,
                                    markerRedSpyField(&HiddenMarkerParamsControls::markerGain));
}

bool setRedSpyMarkerSeed(unsigned short seed)
{
    return executeGlobalMarkerParam(QT_TR_NOOP("Set RedSpy Marker Seed"), seed,
                                    markerRedSpyField(&HiddenMarkerParamsControls::markerSeed));
}

bool overrideMarkersMode(boost::dynamic_bitset<> const& groups, HiddenMarker::MarkersMode mode)
{
    // The selector is the one setMarkersMode uses; groups redirects the edit to override records.
    // A set with bits 1 and 3 addresses groups 1 and 3.
    return executeOverrideMarkerParam(QT_TR_NOOP("Override Hidden Markers Markers mode"), groups, mode,
                                      markerRecordField(&HiddenMarkerParamsRecord::markersMode));
}

bool overrideScalingMode(boost::dynamic_bitset<> const& groups, Gorvik::ScaleMode mode)
{
    return executeOverrideMarkerParam(QT_TR_NOOP("Override custom Markers scaling mode"), groups, mode,
                                      markerRecordField(&HiddenMarkerParamsRecord::scalingMode));
}

bool overrideImageFile(boost::dynamic_bitset<> const& groups, CustomMarkersImage const& image)
{
    // Uses the same test as setImageFile, so both call the same images cleared.
    return executeOverrideMarkerParam(isClearedMarkersImage(image)
                                          ? QT_TR_NOOP("Override clear custom Markers image file")
                                          : QT_TR_NOOP("Override custom Markers image file"),
                                      groups, image, markerRecordField(&HiddenMarkerParamsRecord::image));
}

bool overrideControlsEnabled(boost::dynamic_bitset<> const& groups, bool enabled)
{
    return executeOverrideMarkerParam(QT_TR_NOOP("Override Hidden Markers Enabled"), groups, enabled,
                                      markerRecordField(&HiddenMarkerParamsRecord::controlsEnabled));
}

bool overrideOutputFrames(boost::dynamic_bitset<> const& groups, boost::dynamic_bitset<> const& frames)
{
    // Both bitsets have the same type, so exchanging them would still compile: groups comes first
    // and holds group ids, frames is the value to store.
    return executeOverrideMarkerParam(QT_TR_NOOP("Override Hidden Markers Output Frames"), groups, frames,
                                      markerRecordField(&HiddenMarkerParamsRecord::outputFrames));
}

bool overrideBackgroundGain(boost::dynamic_bitset<> const& groups, int gain)
{
    return executeOverrideMarkerParam(QT_TR_NOOP("Override Hidden Markers Background Gain"), groups, gain,
                                      markerRecordField(&HiddenMarkerParamsRecord::backgroundGain));
}

bool overrideBlackoutHidesMarkers(boost::dynamic_bitset<> const& groups, bool hides)
{
    return executeOverrideMarkerParam(QT_TR_NOOP("Override Blackout Affects Hidden Markers Markers"), groups,
                                      hides, markerRecordField(&HiddenMarkerParamsRecord::blackoutHidesMarkers));
}

bool overrideClosedShutterMarkers(boost::dynamic_bitset<> const& groups, bool closedOnly)
{
    return executeOverrideMarkerParam(QT_TR_NOOP("Override Markers Only Shown When Camera Shutter Closed"), groups,
                                      closedOnly, markerRecordField(&HiddenMarkerParamsRecord::closedShutterMarkers));
}

bool overrideDoroVavuvidColourControlsEnabled(boost::dynamic_bitset<> const& groups, Colour colour, bool enabled)
{
    // A colour such as Colour(6) makes this return false without building a command, whatever
    // groups holds.
    return executeOverrideColourMarkerParam(QT_TR_NOOP("Override DoroVavuvid %1 Controls Enabled"), groups, colour,
                                            enabled, markerColourField(colour, &HiddenMarkerParamsControls::enabled));
}

bool overrideDoroVavuvidColourTrackerDistance(boost::dynamic_bitset<> const& groups, Colour colour, double distance)
{
    return executeOverrideColourMarkerParam(QT_TR_NOOP("Override DoroVavuvid %1 Tracker Distance"), groups, colour,
                                            distance,
                                            markerColourField(colour, &HiddenMarkerParamsControls::trackerDistance));
}

bool overrideDoroVavuvidColourMarkerSize(boost::dynamic_bitset<> const& groups, Colour colour, int size)
{
    return executeOverrideColourMarkerParam(QT_TR_NOOP("Override DoroVavuvid %1 Marker Size Scaler"), groups,
                                            colour, size, markerColourField(colour, &HiddenMarkerParamsControls::markerSize));
}

bool overrideDoroVavuvidColourMarkerGain(boost::dynamic_bitset<> const& groups, Colour colour, int gain)
{
    return executeOverrideColourMarkerParam(QT_TR_NOOP("Override DoroVavuvid %1 Marker Gain"), groups, colour, gain,
                                            markerColourField(colour, &HiddenMarkerParamsControls::markerGain));
}

bool overrideDoroVavuvidColourMarkerSeed(boost::dynamic_bitset<> const& groups, Colour colour, unsigned short seed)
{
    return executeOverrideColourMarkerParam(QT_TR_NOOP("Override DoroVavuvid %1 Marker Seed"), groups, colour, seed,
                                            markerColourField(colour, &HiddenMarkerParamsControls::markerSeed));
}

bool overrideCustomMarkerColourGain(boost::dynamic_bitset<> const& groups, Colour colour, int gain)
{
    // One call edits a single channel's gain, in the chosen groups; covering all three channels
    // takes three calls and so three commands.
    return executeOverrideColourMarkerParam(QT_TR_NOOP("Override Custom %1 Marker Gain"), groups, colour, gain,
                                            markerCustomGainField(colour));
}

bool overrideRedSpyTrackerDistance(boost::dynamic_bitset<> const& groups, double distance)
{
    return executeOverrideMarkerParam(QT_TR_NOOP("Override RedSpy Tracker Distance"), groups, distance,
                                      markerRedSpyField(&HiddenMarkerParamsControls::trackerDistance));
}

bool overrideRedSpyMarkerSize(boost::dynamic_bitset<> const& groups, int size)
{
    return executeOverrideMarkerParam(QT_TR_NOOP("Override RedSpy Marker Size Scaler"), groups, size,
                                      markerRedSpyField(&HiddenMarkerParamsControls::markerSize));
}

bool overrideRedSpyMarkerGain(boost::dynamic_bitset<> const& groups, int gain)
{
    return executeOverrideMarkerParam(QT_TR_NOOP("Override RedSpy Marker Gain"), groups, gain,
                                      markerRedSpyField(&HiddenMarkerParamsControls::markerGain));
}

bool overrideRedSpyMarkerSeed(boost::dynamic_bitset<> const& groups, unsigned short seed)
{
    // Uses the same markerSeed member as the per-colour override, told apart by the selector's
    // kind, so the seeds of the DoroVavuvid channels stay as they are.
    return executeOverrideMarkerParam(QT_TR_NOOP("Override RedSpy Marker Seed"), groups, seed,
                                      markerRedSpyField(&HiddenMarkerParamsControls::markerSeed));
}

} // namespace HiddenMarker::Command
