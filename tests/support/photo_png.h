#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

// A photo as a camera or an editor exports it at 16 bits a channel: a PNG of
// width x height in 16-bit RGB (6000 x 4000, 24 megapixels, unless told),
// all of one colour, so that it is small on disk and costly only decoded.
inline QByteArray sixteenBitPhotoPng(int width = 6000, int height = 4000, QColor const& colour = QColor(10, 20, 30))
{
    QImage photo(width, height, QImage::Format_RGBX64);
    photo.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    return bytes;
}
