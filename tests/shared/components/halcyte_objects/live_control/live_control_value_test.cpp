/*
 * Checks how a live control value binds to a profile and how values and states look in the binary
 * stream at version 502. The binding test fills a profile with four targets and initialises one
 * value per index. The stream tests compare written bytes with hex literals, load them back, clone
 * the result and then feed shortened input, which must throw std::runtime_error.
 */
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_state.h>
#include <halcyte_objects/live_control/live_control_value.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace LiveControlValueTestCases {

namespace {

VideoInputKey const kNoKey{VideoInputType::Internal, 255};
VideoInputKey const kHdmi0{VideoInputType::Hdmi, 0};

TEST(LiveControlValue, TakesTheBindingItsTargetAsksFor)
{
    LiveControlProfileTemplate t;
    for (quint8 target : {0, 1, 2, 255}) {
        LiveControlDef def;
        // Gives properties 20, 21, 22 and 27 (255 % 8 is 7), so a value initialised from the wrong
        // index shows up.
        def.property = quint8(20 + target % 8);
        def.target = target;
        t.push_back(def);
    }
    LiveControlProfile profile(t);
    // Every index gets both a group and a source key, so the target alone decides which of them
    // reaches the value.
    profile.assignGroup({0, 1, 2, 3}, 6);
    profile.assignSourceKey({0, 1, 2, 3}, kHdmi0);

    VideoInputKey const earlierKey{VideoInputType::Dvi, 2};
    struct Case {
        unsigned int index;
        VideoInputKey key;
        quint32 group;
    };
    // Target 1 takes the profile's key and keeps group 9, target 2 takes group 6 and keeps the
    // earlier key, while 0 and 255 reset both to their unset forms.
    Case const cases[] = {
        {0, kNoKey, 0xFFFFFFFF},
        {1, kHdmi0, 9},
        {2, earlierKey, 6},
        {3, kNoKey, 0xFFFFFFFF},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.index);
        LiveControlValue value;
        value.sourceKey = earlierKey;
        value.groupId = 9;
        value.value = 0.25;
        value.initFromProfile(profile, c.index);
        EXPECT_EQ(value.property, profile.controlDef(c.index).property);
        EXPECT_EQ(value.target, profile.controlDef(c.index).target);
        EXPECT_EQ(value.sourceKey, c.key);
        EXPECT_EQ(value.groupId, c.group);
        // Initialising also drops the old 0.25. Positive infinity marks an absent value, and isinf
        // alone would accept negative infinity too.
        EXPECT_TRUE(std::isinf(value.value) && value.value > 0);
        EXPECT_FALSE(value.hasValue());
    }
}

TEST(LiveControlValue, DefaultsAndStreamForm)
{
    LiveControlValue const fresh;
    EXPECT_EQ(fresh.property, 31);
    EXPECT_EQ(fresh.target, 3);
    EXPECT_EQ(fresh.sourceKey, kNoKey);
    EXPECT_EQ(fresh.groupId, 0xFFFFFFFFu);
    EXPECT_FALSE(fresh.hasValue());

    LiveControlValue value;
    value.property = 17;
    value.target = 2;
    value.sourceKey = kHdmi0;
    value.groupId = 4;
    value.value = 1.5;
    // Big-endian fields: property 0x11 = 17, target, four bytes of input type, one byte of input
    // index, four bytes of group, then 1.5 as a double, 19 bytes in total.
    QByteArray const bytes = hexBytes("11" "02" "00000006" "00" "00000004" "3ff8000000000000");
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { value.save(out); }), bytes);
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { fresh.save(out); }),
              hexBytes("1f" "03" "00000000" "ff" "ffffffff" "7ff0000000000000"));

    LiveControlValue loaded;
    EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { loaded.load(in); }), 0);
    std::unique_ptr<LiveControlValue> const copy(loaded.clone());
    for (LiveControlValue const* v : {&loaded, copy.get()}) {
        EXPECT_EQ(v->property, 17);
        EXPECT_EQ(v->target, 2);
        EXPECT_EQ(v->sourceKey, kHdmi0);
        EXPECT_EQ(v->groupId, 4u);
        EXPECT_EQ(v->value, 1.5);
        EXPECT_TRUE(v->hasValue());
        EXPECT_EQ(v->getInstanceTag(), 111u);
    }
    // Of the 19 bytes, 6 end right before the input index and 18 lack the last byte of the double.
    for (int cut : {0, 1, 6, bytes.size() - 1}) {
        SCOPED_TRACE(cut);
        LiveControlValue damaged;
        EXPECT_THROW(readFrom(bytes.left(cut), 502, [&](InStream& in) { damaged.load(in); }), std::runtime_error);
    }
}

TEST(LiveControlState, StreamForm)
{
    struct Case {
        bool indicator;
        bool notice;
        char const* hex;
    };
    Case const cases[] = {{false, false, "0000"}, {true, false, "0100"}, {false, true, "0001"}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.hex);
        LiveControlState state;
        state.inputIndicator = c.indicator;
        state.inputNotice = c.notice;
        EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { state.save(out); }), hexBytes(c.hex));
        LiveControlState loaded;
        // Starting from the opposite flags proves that load overwrites both rather than leaving
        // them as they were.
        loaded.inputIndicator = !c.indicator;
        loaded.inputNotice = !c.notice;
        EXPECT_EQ(readFrom(hexBytes(c.hex), 502, [&](InStream& in) { loaded.load(in); }), 0);
        std::unique_ptr<LiveControlState> const copy(loaded.clone());
        EXPECT_EQ(copy->inputIndicator, c.indicator);
        EXPECT_EQ(copy->inputNotice, c.notice);
        EXPECT_EQ(copy->getInstanceTag(), 133u);
    }
    LiveControlState damaged;
    // A single byte covers the indicator and leaves nothing for the notice.
    EXPECT_THROW(readFrom(hexBytes("01"), 502, [&](InStream& in) { damaged.load(in); }), std::runtime_error);
}

} // namespace

} // namespace LiveControlValueTestCases
