#include "firmware_test_helpers.h"

#include <halcyte_objects/firmware/c_file_random_access_data_interface.h>
#include <halcyte_objects/firmware/c_file_sequential_data_interface.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace FirmwareTest;

constexpr std::uint64_t kHugeOffset = std::numeric_limits<std::uint64_t>::max() - 2;

TEST(QByteArrayRandomAccessDataInterface, ReadsOnlyLocationZeroWithinBounds)
{
    QByteArrayRandomAccessDataInterface data(QByteArray("0123456789abcdef"));
    ASSERT_TRUE(data.init());
    char out[8] = {};
    LogCapture log;
    EXPECT_FALSE(data.read(out, 8, 10, 0));
    EXPECT_TRUE(traced(log, "offset: 0xa + len: 0x8 out of bounds"));
    EXPECT_TRUE(data.read(out, 6, 10, 0));
    EXPECT_EQ(std::string(out, 6), "abcdef");
    EXPECT_FALSE(data.read(out, 1, 0, 1));
    EXPECT_TRUE(traced(log, "location 1 not supported"));
    EXPECT_FALSE(data.read(out, 4, kHugeOffset, 0));
    EXPECT_FALSE(data.read(out, 1, std::uint64_t(1) << 32, 0));
    EXPECT_TRUE(data.finish());
}

TEST(QByteArrayRandomAccessDataInterface, WriteIsRefusedByTheReadMode)
{
    QByteArrayRandomAccessDataInterface data(QByteArray(4, 'x'));
    LogCapture log;
    EXPECT_FALSE(data.write("ab", 2, 0, 0));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"AbstractRandomAccessDataInterface::write() - In Read mode\n"});
}

TEST(StdVectorRandomAccessDataInterface, WriteGrowsTheLocationWithZeroBytes)
{
    StdVectorRandomAccessDataInterface data;
    ASSERT_TRUE(data.init());
    EXPECT_TRUE(data.write("abcd", 4, 100, 0));
    ByteVector const& written = *data.getWriteData(0);
    ASSERT_EQ(written.size(), 104u);
    EXPECT_EQ(written, [] { ByteVector v(100, 0); v.insert(v.end(), {'a', 'b', 'c', 'd'}); return v; }());
    EXPECT_TRUE(data.write("XY", 2, 1, 0));
    EXPECT_EQ(written.size(), 104u);
    EXPECT_EQ(written[1], 'X');

    LogCapture log;
    char out[4];
    EXPECT_FALSE(data.read(out, 4, 0, 0));
    EXPECT_TRUE(traced(log, "AbstractRandomAccessDataInterface::read() - In Write mode"));
    EXPECT_FALSE(data.write("a", 1, 0, 1));
    EXPECT_EQ(data.getWriteData(1), nullptr);
    EXPECT_FALSE(data.write("abcd", 4, kHugeOffset, 0));
    EXPECT_EQ(written.size(), 104u);

    ASSERT_TRUE(data.init());
    EXPECT_TRUE(data.getWriteData(0)->empty());
}

TEST(StdVectorRandomAccessDataInterface, ServesEveryListedLocationOnce)
{
    StdVectorRandomAccessDataInterface data(std::vector<Location>{3, 1, 3});
    EXPECT_TRUE(data.write("a", 1, 0, 1));
    EXPECT_TRUE(data.write("b", 1, 2, 3));
    EXPECT_EQ(data.getWriteData(3)->size(), 3u);
    EXPECT_EQ(data.getWriteData(0), nullptr);
}

TEST(StdVectorRandomAccessDataInterface, ReadModeServesTheGivenVectorWithinBounds)
{
    auto const bytes = std::make_shared<ByteVector const>(pattern(16, 1));
    StdVectorRandomAccessDataInterface data(bytes);
    std::uint8_t out[16];
    EXPECT_TRUE(data.read(out, 16, 0, 0));
    EXPECT_EQ(hex(out, 16), hex(*bytes));
    EXPECT_FALSE(data.read(out, 1, 16, 0));
    EXPECT_FALSE(data.read(out, 4, kHugeOffset, 0));
    EXPECT_FALSE(data.read(out, 1, 0, 2));
    EXPECT_FALSE(data.write("a", 1, 0, 0));
}

TEST(StdVectorSequentialDataInterface, HandsOutTheSourceInPieces)
{
    ByteVector const source = pattern(10, 3);
    StdVectorSequentialDataInterface data(ReadWrite::Read, &source);
    ASSERT_TRUE(data.init());
    EXPECT_EQ(data.getSize(), 10u);
    std::vector<std::size_t> sizes;
    ByteVector all;
    for (int i = 0; i < 4; ++i) {
        ByteVector piece(4);
        ASSERT_TRUE(data.read(piece));
        sizes.push_back(piece.size());
        all.insert(all.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 4, 2, 0}));
    EXPECT_EQ(all, source);
    EXPECT_EQ(data.getWriteData(), nullptr);
    EXPECT_FALSE(data.write("a", 1));
}

TEST(StdVectorSequentialDataInterface, WriteModeCollectsAndRefusesReading)
{
    StdVectorSequentialDataInterface data(ReadWrite::Write, nullptr);
    ASSERT_TRUE(data.init());
    EXPECT_TRUE(data.write("abc", 3));
    EXPECT_TRUE(data.write("de", 2));
    EXPECT_EQ(data.getSize(), 5u);
    EXPECT_EQ(*data.getWriteData(), (ByteVector{'a', 'b', 'c', 'd', 'e'}));
    ByteVector piece(2);
    EXPECT_FALSE(data.read(piece));
    ASSERT_TRUE(data.init());
    EXPECT_EQ(data.getSize(), 0u);

    StdVectorSequentialDataInterface noSource(ReadWrite::Read, nullptr);
    LogCapture log;
    EXPECT_FALSE(noSource.init());
    EXPECT_TRUE(traced(log, "::Read but readData is nullptr"));
}

