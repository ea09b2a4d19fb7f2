#pragma once

#include <QByteArray>
#include <QtEndian>

// The signature and IHDR chunk (with its correct CRC) of a PNG file that
// declares width x height pixels of 8-bit RGBA and holds no pixel data: a
// few bytes that claim any amount of memory once decoded.
inline QByteArray craftedPngHeader(quint32 width, quint32 height)
{
    auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    QByteArray chunk = QByteArrayLiteral("IHDR") + bigEndian(width) + bigEndian(height);
    chunk.append(QByteArray::fromHex("0806000000"));
    quint32 crc = 0xFFFFFFFFu;
    for (char const c : chunk) {
        crc ^= quint32(quint8(c));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return QByteArray::fromHex("89504e470d0a1a0a") + bigEndian(13) + chunk + bigEndian(~crc);
}
