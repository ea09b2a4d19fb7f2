/*
 * Runs the commands that create fixtures through the undo stack and compares what they store with
 * values worked out by hand. The usual path is make() building a command, a raw pointer kept to
 * it, run() taking ownership, and placed() reading the new ids through that pointer. The tables of
 * expected values are indexed by those ids, so the tests rely on ids rising in the order of
 * placement. Loops over cases that succeed undo their command before the next case, so that layer
 * contents and links start from the same state.
 */
#include "creation_test.h"

#include <commands/creation/create_circle_fixtures_command.h>
#include <commands/creation/create_fixture_command.h>
#include <commands/creation/create_grid_fixtures_command.h>
#include <commands/creation/create_radial_fixtures_command.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>

#include <qt_printers.h>

#include <cmath>
#include <string>
#include <vector>

namespace CreateFixturesCommandTestCases {

class CreateFixturesCommandTest : public CreationTest
{
protected:
    // Counts are columns first, then rows, as TestWalks reads them. With 40 x 20 panels the
    // spacing puts cells 45 x 23 apart, so grid(3, 2) covers 2 * 45 + 40 = 130 by 23 + 20 = 43.
    static FixtureArrayProperties grid(quint32 columns, quint32 rows)
    {
        FixtureArrayProperties properties;
        properties.firstCount = columns;
        properties.secondCount = rows;
        properties.horizontalSpacing = 5;
        properties.verticalSpacing = 3;
        properties.position = QPointF(100, 50);
        return properties;
    }
    // The position is the centre of the circle or of the spokes, not a corner as it is for a grid.
    // On spokes, second is the number of fixtures along each one and the vertical spacing is the
    // gap between them; circles take their count from first alone and pass 0 for second.
    static FixtureArrayProperties wheel(quint32 first, quint32 second)
    {
        FixtureArrayProperties properties;
        properties.firstCount = first;
        properties.secondCount = second;
        properties.verticalSpacing = 2;
        properties.position = QPointF(500, 500);
        properties.radius = 100;
        return properties;
    }

    // The defaults place the whole array and link nothing into it: 0xFFFFFFFF as maximum is above
    // any count used here, and as previous it stands for no fixture.
    template <typename Command>
    std::unique_ptr<Command> make(FixtureArrayProperties const& properties, ArrayTopology topology,
                                  quint32 maximum = 0xFFFFFFFF, FixTemplateKey const& key = panelKey,
                                  unsigned int previous = 0xFFFFFFFF, quint8 port = 255)
    {
        // The constructor takes previous and port before maximum, while this helper takes maximum
        // first. All three are unsigned integers, so a mix-up here would still compile.
        return std::make_unique<Command>(key, layer, topology, properties, previous, port, maximum);
    }

