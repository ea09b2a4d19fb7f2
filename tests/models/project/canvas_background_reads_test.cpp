#include <models/project/canvas_background_images.h>
#include <models/project/canvas_background_reads.h>

#include <fake_user_prompts.h>
#include <photo_png.h>
#include <window_thread_read_guard.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>

namespace CanvasBackgroundReadsTestCases {

// The canvas asked for one background after another, then for one after
// it forgot: only the latest asked is told, read and kept, and one asked
// again while it is read is read once; a read that failed is told once.
TEST(CanvasBackgroundReadsTest, OnlyTheLatestBackgroundAskedIsToldAndKept)
{
    WindowThreadReadGuard const guard;
    FakeUserPrompts prompts;
    CanvasBackgroundImages::clear();
    QByteArray const red = plainPng(QSize(40, 20), Qt::red);
    QByteArray const blue = plainPng(QSize(30, 10), Qt::blue);
    QByteArray const junk("not an image");
    CanvasBackgroundReads reads;
    QSignalSpy told(&reads, &CanvasBackgroundReads::backgroundRead);

    reads.read(red);
    reads.read(blue);
    reads.read(blue);
    EXPECT_TRUE(reads.isPending());
    ASSERT_TRUE(told.wait(30000));
    reads.forget();
    EXPECT_FALSE(reads.isPending());
    reads.read(junk);
    while (told.count() < 2)
        ASSERT_TRUE(told.wait(30000));

    ASSERT_EQ(told.count(), 2);
    EXPECT_EQ(told.at(0).at(0).toByteArray(), blue);
    EXPECT_EQ(told.at(1).at(0).toByteArray(), junk);
    QImage image;
    ASSERT_TRUE(CanvasBackgroundImages::find(blue, image));
    EXPECT_EQ(image.size(), QSize(30, 10));
    ASSERT_TRUE(CanvasBackgroundImages::find(junk, image));
    EXPECT_TRUE(image.isNull()) << "kept refused, so that it is not read again";
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].title, QStringLiteral("Pictures Not Shown"));
    CanvasBackgroundImages::clear();
}

// The few latest reads are kept; the oldest goes first, and a read found
// counts as used.
TEST(CanvasBackgroundReadsTest, TheLatestFewReadsAreKept)
{
    CanvasBackgroundImages::clear();
    std::vector<QByteArray> bytes;
    for (int i = 0; i <= CanvasBackgroundImages::kept; ++i)
        bytes.push_back(QByteArray("image ") + QByteArray::number(i));
    QImage const image(4, 2, QImage::Format_RGB32);
    QImage found;
    for (int i = 0; i < CanvasBackgroundImages::kept; ++i)
        CanvasBackgroundImages::keep(bytes[i], image);
    ASSERT_TRUE(CanvasBackgroundImages::find(bytes[0], found));
    CanvasBackgroundImages::keep(bytes.back(), image);
    EXPECT_TRUE(CanvasBackgroundImages::find(bytes[0], found)) << "used last";
    EXPECT_FALSE(CanvasBackgroundImages::find(bytes[1], found)) << "the oldest used";
    for (int i = 2; i <= CanvasBackgroundImages::kept; ++i)
        EXPECT_TRUE(CanvasBackgroundImages::find(bytes[i], found)) << i;
    CanvasBackgroundImages::clear();
    EXPECT_FALSE(CanvasBackgroundImages::find(bytes[0], found));
}

} // namespace CanvasBackgroundReadsTestCases
