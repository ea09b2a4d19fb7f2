/*
 * Tests a preset that maps group numbers to transformations, each an offset, an anchor and a
 * rotation. The cases cover reading and swapping values, the set of group numbers, comparison, and
 * the byte layout in both directions, with damaged input expected to throw. A fixed hex string
 * serves as the reference for saving and for loading. The last tests use a static table of
 * transformations that belongs to the class and not to a preset, so their fixture clears it around
 * each test.
 */
#include <halcyte_objects/preset/position_preset.h>

#include "qt_printers.h"
#include "stream_test_helpers.h"
#include "../data_model/versioned_stream.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

using Transformation = PositionPreset::Transformation;

// Points are compared with QPointF's own operator, which tolerates tiny differences, while the
// rotation has to match exactly.
void expectSame(Transformation const& actual, Transformation const& expected)
{
    EXPECT_EQ(actual.offset, expected.offset);
    EXPECT_EQ(actual.anchor, expected.anchor);
    EXPECT_EQ(actual.rotation, expected.rotation);
}

void expectZero(Transformation const& t)
{
    expectSame(t, Transformation());
}

QByteArray savedBytes(PositionPreset const& preset)
{
    return bytesWritten(502, [&](OutStream& out) { preset.save(out); });
}

// Three groups, written out of order.
PositionPreset threeGroups()
{
    PositionPreset preset;
    preset.addGroup(9, QPointF(-1, 0), QPointF(0, 0), -45);
    preset.addGroup(3, QPointF(1.5, -2), QPointF(0, 0.5), 90);
    preset.addGroup(5, QPointF(0, 0), QPointF(0, 0), 0);
    return preset;
}

// A map tag and the count 3 come first. Each group then takes 46 bytes: a four-byte number, the
// two-byte tag 0076, and five big-endian doubles for offset x and y, anchor x and y, and rotation.
// In group 3, 3ff8000000000000 is 1.5 and 4056800000000000 is 90. The groups ascend as 3, 5, 9
// although threeGroups() adds 9 first.
char const* const kThreeGroups = "0008 00000003"
                                 "00000003 0076 3ff8000000000000 c000000000000000"
                                 "              0000000000000000 3fe0000000000000 4056800000000000"
                                 "00000005 0076 0000000000000000 0000000000000000"
                                 "              0000000000000000 0000000000000000 0000000000000000"
                                 "00000009 0076 bff0000000000000 0000000000000000"
                                 "              0000000000000000 0000000000000000 c046800000000000";

TEST(PositionPreset, AbsentGroupsReadAsZeroAndSwapsNeverAddThem)
{
    PositionPreset preset;
    preset.addGroup(1, QPointF(2, 3), QPointF(4, 5), 6);

    expectZero(preset.transformation(7));
    // A swap on an absent group returns zero and discards the value it was given. If it stored the
    // value, the mask check below would find group 7.
    EXPECT_EQ(preset.swapOffset(7, QPointF(1, 1)), QPointF(0, 0));
    EXPECT_EQ(preset.swapAnchor(7, QPointF(1, 1)), QPointF(0, 0));
    EXPECT_EQ(preset.swapRotation(7, 30), 0.0);
    expectZero(preset.swapTransformation(7, Transformation{QPointF(1, 1), QPointF(1, 1), 1}));
    expectZero(preset.removeGroup(7));
    EXPECT_EQ(preset.groupMask(), (std::set<quint32>{1}));

    // A placed group yields its previous values, and the same swap undoes.
    EXPECT_EQ(preset.swapOffset(1, QPointF(-2, -3)), QPointF(2, 3));
    EXPECT_EQ(preset.swapAnchor(1, QPointF(-4, -5)), QPointF(4, 5));
    EXPECT_EQ(preset.swapRotation(1, -6), 6.0);
    expectSame(preset.transformation(1), Transformation{QPointF(-2, -3), QPointF(-4, -5), -6});
    expectSame(preset.swapTransformation(1, Transformation{QPointF(2, 3), QPointF(4, 5), 6}),
               Transformation{QPointF(-2, -3), QPointF(-4, -5), -6});
    expectSame(preset.transformation(1), Transformation{QPointF(2, 3), QPointF(4, 5), 6});
}

