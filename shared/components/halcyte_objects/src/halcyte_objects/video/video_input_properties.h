#pragma once

#include "video_input_key.h"

#include <halcyte_objects/data_model/hdr_settings.h>

#include <QtGlobal>

class InStream;
class OutStream;

// The processing settings of one video input that a preset carries: picture
// adjustments, the input region and mode that shape the video pipeline, the
// colour format and range of HDMI and DVI inputs, and the HDR handling.
class VideoInputProperties
{
public:
    static unsigned int _getClassTag() { return 107; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    explicit VideoInputProperties(VideoInputKey const& key = VideoInputKey{VideoInputType::Internal, 255});

    // Every field but the key back to its default.
    void resetToDefaults();

    // Reads every older layout by the stream's format version. Streams of
    // version 5 and below carry the key in the enclosing preset, which sets
    // it before calling this.
    void load(InStream& in);
    void save(OutStream& out) const;

    // The colour format and range count for HDMI and DVI inputs only.
    bool operator==(VideoInputProperties const& other) const;
    bool operator!=(VideoInputProperties const& other) const { return !(*this == other); }

    // Whether the input keeps the colour format and range bytes.
    bool hasColourFormat() const;

    VideoInputKey key;
    qint16 brightness = 100;
    qint16 contrast = 100;
    qint16 hue = 0;
    qint16 saturation = 100;
    qint16 redShadow = 100;
    qint16 greenShadow = 100;
    qint16 blueShadow = 100;
    qint16 redHighlight = 100;
    qint16 greenHighlight = 100;
    qint16 blueHighlight = 100;
    qint16 regionLeft = 0;
    qint16 regionTop = 0;
    qint16 regionWidth = 1920;
    qint16 regionHeight = 1080;
    quint32 inputMode = 3;
    // HDMI: from input, RGB, YCbCr; DVI: the input colour space.
    quint8 colourFormat = 0;
    // HDMI: from input, full, limited.
    quint8 quantisationRange = 0;
    HdrSettings hdrSettings;

private:
    // "From Input" for HDMI inputs, "SDR" for the others.
    quint8 defaultHdrFormat() const;
};
