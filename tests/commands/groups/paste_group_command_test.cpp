/*
 * Pastes groups from a hand-made clipboard into a project and checks the result, the undo and the
 * refusals. The fixture supplies what a paste depends on besides the project: an installed library
 * and a platform definition. One test follows an accepted paste through undo and redo and watches
 * the events that come with it. The other runs a table of pastes that must be refused and compares
 * snapshots and error messages.
 */
#include "group_commands_test.h"

#include "../operations/library_templates.h"

#include <commands/groups/paste_group_command.h>
#include <commands/platform_definition_access.h>

#include <platform_configurations/w6_platform_definition.h>

#include <optional>

namespace PasteGroupCommandTestCases {

// The three keys differ in where their type can be found: heldKey in the project, finerKey in the
// library alone, and unknownKey in neither.
FixTemplateKey const heldKey(1, 1, 1);
FixTemplateKey const finerKey(1, 4, 1);
FixTemplateKey const unknownKey(1, 6, 1);

// A project whose panel type (pitch 10) the clipboard names, a library that
// also knows a finer panel (pitch 2), and a platform definition.
class PasteGroupCommandTest : public GroupCommandsTest
{
protected:
    void SetUp() override
    {
        GroupCommandsTest::SetUp();
        library = std::make_unique<InstalledLibrary>(std::map<FixTemplateKey, FixtureTemplate>{
            {finerKey, makeTemplate(finerKey, FixtureClass::Fixture, 2.0)},
        });
        HalcyteOperations::setPlatformDefinition(std::make_shared<W6PlatformDefinition>());
    }
    void TearDown() override
    {
        // The definition is set through a free function and outlives the test object, so it has to
        // be cleared before the next test.
        HalcyteOperations::setPlatformDefinition(nullptr);
        library.reset();
        GroupCommandsTest::TearDown();
    }

    // Groups made here share colour, anchor (2, 3) and rotation 15; they differ in name, offset
    // and members.
    static ClipboardGroup clipboardGroup(QString const& name, QPointF const& offset,
                                         std::initializer_list<unsigned int> members)
    {
        ClipboardGroup group;
        group.name = name;
        group.colour = Qt::green;
        group.transformation.offset = offset;
        group.transformation.anchor = QPointF(2, 3);
        group.transformation.rotation = 15;
        for (unsigned int id : members)
            group.fixtureIds.set(id);
        return group;
    }

    // Group "One" of clipboard fixtures 10 and 11 and of 99, which the
    // clipboard lacks; group "Two" of fixture 12, 100 to the right.
    static ClipboardGroups twoGroups()
    {
        ClipboardGroups clipboard;
        // Ids 10 to 12 are the clipboard's own. Its links and groups refer to them, and the pasted
        // objects have to be looked up through the command.
        clipboard.fixtures = {{10, heldKey, QPointF(1, 2), 0, 0},
                              {11, finerKey, QPointF(3, 4), 0, 0},
                              {12, heldKey, QPointF(5, 6), 0, 0}};
        clipboard.links = {{10, 255, 11}};
        clipboard.groups = {clipboardGroup(QStringLiteral("One"), QPointF(0, 0), {10, 11, 99}),
                            clipboardGroup(QStringLiteral("Two"), QPointF(100, 0), {12})};
        return clipboard;
    }

