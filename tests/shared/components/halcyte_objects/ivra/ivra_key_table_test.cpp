/*
 * Pins the lookup between keyboard keys and adjustment types in both directions, and the
 * arithmetic that turns an item id into a mode and a fixture. Key to type depends on three state
 * flags, while type to key needs no state. The id checks run both ways too, from ids to fixtures
 * and from fixture 7 back to its base ids.
 */
#include <halcyte_objects/ivra/ivra_ids.h>
#include <halcyte_objects/ivra/ivra_key_table.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

using Halcyte::IvraAdjustmentType;

// For each key, the adjustment under each of the eight states, in the order
// (seams, modules, white) = 000, 001, 010, 011, 100, 101, 110, 111.
TEST(IvraKeyTable, AdjustmentForEveryKeyAndState)
{
    struct Case {
        char const* name;
        Qt::Key key;
        int types[8];
    };
    // 14 is the answer where a key has no effect. When seams and modules are both on, modules win:
    // "1" gives 11 for seams alone (100) but 7 for both (110). White matters just for the letter
    // keys, as with Q, which gives 0 without it and 3 with it.
    Case const cases[] = {
        {"Q", Qt::Key_Q, {14, 14, 0, 3, 14, 14, 0, 3}},
        {"W", Qt::Key_W, {14, 14, 1, 4, 14, 14, 1, 4}},
        {"E", Qt::Key_E, {14, 14, 2, 5, 14, 14, 2, 5}},
        {"R", Qt::Key_R, {14, 14, 14, 6, 14, 14, 14, 6}},
        {"1", Qt::Key_1, {14, 14, 7, 7, 11, 11, 7, 7}},
        {"2", Qt::Key_2, {14, 14, 8, 8, 12, 12, 8, 8}},
        {"3", Qt::Key_3, {14, 14, 9, 9, 13, 13, 9, 9}},
        {"4", Qt::Key_4, {14, 14, 10, 10, 14, 14, 10, 10}},
        {"X", Qt::Key_X, {14, 14, 14, 14, 14, 14, 14, 14}},
        {"A", Qt::Key_A, {14, 14, 14, 14, 14, 14, 14, 14}},
        {"5", Qt::Key_5, {14, 14, 14, 14, 14, 14, 14, 14}},
    };
    for (Case const& c : cases) {
        for (int state = 0; state < 8; ++state) {
            bool const seams = state & 4;
            bool const modules = state & 2;
            bool const white = state & 1;
            SCOPED_TRACE(testing::Message() << c.name << " seams " << seams << " modules " << modules << " white "
                                            << white);
            EXPECT_EQ(int(Halcyte::adjustmentFor(c.key, seams, modules, white)), c.types[state]);
        }
    }
}

TEST(IvraKeyTable, KeyForEachType)
{
    // The index is the type, so one key can stand at several types: Q is at 0 and 3, and "1" at 7
    // and 11.
    Qt::Key const keys[] = {Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_Q, Qt::Key_W, Qt::Key_E,
                            Qt::Key_R, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_1,
                            Qt::Key_2, Qt::Key_3, Qt::Key_X, Qt::Key_X};
    for (int type = 0; type < 16; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Halcyte::keyFor(IvraAdjustmentType(type)), keys[type]);
    }
    EXPECT_EQ(Halcyte::keyFor(IvraAdjustmentType(16)), Qt::Key_unknown);
    EXPECT_EQ(Halcyte::keyFor(IvraAdjustmentType(-1)), Qt::Key_unknown);
    EXPECT_EQ(int(Qt::Key_unknown), 0x1FFFFFF);
    // The sixteenth row is only reachable by its type.
    EXPECT_EQ(int(Halcyte::ivraKeyTable()[15].type), 15);
}

TEST(IvraKeyTable, ItemKindsAndFixturesOfIds)
{
    struct Case {
        int id;
        int mode;
        int fixture;
    };
    // Each range is tested at its ends. Seam ids take 1024 per fixture, so 7199 / 1024 gives 7.
    // Module ids start at 2252800 with 256 per fixture: (2254592 - 2252800) / 256 = 7. Panel ids
    // start at 2816000 with one per fixture. Negative ids keep mode 60 but have no fixture.
    Case const cases[] = {
        {INT_MIN, 60, -1},       {-1, 60, -1},          {0, 60, 0},           {7168, 60, 7},
        {7199, 60, 7},           {2252799, 60, 2199},   {2252800, 1, 0},      {2254592, 1, 7},
        {2815999, 1, 2199},      {2816000, 2, 0},       {2816007, 2, 7},      {2818199, 2, 2199},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(int(Halcyte::getIvraMode(c.id)), c.mode);
        EXPECT_EQ(Halcyte::ivraFixtureOfItem(c.id), c.fixture);
    }
    EXPECT_EQ(Halcyte::ivraSeamBase(7), 7168);
    EXPECT_EQ(Halcyte::ivraModuleBase(7), 2254592);
    EXPECT_EQ(Halcyte::ivraPanelId(7), 2816007);
    EXPECT_EQ(int(Halcyte::IvraModeFlags(Halcyte::IvraModes::HorizontalEdgeSeams) |
                  Halcyte::IvraModes::VerticalEdgeSeams),
              48);
    EXPECT_EQ(int(Halcyte::IvraModeFlags(Halcyte::IvraModes::HorizontalSeams) | Halcyte::IvraModes::VerticalSeams |
                  Halcyte::IvraModes::AllEdgeSeams),
              60);
}

} // namespace
