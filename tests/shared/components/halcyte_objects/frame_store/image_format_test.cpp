/*
 * Checks that readFormatFromImageData names an image format from the leading bytes, with no file
 * name to help. The inputs are small images encoded in memory by Qt, the same images cut short,
 * and data that is no image, for which an empty name is expected.
 */
#include <halcyte_objects/frame_store/image_format.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace ImageFormatTestCases {

// A failed save is reported but does not stop the test, which then goes on with whatever was
// written.
QByteArray encoded(char const* format)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

TEST(ImageFormatTest, NamesTheFormatFromTheBytesAlone)
{
    struct Case {
        char const* label;
        QByteArray data;
        QByteArray expected;
    };
    QByteArray const png = encoded("PNG");
    QByteArray const jpeg = encoded("JPEG");
    // The PNG signature is 8 bytes long, so 16 bytes hold it whole and 4 bytes only half of it.
    Case const cases[] = {
        {"png", png, "png"},
        {"jpeg", jpeg, "jpeg"},
        {"bmp", encoded("BMP"), "bmp"},
        // The leading bytes decide: a file cut after its signature is still named.
        {"png cut after its signature", png.left(16), "png"},
        {"jpeg cut after its marker", jpeg.left(16), "jpeg"},
        {"empty", QByteArray(""), QByteArray()},
        {"null", QByteArray(), QByteArray()},
        {"png signature cut short", png.left(4), QByteArray()},
        {"text", QByteArray("this is not an image at all, just words"), QByteArray()},
        {"zeros", QByteArray(4096, '\0'), QByteArray()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(readFormatFromImageData(c.data), c.expected);
    }
}

TEST(ImageFormatTest, LeavesTheCallersBytesUntouched)
{
    QByteArray const png = encoded("PNG");
    QByteArray const before = png;
    EXPECT_EQ(readFormatFromImageData(png), QByteArray("png"));
    EXPECT_EQ(png, before);
}

} // namespace ImageFormatTestCases