TEST(CFileSequentialDataInterface, WritesAndReadsAFile)
{
    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("part.fw"));
    {
        CFileSequentialDataInterface out(ReadWrite::Write, path);
        ByteVector none(1);
        EXPECT_FALSE(out.read(none)); // not open yet
        ASSERT_TRUE(out.init());
        EXPECT_TRUE(out.write("hello ", 6));
        EXPECT_TRUE(out.write("world", 5));
        EXPECT_EQ(out.getSize(), 11u);
        ByteVector piece(3);
        EXPECT_FALSE(out.read(piece));
        EXPECT_TRUE(out.finish());
    }
    CFileSequentialDataInterface in(ReadWrite::Read, path);
    EXPECT_EQ(in.getSize(), 0u);
    ASSERT_TRUE(in.init());
    EXPECT_EQ(in.getSize(), 11u);
    ByteVector piece(8);
    ASSERT_TRUE(in.read(piece));
    EXPECT_EQ(std::string(piece.begin(), piece.end()), "hello wo");
    ASSERT_TRUE(in.read(piece));
    EXPECT_EQ(std::string(piece.begin(), piece.end()), "rld");
    EXPECT_FALSE(in.write("x", 1));

    CFileSequentialDataInterface missing(ReadWrite::Read, dir.filePath(QStringLiteral("none")));
    LogCapture log;
    EXPECT_FALSE(missing.init());
    EXPECT_TRUE(traced(log, "Failed to open file"));
}

TEST(CFileRandomAccessDataInterface, WritesAndReadsEachLocationFromItsStartOffset)
{
    QTemporaryDir dir;
    std::map<Location, QString> const paths{{0, dir.filePath(QStringLiteral("a"))},
                                            {4, dir.filePath(QStringLiteral("b"))}};
    {
        CFileRandomAccessDataInterface out(paths, ReadWrite::Write);
        ASSERT_TRUE(out.init());
        EXPECT_TRUE(out.write("abcd", 4, 2, 0));
        EXPECT_TRUE(out.write("wxyz", 4, 0, 4));
        EXPECT_FALSE(out.write("q", 1, 0, 9));
        EXPECT_TRUE(out.finish());
    }
    CFileRandomAccessDataInterface in(paths, ReadWrite::Read);
    char out[4] = {};
    EXPECT_FALSE(in.read(out, 1, 0, 0)); // not opened
    ASSERT_TRUE(in.init());
    EXPECT_TRUE(in.read(out, 4, 2, 0));
    EXPECT_EQ(std::string(out, 4), "abcd");
    EXPECT_TRUE(in.setStartOffset(1, 4));
    EXPECT_TRUE(in.read(out, 3, 0, 4));
    EXPECT_EQ(std::string(out, 3), "xyz");
    EXPECT_FALSE(in.read(out, 4, 1, 4)); // past the end
    EXPECT_FALSE(in.read(out, 1, kHugeOffset, 4));
    EXPECT_FALSE(in.setStartOffset(0, 7));
    EXPECT_FALSE(in.read(out, 1, 0, 7));
}

TEST(CFileRandomAccessDataInterface, InitOpensNothingWhenItCannotOpenEverything)
{
    QTemporaryDir dir;
    QString const created = dir.filePath(QStringLiteral("created"));
    std::map<Location, QString> const paths{{0, created}, {1, dir.filePath(QStringLiteral("no/such/folder/file"))}};
    CFileRandomAccessDataInterface out(paths, ReadWrite::Write);
    LogCapture log;
    EXPECT_FALSE(out.init());
    EXPECT_TRUE(traced(log, "failed to open"));
    EXPECT_FALSE(out.write("a", 1, 0, 0)); // location 0 was closed again

    CFileRandomAccessDataInterface both(dir.filePath(QStringLiteral("rw")), ReadWrite::ReadWrite);
    EXPECT_FALSE(both.init());
    EXPECT_TRUE(traced(log, "ReadWrite not supported"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("rw"))));
}

TEST(CFileRandomAccessDataInterface, OffsetsPastFourGibibytesReachTheirOwnBytes)
{
    QTemporaryDir dir;
    QString const path = dir.filePath(QStringLiteral("sparse"));
    std::uint64_t const far = (std::uint64_t(1) << 32) + 8;
    {
        CFileRandomAccessDataInterface out(path, ReadWrite::Write);
        ASSERT_TRUE(out.init());
        ASSERT_TRUE(out.write("near", 4, 8, 0));
        ASSERT_TRUE(out.write("far!", 4, far, 0));
        ASSERT_TRUE(out.finish());
    }
    CFileRandomAccessDataInterface in(path, ReadWrite::Read);
    ASSERT_TRUE(in.init());
    char out[4] = {};
    ASSERT_TRUE(in.read(out, 4, far, 0));
    EXPECT_EQ(std::string(out, 4), "far!");
    ASSERT_TRUE(in.read(out, 4, 8, 0));
    EXPECT_EQ(std::string(out, 4), "near");
}

} // namespace
