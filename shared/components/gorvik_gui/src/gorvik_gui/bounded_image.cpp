#include "bounded_image.h"

#include "jpeg_coefficients.h"
#include "narrowed_image.h"
#include "svg_outside_data.h"
#include "tiff_segments.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImageReader>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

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

quint32 boundedImageBigEndian(QByteArray const& bytes, qint64 at)
{
    return (quint32(quint8(bytes.at(int(at)))) << 24) | (quint32(quint8(bytes.at(int(at + 1)))) << 16)
           | (quint32(quint8(bytes.at(int(at + 2)))) << 8) | quint32(quint8(bytes.at(int(at + 3))));
}

quint32 boundedImageLittleEndian(QByteArray const& bytes, qint64 at)
{
    return quint32(boundedImageWord(bytes, int(at))) | (quint32(boundedImageWord(bytes, int(at + 2))) << 16);
}

// A side as read from a header, held within int: what does not fit counts
// as the largest side, which no bound lets through.
int boundedImageSide(qint64 side)
{
    side = side < 0 ? -side : side;
    return int(std::min<qint64>(side, std::numeric_limits<int>::max()));
}

// What a header peek found: the largest area a decoder may allocate and
// the most bytes that any image inside takes decoded, or why that cannot be
// told before decoding. A TIFF's bytes count the segment (tile or strip)
// its decoder allocates beside the image, told by tile or rowsPerStrip.
struct BoundedImagePeek
{
    QSize size;
    qint64 bytes = 0;
    QString refusal;
    QSize tile;
    qint64 rowsPerStrip = 0;
};

BoundedImagePeek boundedImageUnknown(char const* text)
{
    return {QSize(), 0, boundedImageText(text), QSize(), 0};
}

BoundedImagePeek boundedImageRefused(QString const& refusal)
{
    return {QSize(), 0, refusal, QSize(), 0};
}

bool boundedImageIsPngStream(QByteArray const& bytes, qint64 at)
{
    return bytes.mid(int(at), 8) == QByteArray::fromRawData("\x89PNG\r\n\x1a\n", 8);
}

// An animation of chunks (or its single-image sibling): every image inside
// may be declared by any of several chunk kinds, some of them only met well
// into the stream, so its sizes cannot be bounded by reading headers.
bool boundedImageIsChunkAnimation(QByteArray const& format, QByteArray const& bytes)
{
    return bytes.startsWith(QByteArray::fromRawData("\x8aMNG\r\n\x1a\n", 8))
           || bytes.startsWith(QByteArray::fromRawData("\x8bJNG\r\n\x1a\n", 8)) || format == "mng"
           || format == "jng";
}

// The size in the IHDR chunk of the PNG stream at `at`, which a PNG decoder
// allocates whatever any other header around it says. Invalid when the
// stream is cut before it.
QSize boundedImagePngHeaderSize(QByteArray const& bytes, qint64 at)
{
    if (at + 24 > bytes.size() || bytes.mid(int(at + 12), 4) != "IHDR")
        return QSize();
    return QSize(boundedImageSide(boundedImageBigEndian(bytes, at + 16)),
                 boundedImageSide(boundedImageBigEndian(bytes, at + 20)));
}

// The format that the PNG stream at `at` decodes to, as far as its bytes a
// pixel go: 16-bit samples decode to 16-bit colour. A stream cut before its
// bit depth counts as the deepest.
QImage::Format boundedImagePngFormat(QByteArray const& bytes, qint64 at)
{
    if (at + 25 > bytes.size() || quint8(bytes.at(int(at + 24))) == 16)
        return QImage::Format_RGBA64;
    return QImage::Format_ARGB32;
}

// The peek grown by an image of the size decoded into the format.
void boundedImageInclude(BoundedImagePeek& peek, QSize const& size, QImage::Format format)
{
    peek.size = peek.size.expandedTo(size);
    peek.bytes = std::max(peek.bytes, decodedImageBytes(size, format));
}

bool boundedImageIsIconDirectory(QByteArray const& bytes)
{
    if (bytes.size() < 6 || boundedImageWord(bytes, 0) != 0)
        return false;
    int const type = boundedImageWord(bytes, 2);
    return (type == 1 || type == 2) && boundedImageWord(bytes, 4) != 0;
}

