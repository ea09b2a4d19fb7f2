/*
 * Exercises RemoteAppState, a few flags plus a map of histogram visibility per video input, first
 * through its queries and then through its stream form. The stream tests share one reference byte
 * string from currentBytes, which save must produce and load must turn back into the same state.
 * bytesWritten and readFrom run the state against an in-memory buffer at a chosen format version,
 * so old and current layouts are both checked without touching files.
 */
#include <halcyte_objects/data_model/remote_app_state.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "versioned_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

VideoInputKey const kHdmi1{VideoInputType::Hdmi, 1};
VideoInputKey const kSdi0{VideoInputType::Sdi, 0};

TEST(RemoteAppState, ThumbnailsAndHistogramsOnlyForAnActiveClientNotWaitingForExport)
{
    struct Case {
        bool pipelinePageShown;
        bool applicationActive;
        bool waitingForExport;
        bool thumbnails;
        bool histogram;
    };
    // The two answers part in one row: an active application with the pipeline page hidden still
    // wants histograms but no thumbnails. Waiting for export turns both off, even when the other
    // two flags are true.
    Case const cases[] = {
        {true, true, false, true, true},
        {true, true, true, false, false},
        {true, false, false, false, false},
        {false, true, false, false, true},
        {false, false, true, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pipelinePageShown << c.applicationActive << c.waitingForExport);
        RemoteAppState state;
        state.pipelinePageShown = c.pipelinePageShown;
        state.applicationActive = c.applicationActive;
        state.waitingForExport = c.waitingForExport;
        state.setHistogramVisible(kHdmi1, true);
        EXPECT_EQ(state.wantsThumbnails(), c.thumbnails);
        EXPECT_EQ(state.wantsHistogram(kHdmi1), c.histogram);
        // No entry was set for this input, and a missing entry counts as not visible whatever the
        // flags say.
        EXPECT_FALSE(state.wantsHistogram(kSdi0));
    }
}

TEST(RemoteAppState, HistogramEntries)
{
    RemoteAppState state;
    EXPECT_FALSE(state.isHistogramVisible(kSdi0));
    state.setHistogramVisible(kSdi0, true);
    EXPECT_TRUE(state.isHistogramVisible(kSdi0));
    state.setHistogramVisible(kSdi0, false);
    EXPECT_FALSE(state.isHistogramVisible(kSdi0));
    // Hiding an input keeps its entry with a false flag instead of erasing it. Such entries are
    // streamed as well, as the Sdi entry in currentBytes shows.
    ASSERT_EQ(state.histogramVisibility.size(), 1u);
    EXPECT_FALSE(state.histogramVisibility.at(kSdi0));
}

// Flag, map of (type, index) keys to flags in key order, then two flags.
QByteArray currentBytes()
{
    return hexBytes("01"
                    "0008" "00000002"
                    "00000002" "00" "00"
                    "00000006" "01" "01"
                    "00"
                    "01");
}

TEST(RemoteAppState, StreamFormWithTheOldBaseBlockBefore404)
{
    RemoteAppState state;
    state.pipelinePageShown = true;
    state.setHistogramVisible(kHdmi1, true);
    state.setHistogramVisible(kSdi0, false);
    state.applicationActive = true;
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { state.save(out); }), currentBytes());

    struct Case {
        quint16 version;
        QByteArray bytes;
    };
    Case const cases[] = {
        {300, hexBytes("0034") + currentBytes()},
        {403, hexBytes("0034") + currentBytes()},
        {404, currentBytes()},
        {502, currentBytes()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        RemoteAppState loaded;
        // Neither of these two settings may survive the load. The Dvi entry has to vanish because
        // load replaces the map rather than merging into it, and the waiting flag has to take the
        // 00 from the stream.
        loaded.setHistogramVisible({VideoInputType::Dvi, 3}, true);
        loaded.waitingForExport = true;
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { loaded.load(in); }), 0);
        std::unique_ptr<RemoteAppState> const copy(loaded.clone());
        for (RemoteAppState const* s : {&loaded, copy.get()}) {
            EXPECT_TRUE(s->pipelinePageShown);
            EXPECT_EQ(s->histogramVisibility, state.histogramVisibility);
            EXPECT_FALSE(s->waitingForExport);
            EXPECT_TRUE(s->applicationActive);
            EXPECT_EQ(s->getInstanceTag(), 177u);
        }
    }
}

TEST(RemoteAppState, RepeatedKeyKeepsTheLaterValueAndDamagedStreamsThrow)
{
    RemoteAppState loaded;
    EXPECT_EQ(readFrom(hexBytes("00" "0008" "00000002" "00000006" "01" "01" "00000006" "01" "00" "01" "00"), 502,
                       [&](InStream& in) { loaded.load(in); }),
              0);
    ASSERT_EQ(loaded.histogramVisibility.size(), 1u);
    EXPECT_FALSE(loaded.isHistogramVisible(kHdmi1));
    EXPECT_TRUE(loaded.waitingForExport);

    QByteArray const whole = currentBytes();
    struct Case {
        char const* name;
        QByteArray bytes;
        quint16 version;
    };
    // The first key starts at offset 7, after one flag, two bytes and a four-byte count, so nine
    // bytes end halfway through its four-byte type. The last two cases shift the layout by two
    // bytes, one in each direction.
    Case const cases[] = {
        {"empty", QByteArray(), 502},
        {"cut in a key", whole.left(9), 502},
        {"cut before the last flag", whole.left(whole.size() - 1), 502},
        {"count beyond the entries", hexBytes("01" "0008" "7fffffff" "00000006" "01" "01"), 502},
        {"old stream without its base block", whole, 403},
        {"base block where none belongs", hexBytes("0034") + whole, 404},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RemoteAppState state;
        EXPECT_THROW(readFrom(c.bytes, c.version, [&](InStream& in) { state.load(in); }), std::runtime_error);
    }
}

} // namespace
