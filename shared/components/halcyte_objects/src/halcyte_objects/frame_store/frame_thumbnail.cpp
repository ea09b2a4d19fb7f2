/*
 * Makes frame thumbnails by two routes: a lookup among images prepared earlier, keyed by the
 * compressed bytes, or inflating, decoding and scaling on the spot. Both ask for eight-bit depth
 * and the same side limit.
 */
#include "frame_thumbnail.h"

#include "frame_image_data.h"

#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_gui/prepared_image_reads.h>

#include <QByteArray>
#include <QImage>

QSize FrameThumbnail::size()
{
    return QSize(int(Gorvik::dpiScaled(100)), int(Gorvik::dpiScaled(56)));
}

QImage FrameThumbnail::fitted(QImage const& image, QSize const& size)
{
    // With the aspect kept, 1920 x 1080 fitted into 100 x 56 becomes 99 x 56.
    return image.isNull() ? QImage() : image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool FrameThumbnail::prepared(FrameImageData const& data, QSize const& size, QImage& thumbnail)
{
    Gorvik::BoundedImage prepared;
    // On a miss the caller's thumbnail is left untouched.
    if (!Gorvik::PreparedImageReads::find(data.compressedData, QByteArray(), Gorvik::maximumImageSide,
                                          Gorvik::ImageDepth::EightBits, prepared, size))
        return false;
    thumbnail = prepared.image;
    return true;
}

QImage FrameThumbnail::read(QByteArray const& compressed, int uncompressedSize, QSize const& size,
                            std::function<bool()> const& cancelled)
{
    // Inflating does not consult cancelled; only the image read after it does.
    QByteArray const bytes = FrameImageData::decompressImageData(uncompressedSize, compressed);
    if (bytes.isNull())
        return QImage();
    return fitted(Gorvik::readBoundedImage(bytes, QByteArray(), Gorvik::maximumImageSide,
                                           Gorvik::ImageDepth::EightBits, cancelled)
                      .image,
                  size);
}