    // The array's fixtures in id order (the order they were placed in).
    std::vector<unsigned int> placed(CreateFixturesCommand const& command) const
    {
        // A std::set iterates in ascending order, which is what makes the vector's index the place
        // in the walk.
        std::set<unsigned int> const ids = setBits(command.fixtureIds());
        return std::vector<unsigned int>(ids.begin(), ids.end());
    }
};

// A maximum of 4 cuts the six cells to the first row and the start of the second. Turning by 90
// degrees about (100, 50) takes the offset (45, 0) to (0, 45), giving (100, 95), and the offset
// (0, 23) to (-23, 0), giving (77, 50).
TEST_F(CreateFixturesCommandTest, AGridPlacesAtMostTheMaximumInWalkOrderTurnedAboutItsFirstCell)
{
    struct Case {
        double arrayRotation;
        std::vector<QPointF> positions;
    };
    // Cells 45 x 23 apart (40 x 20 plus the spacing), three columns.
    Case const cases[] = {
        {0, {{100, 50}, {145, 50}, {190, 50}, {100, 73}}},
        {90, {{100, 50}, {100, 95}, {100, 140}, {77, 50}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.arrayRotation);
        FixtureArrayProperties properties = grid(3, 2);
        properties.arrayRotation = c.arrayRotation;
        auto command = make<CreateGridFixturesCommand>(properties, RowLtrTtbTopology, 4);
        CreateGridFixturesCommand const* created = command.get();
        ASSERT_TRUE(run(std::move(command)));
        std::vector<unsigned int> const ids = placed(*created);
        ASSERT_EQ(ids.size(), c.positions.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(fixture(ids[i])->position(), c.positions[i]) << "cell " << i;
            EXPECT_EQ(fixture(ids[i])->rotation(), c.arrayRotation);
            EXPECT_EQ(fixture(ids[i])->layerId(), layer);
        }
        // The rectangle covers the three columns and two rows that were reached, though the second
        // row holds one fixture. Turned by 90 degrees, its height of 43 extends left from x = 100
        // to 57 and its width of 130 runs downwards.
        EXPECT_EQ(created->boundingRect(), c.arrayRotation == 0 ? QRectF(100, 50, 130, 43) : QRectF(57, 50, 43, 130));
        // The extra one is the chain's start, which SetUp put on the same layer.
        EXPECT_EQ(stored<Layer>(Halcyte::LAYER_ARRAY_ID, layer)->fixtures().size(), 1 + ids.size());
        // Without this the next case would find these four fixtures still on the layer and the
        // count above would be off.
        m_stack.undo();
    }
}

// The same six-cell grid is refused whole when four slots are left, and accepted once the maximum
// brings it down to four. A check against the full cell count would refuse both.
TEST_F(CreateFixturesCommandTest, CapacityIsCheckedForTheCountTheMaximumLeaves)
{
    fillTracker(4, 200);
    std::unique_ptr<CreateGridFixturesCommand> refused;
    // A refused command is handed back through the second argument, so that its error message can
    // still be read.
    EXPECT_FALSE(run(make<CreateGridFixturesCommand>(grid(3, 2), RowLtrTtbTopology), &refused));
    ASSERT_TRUE(refused && refused->errorMessage());
    EXPECT_EQ(*refused->errorMessage(),
              "There is insufficient capacity to add 6 fixtures in this project.\nYou can only add 4 more.");
    EXPECT_TRUE(run(make<CreateGridFixturesCommand>(grid(3, 2), RowLtrTtbTopology, 4)));
    // Four placed fixtures and the chain's start. fillTracker() raises usage counts without
    // storing fixtures, so it adds nothing to the layer.
    EXPECT_EQ(stored<Layer>(Halcyte::LAYER_ARRAY_ID, layer)->fixtures().size(), 5u);
}

TEST_F(CreateFixturesCommandTest, RefusalsOfTypeShapeAndGroupRoom)
{
    // Uses up the room for groups, which is why the last case is told that 0 more can be added.
    // The other cases ask for no group, so each is refused for its own reason.
    edit([] {
        for (int i = 0; i < 200; ++i) {
            unsigned int id = 0xFFFFFFFF;
            Archive::addObject(Halcyte::GROUP_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(new Group),
                               Archive::CurrentDatabase);
        }
    });
    FixtureArrayProperties grouped = grid(2, 1);
    grouped.createGroup = true;
    struct Case {
        char const* what;
        FixTemplateKey key;
        FixtureArrayProperties properties;
        bool walks;
        QString message;
    };
    // An empty message stands for a refusal that gives no text; only the lack of room for the
    // group is explained in words.
    Case const cases[] = {
        {"unknown type", unknownKey, grid(2, 1), true, QString()},
        {"root nodes", rootNodeKey, grid(2, 1), true, QString()},
        {"no walk over the cells", panelKey, grid(2, 1), false, QString()},
        {"no room for the group", panelKey, grouped, true,
         "There is insufficient capacity to add 1 groups in this project.\nYou can only add 0 more."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the source anew, so the missing walk affects one case only. The last case
        // has to be one that walks, because the run after the loop needs the source back in place.
        TopologyIteratorSource::install(c.walks ? &walks : nullptr);
        std::unique_ptr<CreateGridFixturesCommand> refused;
        EXPECT_FALSE(run(make<CreateGridFixturesCommand>(c.properties, RowLtrTtbTopology, 0xFFFFFFFF, c.key), &refused));
        ASSERT_TRUE(refused);
        // value_or() makes an absent message and an empty one compare alike, so the check does not
        // tell them apart.
        EXPECT_EQ(refused->errorMessage().value_or(QString()), c.message);
    }
    // Refused commands must not become undo steps.
    EXPECT_EQ(m_stack.count(), 0);
    // The plain two-cell grid goes in although the groups are full, which shows that group room
    // matters only when a group is asked for.
    EXPECT_TRUE(run(make<CreateGridFixturesCommand>(grid(2, 1), RowLtrTtbTopology)));
}

// SetUp starts the counter at 7. The array of four draws that one value and leaves 8, which the
// single fixture then draws, leaving 9.
TEST_F(CreateFixturesCommandTest, AllFixturesOfAnArrayShareOneZValue)
{
    auto command = make<CreateGridFixturesCommand>(grid(2, 2), RowLtrTtbTopology);
    CreateGridFixturesCommand const* created = command.get();
    ASSERT_TRUE(run(std::move(command)));
    for (unsigned int id : placed(*created))
        EXPECT_EQ(fixture(id)->zValue(), 7);
    EXPECT_EQ(nextFixtureZValue, 8);

    auto single = std::make_unique<CreateFixtureCommand>(panelKey, QPointF(), 0, layer, 0xFFFFFFFF, 255);
    CreateFixtureCommand const* one = single.get();
    ASSERT_TRUE(run(std::move(single)));
    EXPECT_EQ(fixture(one->fixtureId())->zValue(), 8);
    EXPECT_EQ(nextFixtureZValue, 9);

    // Undo and redo bring the same fixtures back, z values and all, without
    // drawing new ones.
    m_stack.undo();
    // The first undo took back the single fixture and this one takes back the array, so the redo
    // below restores the array alone.
    m_stack.undo();
    m_stack.redo();
    for (unsigned int id : placed(*created))
        EXPECT_EQ(fixture(id)->zValue(), 7);
    // The counter neither goes back on undo nor moves on at redo.
    EXPECT_EQ(nextFixtureZValue, 9);
}

// Each walk is checked for where it puts the fixtures and for which neighbour each one links to.
// In the snake the third fixture, at cell (2, 0), links straight down to (2, 1), while plain rows
// link it back to (0, 1).
TEST_F(CreateFixturesCommandTest, FixturesAreLinkedWhereTheWalkJoinsThem)
{
    struct Case {
        ArrayTopology topology;
        // Cells in walk order (column, row), and whether they are chained.
        std::vector<QPointF> cells;
        bool chained;
    };
    Case const cases[] = {
        {RowLtrTtbTopology, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, true},
        {SnakeLtrTtbTopology, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}, true},
        {NoGridTopology, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, false},
    };
    // A root node's output port starts the chain.
    unsigned int const rootNode =
        addFixture(addTemplate(makeTemplate(FixTemplateKey(1, 2, 1), FixtureClass::RootNode, 10.0, 4)), layer);
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.topology));
        // The array is linked in from port 3 of the root node, whereas links between the panels
        // leave from port 255.
        auto command = make<CreateGridFixturesCommand>(grid(3, 2), c.topology, 0xFFFFFFFF, panelKey, rootNode, 3);
        CreateGridFixturesCommand const* created = command.get();
        ASSERT_TRUE(run(std::move(command)));
        std::vector<unsigned int> const ids = placed(*created);
        ASSERT_EQ(ids.size(), c.cells.size());
        // This holds for the unjoined walk too, since the link into the array comes from the
        // previous fixture given to the command and not from the walk.
        EXPECT_EQ(fixture(rootNode)->nextId(3), ids[0]) << "the first is linked from the given port";
        for (std::size_t i = 0; i < ids.size(); ++i) {
            QPointF const cell = c.cells[i];
            // Cell (2, 1), for example, lands at (100 + 90, 50 + 23) = (190, 73).
            EXPECT_EQ(fixture(ids[i])->position(), QPointF(100 + 45 * cell.x(), 50 + 23 * cell.y())) << i;
            // The last fixture has no successor, and in an unjoined array none of them has; both
            // show as 0xFFFFFFFF.
            unsigned int const next = i + 1 < ids.size() && c.chained ? ids[i + 1] : 0xFFFFFFFF;
            EXPECT_EQ(fixture(ids[i])->nextId(255), next) << i;
        }
        m_stack.undo();
        EXPECT_EQ(fixture(rootNode)->nextId(3), 0xFFFFFFFFu) << "undo cuts the link into the array";
        m_stack.redo();
        EXPECT_EQ(fixture(rootNode)->nextId(3), ids[0]) << "redo links it again";
        // Takes the array away again so that the next case finds port 3 free.
        m_stack.undo();
    }
}

