#include <gorvik_gui/bounded_image.h>

#include <crafted_gif.h>
#include <crafted_icon.h>
#include <crafted_png.h>
#include <crafted_tiff.h>
#include <photo_png.h>
#include <test_data.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtEndian>

#include <limits>
#include <vector>

namespace {

QByteArray boundedImageEncoded(int width, int height, char const* format)
{
    QImage image(width, height, QImage::Format_Mono);
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

TEST(BoundedImage, DecodesOnlyWhatItsHeaderDeclaresWithinTheLimit)
{
    struct Case {
        char const* name;
        QByteArray bytes;
        int maximumSide;
        QSize expected; // invalid: refused
    };
    Case const cases[] = {
        {"a small PNG", boundedImageEncoded(5, 4, "PNG"), Gorvik::maximumImageSide, QSize(5, 4)},
        {"exactly the limit", boundedImageEncoded(8, 3, "PNG"), 8, QSize(8, 3)},
        {"one pixel wider", boundedImageEncoded(9, 3, "PNG"), 8, QSize()},
        {"one pixel taller", boundedImageEncoded(3, 9, "BMP"), 8, QSize()},
        {"a header declaring 60000 x 60000", craftedPngHeader(60000, 60000), Gorvik::maximumImageSide, QSize()},
        {"a header declaring 60000 x 1", craftedPngHeader(60000, 1), Gorvik::maximumImageSide, QSize()},
        {"a header of a small image without pixels", craftedPngHeader(4, 4), Gorvik::maximumImageSide, QSize()},
        {"truncated", boundedImageEncoded(5, 4, "PNG").left(20), Gorvik::maximumImageSide, QSize()},
        {"not an image", QByteArray("not an image"), Gorvik::maximumImageSide, QSize()},
        {"empty", QByteArray(), Gorvik::maximumImageSide, QSize()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QImage const image = Gorvik::decodeBoundedImage(c.bytes, c.maximumSide);
        if (c.expected.isValid())
            EXPECT_EQ(image.size(), c.expected);
        else
            EXPECT_TRUE(image.isNull());
    }
}

// The size is checked before decoding, with the area a decoder allocates
// (for GIF the logical screen, not the first frame), by side and by pixels
// in all; each refusal says why.
// The headers of a progressive JPEG of the sides and components, each at
// full resolution, up to its first scan: what decides what its decoder
// keeps.
QByteArray boundedImageProgressiveJpegHeader(int width, int height, int components)
{
    QByteArray frame = QByteArray::fromHex("ffc2");
    frame.append(char(0));
    frame.append(char(8 + 3 * components));
    frame.append(char(8));
    frame.append(char(height >> 8)).append(char(height & 0xff));
    frame.append(char(width >> 8)).append(char(width & 0xff));
    frame.append(char(components));
    for (int i = 1; i <= components; ++i)
        frame.append(char(i)).append(char(0x11)).append(char(0));
    return QByteArray::fromHex("ffd8") + frame + QByteArray::fromHex("ffda000801010000000000ffd9");
}

QByteArray boundedImageWritten(QImage const& image, char const* format, int compression);

// A classic little-endian TIFF given a tag of its own of `layers` bytes, as
// a layered picture keeps its layers beside the image (tag 37724, after
// every tag Qt writes): held in the file, or only declared.
QByteArray boundedImageLayeredTiff(QByteArray tiff, quint32 layers, bool held)
{
    auto const word = [](quint32 value, int size) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        return QByteArray(bytes, size);
    };
    quint32 const directory = qFromLittleEndian<quint32>(tiff.constData() + 4);
    quint16 const entries = qFromLittleEndian<quint16>(tiff.constData() + directory);
    QByteArray const table = tiff.mid(int(directory) + 2, entries * 12);
    QByteArray const next = tiff.mid(int(directory) + 2 + entries * 12, 4);
    if (tiff.size() % 2 != 0)
        tiff.append('\0');
    quint32 const at = quint32(tiff.size());
    if (held)
        tiff.append(QByteArray(int(layers), '\x5a'));
    QByteArray const entry = word(37724, 2) + word(7, 2) + word(layers, 4) + word(at, 4);
    tiff.replace(4, 4, word(quint32(tiff.size()), 4));
    return tiff + word(entries + 1u, 2) + table + entry + next;
}

TEST(BoundedImage, RefusesWhatItsHeaderMakesTheDecoderAllocateBeyondTheBounds)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::white);
    QByteArray const smallTiff = boundedImageWritten(small, "tiff", 1);
    struct Case {
        char const* name;
        QByteArray bytes;
        QSize declared; // invalid: not checked
        char const* reason; // null: decoded
    };
    Case const cases[] = {
        {"a GIF whose logical screen is 13392 x 14090", oversizedScreenGif(), QSize(), "too large"},
        {"a GIF whose first frame reaches 65026 wide", oversizedFrameExtentGif(), QSize(65026, 4097),
         "65026 x 4097 pixels is too large"},
        {"a GIF that declares no area", emptyAreaGif(), QSize(0, 0), "does not declare its size"},
        {"a one-pixel GIF", onePixelGif(), QSize(1, 1), nullptr},
        {"a PNG within the sides but beyond the pixels", craftedPngWithEmptyData(12000, 12000), QSize(12000, 12000),
         "more than 67108864 pixels in all"},
        {"a PNG beyond the sides", craftedPngWithEmptyData(60000, 2), QSize(60000, 2), "more than 16384 pixels a side"},
        {"a progressive JPEG of four components at full resolution at the bound",
         boundedImageProgressiveJpegHeader(8192, 8192, 4), QSize(8192, 8192),
         "8192 x 8192 pixels is too large: its decoder keeps all of its coefficients, 512 MB, beside its pixels, "
         "more than 384 MB."},
        {"a TIFF of 16 x 16 pixels beside 250 MB of layers",
         boundedImageLayeredTiff(smallTiff, 250u << 20, false), QSize(16, 16),
         "16 x 16 pixels is too large: its directory holds 250 MB of values (such as a layered picture's layers), "
         "which its decoder reads and copies beside its pixels, more than 192 MB."},
        {"a TIFF of 16 x 16 pixels beside a few bytes of layers", boundedImageLayeredTiff(smallTiff, 4096, true),
         QSize(16, 16), nullptr},
        {"not an image", QByteArray("not an image"), QSize(), "not an image"},
        {"empty", QByteArray(), QSize(), "empty"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.declared.isValid()) {
            EXPECT_EQ(Gorvik::declaredImageSize(c.bytes), c.declared);
        }
        QString error;
        QImage const image = Gorvik::decodeBoundedImage(c.bytes, Gorvik::maximumImageSide, &error);
        if (!c.reason) {
            EXPECT_FALSE(image.isNull()) << error.toStdString();
            EXPECT_TRUE(error.isEmpty());
            continue;
        }
        EXPECT_TRUE(image.isNull());
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
}

TEST(BoundedImage, TheOversizedScreenIsReadFromTheHeaderEvenBehindAWrongFormatName)
{
    QSize const declared = Gorvik::declaredImageSize(oversizedScreenGif(), QByteArrayLiteral("png"));
    EXPECT_GE(declared.width(), 13392);
    EXPECT_GE(declared.height(), 14090);
    // Cut anywhere, the header never lets a larger-than-allowed area through.
    QByteArray const whole = oversizedScreenGif();
    for (int length = 10; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        QString error;
        EXPECT_TRUE(Gorvik::decodeBoundedImage(whole.left(length), Gorvik::maximumImageSide, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
}

// An animation: its frame header declares 16 x 16, the one image inside
// declares width x height, in a PNG header or, when basic is set, in a
// basic image chunk.
QByteArray boundedImageAnimation(quint32 width, quint32 height, bool basic = false)
{
    QByteArray frame(28, '\0');
    qToBigEndian<quint32>(16, frame.data());
    qToBigEndian<quint32>(16, frame.data() + 4);
    QByteArray image = craftedPngHeader(width, height).mid(8);
    if (basic) {
        QByteArray basicImage(22, '\0');
        qToBigEndian<quint32>(width, basicImage.data());
        qToBigEndian<quint32>(height, basicImage.data() + 4);
        basicImage[8] = 8;
        basicImage[9] = 6;
        image = craftedPngChunk("BASI", basicImage);
    }
    return QByteArray::fromHex("8a4d4e470d0a1a0a") + craftedPngChunk("MHDR", frame) + image
           + craftedPngChunk("IDAT", QByteArray()) + craftedPngChunk("IEND", QByteArray())
           + craftedPngChunk("MEND", QByteArray());
}

// Formats whose reader reports a size other than what their decoder
// allocates: the size is read from the header the decoder believes, for
// every image inside, before anything is decoded, and each refusal says why.
TEST(BoundedImage, BoundsTheSizeTheDecoderAllocatesNotTheSizeTheReaderReports)
{
    struct Case {
        char const* name;
        QByteArray bytes;
        QSize declared; // invalid: none can be read
        char const* reason; // null: within the bounds
    };
    QByteArray const hugePng = craftedPngWithEmptyData(23160, 23160);
    QByteArray const smallPng = boundedImageEncoded(5, 5, "PNG");
    Case const cases[] = {
        {"an icon whose PNG declares 23160 x 23160", craftedIcon({hugePng}), QSize(23160, 23160),
         "The image of 23160 x 23160 pixels is too large: more than 16384 pixels a side."},
        {"a cursor whose PNG declares 23160 x 23160", craftedIcon({hugePng}, 2, 32), QSize(23160, 23160),
         "23160 x 23160 pixels is too large"},
        {"an icon whose second image is the large one", craftedIcon({smallPng, hugePng}, 1, 5), QSize(23160, 23160),
         "23160 x 23160 pixels is too large"},
        {"an icon whose PNG is within the sides but beyond the pixels", craftedIcon({craftedPngWithEmptyData(9000, 9000)}),
         QSize(9000, 9000), "more than 67108864 pixels in all"},
        {"an icon whose bitmap declares 30000 x 30000", craftedIcon({craftedIconBitmapHeader(30000, 60000)}),
         QSize(30000, 30000), "30000 x 30000 pixels is too large"},
        {"an icon whose bitmap declares a negative height",
         craftedIcon({craftedIconBitmapHeader(16, -60000)}, 1, 16), QSize(16, 30000), "too large"},
        {"an icon whose PNG is cut in its header", craftedIcon({hugePng.left(20)}), QSize(),
         "The image data is damaged: an embedded image is cut short."},
        {"an icon whose directory is cut short", craftedIcon({smallPng, smallPng}).left(20), QSize(),
         "The image data is damaged: its directory is cut short."},
        {"an icon of a small PNG", craftedIcon({smallPng}, 1, 5), QSize(5, 5), nullptr},
        {"an icon family whose PNG declares 23160 x 23160", craftedIconFamily({{"ic10", hugePng}}),
         QSize(23160, 23160), "23160 x 23160 pixels is too large"},
        {"an icon family whose PNG is cut in its header", craftedIconFamily({{"ic10", hugePng.left(16)}}), QSize(),
         "The image data is damaged: an embedded image is cut short."},
        {"an icon family holding JPEG 2000",
         craftedIconFamily({{"ic09", QByteArray::fromHex("0000000c6a5020200d0a870a") + QByteArray(64, '\0')}}),
         QSize(), "The image holds a JPEG 2000 picture, whose size cannot be read before decoding."},
        {"an animation whose image declares 23160 x 23160", boundedImageAnimation(23160, 23160), QSize(),
         "The image is an animation of chunks, whose images' sizes cannot be known before decoding."},
        {"an animation whose basic image chunk declares 12000 x 12000", boundedImageAnimation(12000, 12000, true),
         QSize(), "The image is an animation of chunks"},
        {"an animation of 16 x 16 inside", boundedImageAnimation(16, 16), QSize(),
         "The image is an animation of chunks"},
        {"an animation whose image chunk is cut short", boundedImageAnimation(23160, 23160).left(60), QSize(),
         "The image is an animation of chunks"},
        {"compressed vector graphics", QByteArray::fromHex("1f8b0800000000000003") + QByteArray(100, 'x'), QSize(),
         "The image is compressed vector graphics, whose size cannot be known before decoding."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Gorvik::declaredImageSize(c.bytes), c.declared);
        QString const refusal =
            Gorvik::declaredImageRefusal(c.bytes, QByteArray(), Gorvik::maximumImageSide, Gorvik::maximumImagePixels);
        QString error;
        QImage const image = Gorvik::decodeBoundedImage(c.bytes, Gorvik::maximumImageSide, &error);
        if (!c.reason) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            EXPECT_EQ(image.size(), c.declared) << error.toStdString();
            continue;
        }
        EXPECT_TRUE(refusal.contains(QLatin1String(c.reason))) << refusal.toStdString();
        EXPECT_TRUE(image.isNull());
        // Refused before decoding, with the same reason; an input that no
        // reader takes at all is refused as such.
        EXPECT_TRUE(error == refusal || error.contains(QLatin1String("not an image"))) << error.toStdString();
    }
}

// The bound holds the bytes the pixels take, not their count: deeper
// pixels are allowed fewer, and the header says which before decoding.
TEST(BoundedImage, BoundsTheBytesThePixelsTakeByTheirFormat)
{
    struct Case {
        char const* name;
        QSize size;
        QImage::Format format;
        qint64 bytes;
    };
    Case const cases[] = {
        {"32-bit colour", QSize(100, 10), QImage::Format_ARGB32, 4000},
        {"one bit, shown at four bytes", QSize(100, 10), QImage::Format_Mono, 4000},
        {"8-bit grey, shown at four bytes", QSize(100, 10), QImage::Format_Grayscale8, 4000},
        {"unknown, at four bytes", QSize(100, 10), QImage::Format_Invalid, 4000},
        {"16-bit colour, narrowed where it stands", QSize(100, 10), QImage::Format_RGBA64, 8000},
        {"16-bit grey, shown at four bytes", QSize(100, 10), QImage::Format_Grayscale16, 4000},
        {"no size", QSize(), QImage::Format_RGBA64, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Gorvik::decodedImageBytes(c.size, c.format), c.bytes);
    }
}

TEST(BoundedImage, RefusesDeepPixelsBeyondTheBytesBeforeDecoding)
{
    struct Case {
        char const* name;
        QByteArray bytes;
        char const* reason; // null: within the bounds
    };
    Case const cases[] = {
        {"an 8-bit PNG of 8192 x 8192", craftedPngWithEmptyData(8192, 8192), nullptr},
        {"a 16-bit PNG of 8192 x 8192", craftedPngWithEmptyData(8192, 8192, 16),
         "The image of 8192 x 8192 pixels is too large: decoded, it takes 512 MB, more than 256 MB."},
        {"a 16-bit PNG of 4000 x 4000", craftedPngWithEmptyData(4000, 4000, 16), nullptr},
        {"a 16-bit colour PNG of 6000 x 4000, as a camera makes", craftedPngWithEmptyData(6000, 4000, 16, 2), nullptr},
        {"a 16-bit colour PNG of 6000 x 6000", craftedPngWithEmptyData(6000, 6000, 16, 2),
         "The image of 6000 x 6000 pixels is too large: decoded, it takes 274 MB, more than 256 MB."},
        {"an icon whose PNG is 16-bit 6000 x 6000", craftedIcon({craftedPngWithEmptyData(6000, 6000, 16)}),
         "more than 256 MB"},
        {"an icon family whose PNG is 16-bit 6000 x 6000",
         craftedIconFamily({{"ic10", craftedPngWithEmptyData(6000, 6000, 16)}}), "more than 256 MB"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const refusal =
            Gorvik::declaredImageRefusal(c.bytes, QByteArray(), Gorvik::maximumImageSide, Gorvik::maximumImagePixels);
        if (!c.reason) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            continue;
        }
        EXPECT_TRUE(refusal.contains(QLatin1String(c.reason))) << refusal.toStdString();
        QString error;
        EXPECT_TRUE(Gorvik::decodeBoundedImage(c.bytes, Gorvik::maximumImageSide, &error).isNull());
        EXPECT_EQ(error, refusal);
    }
}

QByteArray boundedImageSvg(QByteArray const& inside, QByteArray const& prologue = QByteArray())
{
    return "<?xml version=\"1.0\"?>" + prologue
           + "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
             "width=\"16\" height=\"16\">"
           + inside + "</svg>";
}

// A vector graphics document loads what it embeds or refers to as soon as
// its size is read: such a document is refused before the reader reads it.
TEST(BoundedImage, RefusesVectorGraphicsThatLoadMoreThanTheirText)
{
    QByteArray const hugePng = "data:image/png;base64," + craftedPngWithEmptyData(9000, 9000).toBase64();
    struct Case {
        char const* name;
        QByteArray bytes;
        char const* reason; // null: decoded
    };
    Case const cases[] = {
        {"shapes only", boundedImageSvg("<rect width=\"8\" height=\"8\" fill=\"red\"/>"), nullptr},
        {"a gradient referred to inside",
         boundedImageSvg("<defs><linearGradient id=\"a\"/><linearGradient id=\"b\" xlink:href=\"#a\"/></defs>"
                         "<rect width=\"8\" height=\"8\" fill=\"url(#b)\"/>"),
         nullptr},
        {"an embedded PNG of 9000 x 9000",
         boundedImageSvg("<image width=\"16\" height=\"16\" xlink:href=\"" + hugePng + "\"/>"),
         "The vector graphics embed an image that is not read: The image of 9000 x 9000 pixels is too large"},
        {"an embedded image behind another prefix",
         boundedImageSvg("<s:image xmlns:s=\"http://www.w3.org/2000/svg\" href=\"" + hugePng + "\"/>"),
         "embed an image"},
        {"a use of another file", boundedImageSvg("<use xlink:href=\"/etc/other.svg#a\"/>"),
         "The vector graphics refer to data outside the document, which is not read."},
        {"a plain href to data", boundedImageSvg("<use href=\" " + hugePng + "\"/>"), "refer to data outside"},
        {"an external entity",
         boundedImageSvg("<text>&outside;</text>", "<!DOCTYPE svg [<!ENTITY outside SYSTEM \"/etc/passwd\">]>"),
         "The vector graphics declare entities or other definitions of their own, which are not read."},
        {"not well formed", boundedImageSvg("<rect>"), "The vector graphics are damaged"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const refusal =
            Gorvik::declaredImageRefusal(c.bytes, QByteArrayLiteral("svg"), Gorvik::maximumImageSide,
                                         Gorvik::maximumImagePixels);
        QString error;
        QImage const image =
            Gorvik::decodeBoundedImage(c.bytes, Gorvik::maximumImageSide, &error, QByteArrayLiteral("svg"));
        if (!c.reason) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            EXPECT_EQ(image.size(), QSize(16, 16)) << error.toStdString();
            continue;
        }
        EXPECT_TRUE(refusal.contains(QLatin1String(c.reason))) << refusal.toStdString();
        EXPECT_TRUE(image.isNull());
        EXPECT_EQ(error, refusal);
    }
}

// A bitmap of the size whose header says its rows are stored top first.
QByteArray boundedImageTopDownBitmap(int width, int height, qint32 declaredHeight)
{
    QByteArray bytes = boundedImageEncoded(width, height, "BMP");
    // The height follows the file header (14 bytes) and the info header's
    // size and width; a bitmap the writer failed to make is too short.
    constexpr int heightAt = 22;
    if (bytes.size() < heightAt + int(sizeof(qint32))) {
        ADD_FAILURE() << "the bitmap written has " << bytes.size() << " bytes, too few for its header";
        return {};
    }
    // Replaced through the array, which knows its size, not written
    // through a pointer into it.
    qint32 const stored = qToLittleEndian(declaredHeight);
    bytes.replace(heightAt, int(sizeof stored), reinterpret_cast<char const*>(&stored), int(sizeof stored));
    return bytes;
}

// An icon family whose table of contents lists one entry of raw one-bit
// pixels with the length given, which the bytes after it do not hold.
QByteArray boundedImageListedIconFamily(quint32 listedLength)
{
    QByteArray bytes = QByteArray("icns") + QByteArray(4, '\0') + "TOC " + QByteArray(4, '\0') + "abcd"
                       + QByteArray(4, '\0') + "abcd" + QByteArray(4, '\0') + "xxxx";
    qToBigEndian<quint32>(quint32(bytes.size()), bytes.data() + 4);
    qToBigEndian<quint32>(16, bytes.data() + 12);
    qToBigEndian<quint32>(listedLength, bytes.data() + 20);
    qToBigEndian<quint32>(12, bytes.data() + 28);
    return bytes;
}

QByteArray boundedImageUtf16(QString const& text)
{
    return QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<char const*>(text.utf16()), text.size() * 2);
}

// Ordinary images of every kind load; what would cost more than the bound,
// or load from outside, is refused with its cause, before anything is
// decoded or expanded.
TEST(BoundedImage, ReadsOrdinaryImagesOfEveryKindAndRefusesWhatCostsMore)
{
    QByteArray const smallPng = "data:image/png;base64," + boundedImageEncoded(4, 4, "PNG").toBase64();
    QByteArray const hugePng = "data:image/png;base64," + craftedPngWithEmptyData(9000, 9000).toBase64();
    QByteArray const largePng = "data:image/png;base64," + craftedPngWithEmptyData(5000, 5000).toBase64();
    QByteArray const nestedHuge =
        "data:image/svg+xml;base64,"
        + boundedImageSvg("<image width=\"16\" height=\"16\" xlink:href=\"" + hugePng + "\"/>").toBase64();
    QByteArray const entity(4000, 'x');
    QByteArray manyUses;
    for (int i = 0; i < 1000; ++i)
        manyUses += "&a;";
    QByteArray manyParameterUses;
    for (int i = 0; i < 1000; ++i)
        manyParameterUses += "%a;";
    QString const declaring =
        QString::fromLatin1(boundedImageSvg("<text>&a;</text>", "<!DOCTYPE svg [<!ENTITY a \"" + entity + "\">]>"));
    struct Case {
        char const* name;
        QByteArray bytes;
        QSize size; // invalid: refused
        char const* reason; // for a refusal
    };
    // A small PNG in an icon whose directory entry says it is a gigabyte
    // long: the reader makes room for that before it reads.
    QByteArray longIcon = craftedIcon({boundedImageEncoded(4, 4, "PNG")}, 1, 4);
    qToLittleEndian<quint32>(0x3d002000, longIcon.data() + 6 + 8);
    std::vector<Case> cases = {
        {"a bitmap stored top row first", boundedImageTopDownBitmap(7, 5, -5), QSize(7, 5), nullptr},
        {"a bitmap stored top row first beyond the side", boundedImageTopDownBitmap(7, 5, -20000), QSize(),
         "7 x 20000 pixels is too large"},
        {"a bitmap declaring the most negative height", boundedImageTopDownBitmap(7, 5, std::numeric_limits<qint32>::min()),
         QSize(), "The image data is damaged"},
        {"vector graphics with a hyperlink",
         boundedImageSvg("<a xlink:href=\"https://example.org/\"><rect width=\"8\" height=\"8\"/></a>"), QSize(16, 16),
         nullptr},
        {"vector graphics with a public document type",
         boundedImageSvg("<rect width=\"8\" height=\"8\"/>",
                         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                         "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"),
         QSize(16, 16), nullptr},
        {"vector graphics embedding a small PNG",
         boundedImageSvg("<image width=\"16\" height=\"16\" xlink:href=\" " + smallPng + "\"/>"), QSize(16, 16),
         nullptr},
        {"vector graphics embedding data that is not base64",
         boundedImageSvg("<image width=\"16\" height=\"16\" xlink:href=\"data:image/svg+xml;utf8,&lt;svg/&gt;\"/>"),
         QSize(16, 16), nullptr},
        {"vector graphics embedding a PNG of 9000 x 9000",
         boundedImageSvg("<image width=\"16\" height=\"16\" xlink:href=\"" + hugePng + "\"/>"), QSize(),
         "The vector graphics embed an image that is not read: The image of 9000 x 9000 pixels is too large"},
        {"vector graphics embedding vector graphics that embed a PNG of 9000 x 9000",
         boundedImageSvg("<image width=\"16\" height=\"16\" xlink:href=\"" + nestedHuge + "\"/>"), QSize(),
         "9000 x 9000 pixels is too large"},
        {"vector graphics embedding two PNGs of 5000 x 5000",
         boundedImageSvg("<image width=\"8\" height=\"8\" xlink:href=\"" + largePng
                         + "\"/><image width=\"8\" height=\"8\" xlink:href=\"" + largePng + "\"/>"),
         QSize(), "Decoded, the images it embeds take 286 MB, more than 256 MB."},
        {"vector graphics whose image names a file",
         boundedImageSvg("<image width=\"16\" height=\"16\" xlink:href=\"picture.png\"/>"), QSize(),
         "The vector graphics refer to data outside the document, which is not read."},
        {"an entity used a thousand times", boundedImageSvg("<text>" + manyUses + "</text>",
                                                            "<!DOCTYPE svg [<!ENTITY a \"" + entity + "\">]>"),
         QSize(), "The vector graphics declare entities or other definitions of their own, which are not read."},
        {"a parameter entity expanded in the declaration itself",
         boundedImageSvg("", "<!DOCTYPE svg [<!ENTITY % a \"<!ENTITY e '" + entity + "'>\">" + manyParameterUses
                                 + "]>"),
         QSize(), "declare entities"},
        {"attribute defaults", boundedImageSvg("<g/>", "<!DOCTYPE svg [<!ATTLIST g id CDATA \"x\">]>"), QSize(),
         "declare entities"},
        {"entities in UTF-16", boundedImageUtf16(declaring), QSize(), "declare entities"},
        {"an icon whose PNG entry is longer than the file", longIcon, QSize(),
         "The image data is damaged: an embedded image is cut short."},
        {"an icon family of raw pixels and their mask", craftedIconFamily({{"ICN#", QByteArray(256, '\x55')}}),
         QSize(32, 32), nullptr},
        {"an icon family listing raw pixels of 16384 x 16384", boundedImageListedIconFamily(8 + 16384 * 16384 / 8),
         QSize(), "16384 x 16384 pixels is too large"},
    };
    // Attribute defaults, the text after the declaration written in an
    // encoding the declaration switches to, in which no byte of it reads as
    // itself: UTF-7 with every character in base64 (the document less its
    // 21 characters of XML declaration).
    if (QTextCodec::codecForName("UTF-7")) {
        QString const text = QString::fromLatin1(
            boundedImageSvg("<g/>", "<!DOCTYPE svg [<!ATTLIST g id CDATA \"x\">]>").mid(21));
        QByteArray bigEndian(text.size() * 2, '\0');
        qToBigEndian<quint16>(text.utf16(), text.size(), bigEndian.data());
        cases.push_back({"declarations behind an encoding the declaration names",
                         "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+"
                             + bigEndian.toBase64(QByteArray::OmitTrailingEquals) + "-",
                         QSize(), "declare entities"});
    }
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Gorvik::BoundedImage const read = Gorvik::readBoundedImage(c.bytes);
        if (c.size.isValid()) {
            EXPECT_EQ(read.image.size(), c.size) << read.refusal.toStdString();
            EXPECT_TRUE(read.refusal.isEmpty());
            continue;
        }
        EXPECT_TRUE(read.image.isNull());
        EXPECT_FALSE(read.notAnImage);
        EXPECT_TRUE(read.refusal.contains(QLatin1String(c.reason))) << read.refusal.toStdString();
    }
}

// A camera's 16-bit photo costs what its 8-bit copy costs once decoded: it
// is narrowed where it stands, and the format it decoded to is told.
TEST(BoundedImage, ReadsA24MegapixelPhotoOf16BitsIntoEightBitsAChannel)
{
    QByteArray const bytes = sixteenBitPhotoPng(6000, 4000, QColor(200, 100, 50));
    ASSERT_EQ(quint8(bytes.at(24)), 16) << "a PNG of 16 bits a sample";
    Gorvik::BoundedImage const read = Gorvik::readBoundedImage(bytes);
    ASSERT_EQ(read.image.size(), QSize(6000, 4000)) << read.refusal.toStdString();
    EXPECT_EQ(read.image.depth(), 32);
    EXPECT_EQ(read.image.pixel(5999, 3999), QColor(200, 100, 50).rgb());
    EXPECT_EQ(QImage::toPixelFormat(read.decodedFormat).bitsPerPixel(), 64);
}

// Images nobody here wrote, where the machine has them: each reads at the
// size Qt reads it at. Files that are absent are passed over.
TEST(BoundedImage, ReadsImagesOfThisMachine)
{
    char const* const candidates[] = {
        "/usr/share/pixmaps/debian-logo.png",
        "/usr/share/pixmaps/openjdk-17.xpm",
        "/usr/share/icons/Adwaita/scalable/legacy/preferences-desktop-appearance-symbolic.svg",
        "/usr/share/icons/hicolor/48x48/apps/display-im6.q16.png",
        "/usr/share/clang/scan-view-14/share/bugcatcher.ico",
        "/usr/share/doc/libxslt1-dev/html/Libxslt-Logo-180x168.gif",
        "/usr/share/qt5/doc/global/template/images/Qt-footer-bg.jpg",
    };
    int read = 0;
    for (char const* path : candidates) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        SCOPED_TRACE(path);
        QByteArray const bytes = file.readAll();
        Gorvik::BoundedImage const bounded = Gorvik::readBoundedImage(bytes);
        EXPECT_EQ(bounded.image.size(), QImage::fromData(bytes).size()) << bounded.refusal.toStdString();
        ++read;
    }
    if (read == 0)
        GTEST_SKIP() << "none of the images is on this machine";
}

