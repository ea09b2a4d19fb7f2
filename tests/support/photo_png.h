#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// A PNG of the given size and pixel format, all of one colour: small on disk
// whatever it costs once decoded.
inline QByteArray plainPng(QSize const& size, QColor const& colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A photo as a camera or an editor exports it at 16 bits a channel: a PNG of
// width x height in 16-bit RGB (6000 x 4000, 24 megapixels, unless told).
inline QByteArray sixteenBitPhotoPng(int width = 6000, int height = 4000, QColor const& colour = QColor(10, 20, 30))
{
    return plainPng(QSize(width, height), colour, QImage::Format_RGBX64);
}