// The port already leads to another fixture when the array is linked in. Undo therefore has to put
// that earlier link back, and merely clearing the port would fail here.
TEST_F(CreateFixturesCommandTest, UndoGivesThePortBackTheLinkItHad)
{
    unsigned int const other = addFixture(placedType, layer);
    link(chainStart, 255, other);
    auto command = make<CreateGridFixturesCommand>(grid(2, 1), RowLtrTtbTopology, 0xFFFFFFFF, panelKey, chainStart);
    CreateGridFixturesCommand const* created = command.get();
    ASSERT_TRUE(run(std::move(command)));
    unsigned int const first = placed(*created).front();
    EXPECT_EQ(fixture(chainStart)->nextId(255), first);
    m_stack.undo();
    EXPECT_EQ(fixture(chainStart)->nextId(255), other);
    m_stack.redo();
    EXPECT_EQ(fixture(chainStart)->nextId(255), first);
}

// The step comes from the full count of 8, 360 / 8 = 45 degrees, even though the maximum stops
// after three fixtures. Clockwise from 30 that gives 75 and 120. Anticlockwise the walk visits
// indices 0, 7 and 6, so the angles are 30, 30 + 315 = 345 and 30 + 270 = 300.
TEST_F(CreateFixturesCommandTest, ACircleCutShortKeepsTheSpacingOfItsFullCount)
{
    struct Case {
        ArrayTopology topology;
        std::vector<double> angles;
    };
    Case const cases[] = {
        {ClockwiseCircleTopology, {30, 75, 120}},
        {AnticlockwiseCircleTopology, {30, 345, 300}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.topology));
        FixtureArrayProperties properties = wheel(8, 0);
        properties.arrayRotation = 30;
        properties.fixtureRotation = 5;
        auto command = make<CreateCircleFixturesCommand>(properties, c.topology, 3, panelKey, chainStart, 255);
        CreateCircleFixturesCommand const* created = command.get();
        ASSERT_TRUE(run(std::move(command)));
        std::vector<unsigned int> const ids = placed(*created);
        ASSERT_EQ(ids.size(), c.angles.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Angles run clockwise from the top of the circle with y growing downwards, hence sine
            // for x and minus cosine for y: 0 degrees would be at (500, 400).
            double const a = c.angles[i] * M_PI / 180;
            // The fixture's own rotation adds to the angle but leaves its
            // centre on the circle.
            QPointF const centre = centreOf(ids[i]);
            EXPECT_NEAR(centre.x(), 500 + 100 * std::sin(a), 1e-9) << i;
            EXPECT_NEAR(centre.y(), 500 - 100 * std::cos(a), 1e-9) << i;
            EXPECT_NEAR(fixture(ids[i])->rotation(), c.angles[i] + 5, 1e-9) << i;
            if (i > 0) {
                EXPECT_EQ(fixture(ids[i - 1])->nextId(255), ids[i]);
            }
        }
        m_stack.undo();
    }
}

