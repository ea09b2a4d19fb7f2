/*
 * Checks how a Group stores its name, colour, lock and fixture set, how older stream versions
 * load, and how groups in a project database are named and combined. Streams are put together from
 * hex fragments, so a version is expressed by which fragments are present. Versions up to 6 also
 * held a placement, which Group does not keep: load files it in the static table of PositionPreset
 * under the object id that the stream carries as out-of-band data. Tests that use the table clear
 * it before and after.
 */
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/preset/position_preset.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include "../fixture/project_database_test.h"
#include "../data_model/versioned_stream.h"
#include "qt_printers.h"
#include "stream_test_helpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// A group with every field away from its default.
Group fullGroup()
{
    Group group;
    group.setName(QStringLiteral("Wall"));
    group.setColour(QColor(10, 20, 30, 128));
    group.setLocked(true);
    // The higher id is added first. The set keeps ids sorted, so the stream has 1 before 7
    // whatever the order of insertion.
    group.addFixture(7);
    group.addFixture(1);
    return group;
}

// The parts of a group's stream.
char const* const kName = "00000008 0057 0061 006c 006c";
// The colour is stored alpha first: 80 is 128, followed by 0a, 14 and 1e for 10, 20 and 30.
char const* const kColour = "800a141e";
char const* const kLocked = "01";
// A tag of 0009 opens the set, then comes the count of 2 and the ids in ascending order, four
// bytes each.
char const* const kFixtures = "0009 00000002 00000001 00000007";
// Offset (1, 2), anchor (3, 4), rotation 540.
char const* const kPlacement = "3ff0000000000000 4000000000000000 4008000000000000 4010000000000000 4080e00000000000";
// The empty block that precedes the name in versions below 404.
char const* const kObjectBase = "0034";

QByteArray savedBytes(Group const& group)
{
    return bytesWritten(502, [&](OutStream& out) { group.save(out); });
}

// The placement table is static and survives a test, so it is emptied on both sides to keep the
// size checks exact.
class GroupLoadTableTest : public ::testing::Test
{
protected:
    void SetUp() override { PositionPreset::clearGroupLoadTransformations(); }
    void TearDown() override { PositionPreset::clearGroupLoadTransformations(); }

    // Loads as the array loader does, with the object's id in the side table.
    static int loadAsObject(Group& group, QByteArray const& bytes, quint16 version, unsigned int objectId)
    {
        return readFrom(bytes, version, [&](InStream& in) {
            // Group::load takes no id argument, so the id travels in slot 0 of the stream. It must
            // be set before load and is reset afterwards, so that a later object on the stream
            // cannot pick it up.
            in.setOOBData(0, QVariant(objectId));
            group.load(in);
            in.setOOBData(0, QVariant());
        });
    }
};

// A clone and a duplicate differ: both drop the object id, but only the clone keeps the fixtures.
TEST(Group, DefaultsCopiesAndDuplicates)
{
    Group const empty;
    EXPECT_TRUE(empty.name().isNull());
    EXPECT_EQ(empty.colour(), QColor(Qt::blue));
    EXPECT_FALSE(empty.isLocked());
    EXPECT_TRUE(empty.fixtures().empty());
    EXPECT_EQ(empty.getInstanceTag(), 102u);
    EXPECT_EQ(empty.getObjectId(), Archive::NoId);

    std::unique_ptr<Archive::ObjectBase> const made(
        static_cast<Archive::ObjectBase*>(TagRegistry::makeObjectAs(102, typeid(Archive::ObjectBase))));
    ASSERT_NE(dynamic_cast<Group*>(made.get()), nullptr);

    Group original = fullGroup();
    original.setObjectId(4);
    std::unique_ptr<Archive::ObjectBase> const clone(original.clone());
    ASSERT_NE(dynamic_cast<Group*>(clone.get()), nullptr);
    EXPECT_EQ(clone->getObjectId(), Archive::NoId);
    // Comparing saved bytes covers name, colour, lock and fixtures in one step; the id is not part
    // of them.
    EXPECT_EQ(savedBytes(*static_cast<Group*>(clone.get())), savedBytes(original));

    Archive::ObjectPtr<Group> const duplicate = original.duplicate();
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(duplicate->name(), original.name());
    EXPECT_EQ(duplicate->colour(), original.colour());
    EXPECT_TRUE(duplicate->isLocked());
    EXPECT_TRUE(duplicate->fixtures().empty());
    EXPECT_EQ(duplicate->getObjectId(), Archive::NoId);
    EXPECT_EQ(original.fixtures().size(), 2u);
}

