/*
 * Turns one object into hexadecimal text and back through the binary streams, with the same
 * streamVersion both ways so that fromHex can read what toHex wrote. The text is checked before it
 * is decoded, and what cannot be read ends as a null result with its reason in error.
 */
#include "object_hex.h"

#include <archive/object_base.h>

#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/binary_out_stream.h>
#include <gorvik_core/io/owned_object_stream.h>

#include <QBuffer>

#include <cctype>
#include <exception>

namespace ObjectHex {

QByteArray toHex(Archive::ObjectBase const* object)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(streamVersion);
        out.setBuffer(buffer);
        writeOwnedObject<Archive::ObjectBase>(out, object);
    }
    return bytes.toHex();
}

std::unique_ptr<Archive::ObjectBase> fromHex(QByteArray const& hex, QString& error)
{
    if (hex.isEmpty() || hex.size() % 2 != 0) {
        error = QStringLiteral("the object must be an even number of hexadecimal digits");
        return nullptr;
    }
    // QByteArray::fromHex skips characters that are not digits instead of failing, so "0g1f" would
    // decode as fewer bytes than were sent; they are refused here first.
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            error = QStringLiteral("the object must be hexadecimal digits");
            return nullptr;
        }
    }
    QByteArray bytes = QByteArray::fromHex(hex);
    try {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        BinaryInStream in(streamVersion);
        in.setBuffer(buffer);
        std::unique_ptr<Archive::ObjectBase> object = readOwnedObject<Archive::ObjectBase>(in);
        if (!object)
            error = QStringLiteral("the stream holds no object");
        return object;
    } catch (std::exception const& e) {
        error = QStringLiteral("the object does not read: %1").arg(QString::fromLocal8Bit(e.what()));
    }
    return nullptr;
}

} // namespace ObjectHex
