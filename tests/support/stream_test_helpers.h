#pragma once

#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/binary_out_stream.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <functional>
#include <initializer_list>

// The bytes a BinaryOutStream writes into a buffer (no header).
inline QByteArray streamBytes(std::function<void(BinaryOutStream&)> const& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(0xFFFF);
    out.setBuffer(buffer);
    write(out);
    return bytes;
}

// The bytes a default Qt 5.15 QDataStream writes for the same values.
inline QByteArray qtBytes(std::function<void(QDataStream&)> const& write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    write(stream);
    return bytes;
}

inline QByteArray hexBytes(char const* hex)
{
    return QByteArray::fromHex(hex);
}

// Reads the bytes back through a BinaryInStream over a buffer.
inline void readBytes(QByteArray bytes, std::function<void(BinaryInStream&)> const& read)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(0xFFFF);
    in.setBuffer(buffer);
    read(in);
}
