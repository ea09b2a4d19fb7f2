#pragma once

#include <gorvik_core/bitvector.h>
#include <gorvik_core/math/geometry.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>

class InStream;
class OutStream;

namespace HiddenMarker {

// The marker set drawn for a camera-tracking system; 8 bits on the stream.
enum MarkersMode : quint32 {
    None = 0,
    DoroVavuvid = 1,
    Custom = 2,
    RedSpy = 3,
};

// "None", "DoroVavuvid", "Custom" or "RedSpy", translated (context
// "HiddenMarker"); an empty text for other values.
QString markersModeToString(MarkersMode mode);

} // namespace HiddenMarker

// The user's own marker image: the file's name without its folder and the
// file's bytes; both empty when no image is chosen.
struct CustomMarkersImage {
    QString fileName;
    QByteArray imageData;
};

bool operator==(CustomMarkersImage const& a, CustomMarkersImage const& b);
// The file name, then the bytes; no tag.
InStream& operator>>(InStream& in, CustomMarkersImage& image);
OutStream& operator<<(OutStream& out, CustomMarkersImage const& image);

// Every setting of the hidden markers that the processor draws into chosen
// output frames for a camera-tracking system. A value copied whole: the
// camera settings hold one global set and one per overridden group.
class HiddenMarkerParameters
{
public:
    // The controls of one marker set.
    class CommonControls
    {
    public:
        static unsigned int _getClassTag() { return 281; }
        virtual ~CommonControls() = default;

        // The fields in member order; the marker size only from format
        // version 382 on. The caller frames the record with tag 281.
        virtual void load(InStream& in);
        virtual void save(OutStream& out) const;
        virtual unsigned int getInstanceTag() const { return _getClassTag(); }

        bool operator==(CommonControls const& other) const;
        bool operator!=(CommonControls const& other) const { return !(*this == other); }

        bool enabled = false;
        double trackerDistance = 5.0;
        qint32 markerSize = 100;
        qint32 markerGain = 100;
        quint16 markerSeed = 1;
    };

    class RedSpyControls : public CommonControls
    {
    };

    class DoroVavuvidColourControls : public CommonControls
    {
    };

    // The gain of the custom-image markers in one colour.
    class CustomColourControls
    {
    public:
        static unsigned int _getClassTag() { return 320; }

        void load(InStream& in);
        void save(OutStream& out) const;
        unsigned int getInstanceTag() const { return _getClassTag(); }

        bool operator==(CustomColourControls const& other) const { return markerGain == other.markerGain; }
        bool operator!=(CustomColourControls const& other) const { return !(*this == other); }

        qint32 markerGain = 100;
    };

    static unsigned int _getClassTag() { return 280; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    HiddenMarkerParameters();

    // Reads every older layout by the stream's format version; fields an
    // older layout lacks keep their defaults. A stored colour array longer
    // than three is read to its end and the extra entries are dropped.
    void load(InStream& in);
    void save(OutStream& out) const;

    // Every field; doubles exactly, so a NaN distance is never equal.
    bool operator==(HiddenMarkerParameters const& other) const;
    bool operator!=(HiddenMarkerParameters const& other) const { return !(*this == other); }

    HiddenMarker::MarkersMode markersMode = HiddenMarker::None;
    Gorvik::ScaleMode scalingMode = Gorvik::OneToOne;
    CustomMarkersImage image;
    bool controlsEnabled = false;
    // Bit n set: the markers are drawn in output frame n.
    bitvector outputFrames;
    qint32 backgroundGain = 100;
    bool blackoutHidesMarkers = true;
    bool closedShutterMarkers = true;
    RedSpyControls redSpyControls;
    // Indexed by Colour: red, green, blue.
    std::array<DoroVavuvidColourControls, 3> doroVavuvidColourControls;
    std::array<CustomColourControls, 3> customMarkerColourControls;

private:
    void loadColourControls(InStream& in);
    void loadCustomGains(InStream& in);
};
