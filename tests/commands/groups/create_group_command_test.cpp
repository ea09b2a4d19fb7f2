/*
 * Runs CreateGroupCommand against the small project that GroupCommandsTest sets up and reads the
 * result back from the archive. The central check compares two views: the stored positions change
 * to the new group's frame, while onCanvas(), which applies the group's placement again, must give
 * the same picture as before. Snapshots of the archive arrays taken around run, undo and redo are
 * compared whole, so a stray change in one of those arrays fails too. Refused runs must leave both
 * the arrays and the undo stack as they were.
 */
#include "group_commands_test.h"

#include <commands/groups/create_group_command.h>

#include <optional>

namespace CreateGroupCommandTestCases {

class CreateGroupCommandTest : public GroupCommandsTest
{
protected:
    // Static so that the recorder's lambda, which captures nothing, can call it.
    static int groupCount() { return Archive::getArrayObjectCount(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase); }
};

TEST_F(CreateGroupCommandTest, GroupsUngroupedPanelsWithoutMovingThemAndUndoesExactly)
{
    // Fixture 2 already belongs to a group, so the command has to pass over it instead of taking
    // it from `other`.
    unsigned int const other = addGroup({2}, QPointF(50, 60));
    auto const before = snapshot(groupArrays());
    std::vector<CanvasPlacement> canvas;
    for (unsigned int id : {0u, 1u, 2u, 3u})
        canvas.push_back(onCanvas(id));
    // Indexing `canvas` by fixture id works because it was filled for ids 0 to 3 in order.
    auto const expectCanvasUnchanged = [&] {
        for (unsigned int id : {0u, 1u, 2u, 3u}) {
            SCOPED_TRACE(id);
            expectNear(onCanvas(id), canvas[id]);
        }
    };
    // Two groups means `other` plus the new one; the count is 1 whenever the new group is absent.
    ObjectEventRecorder events([] { return groupCount() == 2; });

    auto command = std::make_unique<CreateGroupCommand>(ids({0, 1, 2, 3}));
    EXPECT_EQ(command->text(), QStringLiteral("Group Fixtures"));
    EXPECT_EQ(command->fixtureIds(), ids({0, 1})) << "root node and grouped fixture left out";
    // The command is moved away in the next line, so this plain pointer is what reads the group id
    // from it later.
    CreateGroupCommand const* created = command.get();
    ASSERT_TRUE(run(std::move(command)));
    unsigned int const groupId = created->groupId();
    ASSERT_NE(groupId, other);
    ASSERT_TRUE(group(groupId));
    EXPECT_EQ(group(groupId)->fixtures(), (std::set<quint32>{0, 1}));
    EXPECT_TRUE(group(groupId)->name().isEmpty());
    EXPECT_EQ(group(groupId)->colour(), QColor(Qt::blue));
    EXPECT_FALSE(group(groupId)->isLocked());
    // The squares at (10, 20) and (30, 40) span (10, 20) to (40, 50). The top left corner becomes
    // the offset, and half of the 30 by 30 size the anchor. Fixture 1 is then stored at (30, 40) -
    // (10, 20) = (20, 20).
    EXPECT_EQ(placement(groupId).offset, QPointF(10, 20));
    EXPECT_EQ(placement(groupId).anchor, QPointF(15, 15));
    EXPECT_EQ(placement(groupId).rotation, 0.0);
    EXPECT_EQ(fixture(0)->groupId(), groupId);
    EXPECT_EQ(fixture(1)->position(), QPointF(20, 20));
    EXPECT_EQ(fixture(2)->groupId(), other);
    EXPECT_EQ(fixture(3)->groupId(), Fixture::noGroup);
    expectCanvasUnchanged();
    auto const grouped = snapshot(groupArrays());

    m_stack.undo();
    EXPECT_EQ(snapshot(groupArrays()), before);
    expectCanvasUnchanged();
    m_stack.redo();
    EXPECT_EQ(snapshot(groupArrays()), grouped) << "same id, offset and anchor";
    expectCanvasUnchanged();
    m_stack.undo();
    EXPECT_EQ(snapshot(groupArrays()), before);

    // Created after the first run only (the group existing), removed before
    // each undo (the group still existing).
    ASSERT_EQ(events.records.size(), 3u);
    // One entry each for the first run, the first undo and the second undo; the redo adds no
    // record.
    bool const createdExpected[] = {true, false, false};
    for (std::size_t i = 0; i < events.records.size(); ++i) {
        SCOPED_TRACE(i);
        auto const& record = events.records[i];
        EXPECT_EQ(record.created, createdExpected[i]);
        EXPECT_EQ(record.arrayId, Halcyte::GROUP_ARRAY_ID);
        EXPECT_EQ(record.ids.find_first(), groupId);
        EXPECT_EQ(record.ids.count(), 1u);
        EXPECT_TRUE(record.watchedExisted);
    }
}

TEST_F(CreateGroupCommandTest, RefusalsChangeNothing)
{
    addGroup({2});
    struct Case {
        char const* name;
        bitvector fixtures;
        bool withGeometry;
        bool full;
        std::optional<QString> message;
    };
    // A missing message means the command refuses silently. The full array comes last because the
    // loop never removes the groups that fillGroups() adds.
    Case const cases[] = {
        {"root nodes only", ids({3}), true, false, std::nullopt},
        {"grouped fixtures only", ids({2}), true, false, std::nullopt},
        {"fixtures the project lacks", ids({7, 2000}), true, false, std::nullopt},
        {"nothing", bitvector(2200), true, false, std::nullopt},
        {"no canvas geometry", ids({0}), false, false, std::nullopt},
        {"group array full", ids({0, 3}), true, true,
         QStringLiteral("There is insufficient capacity to add 1 groups in this project.\nYou can only add 0 more.")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.full)
            fillGroups(200);
        if (!c.withGeometry)
            geometry.reset();
        // Taken after the case's own preparation, so that filling the array does not count as a
        // change.
        auto const before = snapshot(groupArrays());
        std::unique_ptr<CreateGroupCommand> refused;
        EXPECT_FALSE(run(std::make_unique<CreateGroupCommand>(c.fixtures), &refused));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->errorMessage(), c.message);
        EXPECT_EQ(m_stack.count(), 0);
        EXPECT_EQ(snapshot(groupArrays()), before);
        geometry = std::make_unique<SquareGeometry>();
    }
}

TEST_F(CreateGroupCommandTest, AFixtureRemovedBeforeTheRunIsLeftOut)
{
    // Both fixtures are valid when the command is built, so fixture 1 can drop out only if the run
    // looks at the project again.
    auto command = std::make_unique<CreateGroupCommand>(ids({0, 1}));
    edit([] {
        Archive::removeObject(Halcyte::FIXTURE_ARRAY_ID, Archive::get(Halcyte::FIXTURE_ARRAY_ID, 1, Archive::CurrentDatabase),
                              Archive::CurrentDatabase);
    });
    CreateGroupCommand const* created = command.get();
    ASSERT_TRUE(run(std::move(command)));
    EXPECT_EQ(group(created->groupId())->fixtures(), (std::set<quint32>{0}));
    EXPECT_EQ(placement(created->groupId()).offset, QPointF(10, 20));
    m_stack.undo();
    // Inside the group fixture 0 was stored relative to the offset, at (0, 0); undo has to bring
    // back its canvas position.
    EXPECT_EQ(fixture(0)->position(), QPointF(10, 20));
}

} // namespace CreateGroupCommandTestCases