// Two spokes lie 180 degrees apart, so with the array turned by 90 they point to 90 and 270. The
// first three ids fill one spoke and the next three the other.
TEST_F(CreateFixturesCommandTest, RadialFixturesRunFromTheOutermostInToTheRadius)
{
    FixtureArrayProperties properties = wheel(2, 3);
    properties.radius = 10;
    properties.arrayRotation = 90;
    auto command = make<CreateRadialFixturesCommand>(properties, InwardRadialTopology);
    CreateRadialFixturesCommand const* created = command.get();
    ASSERT_TRUE(run(std::move(command)));
    std::vector<unsigned int> const ids = placed(*created);
    ASSERT_EQ(ids.size(), 6u);
    // Along a spoke: one template height (20) plus the spacing (2) apart.
    double const distances[] = {54, 32, 10};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        double const angle = i < 3 ? 90 : 270;
        double const a = angle * M_PI / 180;
        double const d = distances[i % 3];
        QPointF const centre = centreOf(ids[i]);
        EXPECT_NEAR(centre.x(), 500 + d * std::sin(a), 1e-9) << i;
        EXPECT_NEAR(centre.y(), 500 - d * std::cos(a), 1e-9) << i;
        EXPECT_NEAR(fixture(ids[i])->rotation(), angle, 1e-9) << i;
    }
}

