/*
 * Checks that VideoInputUsageTracker keeps a one-to-one pairing of object ids and input keys, in
 * which the first pair to claim an id or a key wins. Pairs enter through addVideoInput or load,
 * and both obey the same uniqueness, so loading merges into the existing pairs instead of
 * replacing them. Lookups in either direction answer a miss with a fixed value, not with an error.
 */
#include <halcyte_objects/usage/video_input_usage_tracker.h>

#include <halcyte_objects/video/video_input_state.h>

#include <gorvik_core/io/tag_registry.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"
#include "stream_test_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

VideoInputState stateOf(unsigned int objectId, VideoInputType type, quint8 index)
{
    VideoInputState state;
    state.setObjectId(objectId);
    state.key = VideoInputKey{type, index};
    return state;
}

QByteArray savedBytes(VideoInputUsageTracker const& tracker)
{
    return bytesWritten(502, [&](OutStream& out) { tracker.save(out); });
}

TEST(VideoInputUsageTracker, PairsAreUniqueOnBothSides)
{
    VideoInputUsageTracker tracker;
    // An unknown id yields the key Internal with index 255, and an unknown key yields the all-ones
    // id, so callers must compare against these before using a result.
    EXPECT_EQ(tracker.getVideoInputKeyForId(3), (VideoInputKey{VideoInputType::Internal, 255}));
    EXPECT_EQ(tracker.getVideoInputIdForKey(VideoInputKey{VideoInputType::Hdmi, 0}), 0xFFFFFFFFu);

    tracker.addVideoInput(stateOf(3, VideoInputType::Hdmi, 0));
    tracker.addVideoInput(stateOf(4, VideoInputType::Hdmi, 0)); // key taken
    tracker.addVideoInput(stateOf(3, VideoInputType::Sdi, 1));  // id taken
    tracker.addVideoInput(stateOf(1, VideoInputType::Dvi, 2));

    EXPECT_EQ(tracker.inputs().size(), 2u);
    EXPECT_EQ(tracker.getVideoInputKeyForId(3), (VideoInputKey{VideoInputType::Hdmi, 0}));
    EXPECT_EQ(tracker.getVideoInputKeyForId(4), (VideoInputKey{VideoInputType::Internal, 255}));
    EXPECT_EQ(tracker.getVideoInputIdForKey(VideoInputKey{VideoInputType::Dvi, 2}), 1u);
    EXPECT_EQ(tracker.getVideoInputIdForKey(VideoInputKey{VideoInputType::Sdi, 1}), 0xFFFFFFFFu);

    tracker.setObjectId(0);
    std::unique_ptr<Archive::ObjectBase> const copy(tracker.clone());
    ASSERT_NE(dynamic_cast<VideoInputUsageTracker*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getObjectId(), Archive::NoId);
    EXPECT_EQ(savedBytes(*static_cast<VideoInputUsageTracker*>(copy.get())), savedBytes(tracker));
    // The registry must build this type for tag 218 when asked for it as an ObjectBase.
    std::unique_ptr<Archive::ObjectBase> const made(
        static_cast<Archive::ObjectBase*>(TagRegistry::makeObjectAs(218, typeid(Archive::ObjectBase))));
    EXPECT_NE(dynamic_cast<VideoInputUsageTracker*>(made.get()), nullptr);
}

TEST(VideoInputUsageTracker, StreamsAnUntaggedCountAndPairsInIdOrder)
{
    VideoInputUsageTracker tracker;
    tracker.addVideoInput(stateOf(3, VideoInputType::Hdmi, 0));
    tracker.addVideoInput(stateOf(1, VideoInputType::Dvi, 2));
    // Count 2, then id 1 with Dvi (type 1) index 2, then id 3 with Hdmi (type 6) index 0. Id 3 was
    // added first, so the order comes from the ids.
    QByteArray const bytes = hexBytes("00000002 00000001 00000001 02 00000003 00000006 00");
    EXPECT_EQ(savedBytes(tracker), bytes);

    // Loading adds to what is there, with the same uniqueness.
    VideoInputUsageTracker read;
    read.addVideoInput(stateOf(9, VideoInputType::Sdi, 0));
    read.addVideoInput(stateOf(8, VideoInputType::Dvi, 2));
    // The stream's id 1 wants Dvi 2, which id 8 already holds, so that pair is dropped. Id 3 is
    // new on both sides and joins 8 and 9, which makes three.
    EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.inputs().size(), 3u);
    EXPECT_EQ(read.getVideoInputIdForKey(VideoInputKey{VideoInputType::Dvi, 2}), 8u);
    EXPECT_EQ(read.getVideoInputKeyForId(3), (VideoInputKey{VideoInputType::Hdmi, 0}));

    // Keys of old streams carry a leading word.
    VideoInputUsageTracker old;
    // At version 49 the word ffff stands between id 5 and its key and is skipped; type 2 with
    // index 7 is then Sdi 7.
    EXPECT_EQ(readFrom(hexBytes("00000001 00000005 ffff 00000002 07"), 49, [&](InStream& in) { old.load(in); }), 0);
    EXPECT_EQ(old.getVideoInputKeyForId(5), (VideoInputKey{VideoInputType::Sdi, 7}));

    // No data at all, a last pair short of its index byte, and a count far beyond the single id
    // that follows.
    for (QByteArray const& damaged : {QByteArray(), bytes.left(bytes.size() - 1), hexBytes("ffffffff 00000001")}) {
        SCOPED_TRACE(damaged.toHex().toStdString());
        VideoInputUsageTracker t;
        EXPECT_THROW(readFrom(damaged, 502, [&](InStream& in) { t.load(in); }), std::runtime_error);
    }
}

} // namespace
