#include <gorvik_gui/prepared_image_reads.h>

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

namespace PreparedImageReadsTestCases {

class PreparedImageReadsTest : public ::testing::Test
{
protected:
    void TearDown() override { Gorvik::PreparedImageReads::clear(); }

    static bool find(QByteArray const& bytes, QSize const& fittedTo, Gorvik::BoundedImage& read)
    {
        return Gorvik::PreparedImageReads::find(bytes, QByteArray(), Gorvik::maximumImageSide,
                                                Gorvik::ImageDepth::EightBits, read, fittedTo);
    }
};

// A read kept fitted into a size (a thumbnail) is given for that size only:
// neither as the full read of the same bytes nor fitted into another size;
// the bytes are known by what they hold, not by the array that holds them.
TEST_F(PreparedImageReadsTest, AReadKeptFittedIsGivenForItsSizeAndTheBytesItWasMadeOf)
{
    QByteArray const bytes(1000, 'a');
    Gorvik::BoundedImage thumbnail;
    thumbnail.image = QImage(100, 20, QImage::Format_RGB32);
    Gorvik::PreparedImageReads::keep(bytes, QByteArray(), Gorvik::maximumImageSide, Gorvik::ImageDepth::EightBits,
                                     thumbnail, QSize(100, 56));

    QByteArray differing = bytes;
    differing[999] = 'b';
    struct Case
    {
        char const* name;
        QByteArray bytes;
        QSize fittedTo;
        bool found;
    };
    Case const cases[] = {
        {"the same bytes, fitted into the size", bytes, QSize(100, 56), true},
        {"a copy of the bytes", QByteArray(bytes.constData(), bytes.size()), QSize(100, 56), true},
        {"the full read", bytes, QSize(), false},
        {"another size", bytes, QSize(200, 112), false},
        {"other bytes of the same length", differing, QSize(100, 56), false},
        {"other bytes", QByteArray(999, 'a'), QSize(100, 56), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Gorvik::BoundedImage read;
        EXPECT_EQ(find(c.bytes, c.fittedTo, read), c.found);
        EXPECT_EQ(read.image.size(), c.found ? QSize(100, 20) : QSize(0, 0));
    }

    Gorvik::PreparedImageReads::clear();
    Gorvik::BoundedImage read;
    EXPECT_FALSE(find(bytes, QSize(100, 56), read)) << "nothing once cleared";
}

// The facts of a read kept ahead are given for bytes of the same content,
// without the image, and instead of reading them: these bytes are no image,
// yet are told as the kept read's. A cancelled read is not kept.
TEST_F(PreparedImageReadsTest, TheFactsOfAReadAreGivenForTheBytesItWasMadeOfInsteadOfReadingThem)
{
    QByteArray const bytes(1000, 'a');
    Gorvik::BoundedImage read;
    read.image = QImage(30, 20, QImage::Format_ARGB32);
    read.decodedFormat = QImage::Format_RGBA64;
    read.fileFormat = "png";
    Gorvik::PreparedImageReads::keepFacts(bytes, read);
    Gorvik::BoundedImage cancelled;
    cancelled.cancelled = true;
    QByteArray const other(999, 'a');
    Gorvik::PreparedImageReads::keepFacts(other, cancelled);

    Gorvik::ImageReadFacts const facts = Gorvik::PreparedImageReads::facts(QByteArray(bytes.constData(), bytes.size()));
    EXPECT_TRUE(facts.isImage);
    EXPECT_EQ(facts.size, QSize(30, 20));
    EXPECT_TRUE(facts.hasAlpha);
    EXPECT_EQ(facts.decodedFormat, QImage::Format_RGBA64);
    EXPECT_EQ(facts.fileFormat, QByteArray("png"));
    Gorvik::ImageReadFacts found;
    EXPECT_FALSE(Gorvik::PreparedImageReads::findFacts(other, found)) << "a cancelled read is not kept";
    QByteArray differing = bytes;
    differing[999] = 'b';
    EXPECT_FALSE(Gorvik::PreparedImageReads::findFacts(differing, found));

    Gorvik::PreparedImageReads::clear();
    EXPECT_FALSE(Gorvik::PreparedImageReads::findFacts(bytes, found)) << "nothing once cleared";
}

} // namespace PreparedImageReadsTestCases
