#include <gorvik_core/io/gzip_inflater.h>

#include <qt_printers.h>

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <zlib.h>

namespace GzipInflaterTestCases {

namespace {

QByteArray patternBytes(int size)
{
    std::mt19937 random(7);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random() % 16);
    return bytes;
}

// One gzip member of the data at the zlib level.
QByteArray gzipped(QByteArray const& data, int level)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))) + 64, Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

struct Result {
    QByteArray data;
    bool ok;
    QString error;
};

// Reads everything, the input handed over in blocks of at most `blockSize`.
Result inflateAll(QByteArray const& input, int blockSize)
{
    int offset = 0;
    GzipInflater inflater([&](char const** block) -> qint64 {
        int const length = std::min(blockSize, input.size() - offset);
        *block = input.constData() + offset;
        offset += length;
        return length;
    });
    Result result{QByteArray(), true, QString()};
    char const* block = nullptr;
    for (;;) {
        qint64 const length = inflater.read(&block);
        if (length <= 0) {
            result.ok = length == 0;
            break;
        }
        result.data.append(block, int(length));
    }
    EXPECT_EQ(inflater.failed(), !result.ok);
    result.error = inflater.errorString();
    return result;
}

QByteArray flipped(QByteArray bytes, int index)
{
    bytes[index] = char(~bytes[index]);
    return bytes;
}

QByteArray withTrailerWord(QByteArray bytes, int fromEnd, quint32 delta)
{
    int const at = bytes.size() - fromEnd;
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    value += delta;
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
    return bytes;
}

QByteArray const kData = patternBytes(100000);
QByteArray const kStored = gzipped(kData, 0);
QByteArray const kCompressed = gzipped(kData, 9);

TEST(GzipInflaterTest, ReadsWholeStreamsInAnyBlocks)
{
    QByteArray const second = patternBytes(300);
    struct Case {
        char const* name;
        QByteArray input;
        QByteArray expected;
    } const cases[] = {
        {"stored", kStored, kData},
        {"compressed", kCompressed, kData},
        {"two members", kCompressed + gzipped(second, 6), kData + second},
        {"bytes after the last member", kStored + QByteArray(700, '\0'), kData},
        {"empty member", gzipped(QByteArray(), 6), QByteArray()},
        {"not gzip: handed out unchanged", second, second},
        {"nothing", QByteArray(), QByteArray()},
    };
    for (Case const& c : cases) {
        for (int blockSize : {1, 1000, 1 << 20}) {
            SCOPED_TRACE(std::string(c.name) + " in blocks of " + std::to_string(blockSize));
            Result const result = inflateAll(c.input, blockSize);
            EXPECT_TRUE(result.ok) << result.error.toStdString();
            EXPECT_EQ(result.data, c.expected);
        }
    }
}

TEST(GzipInflaterTest, DamageIsAnErrorNamingADamagedFile)
{
    struct Case {
        char const* name;
        QByteArray input;
    } const cases[] = {
        {"a byte of stored data flipped", flipped(kStored, kStored.size() / 2)},
        {"a byte of compressed data flipped", flipped(kCompressed, kCompressed.size() / 2)},
        {"checksum changed", withTrailerWord(kStored, 8, 1)},
        {"length one more", withTrailerWord(kStored, 4, 1)},
        {"length one less", withTrailerWord(kCompressed, 4, quint32(-1))},
        {"trailer cut", kStored.left(kStored.size() - 3)},
        {"cut in the data", kCompressed.left(kCompressed.size() / 2)},
        {"header only", kStored.left(10)},
        {"second member damaged", kStored + flipped(kStored, kStored.size() - 6)},
        {"magic without a method", QByteArray("\x1f\x8b\x01\x00", 4)},
    };
    for (Case const& c : cases) {
        for (int blockSize : {1, 4096}) {
            SCOPED_TRACE(std::string(c.name) + " in blocks of " + std::to_string(blockSize));
            Result const result = inflateAll(c.input, blockSize);
            EXPECT_FALSE(result.ok);
            EXPECT_TRUE(result.error.startsWith("Damaged file")) << result.error.toStdString();
        }
    }
}

TEST(GzipInflaterTest, FinishChecksTheRestAndReadErrorsFail)
{
    // A reader that stops early still learns of damage after where it stopped.
    QByteArray const damaged = withTrailerWord(kStored, 8, 1);
    int offset = 0;
    GzipInflater inflater([&](char const** block) -> qint64 {
        int const length = std::min(512, damaged.size() - offset);
        *block = damaged.constData() + offset;
        offset += length;
        return length;
    });
    char const* block = nullptr;
    ASSERT_GT(inflater.read(&block), 0);
    EXPECT_FALSE(inflater.finish());
    EXPECT_TRUE(inflater.errorString().startsWith("Damaged file"));
    EXPECT_EQ(inflater.read(&block), -1) << "a failed stream stays failed";

    int calls = 0;
    GzipInflater unreadable([&](char const** b) -> qint64 {
        *b = kStored.constData();
        return ++calls == 1 ? 100 : -1;
    });
    EXPECT_FALSE(unreadable.finish());
    EXPECT_FALSE(unreadable.errorString().isEmpty());
    EXPECT_FALSE(unreadable.errorString().startsWith("Damaged file")) << "a read error is not damage";
}

} // namespace

} // namespace GzipInflaterTestCases
