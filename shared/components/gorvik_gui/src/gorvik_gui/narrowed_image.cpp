#include "narrowed_image.h"

#include <QColorSpace>
#include <QImageReader>
#include <QRgba64>
#include <QString>

#include <cstring>
#include <limits>
#include <memory>

#include <sys/mman.h>
#include <unistd.h>

namespace Gorvik {

namespace {

// Pixels in an anonymous mapping, so that the tail the narrowed rows no
// longer need can be given back while the head stays where it is.
struct NarrowedImagePixels
{
    void* base = nullptr;
    std::size_t length = 0;
};

void narrowedImageRelease(void* info)
{
    auto const* const pixels = static_cast<NarrowedImagePixels*>(info);
    munmap(pixels->base, pixels->length);
    delete pixels;
}

struct NarrowedImagePixelsRelease
{
    void operator()(NarrowedImagePixels* pixels) const { narrowedImageRelease(pixels); }
};

QImage::Format narrowedImageFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGBX64:
        return QImage::Format_RGB32;
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return QImage::Format_ARGB32;
    default:
        return QImage::Format_Invalid;
    }
}

// Narrowed by a copy, for a decoder that did not decode into the memory it
// was given.
QImage narrowedImageCopy(QImage image)
{
    if (image.depth() > 32)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return image;
}

// Each row's 32-bit pixels over its 64-bit ones, first row first and each
// row left to right: a pixel is written only where pixels already read
// stood (the first row's pixel x over the wide pixel x / 2).
void narrowedImageRows(uchar* pixels, int width, int height, QImage::Format format)
{
    std::size_t const wideRow = std::size_t(width) * 8;
    std::size_t const narrowRow = std::size_t(width) * 4;
    bool const premultiplied = format == QImage::Format_RGBA64_Premultiplied;
    bool const opaque = format == QImage::Format_RGBX64;
    for (int y = 0; y < height; ++y) {
        uchar const* const from = pixels + std::size_t(y) * wideRow;
        uchar* const to = pixels + std::size_t(y) * narrowRow;
        for (int x = 0; x < width; ++x) {
            QRgba64 wide;
            std::memcpy(&wide, from + std::size_t(x) * 8, sizeof wide);
            QRgb narrow = premultiplied ? wide.unpremultiplied().toArgb32() : wide.toArgb32();
            if (opaque)
                narrow |= 0xff000000u;
            std::memcpy(to + std::size_t(x) * 4, &narrow, sizeof narrow);
        }
    }
}

} // namespace

QImage readImageInto(QImageReader& reader, std::function<uchar*(qint64 length)> const& memory)
{
    QSize const size = reader.size();
    QImage::Format const format = reader.imageFormat();
    int const bits = format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
    if (!memory || size.isEmpty() || bits <= 0 || bits > 32)
        return reader.read();
    // Rows as an image of its own pads them.
    qint64 const bytesPerLine = (qint64(size.width()) * bits + 31) / 32 * 4;
    qint64 const length = bytesPerLine * size.height();
    uchar* const pixels = length <= std::numeric_limits<int>::max() ? memory(length) : nullptr;
    if (!pixels)
        return reader.read();
    QImage image(pixels, size.width(), size.height(), int(bytesPerLine), format);
    if (!reader.read(&image))
        return QImage();
    bool const inPixels = image.constBits() >= pixels && image.constBits() < pixels + length;
    // What a decoder left partly in the memory given comes away from it.
    if (inPixels && (image.constBits() != pixels || image.size() != size || image.bytesPerLine() != bytesPerLine))
        return image.copy();
    return image;
}

QImage readNarrowedImage(QImageReader& reader, QImage::Format* decoded,
                         std::function<uchar*(qint64 length)> const& memory)
{
    QSize const size = reader.size();
    QImage::Format const format = reader.imageFormat();
    QImage::Format const narrowed = narrowedImageFormat(format);
    if (narrowed == QImage::Format_Invalid || size.isEmpty()) {
        QImage const image = readImageInto(reader, memory);
        if (decoded)
            *decoded = image.format();
        return narrowedImageCopy(image);
    }
    std::size_t const wideRow = std::size_t(size.width()) * 8;
    std::size_t const length = wideRow * std::size_t(size.height());
    void* const base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) {
        QImage const image = reader.read();
        if (decoded)
            *decoded = image.format();
        return narrowedImageCopy(image);
    }
    std::unique_ptr<NarrowedImagePixels, NarrowedImagePixelsRelease> pixels(new NarrowedImagePixels{base, length});
    uchar* const bits = static_cast<uchar*>(base);
    // A decoder given an image of the size and format it decodes to decodes
    // into it; the image does not own the memory, which outlives it here.
    QImage image(bits, size.width(), size.height(), int(wideRow), format);
    if (!reader.read(&image))
        return QImage();
    if (decoded)
        *decoded = image.format();
    bool const inPixels = image.constBits() >= bits && image.constBits() < bits + length;
    if (image.constBits() != bits || image.format() != format || image.size() != size
        || std::size_t(image.bytesPerLine()) != wideRow) {
        // What is left in the memory given goes with it.
        return narrowedImageCopy(inPixels ? image.copy() : image);
    }
    narrowedImageRows(bits, size.width(), size.height(), format);
    std::size_t const page = std::size_t(sysconf(_SC_PAGESIZE));
    std::size_t const narrowLength = std::size_t(size.width()) * 4 * std::size_t(size.height());
    std::size_t const kept = (narrowLength + page - 1) / page * page;
    if (kept < length && munmap(bits + kept, length - kept) == 0)
        pixels->length = kept;
    QImage result(bits, size.width(), size.height(), size.width() * 4, narrowed, narrowedImageRelease, pixels.get());
    if (result.isNull())
        return QImage();
    pixels.release();
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    result.setOffset(image.offset());
    result.setDevicePixelRatio(image.devicePixelRatio());
    result.setColorSpace(image.colorSpace());
    for (QString const& key : image.textKeys())
        result.setText(key, image.text(key));
    return result;
}

} // namespace Gorvik
