/*
 * Fixes the stream form, the ordering and the QVariant support of VideoInputKey. The key is
 * written as a four-byte type followed by a one-byte index, and loads of version 49 or older must
 * first step over a two-byte word.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/video/video_input_key.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(VideoInputKey, StreamsTypeThenIndexAndSkipsTheOldLeadingWord)
{
    VideoInputKey const key{VideoInputType::Hdmi, 3};
    QByteArray const current = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { out << key; });
    EXPECT_EQ(current, QByteArray::fromHex("00000006 03"));

    struct Case {
        char const* name;
        quint16 version;
        char const* hex;
    };
    // Versions 50 and 49 mark the change of layout. The leading word differs between the last two
    // cases, abcd and ffff, because its value must have no influence on the key.
    Case const cases[] = {
        {"current", Halcyte::archiveVersion, "00000006 03"},
        {"50", 50, "00000006 03"},
        {"49", 49, "abcd 00000006 03"},
        {"0", 0, "ffff 00000006 03"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from another type and another index shows that both are overwritten.
        VideoInputKey read{VideoInputType::Internal, 255};
        EXPECT_EQ(readFrom(QByteArray::fromHex(c.hex), c.version, [&](InStream& in) { in >> read; }), 0);
        EXPECT_EQ(read, key);
    }
    VideoInputKey read;
    // The type is complete here and the index is missing; a partial key has to throw.
    EXPECT_THROW(readFrom(QByteArray::fromHex("00000006"), Halcyte::archiveVersion, [&](InStream& in) { in >> read; }),
                 std::runtime_error);
}

TEST(VideoInputKey, OrdersByTypeThenIndex)
{
    VideoInputKey const none{VideoInputType::Internal, 255};
    VideoInputKey const ordered[] = {
        {VideoInputType::Internal, 0}, {VideoInputType::Internal, 2}, none,
        {VideoInputType::Dvi, 0},      {VideoInputType::Sdi, 7},      {VideoInputType::Hdmi, 0},
    };
    // Comparing neighbours in both directions is enough for a strict order, as long as operator<
    // is transitive.
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ordered[i] < ordered[i + 1]);
        EXPECT_FALSE(ordered[i + 1] < ordered[i]);
        EXPECT_NE(ordered[i], ordered[i + 1]);
    }
    std::map<VideoInputKey, int> map{{{VideoInputType::Hdmi, 0}, 1}, {none, 2}, {{VideoInputType::Dvi, 1}, 3}};
    // The type decides before the index, so Internal with index 255 still sorts ahead of Dvi with
    // index 1.
    EXPECT_EQ(map.begin()->first, none);
}

TEST(VideoInputKey, TravelsInAVariant)
{
    VideoInputKey const key{VideoInputType::Sdi, 1};
    QVariant const variant = QVariant::fromValue(key);
    EXPECT_EQ(variant.value<VideoInputKey>(), key);
    EXPECT_EQ(QString::fromLatin1(variant.typeName()), QStringLiteral("VideoInputKey"));
}

} // namespace
