#include "bounded_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QSize>

namespace Gorvik {

QImage decodeBoundedImage(QByteArray const& bytes, int maximumSide)
{
    if (bytes.isEmpty())
        return QImage();
    QByteArray data(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QSize const declared = reader.size();
    if (!declared.isValid() || declared.width() > maximumSide || declared.height() > maximumSide)
        return QImage();
    QImage image = reader.read();
    // A header may understate what its pixels hold.
    if (image.width() > maximumSide || image.height() > maximumSide)
        return QImage();
    return image;
}

} // namespace Gorvik
