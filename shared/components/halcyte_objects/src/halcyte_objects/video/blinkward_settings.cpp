/*
 * Stores, compares and interprets the synchronisation settings for a camera or another viewer.
 * Loading walks the fields in the order save writes them and skips those newer than the stream's
 * version, so a new field needs its own version test at the matching place in both. Enums travel
 * as 8-bit values.
 */
#include "blinkward_settings.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

constexpr quint16 prioritiseVersion = 362;
constexpr quint16 sensorVersion = 405;
constexpr quint16 darkTimeVersion = 424;
constexpr quint16 viewerVersion = 440;

void* createBlinkwardSettings()
{
    return new BlinkwardSettings;
}

TagFactoryRegistrar const s_blinkwardSettingsFactory(BlinkwardSettings::_getClassTag(), &createBlinkwardSettings,
                                                     &typeid(BlinkwardSettings));

} // namespace

// The stored time counts only for a rolling shutter; AnySensor uses a fixed constant, and every
// other sensor type gives 0 whatever is stored.
double BlinkwardSettings::getSensorReadoutTime() const
{
    switch (sensorType) {
    case AnySensor:
        return anySensorReadoutTime;
    case RollingShutter:
        return sensorReadoutTime;
    default:
        return 0.0;
    }
}

void BlinkwardSettings::load(InStream& in)
{
    quint16 const version = in.version();
    quint8 raw = 0;
    in >> raw;
    mode = BlinkwardMode(raw);
    // The viewer sits directly after the mode, although it is newer than most fields that follow.
    // Version 410, for example, has the refresh-rate flag and the sensor fields, but takes its
    // viewer from the mode and has no dark-time fields.
    if (version >= viewerVersion) {
        in >> raw;
        viewer = BlinkwardViewer(raw);
    } else if (mode != None) {
        // Older settings synchronised only for a camera.
        viewer = Camera;
    }
    if (version >= prioritiseVersion)
        in >> prioritiseRefreshRate;
    in >> time >> angle >> usingCustomFrameRate >> customFrameRate >> cameraAddress >> cameraPassword;
    if (version >= sensorVersion) {
        in >> raw >> sensorReadoutTime;
        sensorType = CameraSensorType(raw);
    }
    if (version >= darkTimeVersion)
        in >> insertDarkTime;
    // The same version that added the viewer also added these three fields, at the end of the
    // layout.
    if (version >= viewerVersion) {
        in >> raw >> darkFrameTimeMs >> darkFrameTimePercent;
        darkFrameTimeMode = DarkTimeMode(raw);
    }
}

void BlinkwardSettings::save(OutStream& out) const
{
    // Writes every field without a version test, which matches what load reads from version 440
    // on.
    out << quint8(mode) << quint8(viewer) << prioritiseRefreshRate << time << angle << usingCustomFrameRate
        << customFrameRate << cameraAddress << cameraPassword << quint8(sensorType) << sensorReadoutTime
        << insertDarkTime << quint8(darkFrameTimeMode) << darkFrameTimeMs << darkFrameTimePercent;
}

bool BlinkwardSettings::operator==(BlinkwardSettings const& other) const
{
    // The readout time matters only where getSensorReadoutTime would return it, so two AnySensor
    // settings with different stored times are equal. Testing this side's type is enough, since
    // differing types fail the comparison below.
    if (sensorType == RollingShutter && sensorReadoutTime != other.sensorReadoutTime)
        return false;
    return viewer == other.viewer && mode == other.mode && prioritiseRefreshRate == other.prioritiseRefreshRate
        && time == other.time && angle == other.angle && usingCustomFrameRate == other.usingCustomFrameRate
        && customFrameRate == other.customFrameRate && cameraAddress == other.cameraAddress
        && cameraPassword == other.cameraPassword && sensorType == other.sensorType
        && insertDarkTime == other.insertDarkTime && darkFrameTimeMode == other.darkFrameTimeMode
        && darkFrameTimeMs.count() == other.darkFrameTimeMs.count()
        && darkFrameTimePercent == other.darkFrameTimePercent;
}
