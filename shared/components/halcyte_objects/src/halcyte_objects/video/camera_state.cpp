/*
 * Registers the camera state with the tag registry, streams it as four unlabelled values and turns
 * it into display text. Loading and saving depend on the same field order. The text methods work
 * from the raw state byte, and the shutter text appears for one state alone.
 */
#include "camera_state.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

#include <QCoreApplication>
#include <QString>

namespace {

TagFactoryRegistrar const s_cameraStateFactory(CameraState::_getClassTag(), &createAs<Archive::ObjectBase, CameraState>,
                                               &typeid(Archive::ObjectBase));

} // namespace

void CameraState::load(InStream& in)
{
    in >> state >> shutterAngle >> auxiliaryValue >> frameRate;
}

void CameraState::save(OutStream& out) const
{
    // Must stay in the order that load reads, since nothing in the stream names the fields.
    out << state << shutterAngle << auxiliaryValue << frameRate;
}

CameraState* CameraState::clone() const
{
    return new CameraState(*this);
}

QString CameraState::getStateString() const
{
    switch (state) {
    case Disconnected:
        return QCoreApplication::translate("CameraState", "Disconnected");
    case IncompatibleCamera:
        return QCoreApplication::translate("CameraState", "Incompatible Camera");
    case IncompatibleFirmware:
        return QCoreApplication::translate("CameraState", "Incompatible Firmware");
    case WrongPassword:
        return QCoreApplication::translate("CameraState", "Wrong Password");
    case TooManyClients:
        return QCoreApplication::translate("CameraState", "Too Many Clients");
    case Connected:
        return QCoreApplication::translate("CameraState", "Connected");
    // The state is a plain byte taken from the stream, so it can hold a number outside the enum,
    // such as 9.
    default:
        return QString();
    }
}

QString CameraState::getShutterString() const
{
    if (state != Connected)
        return QString();
    // QString::number keeps six significant digits, so 23.976 shows in full and 59.94006 as
    // 59.9401. 0x00B0 is the degree sign.
    return QCoreApplication::translate("CameraState", "%1%2 @ %3 FPS")
        .arg(QString::number(shutterAngle), QString(QChar(0x00B0)), QString::number(frameRate));
}
