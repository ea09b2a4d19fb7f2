#pragma once

#include <QByteArray>
#include <QPair>
#include <QVector>
#include <QtEndian>

// Icon, cursor and icon family files made of given images: the directory or
// entry list around them is well formed, and each entry's own header may
// declare any size, whatever its directory entry (at most 256 a side) says.

// An icon (type 1) or cursor (type 2) file with one directory entry of
// entrySide x entrySide (0 for 256) per image, the images following the
// directory in order.
inline QByteArray craftedIcon(QVector<QByteArray> const& images, int type = 1, int entrySide = 0)
{
    auto little = [](quint32 value, int bytes) {
        QByteArray out(bytes, '\0');
        for (int i = 0; i < bytes; ++i)
            out[i] = char((value >> (8 * i)) & 0xFF);
        return out;
    };
    QByteArray file = little(0, 2) + little(quint32(type), 2) + little(quint32(images.size()), 2);
    quint32 offset = quint32(6 + 16 * images.size());
    for (QByteArray const& image : images) {
        file += little(quint32(entrySide), 1) + little(quint32(entrySide), 1) + little(0, 2) + little(1, 2)
                + little(32, 2) + little(quint32(image.size()), 4) + little(offset, 4);
        offset += quint32(image.size());
    }
    for (QByteArray const& image : images)
        file += image;
    return file;
}

// The info header of a 32-bit bitmap inside an icon, declaring width x
// height pixels (the height counts the image and its mask, twice the image).
inline QByteArray craftedIconBitmapHeader(qint32 width, qint32 height)
{
    QByteArray header(40, '\0');
    qToLittleEndian<quint32>(40, header.data());
    qToLittleEndian<qint32>(width, header.data() + 4);
    qToLittleEndian<qint32>(height, header.data() + 8);
    qToLittleEndian<quint16>(1, header.data() + 12);
    qToLittleEndian<quint16>(32, header.data() + 14);
    return header;
}

// An icon family file: each entry a four-letter type and its data.
inline QByteArray craftedIconFamily(QVector<QPair<QByteArray, QByteArray>> const& entries)
{
    QByteArray body;
    for (auto const& entry : entries) {
        QByteArray length(4, '\0');
        qToBigEndian(quint32(8 + entry.second.size()), length.data());
        body += entry.first + length + entry.second;
    }
    QByteArray length(4, '\0');
    qToBigEndian(quint32(8 + body.size()), length.data());
    return QByteArray("icns") + length + body;
}
