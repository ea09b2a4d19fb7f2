#pragma once

#include <QByteArray>
#include <QtEndian>

// A PNG chunk: length, type, data and the CRC of type and data.
inline QByteArray craftedPngChunk(QByteArray const& type, QByteArray const& data)
{
    auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    QByteArray const chunk = type + data;
    quint32 crc = 0xFFFFFFFFu;
    for (char const c : chunk) {
        crc ^= quint32(quint8(c));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return bigEndian(quint32(data.size())) + chunk + bigEndian(~crc);
}

// The signature and IHDR chunk (with its correct CRC) of a PNG file that
// declares width x height pixels of the bit depth and colour type (8-bit
// RGBA unless told) and holds no pixel data: a few bytes that claim any
// amount of memory once decoded.
inline QByteArray craftedPngHeader(quint32 width, quint32 height, quint8 bitDepth = 8, quint8 colourType = 6)
{
    QByteArray data(8, '\0');
    qToBigEndian(width, data.data());
    qToBigEndian(height, data.data() + 4);
    data.append(char(bitDepth));
    data.append(char(colourType));
    data.append(QByteArray(3, '\0'));
    return QByteArray::fromHex("89504e470d0a1a0a") + craftedPngChunk("IHDR", data);
}

// The same header followed by an empty image data chunk and the end chunk:
// enough for a reader to report the declared size before decoding.
inline QByteArray craftedPngWithEmptyData(quint32 width, quint32 height, quint8 bitDepth = 8, quint8 colourType = 6)
{
    return craftedPngHeader(width, height, bitDepth, colourType) + craftedPngChunk("IDAT", QByteArray())
           + craftedPngChunk("IEND", QByteArray());
}
