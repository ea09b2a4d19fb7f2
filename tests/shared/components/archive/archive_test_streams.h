#pragma once

#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/binary_out_stream.h>

#include <QBuffer>
#include <QByteArray>

#include <functional>

// The bytes a BinaryOutStream writes into a buffer (no file header).
inline QByteArray writtenBytes(std::function<void(OutStream&)> const& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(0xFFFF);
    out.setBuffer(buffer);
    write(out);
    return bytes;
}

// Reads bytes back through a BinaryInStream over a buffer.
inline void readFromBytes(QByteArray bytes, std::function<void(InStream&)> const& read)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(0xFFFF);
    in.setBuffer(buffer);
    read(in);
}
