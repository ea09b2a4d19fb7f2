/*
 * Checks the Gorvik::Zlib buffer functions against their length bound, against zlib itself and
 * against bad arguments and damaged streams. Data goes through the helper compressed, which sizes
 * its buffer by getMaxCompressedLen, and comes back through both zlib's uncompress and the
 * wrapper's. Failure is reported as -1, so a length of 0 remains a valid result for empty data.
 */
#include <gorvik_core/zlib_buffer.h>

#include <incompressible_bytes.h>
#include <qt_printers.h>

#include <QByteArray>

#include <gtest/gtest.h>

#include <climits>

#include <zlib.h>

namespace {

// On failure this records a test failure and returns an empty array, which no successful call
// gives, as even empty input takes some bytes. EXPECT is used because ASSERT needs a function
// returning void.
QByteArray compressed(QByteArray const& data, int level)
{
    QByteArray out(Gorvik::Zlib::getMaxCompressedLen(data.size()), Qt::Uninitialized);
    int const length = Gorvik::Zlib::compress(data.constData(), data.size(), out.data(), out.size(), level);
    EXPECT_GE(length, 0);
    out.resize(qMax(length, 0));
    return out;
}

TEST(ZlibBuffer, MaxCompressedLengthFollowsTheFormula)
{
    // The bound is n plus 5 bytes for each started block of 16384 bytes, at least one, plus 6. For
    // 16385 that is two blocks: 16385 + 10 + 6 = 16401. A negative length, or a bound too large
    // for an int, gives -1.
    struct Case {
        int n;
        int expected;
    } const cases[] = {
        {-1, -1},
        {0, 11}, // an empty stream stored at level 0 takes 11 bytes
        {1, 12},
        {16384, 16395},
        {16385, 16401},
        {1000000, 1000000 + 5 * 62 + 6},
        {INT_MAX - 100, -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Gorvik::Zlib::getMaxCompressedLen(c.n), c.expected);
    }
}

TEST(ZlibBuffer, RoundTripsAtEveryLevelWithinTheMaximumLength)
{
    // Random bytes are the incompressible worst case for the bound.
    QByteArray const inputs[] = {QByteArray(), QByteArray("x"), QByteArray(100000, 'a'),
                                 incompressibleBytes(16384, 1), incompressibleBytes(70001, 2)};
    for (QByteArray const& input : inputs) {
        // Level -1 asks zlib for its default; 0 stores without compressing.
        for (int level = -1; level <= 9; ++level) {
            SCOPED_TRACE(testing::Message() << "size " << input.size() << " level " << level);
            QByteArray const packed = compressed(input, level);
            ASSERT_FALSE(packed.isEmpty());
            EXPECT_LE(packed.size(), Gorvik::Zlib::getMaxCompressedLen(input.size()));
            // A zlib stream with deflate and a 32 KiB window, readable by zlib itself.
            EXPECT_EQ(quint8(packed[0]), 0x78);
            // The spare byte keeps the buffer from being empty for empty input and lets a result
            // one byte too long show up in the comparison.
            QByteArray viaZlib(input.size() + 1, Qt::Uninitialized);
            uLongf viaZlibLength = uLongf(viaZlib.size());
            ASSERT_EQ(::uncompress(reinterpret_cast<Bytef*>(viaZlib.data()), &viaZlibLength,
                                   reinterpret_cast<Bytef const*>(packed.constData()), uLong(packed.size())),
                      Z_OK);
            EXPECT_EQ(viaZlib.left(int(viaZlibLength)), input);

            // Exactly the input's size, so a capacity that just fits must be enough, including 0
            // for empty input.
            QByteArray out(input.size(), Qt::Uninitialized);
            EXPECT_EQ(Gorvik::Zlib::uncompress(packed.constData(), packed.size(), out.data(), out.size()), input.size());
            EXPECT_EQ(out, input);
        }
    }
}

TEST(ZlibBuffer, CompressFailsWhenTheOutputDoesNotFitOrTheArgumentsAreWrong)
{
    QByteArray const input = incompressibleBytes(5000, 3);
    QByteArray const packed = compressed(input, -1);
    QByteArray out(packed.size(), Qt::Uninitialized);
    // One byte short must fail, while the last call below shows that the exact size succeeds.
    EXPECT_EQ(Gorvik::Zlib::compress(input.constData(), input.size(), out.data(), packed.size() - 1, -1), -1);
    EXPECT_EQ(Gorvik::Zlib::compress(input.constData(), input.size(), out.data(), 0, -1), -1);
    EXPECT_EQ(Gorvik::Zlib::compress(input.constData(), input.size(), out.data(), out.size(), 10), -1);
    EXPECT_EQ(Gorvik::Zlib::compress(input.constData(), -1, out.data(), out.size(), -1), -1);
    EXPECT_EQ(Gorvik::Zlib::compress(input.constData(), input.size(), out.data(), out.size(), -1), packed.size());
}

TEST(ZlibBuffer, UncompressRejectsDamagedIncompleteOrOversizedStreams)
{
    // Random bytes followed by a long run give the stream both incompressible and highly
    // compressible data.
    QByteArray const input = incompressibleBytes(3000, 4) + QByteArray(3000, 'z');
    QByteArray const packed = compressed(input, 6);

    QByteArray badHeader = packed;
    // The first two bytes, read as one big-endian number, must be a multiple of 31; adding 256
    // shifts the remainder by 8 and breaks that.
    badHeader[0] = char(0x79);
    QByteArray badChecksum = packed;
    // The stream ends with the Adler-32 checksum, so the data still decodes and only the final
    // comparison can fail.
    badChecksum[badChecksum.size() - 1] = char(badChecksum[badChecksum.size() - 1] ^ 1);
    QByteArray badData = packed;
    badData[packed.size() / 2] = char(~badData[packed.size() / 2]);
    QByteArray gzipFramed = packed;
    // Puts the two gzip magic bytes over the zlib header; gzip framing is not accepted.
    gzipFramed[0] = char(0x1f);
    gzipFramed[1] = char(0x8b);

    struct Case {
        char const* name;
        QByteArray stream;
        int capacity;
    } const cases[] = {
        {"one byte too small", packed, input.size() - 1},
        {"no room", packed, 0},
        {"truncated", packed.left(packed.size() - 1), input.size()},
        {"half", packed.left(packed.size() / 2), input.size()},
        {"header only", packed.left(2), input.size()},
        {"empty", QByteArray(), input.size()},
        {"bad header", badHeader, input.size()},
        {"bad checksum", badChecksum, input.size()},
        {"damaged data", badData, input.size()},
        {"gzip header", gzipFramed, input.size()},
        {"garbage", incompressibleBytes(500, 5), input.size()},
        {"negative capacity", packed, -1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Larger than any capacity passed below, so the capacity argument is what limits the
        // output.
        QByteArray out(input.size() + 16, Qt::Uninitialized);
        EXPECT_EQ(Gorvik::Zlib::uncompress(c.stream.constData(), c.stream.size(), out.data(), c.capacity), -1);
    }
}

} // namespace
