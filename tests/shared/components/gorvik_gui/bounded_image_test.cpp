#include <gorvik_gui/bounded_image.h>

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

} // namespace