// Whether items are stored depends on the type and the shape together: sub-fixtures have none on a
// grid but do on spokes.
TEST_F(CreateFixturesCommandTest, AdjustmentItemsFollowTheTypeAndTheShape)
{
    struct Case {
        char const* what;
        FixTemplateKey key;
        bool radial;
        bool items;
    };
    Case const cases[] = {
        {"panels on a grid", panelKey, false, true},
        {"sub-fixtures on a grid", subKey, false, false},
        {"sub-fixtures on spokes", subKey, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CreateFixturesCommand> command;
        if (c.radial)
            command = make<CreateRadialFixturesCommand>(wheel(1, 2), InwardRadialTopology, 0xFFFFFFFF, c.key);
        else
            command = make<CreateGridFixturesCommand>(grid(2, 1), RowLtrTtbTopology, 0xFFFFFFFF, c.key);
        CreateFixturesCommand const* created = command.get();
        ASSERT_TRUE(run(std::move(command)));
        for (unsigned int id : placed(*created)) {
            // Items are looked up under the fixture's own id, and a null result means the fixture
            // has none.
            Archive::ConstObjectPtr<IvraItems> const items = stored<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, id);
            EXPECT_EQ(bool(items), c.items) << id;
        }
        m_stack.undo();
    }
}

// With a group, the array's position moves into the group's transformation in the edit preset and
// the fixtures keep only their offsets from it. The second fixture is stored at (45, 0), which
// with the offset (100, 50) is where an ungrouped grid would put it.
TEST_F(CreateFixturesCommandTest, AGroupedArrayIsPlacedRelativeToItsGroupAndComesBackWithTheSameIds)
{
    FixtureArrayProperties properties = grid(2, 1);
    properties.createGroup = true;
    auto command = make<CreateGridFixturesCommand>(properties, RowLtrTtbTopology);
    CreateGridFixturesCommand const* created = command.get();
    ASSERT_TRUE(run(std::move(command)));
    std::vector<unsigned int> const ids = placed(*created);
    ASSERT_EQ(ids.size(), 2u);
    unsigned int const groupId = created->groupId();
    ASSERT_NE(groupId, 0xFFFFFFFFu);
    EXPECT_EQ(stored<Group>(Halcyte::GROUP_ARRAY_ID, groupId)->fixtures(), (std::set<quint32>{ids[0], ids[1]}));
    EXPECT_EQ(stored<Preset>(Halcyte::editPresetTag)->positionPreset()->transformation(groupId).offset,
              QPointF(100, 50));
    EXPECT_EQ(fixture(ids[0])->position(), QPointF(0, 0));
    EXPECT_EQ(fixture(ids[1])->position(), QPointF(45, 0));
    EXPECT_EQ(fixture(ids[1])->groupId(), groupId);
    // Taken after the first run, to be compared with the state after the redo across all project
    // arrays.
    auto const afterRedo = snapshot(projectArrays());

    // Drops whatever was recorded earlier, so that the count below covers the undo alone.
    removals->events.clear();
    m_stack.undo();
    // One event carries both: the fixtures as its ids, and the group in its payload.
    RemovedObjects expected;
    expected.arrayId = Halcyte::FIXTURE_ARRAY_ID;
    expected.ids = {ids[0], ids[1]};
    expected.groups = {groupId};
    ASSERT_EQ(removals->events.size(), 1u);
    EXPECT_TRUE(removals->events[0] == expected) << "the selection drops the fixtures and their group first";
    EXPECT_FALSE(fixture(ids[0]));
    EXPECT_FALSE(stored<Group>(Halcyte::GROUP_ARRAY_ID, groupId));

    m_stack.redo();
    EXPECT_EQ(removals->events.size(), 1u) << "nothing is announced before a redo";
    EXPECT_EQ(created->groupId(), groupId);
    // Equal snapshots mean that ids, group membership, preset entry and usage counts all came back
    // as they were.
    EXPECT_EQ(snapshot(projectArrays()), afterRedo);
}

