/*
 * Fixes the stored form of two small archive objects, one with four switches and a mode mask, the
 * other with two flags. Each object is made through its factory function, saved to bytes at a
 * given format version and compared with literal hex. Loading runs the other way, from hex written
 * in older layouts into objects that were first filled with misleading values. Streams that end
 * too early must throw.
 */
#include <halcyte_objects/ivra/ivra_mode_data.h>
#include <halcyte_objects/ivra/ivra_mode_state.h>

#include <stream_test_helpers.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace IvraModeDataTestCases {

namespace {

// A plain snapshot of the data object, so that one EXPECT_EQ compares the five values together and
// a failure prints them together.
struct Fields {
    bool seamCorrection;
    bool moduleCms;
    bool hideAdjustments;
    bool fineControls;
    int modes;
};

Fields fieldsOf(IvraModeData const& data)
{
    // The values are matched to the members of Fields by position. Two swapped bools would still
    // compile, so the order must follow the struct.
    return {data.seamCorrection, data.moduleCms, data.hideAdjustments, data.fineControls, data.modes};
}

bool operator==(Fields const& a, Fields const& b)
{
    // A field added to Fields has to be added here as well, or differences in it go unnoticed by
    // the tests.
    return a.seamCorrection == b.seamCorrection && a.moduleCms == b.moduleCms &&
           a.hideAdjustments == b.hideAdjustments && a.fineControls == b.fineControls && a.modes == b.modes;
}

void PrintTo(Fields const& f, std::ostream* os)
{
    *os << f.seamCorrection << f.moduleCms << f.hideAdjustments << f.fineControls << " modes " << f.modes;
}

// Every field away from its default.
IvraModeData flipped()
{
    IvraModeData data;
    data.seamCorrection = false;
    data.moduleCms = false;
    data.hideAdjustments = false;
    data.fineControls = true;
    data.modes = 3;
    return data;
}

TEST(IvraModeData, DefaultsAndCurrentLayout)
{
    // The unique_ptr owns the created object, and the dynamic_cast then proves its real type. The
    // ASSERT stops the test before a null pointer could be dereferenced.
    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createIvraModeData()));
    auto const* data = dynamic_cast<IvraModeData*>(made.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(fieldsOf(*data), (Fields{true, true, true, false, 60}));
    EXPECT_EQ(data->modeFlags(), Halcyte::IvraModeFlags(Halcyte::IvraModes::AllSeams));

    // The current layout is one byte for each switch followed by the modes in 16 bits, high byte
    // first, so 60 is written as 003c.
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { data->save(out); }), hexBytes("01 01 01 00 003c"));
    IvraModeData const other = flipped();
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { other.save(out); }), hexBytes("00 00 00 01 0003"));
    std::unique_ptr<IvraModeData> const copy(other.clone());
    EXPECT_EQ(fieldsOf(*copy), fieldsOf(other));
    EXPECT_EQ(copy->getInstanceTag(), 136u);
}

// Each older format version stores fewer fields; the rest take their
// defaults whatever the object held.
TEST(IvraModeData, VersionLadder)
{
    struct Case {
        quint16 version;
        char const* hex;
        Fields expected;
    };
    // The versions sit on both sides of each layout change. The leading 0034 word lasts up to 403,
    // the first two switches are stored from 100, the third from 123, the fourth from 141 and the
    // modes from 167. In the row for 403, ffc4 is 65476 - 65536 = -60.
    Case const cases[] = {
        {99, "0034", {true, true, true, false, 60}},
        {100, "0034 00 01", {false, true, true, false, 60}},
        {122, "0034 01 00", {true, false, true, false, 60}},
        {123, "0034 00 00 00", {false, false, false, false, 60}},
        {140, "0034 00 00 00", {false, false, false, false, 60}},
        {141, "0034 00 00 00 01", {false, false, false, true, 60}},
        {150, "0034 00 01 00 01", {false, true, false, true, 60}},
        {166, "0034 00 00 00 01", {false, false, false, true, 60}},
        {167, "0034 00 00 00 01 0003", {false, false, false, true, 3}},
        // The 16-bit value is sign-extended.
        {403, "0034 01 01 01 00 ffc4", {true, true, true, false, -60}},
        {404, "00 00 00 01 0021", {false, false, false, true, 33}},
        {502, "01 00 01 00 0002", {true, false, true, false, 2}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        // Version 99 stores none of the five fields, so the object starts with all of them flipped
        // and each must come back to its default.
        IvraModeData data = c.version <= 99 ? flipped() : IvraModeData();
        if (c.version > 99) {
            // Start from values that differ from the defaults the version supplies.
            data.hideAdjustments = false;
            data.fineControls = true;
            data.modes = 1;
        }
        EXPECT_EQ(readFrom(hexBytes(c.hex), c.version, [&](InStream& in) { data.load(in); }), 0);
        EXPECT_EQ(fieldsOf(data), c.expected);
    }
}

TEST(IvraModeData, TruncatedAndMalformedStreamsThrow)
{
    struct Case {
        quint16 version;
        char const* hex;
    };
    // Most rows stop inside or just before a field that their version expects, such as 502 with
    // half of the modes. The row for 403 uses the newer layout, which lacks the leading word and
    // is therefore two bytes short.
    Case const cases[] = {
        {502, "01 01 01 00 00"}, {502, ""},       {167, "0034 01 01 01 00"},
        {123, "0034 01 01"},     {100, "0034"},   {99, ""},
        {403, "01 01 01 00 003c"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.hex);
        IvraModeData data;
        EXPECT_THROW(readFrom(hexBytes(c.hex), c.version, [&](InStream& in) { data.load(in); }), std::runtime_error);
    }
}

TEST(IvraModeState, FlagsStreamTheSameInEveryVersion)
{
    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createIvraModeState()));
    auto const* state = dynamic_cast<IvraModeState*>(made.get());
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->active || state->patternMapFull);

    IvraModeState written;
    written.patternMapFull = true;
    // Two bytes are written, active first and patternMapFull second, without a leading word even
    // for version 100.
    QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { written.save(out); });
    EXPECT_EQ(bytes, hexBytes("00 01"));
    for (quint16 version : {quint16(100), quint16(403), quint16(502)}) {
        SCOPED_TRACE(version);
        IvraModeState read;
        // Starts as true so that the stored 00 has to overwrite it.
        read.active = true;
        EXPECT_EQ(readFrom(bytes, version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_FALSE(read.active);
        EXPECT_TRUE(read.patternMapFull);
    }
    IvraModeState read;
    // One byte satisfies the first flag and leaves nothing for the second.
    EXPECT_THROW(readFrom(hexBytes("01"), 502, [&](InStream& in) { read.load(in); }), std::runtime_error);
    std::unique_ptr<IvraModeState> const copy(written.clone());
    EXPECT_TRUE(copy->patternMapFull);
    EXPECT_EQ(copy->getInstanceTag(), 139u);
}

} // namespace

} // namespace IvraModeDataTestCases