CraftedTiff boundedImageTiled(quint32 width, quint32 height, quint32 tile, quint16 bitsPerSample = 8)
{
    CraftedTiff tiff;
    tiff.width = width;
    tiff.height = height;
    tiff.tileWidth = tile;
    tiff.tileLength = tile;
    tiff.bitsPerSample = bitsPerSample;
    return tiff;
}

// Strips of rowsPerStrip rows (0: the whole image one strip).
CraftedTiff boundedImageStriped(quint32 width, quint32 height, quint32 rowsPerStrip, quint16 samplesPerPixel = 3,
                                quint16 bitsPerSample = 8)
{
    CraftedTiff tiff;
    tiff.width = width;
    tiff.height = height;
    tiff.rowsPerStrip = rowsPerStrip;
    tiff.samplesPerPixel = samplesPerPixel;
    tiff.bitsPerSample = bitsPerSample;
    return tiff;
}

// The TIFF with its segments' data cut to a few bytes: its directory says
// all there is to check before decoding.
QByteArray boundedImageTiffHeaders(CraftedTiff tiff)
{
    tiff.segment = QByteArray(16, '\0');
    return craftedTiff(tiff);
}

// A TIFF declares the size of its segments (tiles, or strips of rows) apart
// from the image's, and its decoder makes room for a whole segment beside
// the image: a segment beyond a decoder's working rows counts against the
// bound, read from the directory in either byte order and in BigTIFF, and
// each refusal names it. A strip decoded into the image's rows costs
// nothing beside them.
TEST(BoundedImage, CountsTheTiffSegmentItsDecoderAllocatesBesideTheImage)
{
    auto const bigEndian = [](CraftedTiff tiff) {
        tiff.bigEndian = true;
        return tiff;
    };
    auto const bigTiff = [](CraftedTiff tiff) {
        tiff.bigTiff = true;
        return tiff;
    };
    CraftedTiff separatePlanes = boundedImageTiled(16, 16, 12288);
    separatePlanes.planarConfiguration = 2;
    // Decoded whole into a buffer of its own, whatever the pixels' format.
    CraftedTiff wholeStrip = boundedImageStriped(5000, 5000, 0, 3, 16);
    wholeStrip.compression = 34887;
    struct Case {
        char const* name;
        CraftedTiff tiff;
        char const* reason; // null: within the bound
    };
    Case const cases[] = {
        {"one tile of 16384 x 16384 for 16 x 16 pixels", boundedImageTiled(16, 16, 16384),
         "The image of 16 x 16 pixels is too large: decoded in tiles of 16384 x 16384 pixels, it takes 768 MB, more "
         "than 256 MB."},
        {"the same, big-endian", bigEndian(boundedImageTiled(16, 16, 16384)), "in tiles of 16384 x 16384 pixels"},
        {"the same, BigTIFF", bigTiff(boundedImageTiled(16, 16, 16384)), "in tiles of 16384 x 16384 pixels"},
        {"the same, big-endian BigTIFF", bigEndian(bigTiff(boundedImageTiled(16, 16, 16384))),
         "in tiles of 16384 x 16384 pixels"},
        {"a 16-bit tile of 8192 x 8192 for 16 x 16 pixels", boundedImageTiled(16, 16, 8192, 16),
         "The image of 16 x 16 pixels is too large: decoded in tiles of 8192 x 8192 pixels, it takes 384 MB"},
        {"tiles of 12288 x 12288 in planes of their own", separatePlanes, "in tiles of 12288 x 12288 pixels"},
        {"one strip of 8192 rows of 8192 pixels", boundedImageStriped(8192, 8192, 0),
         "The image of 8192 x 8192 pixels is too large: decoded in strips of 8192 rows, it takes 448 MB, more than "
         "256 MB."},
        {"one strip of forty samples a pixel", boundedImageStriped(4096, 4096, 0, 40),
         "decoded in strips of 4096 rows, it takes 704 MB"},
        {"a 16-bit strip that its compression decodes whole", wholeStrip, "decoded in strips of 5000 rows"},
        {"tiles of 256 x 256 for 8192 x 8192 pixels", boundedImageTiled(8192, 8192, 256), nullptr},
        {"the same, BigTIFF", bigTiff(boundedImageTiled(8192, 8192, 256)), nullptr},
        {"strips of 4 MB for 8192 x 8192 pixels of four samples", boundedImageStriped(8192, 8192, 128, 4), nullptr},
        {"a 16-bit strip of 5000 rows, decoded into the image's rows", boundedImageStriped(5000, 5000, 0, 3, 16),
         nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray const bytes = boundedImageTiffHeaders(c.tiff);
        QString const refusal =
            Gorvik::declaredImageRefusal(bytes, QByteArray(), Gorvik::maximumImageSide, Gorvik::maximumImagePixels);
        if (!c.reason) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            continue;
        }
        EXPECT_TRUE(refusal.contains(QLatin1String(c.reason))) << refusal.toStdString();
        QString error;
        EXPECT_TRUE(Gorvik::decodeBoundedImage(bytes, Gorvik::maximumImageSide, &error).isNull());
        EXPECT_EQ(error, refusal);
    }
    // Cut anywhere in its directory, a TIFF is refused as damaged.
    QByteArray const whole = boundedImageTiffHeaders(bigTiff(boundedImageTiled(16, 16, 16384)));
    for (int length = 4; length < whole.size() - 16; ++length) {
        SCOPED_TRACE(length);
        QString error;
        EXPECT_TRUE(Gorvik::decodeBoundedImage(whole.left(length), Gorvik::maximumImageSide, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
}

// What reading bytes in a child process spent at its peak, above what the
// child held before the read, and what the read gave.
struct BoundedImageChildRead {
    qint64 peakBytes = -1;
    // The peak resident memory of the reading process that decoded it.
    qint64 readerPeakBytes = -1;
    QSize size;
    QString refusal;
    QString failure;
};

BoundedImageChildRead boundedImageReadInChild(QByteArray const& bytes)
{
    BoundedImageChildRead read;
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("image")));
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        read.failure = QStringLiteral("cannot write the image");
        return read;
    }
    file.close();
    QProcess child;
    child.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/bounded_image_peak"));
    child.setArguments({file.fileName()});
    child.start();
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        read.failure = QStringLiteral("the child failed: %1 %2")
                           .arg(child.errorString(), QString::fromLocal8Bit(child.readAllStandardError()));
        return read;
    }
    QStringList const lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    QStringList const first = lines.value(0).split(QLatin1Char(' '));
    QStringList const size = first.value(1).split(QLatin1Char('x'));
    read.peakBytes = first.value(0).toLongLong() * 1024;
    read.size = QSize(size.value(0).toInt(), size.value(1).toInt());
    read.readerPeakBytes = first.value(2).toLongLong() * 1024;
    read.refusal = lines.value(1);
    return read;
}