// Valid fixture ids run from 0 to 2199. Ids beyond that are silently ignored by the constructor
// and by addFixture, so fixtureIds can always return a vector of 2200 bits without a range check
// by the caller.
TEST(Group, FixtureSetStaysWithinTheFixtureArray)
{
    bitvector bits(2300);
    for (std::size_t id : {0, 5, 2199, 2200, 2299})
        bits.set(id);
    Group group(bits);
    EXPECT_EQ(group.fixtures(), (std::set<quint32>{0, 5, 2199}));

    // Adding an id twice, adding one that is too large and removing one that is absent must each
    // leave the set unchanged.
    group.addFixture(5);
    group.addFixture(2200);
    group.addFixture(0xFFFFFFFF);
    group.removeFixture(6);
    EXPECT_EQ(group.fixtures(), (std::set<quint32>{0, 5, 2199}));
    group.removeFixture(0);
    EXPECT_EQ(group.fixtures(), (std::set<quint32>{5, 2199}));

    bitvector const ids = group.fixtureIds();
    EXPECT_EQ(ids.size(), 2200u);
    EXPECT_EQ(ids.count(), 2u);
    EXPECT_TRUE(ids.test(5));
    EXPECT_TRUE(ids.test(2199));

    bitvector const none = Group().fixtureIds();
    EXPECT_EQ(none.size(), 2200u);
    EXPECT_TRUE(none.none());
}

TEST(Group, CurrentFormByteForByteAndBack)
{
    QByteArray const bytes = hexBytes(kName) + hexBytes(kColour) + hexBytes(kLocked) + hexBytes(kFixtures);
    EXPECT_EQ(savedBytes(fullGroup()), bytes);

    Group read;
    // Fixture 99 is not in the stream, so its absence after the load shows that the set is
    // replaced, not merged.
    read.addFixture(99);
    EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.name(), QStringLiteral("Wall"));
    EXPECT_EQ(read.colour().alpha(), 128);
    EXPECT_EQ(read.colour(), QColor(10, 20, 30, 128));
    EXPECT_TRUE(read.isLocked());
    EXPECT_EQ(read.fixtures(), (std::set<quint32>{1, 7}));
    EXPECT_EQ(savedBytes(read), bytes);

    // A colour of another model comes back as RGB with the same components.
    Group hsv;
    // Only the RGB value is stored. Hue 120 at full strength with alpha 200 is written as
    // c800ff00, so the HSV model is lost while the visible colour stays the same.
    hsv.setColour(QColor::fromHsv(120, 255, 255, 200));
    Group back;
    readFrom(savedBytes(hsv), 502, [&](InStream& in) { back.load(in); });
    EXPECT_EQ(back.colour().spec(), QColor::Rgb);
    EXPECT_EQ(back.colour().rgba(), hsv.colour().rgba());
}

TEST(Group, TextStreamRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("group.hft"));
    {
        TextOutStream out(502);
        out.open(path, nullptr);
        // save writes only the content, so the surrounding tag is written here by hand and has to
        // be matched by the reader below.
        out.writeStartTag(Group::_getClassTag(), true);
        fullGroup().save(out);
        out.writeEndTag(Group::_getClassTag());
        out.close();
    }
    Group read;
    TextInStream in(0);
    in.open(path, 502, nullptr);
    in.readStartTag(Group::_getClassTag());
    read.load(in);
    in.readEndTag(Group::_getClassTag());
    EXPECT_EQ(savedBytes(read), savedBytes(fullGroup()));
}

