// An image's colour space crosses from the reading process in words,
// never as a profile's bytes for the program to parse: a space of named
// primaries, or of primaries of their own told by their points, with a
// named curve comes back as the program's own read of the file gives it,
// pixels and space; a space of a curve of its own comes back converted to
// sRGB; and words the reading process never writes end the read with their
// cause.

#include <gorvik_core/reading/reading_payload.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/told_colour_space.h>

#include <crafted_png.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QByteArray>
#include <QColorSpace>
#include <QColorTransform>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPointF>
#include <QVector>
#include <QtEndian>

#include <initializer_list>
#include <limits>
#include <vector>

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

// Primaries of no name (a wide green), with the sRGB curve unless told.
QColorSpace colourSpaceOwnPrimaries(QColorSpace::TransferFunction curve = QColorSpace::TransferFunction::SRgb,
                                    float gamma = 0)
{
    return QColorSpace(QPointF(0.3127, 0.3290), QPointF(0.68, 0.31), QPointF(0.2, 0.7), QPointF(0.14, 0.06), curve,
                       gamma);
}

// A PNG with no profile but a gamma of 1.8 and the chromaticities of an
// old broadcast standard, as image tools write them (gAMA and cHRM, in
// hundred-thousandths).
QByteArray colourSpaceChromaticitiesPng()
{
    QImage image(6, 4, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x, 60 * y, 200 - 30 * x));
    }
    QByteArray const plain = colourSpaceEncoded(image);
    auto const numbers = [](std::initializer_list<quint32> values) {
        QByteArray bytes;
        for (quint32 const value : values) {
            char word[4];
            qToBigEndian(value, word);
            bytes.append(word, 4);
        }
        return bytes;
    };
    // After the signature and the header chunk.
    int const afterHeader = 8 + 25;
    return plain.left(afterHeader) + craftedPngChunk("gAMA", numbers({55556}))
           + craftedPngChunk("cHRM", numbers({31270, 32900, 63000, 34000, 29500, 60500, 15500, 7700}))
           + plain.mid(afterHeader);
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

// A profile of primaries of their own whose red column is a hundredth
// stronger than the rest: its columns no longer add up to the white Qt
// adapts every space to, and no points build them again.
QColorSpace colourSpaceUnbalancedProfile()
{
    QByteArray profile = colourSpaceOwnPrimaries().iccProfile();
    quint32 const tags = qFromBigEndian<quint32>(profile.constData() + 128);
    for (quint32 i = 0; i < tags; ++i) {
        char* const entry = profile.data() + 132 + 12 * i;
        if (qFromBigEndian<quint32>(entry) != qFromBigEndian<quint32>("rXYZ"))
            continue;
        char* const x = profile.data() + qFromBigEndian<quint32>(entry + 4) + 8;
        qToBigEndian(qint32(qFromBigEndian<qint32>(x) * 1.01), x);
    }
    return QColorSpace::fromIccProfile(profile);
}

} // namespace

// The image read and read here hold the same pixels and an equal space;
// written again (as a background scaled to its canvas is), it carries a
// space equal to the one it was read with.
void colourSpaceExpectAsReadHere(QByteArray const& bytes)
{
    Gorvik::BoundedImage const here = Gorvik::readBoundedImageHere(bytes);
    ASSERT_FALSE(here.image.isNull());
    Gorvik::BoundedImage const read = Gorvik::readBoundedImage(bytes);
    ASSERT_FALSE(read.image.isNull()) << read.refusal.toStdString();
    EXPECT_EQ(read.image.format(), here.image.format());
    EXPECT_EQ(read.image, here.image);
    EXPECT_EQ(read.image.colorSpace().isValid(), here.image.colorSpace().isValid());
    EXPECT_EQ(read.image.colorSpace(), here.image.colorSpace());
    Gorvik::BoundedImage const again = Gorvik::readBoundedImageHere(colourSpaceEncoded(read.image));
    EXPECT_EQ(again.image.colorSpace(), here.image.colorSpace());
}

