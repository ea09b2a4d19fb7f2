#pragma once

#include <QString>
#include <QtGlobal>

#include <chrono>

class InStream;
class OutStream;

// How the output synchronises with a camera's shutter, and how the camera's
// control interface is reached. The password is part of the project format
// and of what the processor speaks: it is stored as given, and must never be
// logged or shown in the clear.
class BlinkwardSettings
{
public:
    using MsAsDouble = std::chrono::duration<double, std::milli>;

    enum BlinkwardViewer : quint32 { Eye = 0, Camera = 1 };
    enum BlinkwardMode : quint32 { None = 0, Speed = 1, Angle = 2 };
    enum CameraSensorType : quint32 { AnySensor = 0, GlobalShutter = 1, RollingShutter = 2 };
    enum DarkTimeMode : quint32 { DarkTimeAsTime = 0, DarkTimeAsPercentage = 1 };

    static unsigned int _getClassTag() { return 260; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The readout time the synchronisation must allow for, in ms: the
    // longest possible for any sensor, the stored time for a rolling
    // shutter, none for a global shutter.
    double getSensorReadoutTime() const;

    // Reads every older layout by the stream's format version. A dark-frame
    // duration stored in another unit than milliseconds fails the load.
    void load(InStream& in);
    void save(OutStream& out) const;

    // The readout time counts only for a rolling shutter; doubles exactly.
    bool operator==(BlinkwardSettings const& other) const;
    bool operator!=(BlinkwardSettings const& other) const { return !(*this == other); }

    BlinkwardViewer viewer = Eye;
    BlinkwardMode mode = None;
    bool prioritiseRefreshRate = true;
    // Shutter speed in ms.
    double time = 0.0;
    // Shutter angle in degrees.
    double angle = 180.0;
    // False: the frame rate follows genlock.
    bool usingCustomFrameRate = false;
    double customFrameRate = 0.0;
    // IPv4 address of the camera's control interface.
    quint32 cameraAddress = defaultCameraAddress;
    // New settings carry no password: the user gives the camera's own.
    QString cameraPassword;
    CameraSensorType sensorType = AnySensor;
    double sensorReadoutTime = 0.0;
    bool insertDarkTime = false;
    DarkTimeMode darkFrameTimeMode = DarkTimeAsTime;
    MsAsDouble darkFrameTimeMs{0.0};
    double darkFrameTimePercent = 0.0;

    // 192.168.0.10, a private address.
    static constexpr quint32 defaultCameraAddress = 0xC0A8000A;
    // The readout time assumed when the sensor is unknown, in ms.
    static constexpr double anySensorReadoutTime = 4294.967295;
};
