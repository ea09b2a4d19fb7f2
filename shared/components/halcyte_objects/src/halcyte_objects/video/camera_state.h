#pragma once

#include <archive/object_base.h>

#include <QtGlobal>

class QString;

// The connection to the camera's control interface (array 9, object 15), as
// the camera-control connection reports it. Never saved in a project.
class CameraState : public Archive::ObjectBase
{
public:
    enum State : quint8 {
        Disconnected = 0,
        IncompatibleCamera = 1,
        IncompatibleFirmware = 2,
        WrongPassword = 3,
        TooManyClients = 4,
        Connected = 5,
    };

    static unsigned int _getClassTag() { return 265; }

    // The state, then the three doubles; the same in every version.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    CameraState* clone() const override;

    // Translated; empty for a state without a text.
    QString getStateString() const;
    // "180° @ 24 FPS" while connected, else empty.
    QString getShutterString() const;

    quint8 state = Disconnected;
    // Degrees.
    double shutterAngle = 0.0;
    // Carried for the processor; the client only streams and copies it.
    double auxiliaryValue = 0.0;
    double frameRate = 0.0;
};
