/*
 * Creates fixtures through the undo stack and checks everything that has to change with them: the
 * layer, the link from the previous fixture, the adjustment items, the fixture type and the
 * capacity counts. Undo must remove what the step added and announce the removal, and redo must
 * restore the same ids. make() supplies the usual arguments, and the fixture, layer and type
 * objects it relies on come from the base class. The tests that loop over cases rebuild the
 * database for each one, since a created fixture or type would change the next result.
 */
#include "creation_test.h"

#include <commands/creation/create_fixture_command.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/layer.h>

#include <qt_printers.h>

#include <string>

namespace CreateFixtureCommandTestCases {

class CreateFixtureCommandTest : public CreationTest
{
protected:
    // The id 0xFFFFFFFF stands for no fixture, so by default the new one is not linked to a
    // previous fixture. The rotation is fixed at 15.
    std::unique_ptr<CreateFixtureCommand> make(FixTemplateKey const& key, QPointF const& position = QPointF(30, 40),
                                               unsigned int previous = 0xFFFFFFFF, quint8 port = 255)
    {
        return std::make_unique<CreateFixtureCommand>(key, position, 15, layer, previous, port);
    }
};

TEST_F(CreateFixtureCommandTest, UndoTakesOutTheTypeOnlyItUsedAndRedoBringsBackTheSameFixture)
{
    auto command = make(panelKey, QPointF(30, 40), chainStart, 255);
    // The stack takes over the command, and this pointer is used to ask for the fixture id after
    // undo and redo too.
    CreateFixtureCommand const* created = command.get();
    ASSERT_TRUE(run(std::move(command)));
    unsigned int const id = created->fixtureId();
    ASSERT_NE(id, 0xFFFFFFFFu);
    EXPECT_EQ(fixture(id)->position(), QPointF(30, 40));
    EXPECT_EQ(fixture(id)->rotation(), 15);
    // The fixture takes 7 and the counter moves on to 8. Redo must reuse the 7, so the counter is
    // checked again at the end and must not be 9.
    EXPECT_EQ(fixture(id)->zValue(), 7);
    EXPECT_EQ(nextFixtureZValue, 8);
    EXPECT_EQ(fixture(chainStart)->nextId(255), id);
    EXPECT_TRUE(stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, id));
    EXPECT_TRUE(stored<Layer>(Halcyte::LAYER_ARRAY_ID, layer)->fixtures().count(id));
    unsigned int const type = committedTracker()->getFixtureTemplateId(panelKey);
    ASSERT_NE(type, 0xFFFFFFFFu);
    EXPECT_TRUE(removals->events.empty()) << "nothing is announced before the first redo";
    // Taken after the first run, so that the state after redo can be compared with it across the
    // project arrays.
    auto const afterRedo = snapshot(projectArrays());

    m_stack.undo();
    ASSERT_EQ(removals->events.size(), 1u);
    EXPECT_EQ(removals->events[0].arrayId, Halcyte::FIXTURE_ARRAY_ID);
    // Undo sends one event naming the fixture array and the removed id; the redo below adds no
    // further event.
    EXPECT_EQ(removals->events[0].ids, (std::set<unsigned int>{id}));
    EXPECT_FALSE(fixture(id));
    EXPECT_FALSE(stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, id));
    EXPECT_EQ(fixture(chainStart)->nextId(255), 0xFFFFFFFFu);
    EXPECT_EQ(stored<Layer>(Halcyte::LAYER_ARRAY_ID, layer)->fixtures(), (std::set<quint32>{chainStart}));
    // No other fixture used this type, so it leaves the project together with the fixture.
    EXPECT_FALSE(stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, type));

    m_stack.redo();
    EXPECT_EQ(removals->events.size(), 1u);
    EXPECT_EQ(created->fixtureId(), id);
    EXPECT_EQ(snapshot(projectArrays()), afterRedo);
    EXPECT_EQ(nextFixtureZValue, 8);
}

TEST_F(CreateFixtureCommandTest, UndoGivesThePortBackTheLinkItHad)
{
    unsigned int const other = addFixture(placedType, layer);
    // Port 255 already leads to another fixture. Creating overwrites that link, so the step must
    // remember the old target; resetting the port to no fixture on undo would lose it.
    link(chainStart, 255, other);
    auto command = make(panelKey, QPointF(), chainStart, 255);
    CreateFixtureCommand const* created = command.get();
    ASSERT_TRUE(run(std::move(command)));
    EXPECT_EQ(fixture(chainStart)->nextId(255), created->fixtureId());
    m_stack.undo();
    EXPECT_EQ(fixture(chainStart)->nextId(255), other);
    m_stack.redo();
    EXPECT_EQ(fixture(chainStart)->nextId(255), created->fixtureId());
}

