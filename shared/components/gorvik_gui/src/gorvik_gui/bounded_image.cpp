#include "bounded_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>

namespace Gorvik {

namespace {

QString boundedImageText(char const* text)
{
    return QCoreApplication::translate("Gorvik::BoundedImage", text);
}

int boundedImageWord(QByteArray const& bytes, int at)
{
    return int(quint8(bytes.at(at))) | (int(quint8(bytes.at(at + 1))) << 8);
}

// The area a GIF decoder paints its frames onto: the logical screen, grown
// to the first frame's extent (its offset plus its size), which is what the
// decoder takes when it does not believe the screen. Walks the blocks up to
// the first image descriptor without decoding anything; invalid when the
// bytes are not a GIF.
QSize boundedImageGifCanvas(QByteArray const& bytes)
{
    if (bytes.size() < 13 || !(bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")))
        return QSize();
    int width = boundedImageWord(bytes, 6);
    int height = boundedImageWord(bytes, 8);
    int const flags = quint8(bytes.at(10));
    qint64 at = 13;
    if (flags & 0x80)
        at += 3 * (qint64(1) << ((flags & 7) + 1));
    qint64 const size = bytes.size();
    while (at < size) {
        int const block = quint8(bytes.at(int(at)));
        if (block == 0x2c) {
            if (at + 9 <= size) {
                int const position = int(at);
                width = std::max(width, boundedImageWord(bytes, position + 1) + boundedImageWord(bytes, position + 5));
                height = std::max(height, boundedImageWord(bytes, position + 3) + boundedImageWord(bytes, position + 7));
            }
            break;
        }
        if (block != 0x21)
            break;
        // An extension: its label, then data blocks up to an empty one.
        at += 2;
        while (at < size) {
            int const length = quint8(bytes.at(int(at)));
            at += 1 + length;
            if (length == 0)
                break;
        }
    }
    return QSize(width, height);
}

QSize boundedImageDeclared(QImageReader& reader, QByteArray const& bytes)
{
    QSize const declared = reader.size();
    QSize const canvas = boundedImageGifCanvas(bytes);
    if (!canvas.isValid())
        return declared;
    if (!declared.isValid())
        return canvas;
    return declared.expandedTo(canvas);
}

} // namespace

QSize declaredImageSize(QByteArray const& bytes, QByteArray const& format)
{
    if (bytes.isEmpty())
        return QSize();
    QByteArray data(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(true);
    return boundedImageDeclared(reader, bytes);
}

QString imageSizeRefusal(QSize const& size, int maximumSide, qint64 maximumPixels)
{
    if (!size.isValid())
        return boundedImageText("The image data is damaged: its size cannot be read before decoding.");
    if (size.isEmpty())
        return boundedImageText("The image does not declare its size: it has no pixels.");
    if (size.width() > maximumSide || size.height() > maximumSide)
        return boundedImageText("The image of %1 x %2 pixels is too large: more than %3 pixels a side.")
            .arg(size.width())
            .arg(size.height())
            .arg(maximumSide);
    if (qint64(size.width()) * size.height() > maximumPixels)
        return boundedImageText("The image of %1 x %2 pixels is too large: more than %3 pixels in all.")
            .arg(size.width())
            .arg(size.height())
            .arg(maximumPixels);
    return QString();
}

QImage decodeBoundedImage(QByteArray const& bytes, int maximumSide, QString* error, QByteArray const& format)
{
    auto const refuse = [error](QString const& reason) {
        if (error)
            *error = reason;
        return QImage();
    };
    if (bytes.isEmpty())
        return refuse(boundedImageText("The image is empty."));
    QByteArray data(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return refuse(boundedImageText("The data is not an image that can be read."));
    QString const refusal = imageSizeRefusal(boundedImageDeclared(reader, bytes), maximumSide);
    if (!refusal.isEmpty())
        return refuse(refusal);
    QImage image = reader.read();
    if (image.isNull())
        return refuse(boundedImageText("The image data is damaged: %1").arg(reader.errorString()));
    // A header may understate what its pixels hold.
    QString const decoded = imageSizeRefusal(image.size(), maximumSide);
    if (!decoded.isEmpty())
        return refuse(decoded);
    return image;
}

} // namespace Gorvik