    std::unique_ptr<InstalledLibrary> library;
};

TEST_F(PasteGroupCommandTest, PastesGroupsAtThePositionAndUndoesExactly)
{
    auto const before = snapshot(groupArrays());
    bitvector pastedGroups;
    // The condition is evaluated when an event arrives and refers to pastedGroups, which is still
    // empty during the first run. The any() test keeps find_first() from yielding an id that does
    // not exist.
    ObjectEventRecorder events([&] { return pastedGroups.any() && bool(group(unsigned(pastedGroups.find_first()))); });

    auto command = std::make_unique<PasteGroupCommand>(twoGroups(), layer, QPointF(50, 50));
    EXPECT_EQ(command->text(), QStringLiteral("Paste Groups"));
    // Kept because the command is moved away. The pointer stays usable as long as the stack holds
    // the command, which undo and redo do not change.
    PasteGroupCommand const* paste = command.get();
    ASSERT_TRUE(run(std::move(command)));
    pastedGroups = paste->pastedGroupIds();
    bitvector const pastedFixtures = paste->pastedFixtureIds();
    ASSERT_EQ(pastedGroups.size(), 200u);
    ASSERT_EQ(pastedGroups.count(), 2u);
    ASSERT_EQ(pastedFixtures.count(), 3u);

    // Reads the ids in rising order and relies on the groups getting them in clipboard order,
    // "One" before "Two".
    unsigned int const one = unsigned(pastedGroups.find_first());
    unsigned int const two = unsigned(pastedGroups.find_next(one));
    EXPECT_EQ(group(one)->name(), QStringLiteral("One"));
    EXPECT_EQ(group(one)->colour(), QColor(Qt::green));
    EXPECT_FALSE(group(one)->isLocked());
    // The paste position is added to the clipboard offsets: (0, 0) gives (50, 50) and (100, 0)
    // gives (150, 50), so the groups keep their arrangement.
    EXPECT_EQ(placement(one).offset, QPointF(50, 50));
    EXPECT_EQ(placement(two).offset, QPointF(150, 50));
    EXPECT_EQ(placement(one).anchor, QPointF(2, 3));
    EXPECT_EQ(placement(one).rotation, 15.0);
    ASSERT_EQ(group(one)->fixtures().size(), 2u) << "the fixture the clipboard lacks is skipped";
    std::vector<QPointF> positions;
    for (quint32 id : group(one)->fixtures()) {
        // Membership is stored on both sides, in the group's list and in the fixture, and the two
        // must agree.
        EXPECT_EQ(fixture(id)->groupId(), one);
        EXPECT_EQ(fixture(id)->layerId(), layer);
        positions.push_back(fixture(id)->position());
    }
    // Positions inside a group are copied as they are; only the group's offset takes up the paste
    // position.
    EXPECT_EQ(positions, (std::vector<QPointF>{QPointF(1, 2), QPointF(3, 4)}));
    ASSERT_EQ(group(two)->fixtures().size(), 1u);
    EXPECT_EQ(fixture(*group(two)->fixtures().begin())->position(), QPointF(5, 6));
    // Pasting fixture 11 brings the finer panel into the project, and the canvas pitch goes down
    // to its 2.
    EXPECT_EQ(stored<CanvasProperties>(Halcyte::canvasPropertiesTag)->pixelPitch, 2.0);
    auto const pasted = snapshot(groupArrays());

    m_stack.undo();
    EXPECT_EQ(snapshot(groupArrays()), before) << "the pitch among the rest";
    m_stack.redo();
    EXPECT_EQ(snapshot(groupArrays()), pasted) << "the same ids come back";
    EXPECT_EQ(paste->pastedGroupIds(), pastedGroups);

    // One record for the creation and one for the removal; the redo adds no third.
    ASSERT_EQ(events.records.size(), 2u);
    EXPECT_TRUE(events.records[0].created);
    EXPECT_EQ(events.records[0].arrayId, Halcyte::GROUP_ARRAY_ID);
    EXPECT_EQ(events.records[0].ids, pastedGroups);
    EXPECT_FALSE(events.records[1].created);
    EXPECT_EQ(events.records[1].ids, pastedGroups);
    EXPECT_TRUE(events.records[1].watchedExisted) << "deselected before the groups go";
    EXPECT_EQ(events.records[1].payload.value<Archive::ObjectBitvectorMap>(),
              (Archive::ObjectBitvectorMap{{Halcyte::FIXTURE_ARRAY_ID, pastedFixtures}}));
}

TEST_F(PasteGroupCommandTest, RefusalsKeepTheirMessageAndChangeNothing)
{
    ClipboardGroups unknown = twoGroups();
    // Changes one fixture of group "Two"; a single unknown type must refuse the whole paste, group
    // "One" included.
    unknown.fixtures[2].templateKey = unknownKey;
    struct Case {
        char const* name;
        ClipboardGroups clipboard;
        unsigned int layerId;
        bool noPlatform;
        int groupsStored;
        // Empty for refusals that give the user no message.
        std::optional<QString> message;
    };
    // In the last case 199 of the 200 group places are taken, which leaves 200 - 199 = 1 for two
    // groups. The paste is refused as a whole and does not fill the one place.
    Case const cases[] = {
        {"no target layer", twoGroups(), 0xFFFFFFFF, false, 0, std::nullopt},
        {"a layer the project lacks", twoGroups(), 77, false, 0, std::nullopt},
        {"no platform definition", twoGroups(), layer, true, 0, std::nullopt},
        {"an unknown type", unknown, layer, false, 0, QStringLiteral("The clipboard contains unknown fixture types.")},
        {"room for one group", twoGroups(), layer, false, 199,
         QStringLiteral("There is insufficient capacity to add 2 groups in this project.\nYou can only add 1 more.")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.noPlatform)
            HalcyteOperations::setPlatformDefinition(nullptr);
        fillGroups(c.groupsStored);
        // Taken after the filling, so that the filler groups belong to the expected state.
        auto const before = snapshot(groupArrays());
        std::unique_ptr<PasteGroupCommand> refused;
        EXPECT_FALSE(run(std::make_unique<PasteGroupCommand>(c.clipboard, c.layerId, QPointF()), &refused));
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->errorMessage(), c.message);
        EXPECT_EQ(snapshot(groupArrays()), before);
        // Puts the definition back after the case without one; otherwise the following cases would
        // be refused for that reason and not their own.
        HalcyteOperations::setPlatformDefinition(std::make_shared<W6PlatformDefinition>());
    }
}

} // namespace PasteGroupCommandTestCases
