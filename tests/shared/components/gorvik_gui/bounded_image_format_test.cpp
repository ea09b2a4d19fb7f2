#include <gorvik_gui/bounded_image.h>

#include <crafted_gif.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

namespace BoundedImageFormatTestCases {

QByteArray encoded(char const* format)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

// The reading process names the file format it read the bytes as, so that
// the program never looks into them itself for it; bytes that no reader
// takes name none.
TEST(BoundedImageFormatTest, TheReadNamesTheFileFormatOfTheBytes)
{
    struct Case {
        char const* name;
        QByteArray bytes;
        QByteArray format;
    };
    Case const cases[] = {
        {"png", encoded("png"), "png"},
        {"jpeg", encoded("jpeg"), "jpeg"},
        {"bmp", encoded("bmp"), "bmp"},
        {"gif", onePixelGif(), "gif"},
        {"not an image", QByteArray(300, 'x'), QByteArray()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Gorvik::BoundedImage const read = Gorvik::readBoundedImage(c.bytes);
        EXPECT_EQ(read.image.isNull(), c.format.isEmpty()) << read.refusal.toStdString();
        EXPECT_EQ(read.fileFormat, c.format);
    }
}

} // namespace BoundedImageFormatTestCases
