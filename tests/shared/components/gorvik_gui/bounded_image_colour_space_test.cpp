// An image's colour space crosses from the reading process by name, never
// as a profile's bytes for the program to parse: a named space comes back
// as the program's own read of the file gives it, a space of its own comes
// back converted to sRGB, and words the reading process never writes end
// the read with their cause.

#include <gorvik_core/reading/reading_payload.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/told_colour_space.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QByteArray>
#include <QColorSpace>
#include <QColorTransform>
#include <QDataStream>
#include <QImage>
#include <QImageWriter>
#include <QPointF>
#include <QVector>

#include <limits>

namespace {

// The image as a PNG, its colour space's profile written by the PNG writer.
QByteArray colourSpaceEncoded(QImage const& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

// A PNG of a few colours tagged with the space; indexed, a PNG of a
// palette.
QByteArray colourSpacePng(QColorSpace const& space, bool indexed)
{
    QImage image(6, 4, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x, 60 * y, 200 - 30 * x));
    }
    if (indexed)
        image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    image.setColorSpace(space);
    return colourSpaceEncoded(image);
}

// Primaries of no name (a wide green), with the sRGB curve.
QColorSpace colourSpaceOwnPrimaries()
{
    return QColorSpace(QPointF(0.3127, 0.3290), QPointF(0.68, 0.31), QPointF(0.2, 0.7), QPointF(0.14, 0.06),
                       QColorSpace::TransferFunction::SRgb);
}

// The in-process read's pixels converted to sRGB, a table's colours each as
// its pixels would be.
QImage colourSpaceInSRgb(QImage image)
{
    QColorTransform const transform = image.colorSpace().transformationToColorSpace(QColorSpace::SRgb);
    if (image.format() == QImage::Format_Indexed8) {
        QVector<QRgb> colours = image.colorTable();
        for (QRgb& colour : colours)
            colour = transform.map(colour);
        image.setColorTable(colours);
    } else {
        image.applyColorTransform(transform);
    }
    image.setColorSpace(QColorSpace::SRgb);
    return image;
}

// The same pixels but for a step of rounding in a channel, as converting
// colours in another process may give.
bool colourSpaceNear(QImage const& image, QImage const& expected)
{
    if (image.size() != expected.size())
        return false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb const a = image.pixel(x, y);
            QRgb const b = expected.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) > 1 || qAbs(qGreen(a) - qGreen(b)) > 1 || qAbs(qBlue(a) - qBlue(b)) > 1
                || qAlpha(a) != qAlpha(b))
                return false;
        }
    }
    return true;
}

} // namespace

