#pragma once

#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/binary_out_stream.h>

#include <QBuffer>
#include <QByteArray>

#include <exception>
#include <functional>
#include <string>

#include "exception_text.h"

// The bytes a binary stream of the given format version writes (no header).
inline QByteArray bytesWritten(quint16 version, std::function<void(OutStream&)> const& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(version);
    out.setBuffer(buffer);
    write(out);
    return bytes;
}

// Reads the bytes as a binary stream of the given format version; returns
// the bytes left unread.
inline int readFrom(QByteArray bytes, quint16 version, std::function<void(InStream&)> const& read)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(version);
    in.setBuffer(buffer);
    read(in);
    return int(buffer.bytesAvailable());
}