// An icon or cursor file: a directory of images, each of which says its
// own size, which its directory entry (at most 256 a side) does not bind:
// an embedded PNG is decoded at the size of its own header, a bitmap at the
// width and half the height (the mask's rows) of its info header. The
// largest of every entry and every image.
BoundedImagePeek boundedImageIconSize(QByteArray const& bytes)
{
    int const count = boundedImageWord(bytes, 4);
    qint64 const size = bytes.size();
    if (6 + qint64(count) * 16 > size)
        return boundedImageUnknown("The image data is damaged: its directory is cut short.");
    BoundedImagePeek peek{QSize(0, 0), 0, QString(), QSize(), 0};
    for (int i = 0; i < count; ++i) {
        qint64 const entry = 6 + qint64(i) * 16;
        int const width = quint8(bytes.at(int(entry))) ? quint8(bytes.at(int(entry))) : 256;
        int const height = quint8(bytes.at(int(entry + 1))) ? quint8(bytes.at(int(entry + 1))) : 256;
        boundedImageInclude(peek, QSize(width, height), QImage::Format_ARGB32);
        qint64 const offset = boundedImageLittleEndian(bytes, entry + 12);
        // The reader takes an embedded PNG's bytes at the length its entry
        // gives, making room for all of them before it reads; an image
        // placed beyond the end it reads from wherever it stands instead.
        qint64 const length = boundedImageLittleEndian(bytes, entry + 8);
        if (offset >= size || length > size - offset)
            return boundedImageUnknown("The image data is damaged: an embedded image is cut short.");
        if (boundedImageIsPngStream(bytes, offset)) {
            QSize const png = boundedImagePngHeaderSize(bytes, offset);
            if (!png.isValid())
                return boundedImageUnknown("The image data is damaged: an embedded image is cut short.");
            boundedImageInclude(peek, png, boundedImagePngFormat(bytes, offset));
        } else if (offset + 12 <= size) {
            qint64 const bitmapWidth = qint32(boundedImageLittleEndian(bytes, offset + 4));
            qint64 const bitmapHeight = qint32(boundedImageLittleEndian(bytes, offset + 8));
            boundedImageInclude(peek, QSize(boundedImageSide(bitmapWidth), boundedImageSide(bitmapHeight) / 2),
                                QImage::Format_ARGB32);
        }
    }
    return peek;
}

// The size at which an icon family's reader decodes an entry of raw pixels,
// told from its type and length alone as that reader tells it: the type is
// up to four letters, the last of them its group, then up to two digits of
// bits a pixel (one without) and a mask mark; the pixels are a square whose
// side the length gives, for the icon alone or for the icon and its mask,
// a group's fixed size where neither fits (16 x 12 for the mini group, the
// side of a run-length coded group for 32 bits). Invalid for an entry the
// reader skips.
QSize boundedImageIconFamilyRawSize(QByteArray const& type, quint32 length)
{
    static QRegularExpression const pattern(
        QStringLiteral("^[a-z|A-Z]{0,4}(?<group>[a-z|A-Z])(?<depth>\\d{0,2})[#mk]{0,2}$"));
    QRegularExpressionMatch const match = pattern.match(QString::fromLatin1(type));
    if (!match.hasMatch())
        return QSize();
    char const group = match.captured(QStringLiteral("group")).at(0).toLatin1();
    QString const digits = match.captured(QStringLiteral("depth"));
    uint depth = digits.isEmpty() ? 0 : digits.toUInt();
    if (depth > 32)
        return QSize();
    if (depth == 0)
        depth = 1;
    double const pixels = double(length) / (double(depth) / 8);
    auto const square = [](double side) {
        quint32 const rounded = quint32(qRound64(side));
        bool const fits = double(rounded) == side
                          && (rounded % 16 == 0 || (side >= 16 && (rounded & (rounded - 1)) == 0));
        return fits ? int(std::min<quint32>(rounded, std::numeric_limits<int>::max())) : 0;
    };
    int side = square(std::sqrt(pixels));
    if (side == 0)
        side = square(std::sqrt(pixels / 2));
    if (side != 0)
        return QSize(side, side);
    if (group == 'm')
        return QSize(16, 12);
    if (depth == 32) {
        switch (group) {
        case 's':
            return QSize(16, 16);
        case 'l':
            return QSize(32, 32);
        case 'h':
            return QSize(48, 48);
        case 't':
            return QSize(128, 128);
        default:
            break;
        }
    }
    return QSize();
}