QByteArray boundedImageWritten(QImage const& image, char const* format, int compression)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setCompression(compression);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// A JPEG of a gradient, written progressively or not.
QByteArray boundedImageProgressiveJpeg(QSize const& size, bool progressive)
{
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        uchar* const line = image.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            line[3 * x] = uchar(x);
            line[3 * x + 1] = uchar(y);
            line[3 * x + 2] = uchar(x + y);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(50);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

QByteArray boundedImageWrittenPlain(QSize const& size, QImage::Format format, char const* fileFormat)
{
    QImage image(size, format);
    image.fill(QColor(200, 100, 50));
    return boundedImageWritten(image, fileFormat, 1);
}

// Read in a child process, an image is refused or read within the bound at
// the child's peak resident memory (the bound's bytes and what any process
// spends beside them reading an image: its libraries' pages, a decoder's
// working rows, and under the address sanitizer the eighth of the bound it
// keeps books in): a TIFF's huge segment is never decoded, a 16-bit image
// at the bound is narrowed where it was decoded, and the program's own
// TIFFs and PNGs at the bound are read.
TEST(BoundedImage, ReadsWithinTheBoundAtThePeakOfAChildProcess)
{
    qint64 const bound = Gorvik::maximumImagePixels * 4;
    qint64 const beside = qint64(64) * 1024 * 1024;
    auto const deflated = [](CraftedTiff tiff, qint64 segmentBytes) {
        tiff.segment = craftedDeflatedZeros(segmentBytes);
        return craftedTiff(tiff);
    };
    // Every side of at most 5792 pixels at 8 bytes a pixel is within 256 MB.
    QSize const sixteenBitBound(5792, 5792);
    struct Case {
        char const* name;
        QByteArray bytes;
        QSize size; // invalid: refused
        char const* reason;
        // What its decoder keeps beside the pixels: a JPEG of several
        // scans, every coefficient.
        qint64 coefficients = 0;
    };
    // A progressive JPEG whose header says its colour is at full
    // resolution, as a photo tool writes it at a high quality: the
    // coefficients of three whole components.
    QByteArray fullChroma = boundedImageProgressiveJpeg(QSize(8192, 8192), true);
    int const frame = fullChroma.indexOf(QByteArray::fromHex("ffc2"));
    ASSERT_EQ(fullChroma.mid(frame + 10, 2), QByteArray::fromHex("0122")) << "the luma is not sampled twice";
    fullChroma[frame + 11] = char(0x11);
    Case const cases[] = {
        {"one deflated tile of 16384 x 16384 for 16 x 16 pixels",
         deflated(boundedImageTiled(16, 16, 16384), qint64(16384) * 16384 * 3), QSize(), "in tiles of 16384 x 16384"},
        {"one deflated 16-bit tile of 8192 x 8192 for 16 x 16 pixels",
         deflated(boundedImageTiled(16, 16, 8192, 16), qint64(8192) * 8192 * 6), QSize(), "in tiles of 8192 x 8192"},
        {"one deflated strip of 8192 rows of 8192 pixels",
         deflated(boundedImageStriped(8192, 8192, 0), qint64(8192) * 8192 * 3), QSize(), "in strips of 8192 rows"},
        {"an 8-bit TIFF of 8192 x 8192 as Qt writes it",
         boundedImageWrittenPlain(QSize(8192, 8192), QImage::Format_ARGB32, "tiff"), QSize(8192, 8192), nullptr},
        {"a 16-bit TIFF at the bound as snapshots are written",
         boundedImageWrittenPlain(sixteenBitBound, QImage::Format_RGBX64, "tiff"), sixteenBitBound, nullptr},
        {"a 16-bit PNG at the bound", sixteenBitPhotoPng(sixteenBitBound.width(), sixteenBitBound.height()),
         sixteenBitBound, nullptr},
        {"a 16-bit PNG with alpha at the bound",
         plainPng(sixteenBitBound, QColor(200, 100, 50, 128), QImage::Format_RGBA64), sixteenBitBound, nullptr},
        // Its decoder keeps every coefficient of the image beside it, which
        // the read's memory allows for a colour JPEG at the bound: as Qt
        // writes it (its colour at half resolution each way), and at full
        // resolution.
        {"a progressive JPEG of 8192 x 8192", boundedImageProgressiveJpeg(QSize(8192, 8192), true),
         QSize(8192, 8192), nullptr, qint64(8192) * 8192 * 3},
        {"a progressive JPEG of 8192 x 8192 at full chroma", fullChroma, QSize(8192, 8192), nullptr,
         Gorvik::maximumImageDecoderBytes},
        {"a baseline JPEG of 8192 x 8192", boundedImageProgressiveJpeg(QSize(8192, 8192), false), QSize(8192, 8192),
         nullptr},
        // A layered picture's layers, which its decoder reads and copies
        // as it reads the directory.
        {"a layered TIFF of 8192 x 8192",
         boundedImageLayeredTiff(boundedImageWrittenPlain(QSize(8192, 8192), QImage::Format_RGB32, "tiff"),
                                 160u << 20, true),
         QSize(8192, 8192), nullptr, qint64(2) * (160 << 20)},
    };
    // What a reading process holds with nothing to decode: its libraries.
    BoundedImageChildRead const idle = boundedImageReadInChild(plainPng(QSize(1, 1), Qt::white, QImage::Format_RGB32));
    ASSERT_TRUE(idle.failure.isEmpty()) << idle.failure.toStdString();
    ASSERT_GT(idle.readerPeakBytes, 0);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        BoundedImageChildRead const read = boundedImageReadInChild(c.bytes);
        ASSERT_TRUE(read.failure.isEmpty()) << read.failure.toStdString();
        EXPECT_LE(read.peakBytes, bound + beside) << read.peakBytes / (1024 * 1024) << " MB at the peak";
        EXPECT_LE(read.readerPeakBytes - idle.readerPeakBytes, bound + c.coefficients + beside)
            << read.readerPeakBytes / (1024 * 1024) << " MB at the reading process's peak";
        if (c.size.isValid()) {
            EXPECT_EQ(read.size, c.size) << read.refusal.toStdString();
            continue;
        }
        EXPECT_TRUE(read.size.isEmpty());
        EXPECT_TRUE(read.refusal.contains(QLatin1String(c.reason))) << read.refusal.toStdString();
    }
}

