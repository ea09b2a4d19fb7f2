#pragma once

#include "camera_settings.h"
#include "genlock_settings.h"

#include <halcyte_objects/colour_processing/colour_space.h>

#include <archive/object_base.h>

// The project's output video settings (array 0, object 1): output colour
// space and depth, delay, genlock, frame-rate multiplication, input rotation,
// latency modes and the camera settings. Changed only by commands.
class VideoProperties : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 109; }

    VideoProperties();

    // Reads every older layout by the stream's format version; the image of
    // an old custom test pattern goes to Halcyte::legacyCustomTestPatternImageData.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    VideoProperties* clone() const override;

    // Every member; doubles exactly.
    bool operator==(VideoProperties const& other) const;
    bool operator!=(VideoProperties const& other) const { return !(*this == other); }

    GenlockSettings const& genlockSettings() const { return m_genlockSettings; }
    void setGenlockSettings(GenlockSettings const& settings) { m_genlockSettings = settings; }
    CameraSettings const& cameraSettings() const { return m_cameraSettings; }
    void setCameraSettings(CameraSettings const& settings) { m_cameraSettings = settings; }

    bool hasGroupHiddenMarkerParameters(unsigned int group) const;

    // The slot's settings, or the video unmoved for a slot past the end.
    FrameRemappingSettings getFrameRemappingSettings(unsigned long slot) const;
    // Grows the slots with unmoved video up to `slot` when needed.
    void setFrameRemappingSettings(unsigned long slot, FrameRemappingSettings const& settings);
    std::vector<FrameRemappingSettings> const& getAllFrameRemappingSettings() const;
    void resetFrameRemappingSettings();

    ColourSpace colourSpace;
    quint8 outputBitDepth = 12;
    quint8 frameDelay = 0;
    quint32 frameRateMultiplicationFactor = 1;
    quint16 inputRotation = 0;
    bool lowLatencyEnabled = false;
    bool ultraLowLatencyEnabled = false;

private:
    void loadGenlock(InStream& in);
    void loadLegacyValues(InStream& in);
    void loadHiddenMarkers(InStream& in);

    GenlockSettings m_genlockSettings;
    CameraSettings m_cameraSettings;
};