TEST(PositionPreset, GroupMaskFollowsTheMap)
{
    PositionPreset preset;
    EXPECT_TRUE(preset.isEmpty());
    preset.addGroup(4, QPointF(1, 1), QPointF(), 0);
    // Adding a number that already exists replaces its values and leaves a single entry.
    preset.addGroup(4, QPointF(2, 2), QPointF(), 10);
    EXPECT_EQ(preset.groupMask(), (std::set<quint32>{4}));
    expectSame(preset.transformation(4), Transformation{QPointF(2, 2), QPointF(), 10});

    // Merges into the existing groups: 2 is new and 4 is overwritten with zeros. A group whose
    // values are all zero is still present, so the mask keeps 4.
    preset.addGroups({{2, Transformation{QPointF(3, 3), QPointF(), 0}}, {4, Transformation()}});
    EXPECT_EQ(preset.groupMask(), (std::set<quint32>{2, 4}));
    expectZero(preset.transformation(4));

    expectSame(preset.removeGroup(2), Transformation{QPointF(3, 3), QPointF(), 0});
    preset.removeGroup(4);
    EXPECT_TRUE(preset.isEmpty());
    EXPECT_TRUE(preset.groupMask().empty());

    // A loaded preset reports the stream's groups, then those added after.
    PositionPreset loaded;
    // Group 77 must be gone after the load, which shows that loading replaces the contents and
    // does not merge into them.
    loaded.addGroup(77, QPointF(), QPointF(), 0);
    EXPECT_EQ(readFrom(hexBytes(kThreeGroups), 502, [&](InStream& in) { loaded.load(in); }), 0);
    EXPECT_EQ(loaded.groupMask(), (std::set<quint32>{3, 5, 9}));
    loaded.addGroup(1, QPointF(), QPointF(), 0);
    EXPECT_EQ(loaded.groupMask(), (std::set<quint32>{1, 3, 5, 9}));
    PositionPreset const copy(loaded);
    EXPECT_EQ(copy.groupMask(), loaded.groupMask());
}

TEST(PositionPreset, InequalityComparesPointsFuzzilyAndRotationsExactly)
{
    struct Case {
        char const* name;
        Transformation other;
        bool differs;
    };
    Transformation const base{QPointF(0.5, 0), QPointF(2, 0), 10};
    // Coordinates may differ by rounding noise: 1e-13 against zero is equal and 1e-11 is not.
    // Rotations get no such allowance, so 1e-9 already counts as a difference.
    Case const cases[] = {
        {"same", base, false},
        {"offset within 1e-12 relative", {QPointF(0.5 + 1e-13, 0), QPointF(2, 0), 10}, false},
        {"zero against 1e-13", {QPointF(0.5, 1e-13), QPointF(2, 0), 10}, false},
        {"zero against 1e-11", {QPointF(0.5, 1e-11), QPointF(2, 0), 10}, true},
        {"anchor", {QPointF(0.5, 0), QPointF(2.001, 0), 10}, true},
        {"rotation by 1e-9", {QPointF(0.5, 0), QPointF(2, 0), 10.000000001}, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PositionPreset a;
        PositionPreset b;
        a.addGroup(1, base.offset, base.anchor, base.rotation);
        b.addGroup(1, c.other.offset, c.other.anchor, c.other.rotation);
        EXPECT_EQ(a != b, c.differs);
        // The comparison is run both ways round because the result must not depend on which preset
        // is on the left.
        EXPECT_EQ(b != a, c.differs);
    }

    PositionPreset a;
    PositionPreset b;
    a.addGroup(1, QPointF(), QPointF(), 0);
    EXPECT_TRUE(a != b) << "sizes differ";
    // Both presets now hold one group with zero values, so only the numbers 1 and 2 can tell them
    // apart.
    b.addGroup(2, QPointF(), QPointF(), 0);
    EXPECT_TRUE(a != b) << "group ids differ";
    EXPECT_FALSE(PositionPreset() != PositionPreset());
}

TEST(PositionPreset, StreamsAMapOfTaggedTransformationsInGroupOrder)
{
    PositionPreset const written = threeGroups();
    EXPECT_EQ(savedBytes(written), hexBytes(kThreeGroups));

    PositionPreset read;
    read.addGroup(1, QPointF(8, 8), QPointF(), 0);
    EXPECT_EQ(readFrom(hexBytes(kThreeGroups), 0, [&](InStream& in) { read.load(in); }), 0)
        << "no version branches";
    // Uses the preset's own inequality operator, so points are compared with its tolerance. The
    // byte comparison that follows is the strict one.
    EXPECT_FALSE(read != written);
    EXPECT_EQ(savedBytes(read), hexBytes(kThreeGroups));

    // A transformation alone is its three values, untagged.
    Transformation const t = written.transformation(3);
    // Saving a transformation directly writes 40 bytes, five doubles; the 0076 in front of each
    // group is written by the preset.
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { t.save(out); }),
              hexBytes("3ff8000000000000 c000000000000000 0000000000000000 3fe0000000000000 4056800000000000"));
}