// A JPEG cut short decodes whole, the rows it lacks grey, and its decoder
// tells it in a warning only: it is refused with that cause, as a PNG cut
// short is refused with its decoder's.
TEST(BoundedImage, RefusesAPictureWhoseDataEndsEarly)
{
    QSize const size(3000, 2000);
    QImage plain(size, QImage::Format_RGB32);
    plain.fill(QColor(200, 100, 50));
    QByteArray const png = boundedImageWritten(plain, "png", 1);
    struct Case {
        char const* name;
        QByteArray whole;
        char const* reason;
    };
    Case const cases[] = {
        {"a baseline JPEG", boundedImageProgressiveJpeg(size, false), "The image data is damaged: it ends early."},
        {"a progressive JPEG", boundedImageProgressiveJpeg(size, true), "The image data is damaged: it ends early."},
        {"a PNG", png, "The image data is damaged: Unable to read image data"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Gorvik::BoundedImage const half = Gorvik::readBoundedImage(c.whole.left(c.whole.size() / 2));
        EXPECT_TRUE(half.image.isNull());
        EXPECT_EQ(half.refusal, QLatin1String(c.reason));
        EXPECT_FALSE(half.notAnImage);
        EXPECT_EQ(Gorvik::readBoundedImage(c.whole).image.size(), size);
    }
}

// TIFFs that libtiff's own tools laid out as other programs lay them out
// (strips, tiles, BigTIFF, big-endian, planes of their own, 16 bits, JPEG)
// read back as Qt reads them, narrowed to 8 bits a channel.
TEST(BoundedImage, ReadsTiffsOfEveryLayout)
{
    QDir const folder(testDataPath(QStringLiteral("tiff")));
    QStringList const names = folder.entryList({QStringLiteral("*.tif")}, QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 7);
    for (QString const& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray const bytes = file.readAll();
        Gorvik::BoundedImage const read = Gorvik::readBoundedImage(bytes);
        ASSERT_EQ(read.image.size(), QSize(40, 30)) << read.refusal.toStdString();
        EXPECT_EQ(read.image, QImage::fromData(bytes).convertToFormat(read.image.format()));
    }
}

// Narrowed where it was decoded, a 16-bit image holds the pixels that
// narrowing a copy gives, opaque or not, with the metadata it was decoded
// with.
TEST(BoundedImage, NarrowsSixteenBitImagesAsACopyWouldBe)
{
    QImage wide(7, 5, QImage::Format_RGBA64);
    for (int y = 0; y < wide.height(); ++y) {
        for (int x = 0; x < wide.width(); ++x)
            wide.setPixelColor(x, y, QColor::fromRgba64(x * 9000, y * 13000, 40000 - x * 3000, 65535 - y * 16000));
    }
    wide.setDotsPerMeterX(5000);
    wide.setDotsPerMeterY(4000);
    wide.setText(QStringLiteral("Title"), QStringLiteral("wide"));
    QImage const opaque = wide.convertToFormat(QImage::Format_RGBX64);
    QImage const premultiplied = wide.convertToFormat(QImage::Format_RGBA64_Premultiplied);
    for (QImage const& image : {wide, opaque, premultiplied}) {
        SCOPED_TRACE(image.format());
        for (char const* format : {"png", "tiff"}) {
            SCOPED_TRACE(format);
            Gorvik::BoundedImage const read = Gorvik::readBoundedImage(boundedImageWritten(image, format, 1));
            QImage const decoded = QImage::fromData(boundedImageWritten(image, format, 1));
            ASSERT_EQ(read.decodedFormat, decoded.format());
            QImage const narrowed =
                decoded.convertToFormat(decoded.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
            EXPECT_EQ(read.image, narrowed);
            EXPECT_EQ(read.image.dotsPerMeterX(), decoded.dotsPerMeterX());
            EXPECT_EQ(read.image.text(), decoded.text());
        }
    }
}

} // namespace