bool boundedImageIsIconFamilyContainer(QByteArray const& type)
{
    return type == "tile" || type == "over" || type == "open" || type == "drop" || type == "odrp";
}

// An icon family: a list of typed entries, some of them nested in
// containers of variants, others listed with their lengths in a table of
// contents whose offsets need not match the blocks. Every entry any of those
// describes counts: a PNG one at the size of its own header whatever its
// type says, one of raw pixels at the size its type and length give. A JPEG
// 2000 entry declares its size only deep in its own structure, and is
// refused.
BoundedImagePeek boundedImageIconFamilySize(QByteArray const& bytes)
{
    BoundedImagePeek peek{QSize(0, 0), 0, QString(), QSize(), 0};
    qint64 const size = bytes.size();
    auto const entry = [&](QByteArray const& type, qint64 data, quint32 length) {
        if (data < size && boundedImageIsPngStream(bytes, data)) {
            // Read whole at the length its entry gives, room made first.
            QSize const png = boundedImagePngHeaderSize(bytes, data);
            if (!png.isValid() || qint64(length) > size - data) {
                peek.refusal = boundedImageText("The image data is damaged: an embedded image is cut short.");
                return;
            }
            boundedImageInclude(peek, png, boundedImagePngFormat(bytes, data));
        } else if (data < size
                   && (bytes.mid(int(data), 12) == QByteArray::fromRawData("\0\0\0\x0CjP  \r\n\x87\n", 12)
                       || bytes.mid(int(data), 4) == QByteArray::fromRawData("\xFF\x4F\xFF\x51", 4))) {
            peek.refusal = boundedImageText(
                "The image holds a JPEG 2000 picture, whose size cannot be read before decoding.");
        } else {
            QSize const raw = boundedImageIconFamilyRawSize(type, length);
            if (raw.isValid())
                boundedImageInclude(peek, raw, QImage::Format_ARGB32);
        }
    };
    qint64 at = 8;
    while (at + 8 <= size && peek.refusal.isEmpty()) {
        QByteArray const type = bytes.mid(int(at), 4);
        qint64 const length = boundedImageBigEndian(bytes, at + 4);
        if (length < 8 || length > size - at)
            break;
        qint64 const data = at + 8;
        if (type == "TOC ") {
            // The listed entries follow the table one after the other, each
            // read at the offset the lengths before it give.
            qint64 listed = data + length;
            for (qint64 item = data; item + 8 <= at + length && peek.refusal.isEmpty(); item += 8) {
                QByteArray const itemType = bytes.mid(int(item), 4);
                quint32 const itemLength = boundedImageBigEndian(bytes, item + 4);
                if (boundedImageBigEndian(bytes, item) == 0)
                    break;
                entry(itemType, listed, itemLength - 8);
                listed += itemLength;
            }
        } else if (boundedImageIsIconFamilyContainer(type)) {
            for (qint64 inner = data; inner + 8 <= at + length && peek.refusal.isEmpty();) {
                qint64 const innerLength = boundedImageBigEndian(bytes, inner + 4);
                if (boundedImageBigEndian(bytes, inner) == 0 || innerLength < 8 || innerLength > at + length - inner)
                    break;
                entry(bytes.mid(int(inner), 4), inner + 8, quint32(innerLength - 8));
                inner += innerLength;
            }
        } else if (type != "icnV" && type != "clut") {
            entry(type, data, quint32(length - 8));
        }
        at += length;
    }
    if (!peek.refusal.isEmpty())
        return boundedImageRefused(peek.refusal);
    return peek;
}

// The formats a TIFF decoder decodes straight into the image's rows, a tile
// at a time through a tile's buffer, rather than through a buffer of whole
// 32-bit pixels for each segment.
bool boundedImageTiffDecodesIntoRows(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return true;
    default:
        return false;
    }
}

// A segment's buffer of at most this many bytes is working memory, as a
// decoder's rows are, and is not counted: writers aim a strip at 4 MB at
// most (Qt's own among them), and a tile of 512 x 512 pixels of 16-bit
// colour takes 2 MB.
constexpr qint64 boundedImageTiffSegmentAllowance = qint64(4) * 1024 * 1024;

