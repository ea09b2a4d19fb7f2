#include <models/frames/frame_thumbnail_reads.h>

#include <halcyte_objects/frame_store/frame_image_data.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QSignalSpy>

#include <vector>

namespace FrameThumbnailReadsTestCases {

// A frame's stored (compressed) bytes of a PNG of one colour.
struct StoredFrame
{
    explicit StoredFrame(QColor const& colour)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        size = bytes.size();
        compressed = FrameImageData::compressImageData(bytes);
    }
    QByteArray compressed;
    int size = 0;
};

QSize const fitted(20, 10);

// Asked again, a frame is told the read of its latest bytes only; a frame
// forgotten is told nothing; the others are read in turn, each once.
TEST(FrameThumbnailReadsTest, OnlyTheLatestReadOfAFrameNotForgottenIsTold)
{
    StoredFrame const red(Qt::red);
    StoredFrame const blue(Qt::blue);
    FrameThumbnailReads reads;
    QSignalSpy told(&reads, &FrameThumbnailReads::thumbnailRead);
    reads.read(1, red.compressed, red.size, fitted);
    reads.read(1, blue.compressed, blue.size, fitted);
    reads.read(2, red.compressed, red.size, fitted);
    reads.read(3, blue.compressed, blue.size, fitted);
    reads.forget(3);
    EXPECT_FALSE(reads.isPending(3));
    reads.read(4, red.compressed, red.size, fitted);
    EXPECT_TRUE(reads.isPending(1));
    while (told.count() < 3)
        ASSERT_TRUE(told.wait(30000));
    struct Told {
        unsigned int frame;
        QRgb colour;
    };
    Told const expected[] = {{1, qRgb(0, 0, 255)}, {2, qRgb(255, 0, 0)}, {4, qRgb(255, 0, 0)}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(told.at(i).at(0).toUInt(), expected[i].frame);
        QImage const thumbnail = told.at(i).at(1).value<QImage>();
        EXPECT_EQ(thumbnail.size(), fitted);
        EXPECT_EQ(thumbnail.pixel(10, 5) & 0xFFFFFF, expected[i].colour & 0xFFFFFF);
    }
    EXPECT_FALSE(reads.isPending(1));
    EXPECT_FALSE(reads.isPending(4));
}

// Bytes that do not inflate to their size give a null thumbnail, told.
TEST(FrameThumbnailReadsTest, DamagedBytesAreToldAsNoThumbnail)
{
    StoredFrame const red(Qt::red);
    FrameThumbnailReads reads;
    QSignalSpy told(&reads, &FrameThumbnailReads::thumbnailRead);
    reads.read(5, red.compressed.left(red.compressed.size() / 2), red.size, fitted);
    ASSERT_TRUE(told.wait(30000));
    EXPECT_EQ(told.at(0).at(0).toUInt(), 5u);
    EXPECT_TRUE(told.at(0).at(1).value<QImage>().isNull());
}

} // namespace FrameThumbnailReadsTestCases
