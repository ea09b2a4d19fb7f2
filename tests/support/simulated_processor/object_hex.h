#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace Archive {
class ObjectBase;
}

// Stored objects as the control channel carries them: the binary object
// stream of one object framed by its class tag, in hexadecimal.
namespace ObjectHex {

// The stream version objects are written and read with.
constexpr quint16 streamVersion = 0xFFFF;

// Hexadecimal digits, lower case; a null object gives the null element.
QByteArray toHex(Archive::ObjectBase const* object);
// The object, or null with a reason for digits that are not hexadecimal,
// a class tag that is not registered, or a stream that does not read.
std::unique_ptr<Archive::ObjectBase> fromHex(QByteArray const& hex, QString& error);

} // namespace ObjectHex