// The peek of a TIFF grown by the buffer its decoder allocates for a
// segment beside the image: a tile (of each of up to four planes where the
// samples are in planes of their own), or a strip where the decoder does
// not decode it into the image's rows. Refused when its directory cannot
// be read, as the decoder refuses it.
void boundedImageIncludeTiffSegment(BoundedImagePeek& peek, QByteArray const& bytes, QImage::Format format)
{
    TiffSegments const segments = readTiffSegments(bytes);
    if (!segments.valid) {
        peek.refusal = boundedImageText("The image data is damaged: its directory is cut short.");
        return;
    }
    bool const intoRows = boundedImageTiffDecodesIntoRows(format);
    if (!segments.tiled && intoRows && segments.decodedByRows)
        return;
    quint64 const planes = segments.separatePlanes && !intoRows ? 4 : 1;
    qint64 const largest = std::numeric_limits<qint64>::max();
    qint64 const segment = segments.segmentBytes > quint64(largest) / planes ? largest
                                                                              : qint64(segments.segmentBytes * planes);
    if (segment <= boundedImageTiffSegmentAllowance)
        return;
    peek.bytes = peek.bytes > largest - segment ? largest : peek.bytes + segment;
    auto const side = [](quint64 value) { return int(std::min<quint64>(value, std::numeric_limits<int>::max())); };
    if (segments.tiled)
        peek.tile = QSize(side(segments.segmentWidth), side(segments.segmentRows));
    else
        peek.rowsPerStrip = side(segments.segmentRows);
}

qint64 boundedImageMaximumBytes(qint64 maximumPixels)
{
    return maximumPixels > std::numeric_limits<qint64>::max() / 4 ? std::numeric_limits<qint64>::max()
                                                                  : maximumPixels * 4;
}

BoundedImagePeek boundedImagePeek(QImageReader& reader, QByteArray const& bytes, int maximumSide,
                                  qint64 maximumPixels);
QString boundedImageLimitRefusal(BoundedImagePeek const& peek, int maximumSide, qint64 maximumPixels);

// Why an image embedded in vector graphics is refused, with the bytes it
// takes decoded: the renderer decodes it with its format told from its
// bytes alone, so that what no reader takes costs nothing.
QString boundedImageEmbeddedRefusal(QByteArray const& image, int maximumSide, qint64 maximumPixels, qint64& bytes)
{
    bytes = 0;
    QByteArray data(image);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return QString();
    BoundedImagePeek const peek = boundedImagePeek(reader, image, maximumSide, maximumPixels);
    QString const refusal = boundedImageLimitRefusal(peek, maximumSide, maximumPixels);
    if (refusal.isEmpty())
        bytes = peek.bytes;
    return refusal;
}

// The largest area that decoding the bytes may allocate, and the most bytes
// it takes, from every header that a decoder believes: the reader's size and
// format, which for most formats are that area and its pixels, and, for
// formats whose reader reports a size other than what their decoder
// allocates, what their own headers say. The format is told from the bytes
// alone, as the readers here decide it; nothing the reader reads for its
// size is left to load anything beyond the bytes' own headers. Vector
// graphics add the images they embed, each within the bounds.
BoundedImagePeek boundedImagePeek(QImageReader& reader, QByteArray const& bytes, int maximumSide,
                                  qint64 maximumPixels)
{
    if (bytes.startsWith("\x1f\x8b")) {
        // Compressed vector graphics are inflated whole before their size is
        // known, and a few megabytes inflate to gigabytes.
        return boundedImageUnknown(
            "The image is compressed vector graphics, whose size cannot be known before decoding.");
    }
    QByteArray const format = reader.format();
    if (boundedImageIsChunkAnimation(format, bytes)) {
        return boundedImageUnknown(
            "The image is an animation of chunks, whose images' sizes cannot be known before decoding.");
    }
    qint64 embedded = 0;
    if (format == "svg" || format == "svgz") {
        // The reader's size loads the whole document, embedded images too:
        // the renderer keeps each image it decodes, converting each once
        // more as it keeps it.
        qint64 const maximumBytes = boundedImageMaximumBytes(maximumPixels);
        qint64 largest = 0;
        QString const outside = svgOutsideDataRefusal(bytes, [&](QByteArray const& image) {
            qint64 bytesOfImage = 0;
            QString const refusal = boundedImageEmbeddedRefusal(image, maximumSide, maximumPixels, bytesOfImage);
            if (!refusal.isEmpty())
                return refusal;
            embedded += bytesOfImage;
            largest = std::max(largest, bytesOfImage);
            if (embedded + largest > maximumBytes) {
                return boundedImageText("Decoded, the images it embeds take %1 MB, more than %2 MB.")
                    .arg((embedded + largest) / (1024 * 1024))
                    .arg(maximumBytes / (1024 * 1024));
            }
            return QString();
        });
        if (!outside.isEmpty())
            return boundedImageRefused(outside);
        embedded += largest;
    }
    QSize declared = reader.size();
    // A bitmap whose rows are stored top first declares a negative height.
    if (format == "bmp" && declared.width() >= 0 && declared.height() < 0)
        declared.setHeight(boundedImageSide(declared.height()));
    BoundedImagePeek peek{declared, decodedImageBytes(declared, reader.imageFormat()), QString(), QSize(), 0};
    if (embedded > 0 && declared.isValid())
        peek.bytes = peek.bytes > std::numeric_limits<qint64>::max() - embedded ? std::numeric_limits<qint64>::max()
                                                                                : peek.bytes + embedded;
    if (isTiff(bytes) && declared.isValid()) {
        boundedImageIncludeTiffSegment(peek, bytes, reader.imageFormat());
        return peek;
    }
    QSize const canvas = boundedImageGifCanvas(bytes);
    BoundedImagePeek inside;
    if (canvas.isValid())
        inside = {canvas, decodedImageBytes(canvas, QImage::Format_ARGB32), QString(), QSize(), 0};
    else if (boundedImageIsIconDirectory(bytes))
        inside = boundedImageIconSize(bytes);
    else if (bytes.startsWith("icns"))
        inside = boundedImageIconFamilySize(bytes);
    else
        return peek;
    if (!inside.refusal.isEmpty() || !inside.size.isValid() || !peek.size.isValid())
        return inside;
    peek.size = peek.size.expandedTo(inside.size);
    peek.bytes = std::max(peek.bytes, inside.bytes);
    return peek;
}

