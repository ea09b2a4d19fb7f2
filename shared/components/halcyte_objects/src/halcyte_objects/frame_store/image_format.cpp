#include "image_format.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImageReader>

QByteArray readFormatFromImageData(QByteArray const& data)
{
    // The reader works on its own copy, so that the caller's bytes are never
    // shared with a device.
    QByteArray copy(data);
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        return QByteArray();
    QImageReader reader(&buffer, QByteArray());
    return reader.format();
}