TEST(BoundedImageColourSpace, ANamedSpaceComesBackAsReadHereAndOneOfItsOwnConvertedToSRgb)
{
    struct Case {
        char const* name;
        QColorSpace space;
        bool indexed;
        bool named; // the space has a name the reading process can tell
    };
    Case const cases[] = {
        {"sRGB", QColorSpace(QColorSpace::SRgb), false, true},
        {"Display P3", QColorSpace(QColorSpace::DisplayP3), false, true},
        {"Adobe RGB", QColorSpace(QColorSpace::AdobeRgb), false, true},
        {"linear sRGB", QColorSpace(QColorSpace::SRgbLinear), false, true},
        {"gamma 2.2", QColorSpace(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Gamma, 2.2f), false,
         true},
        {"Display P3, a palette", QColorSpace(QColorSpace::DisplayP3), true, true},
        {"primaries of its own", colourSpaceOwnPrimaries(), false, false},
        {"primaries of its own, a palette", colourSpaceOwnPrimaries(), true, false},
        // Its profile's curve reads back as one of its own.
        {"ProPhoto RGB", QColorSpace(QColorSpace::ProPhotoRgb), false, false},
        {"a gamma past the bound",
         QColorSpace(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Gamma, 40.f), false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray const png = colourSpacePng(c.space, c.indexed);
        Gorvik::BoundedImage const here = Gorvik::readBoundedImageHere(png);
        ASSERT_FALSE(here.image.isNull());
        ASSERT_TRUE(here.image.colorSpace().isValid());
        Gorvik::BoundedImage const read = Gorvik::readBoundedImage(png);
        ASSERT_FALSE(read.image.isNull()) << read.refusal.toStdString();
        EXPECT_EQ(read.image.format(), here.image.format());
        if (c.named) {
            EXPECT_EQ(read.image.colorSpace(), here.image.colorSpace());
            EXPECT_EQ(read.image, here.image);
            // Written again (as a background scaled to its canvas is), the
            // image carries the profile it was read with.
            EXPECT_EQ(read.image.colorSpace().iccProfile(), here.image.colorSpace().iccProfile());
            Gorvik::BoundedImage const again = Gorvik::readBoundedImageHere(colourSpaceEncoded(read.image));
            EXPECT_EQ(again.image.colorSpace(), here.image.colorSpace());
        } else {
            QImage const expected = colourSpaceInSRgb(here.image);
            EXPECT_EQ(read.image.colorSpace(), QColorSpace(QColorSpace::SRgb));
            EXPECT_TRUE(colourSpaceNear(read.image, expected));
            EXPECT_NE(read.image, here.image) << "the pixels were not converted";
        }
    }
}

TEST(BoundedImageColourSpace, OnlyTheWordsTheReadingProcessWritesBuildASpace)
{
    double const notANumber = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        char const* name;
        qint32 primaries;
        qint32 transfer;
        double gamma;
        bool taken;
    };
    Case const cases[] = {
        {"none", 0, 0, 0, true},
        {"sRGB", 1, 3, 0, true},
        {"gamma 2.2", 1, 2, 2.2, true},
        {"gamma at the least", 2, 2, 0.1, true},
        {"gamma at the most", 2, 2, 10, true},
        {"primaries past the names", 5, 3, 0, false},
        {"primaries below the names", -1, 3, 0, false},
        {"a curve past the names", 1, 5, 0, false},
        {"primaries of their own", 0, 3, 0, false},
        {"a curve of its own", 1, 0, 0, false},
        {"none with a gamma", 0, 0, 2.2, false},
        {"a gamma that is no number", 1, 2, notANumber, false},
        {"a gamma past the most", 1, 2, 10.5, false},
        {"a gamma of nothing", 1, 2, 0, false},
        {"a gamma beside a curve that has none", 1, 3, 2.2, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray words;
        QDataStream(&words, QIODevice::WriteOnly) << c.primaries << c.transfer << c.gamma;
        ReadingPayload payload(words);
        QColorSpace space(QColorSpace::SRgb);
        EXPECT_EQ(Gorvik::readToldColourSpace(payload, space), c.taken) << payload.cause().toStdString();
        EXPECT_EQ(payload.cause().isEmpty(), c.taken);
        if (c.taken) {
            EXPECT_EQ(space.isValid(), c.primaries != 0);
            // What the reading process writes of the space builds it again.
            QByteArray again;
            QDataStream stream(&again, QIODevice::WriteOnly);
            Gorvik::writeToldColourSpace(stream, space);
            ReadingPayload told(again);
            QColorSpace rebuilt;
            EXPECT_TRUE(Gorvik::readToldColourSpace(told, rebuilt) && told.atEnd());
            EXPECT_EQ(rebuilt, space);
        } else {
            EXPECT_FALSE(space.isValid());
        }
    }
}

// A read at full depth of 30-bit pixels whose space has no name keeps its
// 10-bit samples through the conversion: two reds a 10-bit step apart stay
// apart, which an 8-bit conversion would merge.
TEST(BoundedImageColourSpace, ThirtyBitPixelsKeepTheirDepthThroughTheConversion)
{
    for (QImage::Format const format : {QImage::Format_A2RGB30_Premultiplied, QImage::Format_RGB30}) {
        SCOPED_TRACE(int(format));
        QImage image(2, 1, format);
        image.setPixelColor(0, 0, QColor::fromRgba64(qRgba64(quint16(512 * 64), 0, 0, 0xffff)));
        image.setPixelColor(1, 0, QColor::fromRgba64(qRgba64(quint16(513 * 64), 0, 0, 0xffff)));
        image.setColorSpace(colourSpaceOwnPrimaries());
        Gorvik::makeColourSpaceTellable(image);
        EXPECT_EQ(image.format(), format);
        EXPECT_EQ(image.colorSpace(), QColorSpace(QColorSpace::SRgb));
        EXPECT_NE(image.pixelColor(0, 0).rgba64(), image.pixelColor(1, 0).rgba64());
    }
}