QString boundedImageLimitRefusal(BoundedImagePeek const& peek, int maximumSide, qint64 maximumPixels)
{
    if (!peek.refusal.isEmpty())
        return peek.refusal;
    QString const refusal = imageSizeRefusal(peek.size, maximumSide, maximumPixels);
    if (!refusal.isEmpty())
        return refusal;
    qint64 const maximumBytes = boundedImageMaximumBytes(maximumPixels);
    if (peek.bytes > maximumBytes && peek.tile.isValid()) {
        return boundedImageText("The image of %1 x %2 pixels is too large: decoded in tiles of %3 x %4 pixels, it "
                                "takes %5 MB, more than %6 MB.")
            .arg(peek.size.width())
            .arg(peek.size.height())
            .arg(peek.tile.width())
            .arg(peek.tile.height())
            .arg(peek.bytes / (1024 * 1024))
            .arg(maximumBytes / (1024 * 1024));
    }
    if (peek.bytes > maximumBytes && peek.rowsPerStrip > 0) {
        return boundedImageText("The image of %1 x %2 pixels is too large: decoded in strips of %3 rows, it takes "
                                "%4 MB, more than %5 MB.")
            .arg(peek.size.width())
            .arg(peek.size.height())
            .arg(peek.rowsPerStrip)
            .arg(peek.bytes / (1024 * 1024))
            .arg(maximumBytes / (1024 * 1024));
    }
    if (peek.bytes > maximumBytes) {
        return boundedImageText("The image of %1 x %2 pixels is too large: decoded, it takes %3 MB, more than %4 MB.")
            .arg(peek.size.width())
            .arg(peek.size.height())
            .arg(peek.bytes / (1024 * 1024))
            .arg(maximumBytes / (1024 * 1024));
    }
    return QString();
}