// Walks down the versions at which the layout changed: the base block ends at 403, the lock begins
// at 121 and the placement ends at 6.
TEST_F(GroupLoadTableTest, EveryVersionOfTheLadder)
{
    struct Case {
        char const* name;
        quint16 version;
        QByteArray bytes;
        bool locked;
        bool placement;
    };
    QByteArray const body = hexBytes(kName) + hexBytes(kColour);
    Case const cases[] = {
        {"current", 502, body + hexBytes(kLocked) + hexBytes(kFixtures), true, false},
        {"404 without base header", 404, body + hexBytes(kLocked) + hexBytes(kFixtures), true, false},
        {"403 with base header", 403, hexBytes(kObjectBase) + body + hexBytes(kLocked) + hexBytes(kFixtures), true,
         false},
        {"121 has the lock", 121, hexBytes(kObjectBase) + body + hexBytes(kLocked) + hexBytes(kFixtures), true, false},
        {"120 has no lock", 120, hexBytes(kObjectBase) + body + hexBytes(kFixtures), false, false},
        {"7 has no placement", 7, hexBytes(kObjectBase) + body + hexBytes(kFixtures), false, false},
        {"6 has the placement", 6, hexBytes(kObjectBase) + body + hexBytes(kPlacement) + hexBytes(kFixtures), false,
         true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PositionPreset::clearGroupLoadTransformations();
        Group read;
        // The target starts with the opposite lock state. Version 120 stores no lock, so a locked
        // group must come out unlocked instead of keeping its old state.
        read.setLocked(!c.locked);
        EXPECT_EQ(loadAsObject(read, c.bytes, c.version, 3), 0);
        EXPECT_EQ(read.name(), QStringLiteral("Wall"));
        EXPECT_EQ(read.isLocked(), c.locked);
        EXPECT_EQ(read.fixtures(), (std::set<quint32>{1, 7}));
        EXPECT_EQ(PositionPreset::groupLoadTransformations().size(), c.placement ? 1u : 0u);
        // The last byte belongs to the final fixture id, so each layout has to be read to its very
        // end before the shortage is noticed.
        EXPECT_THROW(loadAsObject(read, c.bytes.left(c.bytes.size() - 1), c.version, 3), std::runtime_error);
    }
}

TEST_F(GroupLoadTableTest, OldPlacementGoesToTheTableUnderTheLoadedId)
{
    struct Case {
        double stored;
        double expected;
    };
    double const inf = std::numeric_limits<double>::infinity();
    // Rotations above 180 are brought down by full turns: 540 becomes 180 and 181 becomes -179.
    // Exactly 180 stays, and so does -200, as values below the range are not raised. Infinity has
    // no such remainder and becomes 0.
    Case const cases[] = {{540, 180}, {181, -179}, {180, 180}, {90, 90}, {-200, -200}, {inf, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.stored);
        PositionPreset::clearGroupLoadTransformations();
        QByteArray const bytes = hexBytes(kObjectBase) + hexBytes(kName) + hexBytes(kColour) +
                                 bytesWritten(5, [&](OutStream& out) {
                                     out << QPointF(1, 2) << QPointF(3, 4) << c.stored;
                                 }) +
                                 hexBytes(kFixtures);
        Group read;
        EXPECT_EQ(loadAsObject(read, bytes, 5, 12), 0);
        PositionPreset::TransformationMap const& table = PositionPreset::groupLoadTransformations();
        ASSERT_EQ(table.size(), 1u);
        ASSERT_EQ(table.count(12), 1u);
        EXPECT_EQ(table.at(12).offset, QPointF(1, 2));
        EXPECT_EQ(table.at(12).anchor, QPointF(3, 4));
        EXPECT_EQ(table.at(12).rotation, c.expected);
    }

    // A second load of the same id replaces its entry; another id adds one.
    QByteArray const bytes = hexBytes(kObjectBase) + hexBytes(kName) + hexBytes(kColour) + hexBytes(kPlacement) +
                             hexBytes(kFixtures);
    Group read;
    // The loop above left id 12 with a rotation of 0 from its infinity case. Finding 180 there
    // afterwards proves that the entry was overwritten.
    loadAsObject(read, bytes, 6, 12);
    loadAsObject(read, bytes, 6, 2);
    EXPECT_EQ(PositionPreset::groupLoadTransformations().size(), 2u);
    EXPECT_EQ(PositionPreset::groupLoadTransformations().at(12).rotation, 180.0);

    // Outside the array loader there is no id to file the placement under.
    PositionPreset::clearGroupLoadTransformations();
    EXPECT_EQ(readFrom(bytes, 6, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_TRUE(PositionPreset::groupLoadTransformations().empty());
}

// Both projects use id 1, but only the first has id 0. Without the clearing in between, the
// placement of group 0 would be left over and could be applied to the wrong project.
TEST_F(GroupLoadTableTest, ClearingBetweenProjectsLeavesNoTraceOfTheFirst)
{
    QByteArray const first = hexBytes(kObjectBase) + hexBytes(kName) + hexBytes(kColour) + hexBytes(kPlacement) +
                             hexBytes(kFixtures);
    Group group;
    loadAsObject(group, first, 6, 0);
    loadAsObject(group, first, 6, 1);

    // The next project's loader empties the table before it starts.
    PositionPreset::clearGroupLoadTransformations();
    loadAsObject(group, first, 6, 1);
    EXPECT_EQ(PositionPreset::groupLoadTransformations().size(), 1u);
    EXPECT_EQ(PositionPreset::groupLoadTransformations().count(0), 0u);
}

TEST(Group, DamagedStreamsFailOrDropWhatWouldOverrun)
{
    QByteArray const head = hexBytes(kName) + hexBytes(kColour) + hexBytes(kLocked);
    Group read;
    // Ids beyond the fixture array are dropped; the set is emptied first.
    read.addFixture(3);
    // The stream lists four ids: 2200, 2, 4294967295 and 2199. The two outside the array are
    // dropped without an error, and 2199 is the highest that may stay.
    EXPECT_EQ(readFrom(head + hexBytes("0009 00000004 00000898 00000002 ffffffff 00000897"), 502,
                       [&](InStream& in) { read.load(in); }),
              0);
    EXPECT_EQ(read.fixtures(), (std::set<quint32>{2, 2199}));
    EXPECT_EQ(read.fixtureIds().size(), 2200u);

    struct Case {
        char const* name;
        QByteArray bytes;
    };
    // Here the structure itself is broken, so load must throw. The oversized count and string
    // length have to be checked against the remaining data, not used as they are.
    Case const cases[] = {
        {"empty", QByteArray()},
        {"no set", head},
        {"set of another tag", head + hexBytes("0006 00000000")},
        {"count beyond the data", head + hexBytes("0009 7fffffff 00000001")},
        {"string longer than the data", hexBytes("7ffffffe 0041")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Group group;
        EXPECT_THROW(readFrom(c.bytes, 502, [&](InStream& in) { group.load(in); }), std::runtime_error);
    }
}

// Fills the group array at ids 0, 4 and 199, leaving gaps so that lookups of missing groups can be
// tested. Fixture 2 is in two groups, which gives the union an overlap.
class GroupDatabaseTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called explicitly, and before
        // groups are added to the database.
        ProjectDatabaseTest::SetUp();
        auto* named = new Group;
        named->setName(QStringLiteral("Stage left"));
        named->addFixture(1);
        named->addFixture(2);
        addCommitted(Halcyte::GROUP_ARRAY_ID, 0, named);
        auto* unnamed = new Group;
        unnamed->addFixture(2);
        unnamed->addFixture(2199);
        addCommitted(Halcyte::GROUP_ARRAY_ID, 4, unnamed);
        auto* emptyName = new Group;
        emptyName->setName(QStringLiteral(""));
        addCommitted(Halcyte::GROUP_ARRAY_ID, 199, emptyName);
    }
};

// A group without a usable name is shown by its number counted from one, so id 4 reads "Group 5".
// A missing group gets the same kind of name instead of an error.
TEST_F(GroupDatabaseTest, DisplayNames)
{
    EXPECT_EQ(Halcyte::groupName(0), QStringLiteral("Stage left"));
    EXPECT_EQ(Halcyte::groupName(4), QStringLiteral("Group 5"));
    EXPECT_EQ(Halcyte::groupName(199), QStringLiteral("Group 200"));
    EXPECT_EQ(Halcyte::groupName(7), QStringLiteral("Group 8")) << "no such group";
}

TEST_F(GroupDatabaseTest, UnionOfGroupFixtures)
{
    struct Case {
        char const* name;
        std::vector<unsigned int> groups;
        std::vector<unsigned int> fixtures;
    };
    Case const cases[] = {
        {"empty mask", {}, {}},
        {"one group", {4}, {2, 2199}},
        {"overlapping groups", {0, 4}, {1, 2, 2199}},
        {"missing groups passed over", {0, 3, 199}, {1, 2}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        bitvector mask(200);
        for (unsigned int g : c.groups)
            mask.set(g);
        // The output starts with the wrong size and a stray bit 9. Neither may survive: the result
        // is resized to 2200 and replaced, even for an empty mask.
        bitvector out(10);
        out.set(9);
        Group::fixtureIdUnion(mask, out);
        EXPECT_EQ(out.size(), 2200u);
        std::vector<unsigned int> set;
        // The range yields set bits in ascending order, so the lists in the table are sorted and a
        // shared fixture appears once.
        for (std::size_t id : make_bitvector_range(out))
            set.push_back(unsigned(id));
        EXPECT_EQ(set, c.fixtures);
    }
}

} // namespace
