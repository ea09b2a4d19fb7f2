#pragma once

#include <halcyte_objects/hardware/led_colour.h>
#include <halcyte_objects/video/hidden_marker_parameters.h>

#include <boost/dynamic_bitset.hpp>

// Each function builds one hidden-marker field edit, hands it to the command
// runner and returns whether it was accepted (and so run once). The set…
// functions edit the global record, the override… functions the override
// records of the given groups (bit index = group id). The per-colour
// functions accept only Red, Green or Blue; any other colour is refused.
namespace HiddenMarker::Command {

bool setMarkersMode(HiddenMarker::MarkersMode mode);
bool setScalingMode(Gorvik::ScaleMode mode);
bool setImageFile(CustomMarkersImage const& image);
bool setControlsEnabled(bool enabled);
bool setOutputFrames(boost::dynamic_bitset<> const& frames);
bool setBackgroundGain(int gain);
bool setBlackoutHidesMarkers(bool hides);
bool setClosedShutterMarkers(bool closedOnly);
bool setDoroVavuvidColourControlsEnabled(Colour colour, bool enabled);
bool setDoroVavuvidColourTrackerDistance(Colour colour, double distance);
bool setDoroVavuvidColourMarkerSize(Colour colour, int size);
bool setDoroVavuvidColourMarkerGain(Colour colour, int gain);
bool setDoroVavuvidColourMarkerSeed(Colour colour, unsigned short seed);
bool setCustomMarkerColourGain(Colour colour, int gain);
bool setRedSpyTrackerDistance(double distance);
bool setRedSpyMarkerSize(int size);
bool setRedSpyMarkerGain(int gain);
bool setRedSpyMarkerSeed(unsigned short seed);

bool overrideMarkersMode(boost::dynamic_bitset<> const& groups, HiddenMarker::MarkersMode mode);
bool overrideScalingMode(boost::dynamic_bitset<> const& groups, Gorvik::ScaleMode mode);
bool overrideImageFile(boost::dynamic_bitset<> const& groups, CustomMarkersImage const& image);
bool overrideControlsEnabled(boost::dynamic_bitset<> const& groups, bool enabled);
bool overrideOutputFrames(boost::dynamic_bitset<> const& groups, boost::dynamic_bitset<> const& frames);
bool overrideBackgroundGain(boost::dynamic_bitset<> const& groups, int gain);
bool overrideBlackoutHidesMarkers(boost::dynamic_bitset<> const& groups, bool hides);
bool overrideClosedShutterMarkers(boost::dynamic_bitset<> const& groups, bool closedOnly);
bool overrideDoroVavuvidColourControlsEnabled(boost::dynamic_bitset<> const& groups, Colour colour, bool enabled);
bool overrideDoroVavuvidColourTrackerDistance(boost::dynamic_bitset<> const& groups, Colour colour,
                                              double distance);
bool overrideDoroVavuvidColourMarkerSize(boost::dynamic_bitset<> const& groups, Colour colour, int size);
bool overrideDoroVavuvidColourMarkerGain(boost::dynamic_bitset<> const& groups, Colour colour, int gain);
bool overrideDoroVavuvidColourMarkerSeed(boost::dynamic_bitset<> const& groups, Colour colour,
                                         unsigned short seed);
bool overrideCustomMarkerColourGain(boost::dynamic_bitset<> const& groups, Colour colour, int gain);
bool overrideRedSpyTrackerDistance(boost::dynamic_bitset<> const& groups, double distance);
bool overrideRedSpyMarkerSize(boost::dynamic_bitset<> const& groups, int size);
bool overrideRedSpyMarkerGain(boost::dynamic_bitset<> const& groups, int gain);
bool overrideRedSpyMarkerSeed(boost::dynamic_bitset<> const& groups, unsigned short seed);

} // namespace HiddenMarker::Command