// A JPEG of several scans, or a TIFF of large values in its directory,
// whose decoder would keep more beside its pixels than a colour JPEG at the
// pixel bound has coefficients.
QString boundedImageDecoderRefusal(QSize const& size, QByteArray const& bytes, QByteArray const& format,
                                   qint64 maximumPixels)
{
    qint64 const maximum = maximumPixels > maximumImagePixels
                               ? maximumImageDecoderBytes
                               : maximumPixels * (maximumImageDecoderBytes / maximumImagePixels);
    if (format == "jpeg") {
        qint64 const coefficients = jpegCoefficientBytes(bytes);
        if (coefficients <= maximum)
            return QString();
        return boundedImageText("The image of %1 x %2 pixels is too large: its decoder keeps all of its "
                                "coefficients, %3 MB, beside its pixels, more than %4 MB.")
            .arg(size.width())
            .arg(size.height())
            .arg(coefficients / (1024 * 1024))
            .arg(maximum / (1024 * 1024));
    }
    if (!isTiff(bytes))
        return QString();
    // Read, and copied as the directory is kept.
    quint64 const values = readTiffSegments(bytes).valueBytes;
    if (values <= quint64(maximum / 2))
        return QString();
    return boundedImageText("The image of %1 x %2 pixels is too large: its directory holds %3 MB of values (such "
                            "as a layered picture's layers), which its decoder reads and copies beside its pixels, "
                            "more than %4 MB.")
        .arg(size.width())
        .arg(size.height())
        .arg(values / (1024 * 1024))
        .arg(maximum / 2 / (1024 * 1024));
}

QString boundedImageRefusal(QImageReader& reader, QByteArray const& bytes, int maximumSide, qint64 maximumPixels)
{
    BoundedImagePeek const peek = boundedImagePeek(reader, bytes, maximumSide, maximumPixels);
    QString const refusal = boundedImageLimitRefusal(peek, maximumSide, maximumPixels);
    if (!refusal.isEmpty())
        return refusal;
    return boundedImageDecoderRefusal(peek.size, bytes, reader.format(), maximumPixels);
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
    return boundedImagePeek(reader, bytes, maximumImageSide, maximumImagePixels).size;
}

QString declaredImageRefusal(QByteArray const& bytes, QByteArray const& format, int maximumSide,
                             qint64 maximumPixels)
{
    if (bytes.isEmpty())
        return imageSizeRefusal(QSize(), maximumSide, maximumPixels);
    QByteArray data(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(true);
    return boundedImageRefusal(reader, bytes, maximumSide, maximumPixels);
}

qint64 decodedImageBytes(QSize const& size, QImage::Format format)
{
    if (!size.isValid())
        return 0;
    qint64 const pixels = qint64(size.width()) * size.height();
    int const bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    qint64 const perPixel = bits <= 32 ? 4 : (bits + 7) / 8;
    if (pixels > std::numeric_limits<qint64>::max() / perPixel)
        return std::numeric_limits<qint64>::max();
    return pixels * perPixel;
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

BoundedImage readBoundedImageHere(QByteArray const& bytes, QByteArray const& format, int maximumSide,
                                  ImageDepth depth)
{
    return readBoundedImageHere(bytes, format, maximumSide, depth, {});
}

BoundedImage readBoundedImageHere(QByteArray const& bytes, QByteArray const& format, int maximumSide,
                                  ImageDepth depth, std::function<uchar*(qint64 length)> const& memory)
{
    BoundedImage result;
    if (bytes.isEmpty()) {
        result.refusal = boundedImageText("The image is empty.");
        result.notAnImage = true;
        return result;
    }
    QByteArray data(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        result.refusal = boundedImageText("The data is not an image that can be read.");
        result.notAnImage = true;
        return result;
    }
    result.fileFormat = reader.format();
    result.refusal = boundedImageRefusal(reader, bytes, maximumSide, maximumImagePixels);
    if (!result.refusal.isEmpty())
        return result;
    QImage::Format decodedFormat = QImage::Format_Invalid;
    QImage image = depth == ImageDepth::EightBits ? readNarrowedImage(reader, &decodedFormat, memory)
                                                  : readImageInto(reader, memory);
    if (image.isNull()) {
        result.refusal = boundedImageText("The image data is damaged: %1").arg(reader.errorString());
        return result;
    }
    // A header may understate what its pixels hold.
    result.refusal = imageSizeRefusal(image.size(), maximumSide);
    if (!result.refusal.isEmpty())
        return result;
    result.decodedFormat = depth == ImageDepth::EightBits ? decodedFormat : image.format();
    result.image = image;
    return result;
}

QImage decodeBoundedImage(QByteArray const& bytes, int maximumSide, QString* error, QByteArray const& format)
{
    BoundedImage const read = readBoundedImage(bytes, format, maximumSide);
    if (error && read.image.isNull())
        *error = read.refusal;
    return read.image;
}

QString boundedImageRefusalText(QString const& path, QString const& refusal)
{
    return boundedImageText("Cannot use the image at location \"%1\": %2").arg(path, refusal);
}

} // namespace Gorvik