TEST(BoundedImageColourSpace, ASpaceOfANamedCurveComesBackAsReadHereAndOneOfACurveOfItsOwnConvertedToSRgb)
{
    struct Case {
        char const* name;
        QByteArray bytes;
        bool kept; // the space can be told, and the pixels stay
    };
    QColorSpace const ownGamma = colourSpaceOwnPrimaries(QColorSpace::TransferFunction::Gamma, 2.4f);
    // Primaries of their own about a white of their own: Qt adapts them to
    // its D50 white, and their points take that step back.
    QColorSpace const ownWhite(QPointF(0.3457, 0.3585), QPointF(0.7, 0.29), QPointF(0.17, 0.79),
                               QPointF(0.13, 0.04), QColorSpace::TransferFunction::Gamma, 1.8f);
    Case const cases[] = {
        {"sRGB", colourSpacePng(QColorSpace(QColorSpace::SRgb), false), true},
        {"Display P3", colourSpacePng(QColorSpace(QColorSpace::DisplayP3), false), true},
        {"Adobe RGB", colourSpacePng(QColorSpace(QColorSpace::AdobeRgb), false), true},
        {"linear sRGB", colourSpacePng(QColorSpace(QColorSpace::SRgbLinear), false), true},
        {"gamma 2.2",
         colourSpacePng(QColorSpace(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Gamma, 2.2f), false),
         true},
        {"Display P3, a palette", colourSpacePng(QColorSpace(QColorSpace::DisplayP3), true), true},
        {"primaries of their own, the sRGB curve", colourSpacePng(colourSpaceOwnPrimaries(), false), true},
        {"primaries of their own, gamma 2.4", colourSpacePng(ownGamma, false), true},
        {"primaries of their own, linear",
         colourSpacePng(colourSpaceOwnPrimaries(QColorSpace::TransferFunction::Linear), false), true},
        {"primaries of their own, a palette", colourSpacePng(colourSpaceOwnPrimaries(), true), true},
        {"primaries and a white of their own", colourSpacePng(ownWhite, false), true},
        {"a gamma and chromaticities", colourSpaceChromaticitiesPng(), true},
        // Its profile's curve reads back as one of its own.
        {"ProPhoto RGB", colourSpacePng(QColorSpace(QColorSpace::ProPhotoRgb), false), false},
        {"a gamma past the bound",
         colourSpacePng(QColorSpace(QColorSpace::Primaries::SRgb, QColorSpace::TransferFunction::Gamma, 40.f), false),
         false},
        {"a profile whose columns do not add up to its white", colourSpacePng(colourSpaceUnbalancedProfile(), false),
         false},
        {"primaries of their own, a gamma past the bound",
         colourSpacePng(colourSpaceOwnPrimaries(QColorSpace::TransferFunction::Gamma, 40.f), false), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kept) {
            colourSpaceExpectAsReadHere(c.bytes);
            continue;
        }
        Gorvik::BoundedImage const here = Gorvik::readBoundedImageHere(c.bytes);
        ASSERT_TRUE(here.image.colorSpace().isValid());
        Gorvik::BoundedImage const read = Gorvik::readBoundedImage(c.bytes);
        ASSERT_FALSE(read.image.isNull()) << read.refusal.toStdString();
        EXPECT_EQ(read.image.format(), here.image.format());
        EXPECT_EQ(read.image.colorSpace(), QColorSpace(QColorSpace::SRgb));
        EXPECT_TRUE(colourSpaceNear(read.image, colourSpaceInSRgb(here.image)));
        EXPECT_NE(read.image, here.image) << "the pixels were not converted";
    }
}

// Pictures of this machine's own that carry a profile or chromaticities
// (its packages' icons and documentation) read through the reading process
// as they read here, pixels and space.
TEST(BoundedImageColourSpace, PicturesOfThisMachineWithSpacesOfTheirOwnReadAsTheyReadHere)
{
    char const* const paths[] = {
        // gAMA and cHRM: gamma 2.2 about the sRGB primaries, SMPTE-C's, and
        // primaries of a screen's own with the sRGB curve.
        "/usr/share/info/gnupg-module-overview.png",
        "/usr/share/doc/nodejs/contributing/doc_img/compare-boxplot.png",
        "/usr/share/doc/nodejs/contributing/doc_img/youtube-stream-analytics.png",
        // An sRGB profile.
        "/usr/share/qt5/doc/global/template/images/horBar.png",
        "/usr/share/icons/hicolor/48x48/apps/openjdk-17.png",
    };
    int found = 0;
    for (char const* const path : paths) {
        SCOPED_TRACE(path);
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++found;
        colourSpaceExpectAsReadHere(file.readAll());
    }
    if (found == 0)
        GTEST_SKIP() << "none of the pictures is on this machine";
}

