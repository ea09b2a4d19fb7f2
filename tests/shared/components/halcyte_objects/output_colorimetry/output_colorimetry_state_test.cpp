#include <halcyte_objects/output_colorimetry/output_colorimetry_state.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

OutputColorimetryState stateOf(std::map<quint32, quint16> const& entries)
{
    OutputColorimetryState state;
    for (auto const& [id, luminance] : entries)
        state.setLuminance(id, luminance);
    return state;
}

TEST(OutputColorimetryState, CommonAndMaximumLuminance)
{
    struct Case {
        char const* name;
        std::map<quint32, quint16> entries;
        quint16 common;
        quint16 maximum;
        bool cached;
    };
    Case const cases[] = {
        {"no entries", {}, 4000, 4000, false},
        {"two outputs", {{7, 1500}, {9, 800}}, 800, 1500, true},
        {"an unknown output is not counted", {{7, 0}, {9, 1200}}, 1200, 1200, true},
        {"only unknown outputs", {{7, 0}}, 4000, 4000, false},
        {"0xFFFF never lowers the common maximum", {{7, 0xFFFF}, {9, 0}}, 4000, 4000, false},
        {"0xFFFF beside a real value", {{7, 0xFFFF}, {9, 500}}, 500, 0xFFFF, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        OutputColorimetryState const common = stateOf(c.entries);
        EXPECT_EQ(common.getCommonMaxLuminance(), c.common);
        EXPECT_EQ(common.cachedMaxLuminance().has_value(), c.cached);
        EXPECT_EQ(common.getMaxLuminance(), c.maximum);

        OutputColorimetryState const maximum = stateOf(c.entries);
        EXPECT_EQ(maximum.getMaxLuminance(), c.maximum);
        EXPECT_EQ(maximum.cachedCommonMaxLuminance().has_value(), c.cached);
        if (c.cached) {
            EXPECT_EQ(maximum.cachedCommonMaxLuminance(), std::optional<quint16>(c.common));
        }
    }
}

TEST(OutputColorimetryState, ChangesEmptyTheCachesAndOnlyThen)
{
    OutputColorimetryState state = stateOf({{7, 1500}, {9, 800}});
    state.cacheMaxLuminance();
    ASSERT_TRUE(state.cachedCommonMaxLuminance());

    state.setLuminance(OutputColorimetryState::noId, 500);
    state.clearLuminance(8);
    EXPECT_EQ(state.luminances(), (std::map<quint32, quint16>{{7, 1500}, {9, 800}}));
    EXPECT_TRUE(state.cachedCommonMaxLuminance());
    EXPECT_TRUE(state.cachedMaxLuminance());

    state.setLuminance(9, 2000);
    EXPECT_FALSE(state.cachedCommonMaxLuminance());
    EXPECT_FALSE(state.cachedMaxLuminance());
    EXPECT_EQ(state.getLuminance(9), std::optional<quint16>(2000));
    EXPECT_EQ(state.getCommonMaxLuminance(), 1500);
    EXPECT_EQ(state.getMaxLuminance(), 2000);

    state.clearLuminance(7);
    EXPECT_FALSE(state.cachedMaxLuminance());
    EXPECT_EQ(state.getLuminance(7), std::nullopt);
    EXPECT_EQ(state.getCommonMaxLuminance(), 2000);
}

TEST(OutputColorimetryState, StreamFormWithItsCaches)
{
    OutputColorimetryState state = stateOf({{7, 1500}, {9, 800}});
    QByteArray const empty = hexBytes("0008 00000002 00000007 05dc 00000009 0320" "0025 00" "0025 00");
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { state.save(out); }), empty);
    state.cacheMaxLuminance();
    QByteArray const cached = hexBytes("0008 00000002 00000007 05dc 00000009 0320" "0025 01 0320" "0025 01 05dc");
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { state.save(out); }), cached);

    for (QByteArray const& bytes : {empty, cached}) {
        OutputColorimetryState loaded = stateOf({{3, 100}});
        EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { loaded.load(in); }), 0);
        EXPECT_EQ(loaded.luminances(), state.luminances());
        EXPECT_EQ(loaded.cachedCommonMaxLuminance().has_value(), bytes == cached);
        EXPECT_EQ(loaded.getCommonMaxLuminance(), 800);
        EXPECT_EQ(loaded.getMaxLuminance(), 1500);
    }

    // The id that is never stored is dropped.
    OutputColorimetryState loaded;
    readFrom(hexBytes("0008 00000002 00000007 05dc ffffffff 0320" "0025 00" "0025 00"), 502,
             [&](InStream& in) { loaded.load(in); });
    EXPECT_EQ(loaded.luminances(), (std::map<quint32, quint16>{{7, 1500}}));
}

TEST(OutputColorimetryState, DamagedStreamsFailCleanly)
{
    QByteArray const bytes = hexBytes("0008 00000002 00000007 05dc 00000009 0320" "0025 01 0320" "0025 01 05dc");
    for (int cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        OutputColorimetryState state;
        EXPECT_THROW(readFrom(bytes.left(cut), 502, [&](InStream& in) { state.load(in); }), std::runtime_error);
    }
    QByteArray hugeCount = bytes;
    hugeCount.replace(2, 4, hexBytes("7fffffff"));
    OutputColorimetryState state;
    EXPECT_THROW(readFrom(hugeCount, 502, [&](InStream& in) { state.load(in); }), std::runtime_error);
}

TEST(OutputColorimetryState, CloneAndFactoryMakeStoredObjects)
{
    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createOutputColorimetryState()));
    auto const* fresh = dynamic_cast<OutputColorimetryState const*>(made.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getInstanceTag(), 220u);
    EXPECT_TRUE(fresh->luminances().empty());

    OutputColorimetryState state = stateOf({{7, 1500}});
    state.cacheMaxLuminance();
    std::unique_ptr<Archive::ObjectBase> const cloned(state.clone());
    auto const* copy = dynamic_cast<OutputColorimetryState const*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->luminances(), state.luminances());
    EXPECT_EQ(copy->cachedMaxLuminance(), std::optional<quint16>(1500));
}

} // namespace
