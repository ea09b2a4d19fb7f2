/*
 * Checks how BlockBuffer, a write-only QIODevice, spreads its data over blocks of 1014 bytes and
 * hands it back. Tests write bytes from pattern, then read them through getDataSegments or
 * getData; lengthsOf shows where the blocks end and joined shows that the content survived. An
 * open buffer holds at least one block, possibly empty, while a closed one that was not given data
 * by swap holds none. The later tests follow blocks through close, reopening and swap.
 */
#include <gorvik_core/block_buffer.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QPair>

#include <algorithm>
#include <vector>

namespace {

using Segments = QList<QPair<unsigned char const*, unsigned int>>;

// The i / 251 term breaks the cycle of 256 bytes that i * 7 alone would have, so data taken from a
// wrong offset is more likely to show.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

Segments segmentsOf(BlockBuffer const& buffer)
{
    Segments segments;
    buffer.getDataSegments(segments);
    return segments;
}

std::vector<unsigned int> lengthsOf(Segments const& segments)
{
    std::vector<unsigned int> lengths;
    for (auto const& segment : segments)
        lengths.push_back(segment.second);
    return lengths;
}

QByteArray joined(Segments const& segments)
{
    QByteArray bytes;
    for (auto const& segment : segments)
        bytes.append(reinterpret_cast<char const*>(segment.first), int(segment.second));
    return bytes;
}

// Writes in chunks of the given size, so that writes straddle block borders.
void writeInPieces(BlockBuffer& buffer, QByteArray const& bytes, int chunk)
{
    // The last piece may be shorter: 1014 bytes in chunks of 7 end with one of 6. ASSERT_EQ needs
    // the helper to return void.
    for (int at = 0; at < bytes.size(); at += chunk)
        ASSERT_EQ(buffer.write(bytes.constData() + at, qMin(chunk, bytes.size() - at)), qMin(chunk, bytes.size() - at));
}

TEST(BlockBuffer, SplitsWritesInto1014ByteBlocks)
{
    struct Case
    {
        int size;
        int chunk;
        std::vector<unsigned int> lengths;
    };
    // No bytes still give one segment of length 0, but a block filled exactly is not followed by
    // an empty one. In the case 1015 by 1000, the second write of 15 bytes splits into 14 and 1.
    Case const cases[] = {
        {0, 1, {0}},
        {1, 1, {1}},
        {1014, 1014, {1014}},
        {1014, 7, {1014}},
        {1015, 1015, {1014, 1}},
        {1015, 1000, {1014, 1}},
        {3000, 3000, {1014, 1014, 972}},
        {3042, 13, {1014, 1014, 1014}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes in chunks of " << c.chunk);
        BlockBuffer buffer;
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        QByteArray const bytes = pattern(c.size);
        writeInPieces(buffer, bytes, c.chunk);
        EXPECT_EQ(buffer.size(), c.size);
        EXPECT_EQ(buffer.pos(), c.size);
        Segments const segments = segmentsOf(buffer);
        EXPECT_EQ(lengthsOf(segments), c.lengths);
        EXPECT_EQ(joined(segments), bytes);
    }
}

TEST(BlockBuffer, GetDataReadsAcrossBlockBorders)
{
    BlockBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    QByteArray const bytes = pattern(2100);
    ASSERT_EQ(buffer.write(bytes), bytes.size());

    struct Case
    {
        unsigned int offset;
        unsigned int length;
        bool complete;
        int found;
    };
    // The 2100 bytes lie in blocks of 1014, 1014 and 72, so 1010+10 takes 4 bytes from the first
    // and 6 from the second. A range past the end fails but still delivers what exists, as 2095+10
    // gives 5 bytes. In the last case offset plus length wraps to 0x10 in 32 bits and must not
    // pass as a valid range.
    Case const cases[] = {
        {1010, 10, true, 10},
        {0, 2100, true, 2100},
        {1014, 1014, true, 1014},
        {2000, 100, true, 100},
        {2100, 0, true, 0},
        {2095, 10, false, 5},
        {2100, 1, false, 0},
        {5000, 1, false, 0},
        {0xFFFFFFF0u, 0x20u, false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << "+" << c.length);
        // The extra byte stays 0xEE as a guard, and it gives the zero-length case a real
        // destination.
        std::vector<unsigned char> destination(c.length + 1, 0xEE);
        EXPECT_EQ(buffer.getData(c.offset, c.length, destination.data()), c.complete);
        QByteArray const got(reinterpret_cast<char const*>(destination.data()), c.found);
        EXPECT_EQ(got, bytes.mid(int(c.offset), c.found));
        EXPECT_EQ(destination[size_t(c.found)], 0xEE) << "nothing past the data found";
    }
    EXPECT_FALSE(buffer.getData(0, 1, nullptr));
}

TEST(BlockBuffer, OpensForWritingOnly)
{
    for (QIODevice::OpenMode mode : {QIODevice::OpenMode(QIODevice::ReadWrite), QIODevice::OpenMode(QIODevice::ReadOnly),
                                     QIODevice::WriteOnly | QIODevice::Append}) {
        SCOPED_TRACE(int(mode));
        BlockBuffer buffer;
        EXPECT_FALSE(buffer.open(mode));
        EXPECT_FALSE(buffer.isOpen());
        EXPECT_EQ(buffer.write("abc", 3), -1);
        EXPECT_EQ(buffer.size(), 0);
        EXPECT_TRUE(segmentsOf(buffer).isEmpty());
    }
    BlockBuffer buffer;
    // This needs Q_OBJECT in the class; without it the name of a base class would be reported.
    EXPECT_STREQ(buffer.metaObject()->className(), "BlockBuffer");
}

TEST(BlockBuffer, SeeksOnlyToTheEnd)
{
    BlockBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    buffer.write(pattern(20));
    EXPECT_FALSE(buffer.seek(0));
    EXPECT_FALSE(buffer.seek(21));
    EXPECT_TRUE(buffer.seek(20));
    EXPECT_EQ(buffer.pos(), 20);
    char byte = 0;
    // Reading fails with -1 because the device is open for writing only.
    EXPECT_EQ(buffer.read(&byte, 1), -1);
}

TEST(BlockBuffer, ClosedBlocksAreReusedFromThePool)
{
    std::vector<unsigned char const*> before;
    {
        BlockBuffer buffer;
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        buffer.write(pattern(3000));
        // The addresses are kept only for comparison, as the blocks leave this buffer on close.
        for (auto const& segment : segmentsOf(buffer))
            before.push_back(segment.first);
        buffer.close();
        EXPECT_EQ(buffer.size(), 0);
        EXPECT_TRUE(segmentsOf(buffer).isEmpty());
    }
    BlockBuffer next;
    ASSERT_TRUE(next.open(QIODevice::WriteOnly));
    // Upper-casing changes some of the bytes, so old content left in a reused block would not
    // match.
    QByteArray const bytes = pattern(3000).toUpper();
    next.write(bytes);
    std::vector<unsigned char const*> after;
    for (auto const& segment : segmentsOf(next))
        after.push_back(segment.first);
    // Only the set of blocks matters, not the order in which they are handed out again.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(joined(segmentsOf(next)), bytes);
}

TEST(BlockBuffer, ReopeningStartsEmpty)
{
    BlockBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    buffer.write(pattern(2000));
    // Opening again without a close succeeds and drops the 2000 bytes.
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    EXPECT_EQ(buffer.size(), 0);
    EXPECT_EQ(buffer.pos(), 0);
    buffer.write("xy", 2);
    EXPECT_EQ(joined(segmentsOf(buffer)), QByteArray("xy"));
}

TEST(BlockBuffer, SwapExchangesDataButNotOpenState)
{
    BlockBuffer open;
    ASSERT_TRUE(open.open(QIODevice::WriteOnly));
    QByteArray const bytes = pattern(2000);
    open.write(bytes);
    BlockBuffer closed;

    open.swap(closed);
    EXPECT_TRUE(open.isOpen());
    EXPECT_FALSE(closed.isOpen());
    EXPECT_EQ(open.size(), 0);
    // The result is 0 and not -1, because the device is still open but took over the closed
    // buffer's lack of blocks.
    EXPECT_EQ(open.write("abc", 3), 0) << "an open buffer without blocks stores nothing";
    EXPECT_EQ(closed.size(), 2000);
    EXPECT_EQ(joined(segmentsOf(closed)), bytes);

    // Swapping back returns the blocks, and writing goes on after byte 2000.
    closed.swap(open);
    open.write("abc", 3);
    EXPECT_EQ(joined(segmentsOf(open)), bytes + "abc");
}

} // namespace
