/*
 * Checks FrameImageData, which holds a frame as a zlib stream together with its unpacked size.
 * Good and damaged bytes go through compressing, saving, loading and unpacking in memory, and the
 * tests compare the bytes and error texts that come out. streamOf builds streams by hand so that
 * the stated size and the data can disagree. The load limit is static state shared by all frames
 * in the process, so the test that sets it also has to turn it off.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/frame_store/frame_image_data.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// A linear congruential generator with a fixed start gives the same bytes on each run. The top
// byte of the state is taken because the low bits of such a generator repeat after short periods,
// which deflate could squeeze.
QByteArray noise(int length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    quint32 state = 12345;
    for (char& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = char(state >> 24);
    }
    return bytes;
}

// Puts the size first and then the data with its own length, the order in which load reads them.
// Nothing is checked here, so size may be negative or disagree with the data.
QByteArray streamOf(qint32 size, QByteArray const& data)
{
    return bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { out << size << data; });
}

TEST(FrameImageData, CompressionRoundTrips)
{
    struct Case {
        char const* name;
        QByteArray data;
    };
    Case const cases[] = {
        {"empty", QByteArray("")},
        {"one byte", QByteArray("x")},
        {"repetitive", QByteArray(200000, 'a')},
        {"incompressible", noise(20000)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray const packed = FrameImageData::compressImageData(c.data);
        ASSERT_FALSE(packed.isNull());
        // A zlib stream (RFC 1950): deflate with a 32K window, default level.
        EXPECT_EQ(quint8(packed.at(0)), 0x78);
        EXPECT_EQ(quint8(packed.at(1)), 0x9c);
        QString error;
        QByteArray const unpacked = FrameImageData::decompressImageData(c.data.size(), packed, &error);
        // Null stands for failure, so an empty image has to come back empty but not null.
        // Comparing the bytes alone would not tell, as QByteArray treats null and empty as equal.
        EXPECT_FALSE(unpacked.isNull());
        EXPECT_EQ(unpacked, c.data);
        EXPECT_EQ(error, QString());

        FrameImageData frame;
        frame.uncompressedSize = c.data.size();
        frame.compressedData = packed;
        FrameImageData read;
        QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { frame.save(out); });
        EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.imageData(), c.data);
        // The caller owns what clone returns.
        std::unique_ptr<FrameImageData> const copy(read.clone());
        EXPECT_EQ(copy->uncompressedSize, c.data.size());
        EXPECT_EQ(copy->compressedData, packed);
    }
}

TEST(FrameImageData, StreamsTheSizeThenTheCompressedBytes)
{
    FrameImageData frame;
    frame.uncompressedSize = 1;
    frame.compressedData = FrameImageData::compressImageData("A");
    // One byte of data keeps the stream short enough to spell out: size 1, length 9, the header
    // 789c, the deflate data 7304 00 and the Adler-32 sum. For "A" (65) the low half of the sum is
    // 1 + 65 = 66, and the high half, which adds up the low ones, is 66 too, hence 0042 twice.
    EXPECT_EQ(bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { frame.save(out); }),
              QByteArray::fromHex("00000001 00000009 789c 7304 00 0042 0042"));
    EXPECT_EQ(frame.getInstanceTag(), 326u);

    // Saving a frame that was never given data is a programming error.
    FrameImageData const empty;
    EXPECT_EQ(errorOf([&] { bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { empty.save(out); }); }),
              "Assert: '!compressedImageData.isNull()' is FALSE");
}

TEST(FrameImageData, DamagedFramesFailTheirLoadWithTheReason)
{
    QByteArray const packed = FrameImageData::compressImageData(QByteArray(1000, 'z'));
    QByteArray truncatedStream = packed;
    // A zlib stream ends in a 4-byte checksum, so this also takes the last 2 bytes of the deflate
    // data.
    truncatedStream.chop(6);
    QByteArray flipped = packed;
    // Byte 4 lies behind the 2-byte header, so the header stays valid and the damage is in the
    // compressed data.
    flipped[4] = char(flipped[4] ^ 0x55);
    struct Case {
        char const* name;
        QByteArray stream;
        char const* error;
    };
    // The texts tell two reasons apart. A length of -1 means unpacking failed, which includes 1000
    // bytes not fitting a stated size of 10. The other text means the sizes disagree, as with 1000
    // against 1001. A null error marks streams that end too early: they must throw, but with any
    // text.
    Case const cases[] = {
        {"not zlib", streamOf(5, "hello"), "Assert: 'unpackedLen != -1' is FALSE"},
        {"cut short", streamOf(1000, truncatedStream), "Assert: 'unpackedLen != -1' is FALSE"},
        {"damaged bytes", streamOf(1000, flipped), "Assert: 'unpackedLen != -1' is FALSE"},
        {"size too small", streamOf(10, packed), "Assert: 'unpackedLen != -1' is FALSE"},
        {"size too large", streamOf(1001, packed), "Assert: 'unpackedLen == originalSize' is FALSE"},
        // Sizes that would only make us allocate are refused before any allocation.
        {"negative size", streamOf(-1, packed), "Assert: 'unpackedLen == originalSize' is FALSE"},
        {"largest size", streamOf(0x7fffffff, packed), "Assert: 'unpackedLen == originalSize' is FALSE"},
        {"size beyond the data", streamOf(10000000, packed), "Assert: 'unpackedLen == originalSize' is FALSE"},
        {"null data", streamOf(0, QByteArray()), "Assert: 'unpackedLen != -1' is FALSE"},
        {"empty", QByteArray(), nullptr},
        {"size only", QByteArray::fromHex("000003e8"), nullptr},
        {"data cut short", streamOf(1000, packed).left(12), nullptr},
        {"huge data length", QByteArray::fromHex("000003e8 7ffffff0 789c"), nullptr},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FrameImageData frame;
        // Starting from a valid image lets the last check of the loop see whether a failed load
        // has overwritten a field.
        frame.uncompressedSize = 1;
        frame.compressedData = FrameImageData::compressImageData("A");
        std::string const error
            = errorOf([&] { readFrom(c.stream, Halcyte::archiveVersion, [&](InStream& in) { frame.load(in); }); });
        if (c.error)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_NE(error, "(no exception)");
        // The frame keeps what it had.
        EXPECT_EQ(frame.imageData(), QByteArray("A"));
    }
}

TEST(FrameImageData, ADamagedStoredFrameGivesNoImage)
{
    FrameImageData frame;
    frame.uncompressedSize = 4;
    // The length is passed because the literal contains a zero byte, where conversion from a plain
    // C string would stop. The header is valid, but the data ends inside its first block.
    frame.compressedData = QByteArray("\x78\x9c\x00\x01", 4);
    QString error;
    EXPECT_TRUE(frame.imageData(&error).isNull());
    EXPECT_EQ(error, QStringLiteral("Assert: 'unpackedLen != -1' is FALSE"));
    // This stream is sound but unpacks to 3 bytes while uncompressedSize still says 4, so the
    // second reason replaces the first in error.
    frame.compressedData = FrameImageData::compressImageData("abc");
    EXPECT_TRUE(frame.imageData(&error).isNull());
    EXPECT_EQ(error, QStringLiteral("Assert: 'unpackedLen == originalSize' is FALSE"));
}

TEST(FrameImageData, LimitedLoadingDropsTheBytes)
{
    QByteArray const packed = FrameImageData::compressImageData("picture");
    // The limit outlasts this frame and this test; until stopLimitingLoading runs, loads drop
    // their bytes.
    FrameImageData::loadLimitStatus = 2;
    FrameImageData frame;
    // Even damaged bytes are not looked at: they are dropped unread.
    EXPECT_EQ(readFrom(streamOf(7, packed), Halcyte::archiveVersion, [&](InStream& in) { frame.load(in); }), 0);
    EXPECT_EQ(frame.uncompressedSize, 7);
    EXPECT_TRUE(frame.compressedData.isNull());
    EXPECT_EQ(FrameImageData::unwantedData, packed);
    // These bytes are no zlib stream, and the load succeeds because it does not try to unpack
    // them.
    EXPECT_EQ(readFrom(streamOf(3, "bad"), Halcyte::archiveVersion, [&](InStream& in) { frame.load(in); }), 0);

    FrameImageData::stopLimitingLoading();
    EXPECT_EQ(FrameImageData::loadLimitStatus, 0);
    EXPECT_TRUE(FrameImageData::unwantedData.isNull());
    // The stream that lost its bytes above is now kept in full, in the same frame object.
    EXPECT_EQ(readFrom(streamOf(7, packed), Halcyte::archiveVersion, [&](InStream& in) { frame.load(in); }), 0);
    EXPECT_EQ(frame.imageData(), QByteArray("picture"));
}

} // namespace