TEST(PositionPreset, RepeatedGroupKeepsItsLastEntryAndDamageIsAnError)
{
    PositionPreset read;
    // Group 4 occurs twice, with offset x 1 and then 2. The load succeeds and keeps the second, so
    // the resulting map is smaller than the stream's count.
    QByteArray const repeated = hexBytes("0008 00000002"
                                         "00000004 0076 3ff0000000000000 0000000000000000"
                                         "              0000000000000000 0000000000000000 0000000000000000"
                                         "00000004 0076 4000000000000000 0000000000000000"
                                         "              0000000000000000 0000000000000000 0000000000000000");
    EXPECT_EQ(readFrom(repeated, 502, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.groupMask(), (std::set<quint32>{4}));
    EXPECT_EQ(read.transformation(4).offset, QPointF(2, 0));

    QByteArray const good = hexBytes(kThreeGroups);
    struct Case {
        char const* name;
        QByteArray bytes;
    };
    QByteArray wrongTag = good;
    // The map tag takes bytes 0 and 1, the count 2 to 5 and the first group number 6 to 9, so byte
    // 11 is the low half of the first class tag.
    wrongTag[11] = char(0x69); // a transformation framed by 105
    // The last row announces 4,294,967,295 entries but supplies only four more bytes, so the load
    // has to fail on the missing data and must not rely on the count.
    Case const cases[] = {
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() - 1)},
        {"not a map", hexBytes("0009 00000000")},
        {"wrong class tag", wrongTag},
        {"huge count", hexBytes("0008 ffffffff 00000001")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PositionPreset preset;
        EXPECT_THROW(readFrom(c.bytes, 502, [&](InStream& in) { preset.load(in); }), std::runtime_error);
    }
}

// The table is static and outlives a single test. Clearing it beforehand shields a test from
// leftovers, and clearing it afterwards keeps its entries from reaching later tests in the same
// process.
class GroupLoadTable : public ::testing::Test
{
protected:
    void SetUp() override { PositionPreset::clearGroupLoadTransformations(); }
    void TearDown() override { PositionPreset::clearGroupLoadTransformations(); }
};

TEST_F(GroupLoadTable, StoresOverwritesAndEmptiesWhenTakenOrCleared)
{
    EXPECT_TRUE(PositionPreset::groupLoadTransformations().empty());
    PositionPreset::storeGroupLoadTransformation(2, QPointF(1, 1), QPointF(2, 2), 30);
    PositionPreset::storeGroupLoadTransformation(2, QPointF(3, 3), QPointF(4, 4), 40);
    PositionPreset::storeGroupLoadTransformation(0, QPointF(5, 5), QPointF(), 0);
    // Three stores leave two entries because the second store for group 2 replaces the first.
    ASSERT_EQ(PositionPreset::groupLoadTransformations().size(), 2u);
    expectSame(PositionPreset::groupLoadTransformations().at(2), Transformation{QPointF(3, 3), QPointF(4, 4), 40});

    // Taking hands over the whole map and leaves the table empty, so the same transformations
    // cannot be taken twice.
    PositionPreset::TransformationMap const taken = PositionPreset::takeGroupLoadTransformations();
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_TRUE(PositionPreset::groupLoadTransformations().empty());

    PositionPreset::storeGroupLoadTransformation(1, QPointF(), QPointF(), 0);
    PositionPreset::clearGroupLoadTransformations();
    EXPECT_TRUE(PositionPreset::groupLoadTransformations().empty());
}

} // namespace
