#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

QRect const kArea(10, 20, 30, 40);
QRect const kOther(1, 2, 3, 4);

// A small picture with 16-bit channels that 8 bits could not hold.
QImage deepImage()
{
    QImage image(3, 2, QImage::Format_RGBX64);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor::fromRgba64(quint16(1000 * x + 257), quint16(40000 + y), 12345));
    return image;
}

TEST(VideoSnapshotState, OneRequestAtATime)
{
    VideoSnapshotState state;
    EXPECT_TRUE(state.areaA.isNull());
    EXPECT_EQ(state.areaB, QRect(QPoint(-1, -1), QPoint(-1, -1)));

    state.setSnapshot(deepImage(), VideoSnapshotState::Jpeg);
    EXPECT_TRUE(state.image.isNull());
    EXPECT_EQ(state.snapshotType, 0);

    state.requestEyeDropperSnapshot(kArea, kOther);
    state.requestCanvasBackground(kOther);
    state.requestCustomTestPattern(kOther, SnapshotSource(1), 4);
    EXPECT_EQ(state.requestType, VideoSnapshotState::EyeDropper);
    EXPECT_EQ(state.areaA, kArea);
    EXPECT_EQ(state.areaB, kOther);
    EXPECT_FALSE(state.frameIndex.has_value());

    state.setSnapshot(deepImage(), VideoSnapshotState::Jpeg);
    EXPECT_EQ(state.snapshotType, VideoSnapshotState::EyeDropper);
    EXPECT_EQ(state.format, VideoSnapshotState::Jpeg);
    EXPECT_FALSE(state.image.isNull());

    state.snapshotCount = 4;
    state.reset();
    EXPECT_EQ(state.requestType, 0);
    EXPECT_EQ(state.snapshotType, 0);
    EXPECT_TRUE(state.image.isNull());
    EXPECT_EQ(state.snapshotCount, 4u);

    state.requestCustomTestPattern(kArea, SnapshotSource(1), 4);
    EXPECT_EQ(state.requestType, VideoSnapshotState::CustomTestPattern);
    EXPECT_EQ(state.areaA, kArea);
    EXPECT_EQ(state.areaB, kArea);
    EXPECT_EQ(state.frameIndex, 4);
    EXPECT_EQ(state.snapshotSource, SnapshotSource(1));
    state.reset();
    EXPECT_FALSE(state.frameIndex || state.snapshotSource);

    state.requestCanvasBackground(kOther);
    EXPECT_EQ(state.requestType, VideoSnapshotState::CanvasBackground);
    EXPECT_EQ(state.areaA, kOther);
    EXPECT_EQ(state.areaB, kOther);
}

TEST(VideoSnapshotState, SuffixesAndEncodings)
{
    EXPECT_EQ(VideoSnapshotState::getSuffix(VideoSnapshotState::SnapshotFormat(0)), QByteArray("tiff"));
    EXPECT_EQ(VideoSnapshotState::getSuffix(VideoSnapshotState::SnapshotFormat(7)), QByteArray("tiff"));
    EXPECT_EQ(VideoSnapshotState::getSuffix(VideoSnapshotState::Jpeg), QByteArray("jpeg"));

    VideoSnapshotState state;
    EXPECT_TRUE(state.saveImage().isEmpty());
    state.image = deepImage();
    state.format = VideoSnapshotState::Jpeg;
    EXPECT_TRUE(state.saveImage().startsWith("\xff\xd8"));
    state.format = VideoSnapshotState::SnapshotFormat(7);
    QByteArray const tiff = state.saveImage();
    EXPECT_TRUE(tiff.startsWith("II*") || tiff.startsWith("MM"));
}

