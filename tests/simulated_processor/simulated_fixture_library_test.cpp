/*
 * Checks how SimulatedFixtureLibrary carries out a request to move packs: each case gives a new
 * library the same four packs, sends one request and compares the resulting order.
 */
#include <simulated_fixture_library.h>

#include <processor_comms/fixture_lib_reorder_packs_packet.h>

#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

namespace SimulatedFixtureLibraryTestCases {

TEST(SimulatedFixtureLibraryTest, AReorderMovesTheBlockWhereTheClientExpectsIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<FixturePack::Id> ids;
    for (quint8 n = 0; n < 4; ++n)
        ids.push_back(FixturePack::Id{QUuid::createUuid(), 0x01020000, n});
    SessionFixtureLibraryData start;
    start.packOrder = ids;

    struct Case {
        char const* name;
        quint32 from;
        quint32 to;
        quint32 count;
        std::vector<int> order;
    };
    // Each number in order is the starting index of the pack that ends up there. Moving down, the
    // block's last pack lands on the destination: from 0, to 2, count 2 fills places 1 and 2. With
    // to 1 and count 3 the block would start at -1, so nothing moves.
    std::vector<Case> const cases = {
        {"one down", 0, 2, 1, {1, 2, 0, 3}},
        {"one up", 3, 1, 1, {0, 3, 1, 2}},
        {"a block down to its own end", 0, 2, 2, {2, 0, 1, 3}},
        {"a block longer than the destination's position", 0, 1, 3, {0, 1, 2, 3}},
        {"out of range", 2, 3, 3, {0, 1, 2, 3}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedFixtureLibrary library(dir.path());
        library.setDefaults(start);
        FixtureLibReorderPacksPacket request;
        request.from = c.from;
        request.to = c.to;
        request.count = c.count;
        library.reorderPacks(request);
        std::vector<FixturePack::Id> expected;
        for (int index : c.order)
            expected.push_back(ids[std::size_t(index)]);
        EXPECT_EQ(library.data().packOrder, expected);
    }
}

} // namespace SimulatedFixtureLibraryTestCases
