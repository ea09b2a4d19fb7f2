#pragma once

#include "video_input_key.h"
#include "video_signal_properties.h"

#include <halcyte_objects/data_model/hdr_properties.h>
#include <halcyte_objects/gravisk/gravisk_gamut.h>
#include <halcyte_objects/gravisk/gravisk_input_properties.h>

#include <archive/object_base.h>

#include <QSize>

class QString;

// What the processor reports about one video input (array 8, one object per
// input). Kept in step with the processor and never saved in a project; its
// stream form is what the processor sends, so it follows the stream's format
// version.
class VideoInputState : public Archive::ObjectBase
{
public:
    enum DualLinkStatus : quint16 {
        NoSignal = 1,
        MissingOtherChannel = 2,
        DuplicatedChannel = 3,
        DualLink = 4,
    };

    static unsigned int _getClassTag() { return 114; }

    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    VideoInputState* clone() const override;

    // Unlocking an HDMI input also clears its unstable flag.
    void setLocked(bool locked);
    // An unstable report stays set until the HDMI input unlocks.
    void setHdmiProperties(HdmiProperties const& properties);
    // Each changes nothing when the new value equals the stored one (HDR
    // primaries and white compared fuzzily); otherwise stores it and
    // recomputes the gamut.
    void setHdrProperties(HdrProperties const& properties);
    void setGraviskProperties(Gravisk::InputProperties const& properties);
    // The gamut follows the targets, or, when the input overrides them, the
    // primaries and white of the signal's HDR metadata where it gives them.
    void updateGamut();

    bool isLocked() const { return m_locked; }
    HdmiProperties const& hdmiProperties() const { return m_hdmiProperties; }
    HdrProperties const& hdrProperties() const { return m_hdrProperties; }
    Gravisk::InputProperties const& graviskProperties() const { return m_graviskProperties; }
    GraviskGamut const& gamut() const { return m_gamut; }

    // "1920x1080", with "i" for interlaced and "PsF" for segmented frames.
    static QString resolutionString(VideoInputState const& state);
    // The translated text of the status; values without one read as "No signal".
    static QString dualLinkStatusString(quint16 status);

    VideoInputKey key{VideoInputType::Internal, 255};
    QSize resolution{-1, -1};
    // The whole raster with blanking: pixels per line and lines.
    QSize rasterSize{-1, -1};
    // 0 progressive, 1 interlaced, 2 progressive segmented frame.
    quint8 scanMode = 0;
    quint16 dualLinkStatus = 0;
    SdiProperties sdiProperties;
    // Fractions of 65535; 0 and 65535 mean not available.
    quint16 signalLevelA = 0;
    quint16 signalLevelB = 0;

private:
    bool m_locked = false;
    HdmiProperties m_hdmiProperties;
    HdrProperties m_hdrProperties;
    Gravisk::InputProperties m_graviskProperties = Gravisk::defaultInputProperties;
    GraviskGamut m_gamut;
};

// Every field exactly, except the primaries and white point, which compare
// by Qt's fuzzy comparison of each coordinate.
bool fuzzyEqual(HdrProperties const& a, HdrProperties const& b);