TEST_F(CreateFixtureCommandTest, ATypeOtherFixturesUseStaysOnUndo)
{
    // The type was in the project before the command ran and is still in use, so undo must leave
    // both the object and its tracker entry.
    ASSERT_TRUE(run(make(placedKey)));
    m_stack.undo();
    EXPECT_TRUE(stored<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, placedType));
    EXPECT_EQ(committedTracker()->getFixtureTemplateId(placedKey), placedType);
}

TEST_F(CreateFixtureCommandTest, ARootNodeCountsAgainstTheRootNodeCapacity)
{
    struct Case {
        char const* what;
        unsigned int freeFixtures;
        unsigned int freeRootNodes;
        FixTemplateKey key;
        // An empty message means that the command is expected to be accepted.
        QString message;
    };
    // The two capacities are counted separately: a root node needs only a free root node, and a
    // sub-fixture needs only a free fixture. A full count of the other kind does not matter.
    Case const cases[] = {
        {"a root node with fixtures full", 0, 1, rootNodeKey, QString()},
        {"a root node with root nodes full", 5, 0, rootNodeKey,
         "There is insufficient capacity to add 1 root nodes in this project.\nYou can only add 0 more."},
        {"a sub-fixture with root nodes full", 5, 0, subKey, QString()},
        {"a sub-fixture with fixtures full", 0, 5, subKey,
         "There is insufficient capacity to add 1 fixtures in this project.\nYou can only add 0 more."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // The test framework has already called SetUp() once and will call TearDown() at the end,
        // so this order keeps the calls paired while giving each case a fresh database.
        TearDown();
        SetUp();
        fillTracker(c.freeFixtures, c.freeRootNodes);
        std::unique_ptr<CreateFixtureCommand> refused;
        bool const accepted = run(make(c.key), &refused);
        EXPECT_EQ(accepted, c.message.isEmpty());
        if (!accepted) {
            // A missing message turns into an empty string, so the comparison fails with readable
            // output and no empty optional is read.
            EXPECT_EQ(refused->errorMessage().value_or(QString()), c.message);
        }
    }
}

TEST_F(CreateFixtureCommandTest, AnUnknownTypeIsRefusedSilently)
{
    std::unique_ptr<CreateFixtureCommand> refused;
    EXPECT_FALSE(run(make(unknownKey), &refused));
    ASSERT_TRUE(refused);
    // The command comes back without a message, so a caller cannot count on having a text to show
    // after a refusal.
    EXPECT_FALSE(refused->errorMessage());
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(CreateFixtureCommandTest, ARootNodeAndASubFixtureGetNoAdjustmentItems)
{
    // A panel does get these items, as the first test shows; for these two kinds the fixture
    // exists but nothing is stored under its id.
    for (FixTemplateKey const& key : {rootNodeKey, subKey}) {
        auto command = make(key);
        CreateFixtureCommand const* created = command.get();
        ASSERT_TRUE(run(std::move(command)));
        EXPECT_TRUE(fixture(created->fixtureId()));
        EXPECT_FALSE(stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, created->fixtureId()));
    }
}

TEST_F(CreateFixtureCommandTest, ThePointFollowsAPitchChangeOfAnInterpolatedCanvas)
{
    struct Case {
        bool interpolated;
        FixTemplateKey key;
        QPointF position;
    };
    // The canvas is at pitch 10; the fine type (pitch 2) makes it finer.
    Case const cases[] = {
        {true, finePanelKey, QPointF(6, 8)},
        {false, finePanelKey, QPointF(30, 40)},
        {true, placedKey, QPointF(30, 40)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(c.interpolated ? "interpolated" : "not interpolated") +
                     (c.key == placedKey ? ", type in the project" : ", new type"));
        // The first two cases use the same type, which has to be new to the project each time, so
        // the database is rebuilt between them.
        TearDown();
        SetUp();
        edit([&] {
            Archive::ObjectPtr<CanvasProperties> canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
            canvas->pixelPitch = 10;
            canvas->interpolated = c.interpolated;
        });
        auto command = make(c.key);
        CreateFixtureCommand const* created = command.get();
        ASSERT_TRUE(run(std::move(command)));
        EXPECT_EQ(fixture(created->fixtureId())->position(), c.position);
    }
}

} // namespace CreateFixtureCommandTestCases
