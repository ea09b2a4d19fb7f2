#include <gorvik_gui/bounded_image.h>

#include <crafted_gif.h>
#include <crafted_png.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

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
TEST(BoundedImage, RefusesWhatItsHeaderMakesTheDecoderAllocateBeyondTheBounds)
{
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
        {"not an image", QByteArray("not an image"), QSize(), "not an image"},
        {"empty", QByteArray(), QSize(), "empty"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.declared.isValid())
            EXPECT_EQ(Gorvik::declaredImageSize(c.bytes), c.declared);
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

} // namespace
