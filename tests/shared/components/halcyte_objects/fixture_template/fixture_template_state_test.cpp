/*
 * Pins the binary form of FixtureTemplateState: its key, then a tagged and counted set of gamuts.
 * The tests build one sample state, write it through bytesWritten() at version 502 and compare the
 * bytes, read them back with readFrom(), or damage them at fixed offsets and expect an exception.
 * Creation through the factory and copying through clone() are checked as well.
 */
#include <halcyte_objects/fixture_template/fixture_template_state.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "../data_model/versioned_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

GraviskGamut gamutOf(double luminance)
{
    GraviskGamut gamut;
    gamut.setLuminance(luminance);
    return gamut;
}

FixtureTemplateState sampleState()
{
    FixtureTemplateState state(FixTemplateKey(0x032C, 0x12, 0x34));
    // The gamuts are given with 500 first, but the expected bytes hold 250 first, so the written
    // order comes from the set and not from the caller.
    state.setDiscoveredGamuts({gamutOf(500), gamutOf(250)});
    return state;
}

// Gives the gamut without its element tag, which is why the expected record puts 00d5 before each
// one.
QByteArray gamutBytes(GraviskGamut const& gamut)
{
    return bytesWritten(502, [&](OutStream& out) { gamut.save(out); });
}

TEST(FixtureTemplateState, WritesTheKeyThenTheGamutsInOrder)
{
    QByteArray const bytes = bytesWritten(502, [](OutStream& out) { sampleState().save(out); });
    QByteArray const expected = hexBytes("032c" "12" "34" "0009" "00000002" "00d5") + gamutBytes(gamutOf(250))
                                + hexBytes("00d5") + gamutBytes(gamutOf(500));
    EXPECT_EQ(bytes, expected);
}

TEST(FixtureTemplateState, RoundTripsAndEmptiesTheSetFirst)
{
    FixtureTemplateState const original = sampleState();
    QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { original.save(out); });
    // The bytes are written once at version 502 and must read the same at 300, so the layout may
    // not differ between the two.
    for (quint16 version : {quint16(300), quint16(502)}) {
        SCOPED_TRACE(version);
        FixtureTemplateState loaded;
        // This gamut is not in the stream; if load() only added to the set, the comparison below
        // would find three gamuts instead of two.
        loaded.setDiscoveredGamuts({gamutOf(1)});
        EXPECT_EQ(readFrom(bytes, version, [&](InStream& in) { loaded.load(in); }), 0);
        EXPECT_EQ(loaded.key(), original.key());
        EXPECT_EQ(loaded.discoveredGamuts(), original.discoveredGamuts());
    }
}

TEST(FixtureTemplateState, CloneAndFactoryMakeStoredObjects)
{
    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createFixtureTemplateState()));
    auto const* state = dynamic_cast<FixtureTemplateState const*>(made.get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getInstanceTag(), 214u);
    EXPECT_EQ(state->key(), FixTemplateKey());
    EXPECT_TRUE(state->discoveredGamuts().empty());

    // The temporary state is gone after this statement, so the clone must own its data.
    std::unique_ptr<Archive::ObjectBase> const cloned(sampleState().clone());
    auto const* copy = dynamic_cast<FixtureTemplateState const*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->key(), sampleState().key());
    EXPECT_EQ(copy->discoveredGamuts(), sampleState().discoveredGamuts());
}

TEST(FixtureTemplateState, DamagedStreamsFailCleanly)
{
    QByteArray const bytes = bytesWritten(502, [](OutStream& out) { sampleState().save(out); });
    QByteArray hugeCount = bytes;
    // The key takes bytes 0 to 3 and the set tag 4 and 5, so the count starts at 6 and the first
    // element tag at 10.
    hugeCount.replace(6, 4, hexBytes("ffffffff"));
    QByteArray wrongTag = bytes;
    wrongTag.replace(10, 2, hexBytes("00d6"));
    std::vector<std::pair<std::string, QByteArray>> const cases = {
        {"cut in the key", bytes.left(3)},
        {"cut in a gamut", bytes.left(bytes.size() - 5)},
        {"huge count", hugeCount},
        {"wrong element tag", wrongTag},
    };
    for (auto const& [name, damaged] : cases) {
        SCOPED_TRACE(name);
        FixtureTemplateState state;
        // std::bad_alloc and std::length_error are not runtime errors, so reserving room for the
        // huge count and failing there would not pass.
        EXPECT_THROW(readFrom(damaged, 502, [&](InStream& in) { state.load(in); }), std::runtime_error);
    }
}

} // namespace