TEST(BoundedImageColourSpace, OnlyTheWordsTheReadingProcessWritesBuildASpace)
{
    double const notANumber = std::numeric_limits<double>::quiet_NaN();
    // A white point and primaries of a gamut of their own, and ones that
    // are none.
    std::vector<double> const gamut{0.3127, 0.3290, 0.68, 0.31, 0.2, 0.7, 0.14, 0.06};
    auto const with = [&gamut](int index, double value) {
        std::vector<double> points = gamut;
        points[std::size_t(index)] = value;
        return points;
    };
    struct Case {
        char const* name;
        qint32 primaries;
        qint32 transfer;
        double gamma;
        std::vector<double> points;
        bool taken;
    };
    Case const cases[] = {
        {"none", 0, 0, 0, {}, true},
        {"sRGB", 1, 3, 0, {}, true},
        {"gamma 2.2", 1, 2, 2.2, {}, true},
        {"gamma at the least", 2, 2, 0.1, {}, true},
        {"gamma at the most", 2, 2, 10, {}, true},
        {"points of a gamut, the sRGB curve", 0, 3, 0, gamut, true},
        {"points of a gamut, gamma 2.4", 0, 2, 2.4, gamut, true},
        {"primaries past the names", 5, 3, 0, {}, false},
        {"primaries below the names", -1, 3, 0, {}, false},
        {"a curve past the names", 1, 5, 0, {}, false},
        {"primaries of their own without their points", 0, 3, 0, {}, false},
        {"points cut short", 0, 3, 0, std::vector<double>(gamut.begin(), gamut.begin() + 7), false},
        {"a curve of its own", 1, 0, 0, {}, false},
        {"none with a gamma", 0, 0, 2.2, {}, false},
        {"a gamma that is no number", 1, 2, notANumber, {}, false},
        {"a gamma past the most", 1, 2, 10.5, {}, false},
        {"a gamma of nothing", 1, 2, 0, {}, false},
        {"a gamma beside a curve that has none", 1, 3, 2.2, {}, false},
        {"points past a gamma's bound", 0, 2, 40, gamut, false},
        {"a point that is no number", 0, 3, 0, with(2, notANumber), false},
        {"a point past the chromaticities", 0, 3, 0, with(3, 1.2), false},
        {"a point of no height", 0, 3, 0, with(1, 0), false},
        {"a point beyond the spectrum's sum", 0, 3, 0, with(2, 0.8), false},
        {"primaries on a line", 0, 3, 0, {0.3127, 0.3290, 0.6, 0.3, 0.4, 0.4, 0.2, 0.5}, false},
        {"a white on an edge of the primaries", 0, 3, 0, {0.44, 0.505, 0.68, 0.31, 0.2, 0.7, 0.14, 0.06}, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray words;
        QDataStream stream(&words, QIODevice::WriteOnly);
        stream << c.primaries << c.transfer << c.gamma;
        for (double const point : c.points)
            stream << point;
        ReadingPayload payload(words);
        QColorSpace space(QColorSpace::SRgb);
        bool const taken = Gorvik::readToldColourSpace(payload, space);
        EXPECT_EQ(taken, c.taken) << payload.cause().toStdString();
        EXPECT_EQ(payload.cause().isEmpty(), c.taken);
        if (c.taken) {
            EXPECT_TRUE(payload.atEnd());
            EXPECT_EQ(space.isValid(), c.transfer != 0);
            // What the reading process writes of the space builds it again.
            QByteArray again;
            QDataStream told(&again, QIODevice::WriteOnly);
            Gorvik::writeToldColourSpace(told, space);
            ReadingPayload toldPayload(again);
            QColorSpace rebuilt;
            EXPECT_TRUE(Gorvik::readToldColourSpace(toldPayload, rebuilt) && toldPayload.atEnd());
            EXPECT_EQ(rebuilt, space);
        } else {
            EXPECT_FALSE(space.isValid());
        }
    }
}

// A read at full depth of 30-bit pixels whose space cannot be told keeps its
// 10-bit samples through the conversion: two reds a 10-bit step apart stay
// apart, which an 8-bit conversion would merge.
TEST(BoundedImageColourSpace, ThirtyBitPixelsKeepTheirDepthThroughTheConversion)
{
    for (QImage::Format const format : {QImage::Format_A2RGB30_Premultiplied, QImage::Format_RGB30}) {
        SCOPED_TRACE(int(format));
        QImage image(2, 1, format);
        image.setPixelColor(0, 0, QColor::fromRgba64(qRgba64(quint16(512 * 64), 0, 0, 0xffff)));
        image.setPixelColor(1, 0, QColor::fromRgba64(qRgba64(quint16(513 * 64), 0, 0, 0xffff)));
        // ProPhoto RGB's profile reads back with a curve of its own.
        image.setColorSpace(QImage::fromData(colourSpacePng(QColorSpace(QColorSpace::ProPhotoRgb), false)).colorSpace());
        ASSERT_EQ(image.colorSpace().transferFunction(), QColorSpace::TransferFunction::Custom);
        Gorvik::makeColourSpaceTellable(image);
        EXPECT_EQ(image.format(), format);
        EXPECT_EQ(image.colorSpace(), QColorSpace(QColorSpace::SRgb));
        EXPECT_NE(image.pixelColor(0, 0).rgba64(), image.pixelColor(1, 0).rgba64());
    }
}