TEST(VideoSnapshotState, TiffSnapshotRoundTripsAtSixteenBits)
{
    VideoSnapshotState state;
    state.requestCustomTestPattern(kArea, SnapshotSource(1), -2);
    state.setSnapshot(deepImage(), VideoSnapshotState::Tiff);
    state.snapshotCount = 3;
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { state.save(out); });
    QByteArray const encoded = state.saveImage();
    QByteArray const head = QByteArray::fromHex("02 0000000a 00000014 00000027 0000003b 0000000a 00000014 00000027 "
                                                "0000003b 02");
    ASSERT_TRUE(bytes.startsWith(head));
    QByteArray const tail = QByteArray::fromHex("00000003 0025 01 fffffffe 0025 01 01 00");
    EXPECT_EQ(bytes.mid(head.size() + 4, encoded.size()), encoded);
    EXPECT_TRUE(bytes.endsWith(tail));
    EXPECT_EQ(bytes.size(), head.size() + 4 + encoded.size() + tail.size());

    VideoSnapshotState read;
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.requestType, VideoSnapshotState::CustomTestPattern);
    EXPECT_EQ(read.snapshotType, VideoSnapshotState::CustomTestPattern);
    EXPECT_EQ(read.frameIndex, -2);
    EXPECT_EQ(read.snapshotSource, SnapshotSource(1));
    EXPECT_EQ(read.snapshotCount, 3u);
    ASSERT_EQ(read.image.size(), QSize(3, 2));
    QImage const original = deepImage();
    QImage const decoded = read.image.convertToFormat(QImage::Format_RGBX64);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(quint64(decoded.pixelColor(x, y).rgba64()), quint64(original.pixelColor(x, y).rgba64())) << x << "," << y;
    std::unique_ptr<VideoSnapshotState> const copy(read.clone());
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { copy->save(out); }), bytes);
}

TEST(VideoSnapshotState, OlderLayoutsAndDamagedImages)
{
    QByteArray const head = QByteArray::fromHex("03 00000000 00000000 00000001 00000001 00000000 00000000 00000001 "
                                                 "00000001 03");
    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
        quint32 count;
        std::optional<qint32> frame;
        bool hasSource;
        VideoSnapshotState::SnapshotFormat format;
    };
    QByteArray const noImage = QByteArray::fromHex("ffffffff");
    QByteArray const junkImage = QByteArray::fromHex("00000004 deadbeef");
    Case const cases[] = {
        {"424", 424, head + noImage, 1, std::nullopt, false, VideoSnapshotState::Tiff},
        {"444", 444, head + junkImage + QByteArray::fromHex("00000005"), 5, std::nullopt, false,
         VideoSnapshotState::Tiff},
        {"449: source left empty", 449, head + noImage + QByteArray::fromHex("00000005 0025 01 00000007"), 5, 7, false,
         VideoSnapshotState::Tiff},
        {"450: flag false keeps values", 450, head + noImage + QByteArray::fromHex("00000005 0025 00 0025 01 02"), 5,
         std::nullopt, true, VideoSnapshotState::Tiff},
        {"451", 451, head + noImage + QByteArray::fromHex("00000005 0025 00 0025 00 01"), 5, std::nullopt, false,
         VideoSnapshotState::Jpeg},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VideoSnapshotState read;
        read.image = QImage(1, 1, QImage::Format_RGB32);
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.requestType, VideoSnapshotState::CanvasBackground);
        EXPECT_EQ(read.areaA, QRect(0, 0, 2, 2));
        EXPECT_TRUE(read.image.isNull());
        EXPECT_EQ(read.snapshotCount, c.count);
        EXPECT_EQ(read.frameIndex, c.frame);
        EXPECT_EQ(read.snapshotSource.has_value(), c.hasSource);
        EXPECT_EQ(read.format, c.format);
    }
    for (QByteArray const& damaged :
         {head, head + QByteArray::fromHex("7fffffff 00"), head + noImage + QByteArray::fromHex("00000005 0026 00")}) {
        SCOPED_TRACE(damaged.toHex().toStdString());
        VideoSnapshotState read;
        EXPECT_THROW(readFrom(damaged, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }),
                     std::runtime_error);
    }
}

} // namespace
