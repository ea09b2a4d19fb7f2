#pragma once

#include <halcyte_objects/video/hidden_marker_parameters.h>

#include <gorvik_core/bitvector_fwd.h>

class QVariant;
enum class Colour : int;

// One edit of a tracking-marker field, aimed at either the global record or
// the override records of some groups. apply() turns a property id and the
// value a view gives into the matching call; each call runs one undoable
// command and says whether it ran.
class HiddenMarkerEdit
{
public:
    virtual ~HiddenMarkerEdit() = default;

    // Converts the value for the property (a value already of the property's
    // type is taken as it is, otherwise converted, 0 when it does not
    // convert; an empty bit set or image when the variant holds none) and
    // makes the call; false for property 3 and unknown ids. No range limits:
    // the views limit what they offer.
    static bool apply(HiddenMarkerEdit& edit, int propertyId, QVariant const& value);

    virtual bool markersMode(HiddenMarker::MarkersMode mode) = 0;
    virtual bool controlsEnabled(bool enabled) = 0;
    virtual bool outputFrames(bitvector const& frames) = 0;
    virtual bool backgroundGain(int gain) = 0;
    virtual bool blackoutHidesMarkers(bool hides) = 0;
    virtual bool closedShutterMarkers(bool closedOnly) = 0;
    virtual bool imageFile(CustomMarkersImage const& image) = 0;
    virtual bool scalingMode(Gorvik::ScaleMode mode) = 0;
    virtual bool doroVavuvidEnabled(Colour colour, bool enabled) = 0;
    virtual bool doroVavuvidTrackerDistance(Colour colour, double distance) = 0;
    virtual bool doroVavuvidMarkerSize(Colour colour, int size) = 0;
    virtual bool doroVavuvidMarkerGain(Colour colour, int gain) = 0;
    virtual bool doroVavuvidMarkerSeed(Colour colour, unsigned short seed) = 0;
    virtual bool customColourGain(Colour colour, int gain) = 0;
    virtual bool redSpyTrackerDistance(double distance) = 0;
    virtual bool redSpyMarkerSize(int size) = 0;
    virtual bool redSpyMarkerGain(int gain) = 0;
    virtual bool redSpyMarkerSeed(unsigned short seed) = 0;
};
