/*
 * Covers duplication in its two steps. duplicateGroups() copies groups and their fixtures into the
 * project at once, in place, and redirects the followed id if its group was copied.
 * DuplicateGroupsCommand then takes the finished copies and a drag distance: running it moves
 * them, undoing it removes them altogether, and redo brings them back where they were dropped. The
 * tests therefore take the snapshot to compare with undo before the copying, not before the
 * command.
 */
#include "group_commands_test.h"

#include <commands/groups/duplicate_groups.h>
#include <commands/groups/duplicate_groups_command.h>

namespace DuplicateGroupsTestCases {

// Group A {0, 1}, turned by 30 degrees, renamed, recoloured and locked, and
// group B {2}.
class DuplicateGroupsTest : public GroupCommandsTest
{
protected:
    void SetUp() override
    {
        GroupCommandsTest::SetUp();
        groupA = addGroup({0, 1}, QPointF(100, 100), QPointF(5, 5));
        groupB = addGroup({2}, QPointF(200, 0));
        // Rotation, name, colour and lock are all set away from a new group's state, so a copy
        // that missed one of them would show.
        rotateGroup(groupA, 30);
        edit([&] {
            Archive::ObjectPtr<Group> a(Archive::getMod(Halcyte::GROUP_ARRAY_ID, groupA, Archive::CurrentDatabase));
            a->setName(QStringLiteral("Left wall"));
            a->setColour(Qt::red);
            a->setLocked(true);
        });
    }

    unsigned int groupA = 0;
    unsigned int groupB = 0;
};

TEST_F(DuplicateGroupsTest, WithoutRoomNothingIsCopied)
{
    // Leaves room for one group out of 200. Two are requested, and the copying is all or nothing:
    // not even the first may be made.
    fillGroups(199);
    auto const before = snapshot(groupArrays());
    // A local copy, because duplicateGroups() writes to the id it is given.
    unsigned int followed = groupA;
    auto const result = duplicateGroups(groupIds({groupA, groupB}), followed);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.assume_error(),
              QStringLiteral("There is insufficient capacity to add 2 groups in this project.\nYou can only add 1 more."));
    EXPECT_EQ(followed, groupA);
    EXPECT_EQ(snapshot(groupArrays()), before);
}

TEST_F(DuplicateGroupsTest, CopiesLieOnTheirSourcesAndTheFollowedIdBecomesItsCopy)
{
    struct Case {
        char const* name;
        bool followSource;
    };
    // The second round runs with the first round's copy still in the project, so the checks avoid
    // fixed ids for the copies.
    for (Case const c : {Case{"following the copied group", true}, Case{"following another group", false}}) {
        SCOPED_TRACE(c.name);
        unsigned int followed = c.followSource ? groupA : groupB;
        auto const result = duplicateGroups(groupIds({groupA}), followed);
        ASSERT_TRUE(result);
        bitvector const copies = result.assume_value();
        ASSERT_EQ(copies.size(), 200u);
        ASSERT_EQ(copies.count(), 1u);
        unsigned int const copyId = unsigned(copies.find_first());
        // An id whose group was not copied must stay as it is.
        EXPECT_EQ(followed, c.followSource ? copyId : groupB);

        Archive::ConstObjectPtr<Group> const copy = group(copyId);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->name(), QStringLiteral("Left wall"));
        EXPECT_EQ(copy->colour(), QColor(Qt::red));
        EXPECT_TRUE(copy->isLocked());
        EXPECT_EQ(placement(copyId).offset, placement(groupA).offset);
        EXPECT_EQ(placement(copyId).anchor, placement(groupA).anchor);
        EXPECT_EQ(placement(copyId).rotation, 30.0);
        ASSERT_EQ(copy->fixtures().size(), 2u);
        std::vector<QPointF> positions;
        for (quint32 id : copy->fixtures()) {
            // Ids 0 to 3 are the project's own fixtures, so a copied group must hold new ones and
            // not share those of its source.
            EXPECT_GT(id, 3u);
            EXPECT_EQ(fixture(id)->groupId(), copyId);
            positions.push_back(fixture(id)->position());
        }
        // The set is walked in ascending id order, so this also checks that the fixtures are
        // copied in the order of their sources. The positions are in the group's frame and equal
        // those of fixtures 0 and 1.
        EXPECT_EQ(positions, (std::vector<QPointF>{QPointF(10, 20), QPointF(30, 40)}));
        EXPECT_EQ(group(groupA)->fixtures(), (std::set<quint32>{0, 1}));
    }
}

TEST_F(DuplicateGroupsTest, ADuplicateDragUndoesAndRedoes)
{
    auto const before = snapshot(groupArrays());
    // Group B is among the copied groups, so after the call this names B's copy, which the
    // recorder below watches.
    unsigned int followed = groupB;
    auto const result = duplicateGroups(groupIds({groupA, groupB}), followed);
    ASSERT_TRUE(result);
    bitvector const copies = result.assume_value();
    ASSERT_EQ(copies.count(), 2u);
    // Offsets before the drag, by copy id. Group A's copy starts at (100, 100) and has to end at
    // (110, 105).
    std::map<unsigned, QPointF> offsets;
    for (auto id = copies.find_first(); id != bitvector::npos; id = copies.find_next(id))
        offsets[unsigned(id)] = placement(unsigned(id)).offset;
    ObjectEventRecorder events([&] { return bool(group(followed)); });

    auto command = std::make_unique<DuplicateGroupsCommand>(copies, QPointF(10, 5));
    EXPECT_EQ(command->text(), QStringLiteral("Duplicate Groups"));
    // Fetched before the command is moved away: two fixtures from A's copy and one from B's. The
    // event's payload is compared with it at the end.
    bitvector const copiedFixtures = command->fixtureIds();
    EXPECT_EQ(copiedFixtures.count(), 3u);
    ASSERT_TRUE(run(std::move(command)));
    for (auto const& entry : offsets)
        EXPECT_EQ(placement(entry.first).offset, entry.second + QPointF(10, 5));
    EXPECT_EQ(placement(groupA).offset, QPointF(100, 100));
    auto const dropped = snapshot(groupArrays());

    m_stack.undo();
    EXPECT_EQ(snapshot(groupArrays()), before) << "copies and their fixtures gone, sources untouched";
    m_stack.redo();
    EXPECT_EQ(snapshot(groupArrays()), dropped) << "copies back where they were dropped";

    ASSERT_EQ(events.records.size(), 1u) << "before the undo only";
    EXPECT_FALSE(events.records[0].created);
    EXPECT_EQ(events.records[0].ids, copies);
    EXPECT_TRUE(events.records[0].watchedExisted);
    // QVariant::value() gives an empty map when the type does not fit, so the type is checked
    // first to make that failure plain.
    ASSERT_TRUE(events.records[0].payload.canConvert<Archive::ObjectBitvectorMap>());
    EXPECT_EQ(events.records[0].payload.value<Archive::ObjectBitvectorMap>(),
              (Archive::ObjectBitvectorMap{{Halcyte::FIXTURE_ARRAY_ID, copiedFixtures}}));
}

} // namespace DuplicateGroupsTestCases