// The circle is the first use of its type in the project, so undo has to remove the type along
// with the fixtures, and redo has to bring both back under the same ids.
TEST_F(CreateFixturesCommandTest, UndoAndRedoKeepTheIds)
{
    auto command = make<CreateCircleFixturesCommand>(wheel(3, 0), ClockwiseCircleTopology, 0xFFFFFFFF, panelKey,
                                                     chainStart, 0);
    ASSERT_TRUE(run(std::move(command)));
    auto const afterRedo = snapshot(projectArrays());
    m_stack.undo();
    EXPECT_EQ(stored<Layer>(Halcyte::LAYER_ARRAY_ID, layer)->fixtures(), (std::set<quint32>{chainStart}));
    EXPECT_EQ(committedTracker()->getFixtureTemplateId(panelKey), 0xFFFFFFFFu)
        << "a type no fixture uses leaves with the fixtures";
    m_stack.redo();
    EXPECT_EQ(snapshot(projectArrays()), afterRedo);
    // A second round shows that a redo leaves the command able to undo and redo again with the
    // same result.
    m_stack.undo();
    m_stack.redo();
    EXPECT_EQ(snapshot(projectArrays()), afterRedo);
}

// Records whether the array flag was set while its edits ran.
class FlagWatchingGridCommand : public CreateGridFixturesCommand
{
public:
    using CreateGridFixturesCommand::CreateGridFixturesCommand;
    // One entry for each edit, in the order they ran.
    std::vector<bool> seen;

protected:
    // The flag is read before the base class adds anything, so it must already be set when this is
    // called.
    void addFixtures() override
    {
        seen.push_back(addingArray);
        CreateGridFixturesCommand::addFixtures();
    }
    // Undo is watched in the same way, to show that the flag stays clear while fixtures are taken
    // out.
    void undoArchiveEdit() override
    {
        seen.push_back(addingArray);
        CreateGridFixturesCommand::undoArchiveEdit();
    }
};

TEST_F(CreateFixturesCommandTest, TheArrayFlagIsSetOnlyWhileARedoEdits)
{
    auto command = make<FlagWatchingGridCommand>(grid(1, 1), RowLtrTtbTopology);
    FlagWatchingGridCommand const* watched = command.get();
    ASSERT_TRUE(run(std::move(command)));
    EXPECT_FALSE(CreateFixturesCommand::addingArray);
    m_stack.undo();
    // The run recorded true and the undo false. The checks around it show that the flag is also
    // clear between the two edits and after them.
    EXPECT_EQ(watched->seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(CreateFixturesCommand::addingArray);
}

} // namespace CreateFixturesCommandTestCases
