/*
 * Runs the commands that create, delete and edit layers against a small project and checks the
 * stored objects after the first run, after undo and after redo. Many cases go through
 * runUndoRedo, which leaves the command applied, so a test can read the result or undo once more.
 * Refused commands are checked by the result of run or prepare, by their error message and by what
 * they leave unchanged. The z value counter lies outside the snapshots and is compared on its own.
 */
#include "../command_stack_test.h"
#include "../fixtures/object_event_recorder.h"

#include <commands/layers/create_layer_and_send_fixtures_command.h>
#include <commands/layers/create_layer_command.h>
#include <commands/layers/delete_layers_command.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/layers/layer_property_commands.h>
#include <commands/layers/set_property_command.h>

#include <qt_printers.h>

namespace LayerCommandsTestCases {

// Layer 0 holding fixtures 0 and 1 (a panel type of pitch 5) and layer 1
// holding fixture 2, of a finer type (pitch 2) that sets the canvas pitch.
class LayerCommandsTest : public CommandStackTest
{
protected:
    void SetUp() override
    {
        CommandStackTest::SetUp();
        unsigned int const panel = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1), FixtureClass::Fixture, 5.0));
        unsigned int const finer = addTemplate(makeTemplate(FixTemplateKey(1, 1, 2), FixtureClass::Fixture, 2.0));
        layer0 = addLayer();
        layer1 = addLayer();
        addFixture(panel, layer0, QPointF(0, 0));
        addFixture(panel, layer0, QPointF(10, 0));
        addFixture(finer, layer1, QPointF(20, 0));
        // The canvas pitch is written by hand to match the finer type, so deleting layer 1 shows
        // as a change from 2.0 to 5.0. The name "Back" gives the rename tests a known value to
        // refuse and to return to.
        edit([&] {
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))->pixelPitch = 2.0;
            modLayer(layer0)->setName(QStringLiteral("Back"));
        });
        // The next new layer takes this z value and moves the counter on by 100, so the tests can
        // expect 500, then 600.
        nextLayerZValue = 500;
    }

    static std::initializer_list<unsigned int> layerArrays()
    {
        // The list is static because an initializer_list does not own its elements: the array
        // behind it lives as long as the list it was made for, so a copy returned from a local
        // list would point at dead memory.
        static std::initializer_list<unsigned int> const arrays = {
            Halcyte::MISC_ARRAY_ID, Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, Halcyte::FIXTURE_ARRAY_ID,
            Halcyte::LAYER_ARRAY_ID, Halcyte::USAGE_TRACKER_ARRAY_ID};
        return arrays;
    }

    static Archive::ObjectPtr<Layer> modLayer(unsigned int id)
    {
        return Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, id, Archive::CurrentDatabase));
    }
    static Archive::ConstObjectPtr<Layer> layer(unsigned int id) { return stored<Layer>(Halcyte::LAYER_ARRAY_ID, id); }

    // Runs the command and checks that undo and redo move the project
    // between the states before and after the first run.
    template <typename Command>
    bool runUndoRedo(std::unique_ptr<Command> command)
    {
        // Both snapshots cover just the arrays in layerArrays(), so a change to another array goes
        // unnoticed until it is added there. A refused command returns false before anything is
        // compared.
        auto const before = snapshot(layerArrays());
        if (!run(std::move(command)))
            return false;
        auto const after = snapshot(layerArrays());
        m_stack.undo();
        EXPECT_EQ(snapshot(layerArrays()), before) << "after undo";
        m_stack.redo();
        EXPECT_EQ(snapshot(layerArrays()), after) << "after redo";
        return true;
    }

    std::function<bool()> answering(bool answer)
    {
        return [this, answer] {
            ++asked;
            return answer;
        };
    }

    unsigned int layer0 = 0;
    unsigned int layer1 = 0;
    int asked = 0;
};

TEST_F(LayerCommandsTest, ANewLayerIsNamedAfterItsIdAndStacksOnTop)
{
    // Created before the command runs, or the first creation would not be recorded.
    ObjectEventRecorder objects;
    ASSERT_TRUE(runUndoRedo(std::make_unique<CreateLayerCommand>()));
    Archive::ConstObjectPtr<Layer> const created = layer(2);
    ASSERT_TRUE(created);
    // The name counts from one while ids count from zero, so id 2 becomes "Layer 3".
    EXPECT_EQ(created->name(), QStringLiteral("Layer 3"));
    EXPECT_EQ(created->zValue(), 500);
    EXPECT_TRUE(created->isVisible());
    EXPECT_EQ(nextLayerZValue, 600) << "undo and redo do not move the counter again";

    // Redo left layer 2 in place, so the next layer gets id 3 and the z value the counter had
    // reached, 600.
    ASSERT_TRUE(run(std::make_unique<CreateLayerCommand>()));
    EXPECT_EQ(layer(3)->zValue(), 600);
    EXPECT_EQ(nextLayerZValue, 700);

    // Created after the first run, removed after the undo, nothing on redo.
    ASSERT_EQ(objects.records.size(), 3u);
    EXPECT_TRUE(objects.records[0].created);
    EXPECT_EQ(objects.records[0].ids, ids({2}, 3));
    EXPECT_FALSE(objects.records[1].created);
    EXPECT_TRUE(objects.records[2].created);
    EXPECT_EQ(objects.records[2].ids, ids({3}, 4));
}

TEST_F(LayerCommandsTest, AFullLayerArrayRefusesWithTheCapacityMessage)
{
    // Layers 0 and 1 exist already, so the 997 passes from 2 to 998 bring the array to 999 layers
    // and leave room for none.
    edit([&] {
        for (int i = 2; i < 999; ++i) {
            unsigned int id = 0xFFFFFFFF;
            Archive::addObject(Halcyte::LAYER_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(new Layer),
                               Archive::CurrentDatabase);
        }
    });
    std::unique_ptr<CreateLayerCommand> refused;
    EXPECT_FALSE(run(std::make_unique<CreateLayerCommand>(), &refused));
    ASSERT_TRUE(refused && refused->errorMessage());
    EXPECT_EQ(*refused->errorMessage(),
              QStringLiteral("There is insufficient capacity to add 1 layers in this project.\nYou can only add 0 more."));
    EXPECT_EQ(nextLayerZValue, 500);
}

TEST_F(LayerCommandsTest, SendingFixturesToANewLayerAndBack)
{
    // Fixture 9 does not exist and is left out.
    auto command = std::make_unique<CreateLayerAndSendFixturesCommand>(ids({1, 2, 9}));
    ASSERT_TRUE(runUndoRedo(std::move(command)));
    // Fixture 1 comes from layer 0 and fixture 2 from layer 1, which leaves fixture 0 on the one
    // and nothing on the other. Membership is stored twice, in the layer's fixture set and in the
    // fixture's layer id, and both must agree after run and undo.
    EXPECT_EQ(layer(2)->fixtures(), (std::set<quint32>{1, 2}));
    EXPECT_EQ(layer(layer0)->fixtures(), (std::set<quint32>{0}));
    EXPECT_TRUE(layer(layer1)->fixtures().empty());
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, 2)->layerId(), 2u);
    m_stack.undo();
    EXPECT_FALSE(layer(2));
    EXPECT_EQ(layer(layer0)->fixtures(), (std::set<quint32>{0, 1}));
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, 2)->layerId(), layer1);

    std::unique_ptr<CreateLayerAndSendFixturesCommand> refused;
    // A bitvector with no bit set names no fixture, so the command is refused, and without a
    // message.
    EXPECT_FALSE(run(std::make_unique<CreateLayerAndSendFixturesCommand>(bitvector(2200)), &refused));
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->errorMessage());
}

TEST_F(LayerCommandsTest, DeletingALayerAsksOnlyWhenItHoldsFixtures)
{
    unsigned int const empty = addLayer();
    struct Case {
        char const* name;
        unsigned int layerId;
        bool answer;
        int asks;
        bool accepted;
    };
    Case const cases[] = {
        {"an empty layer", empty, false, 0, true},
        {"a layer with fixtures, declined", layer0, false, 1, false},
        {"a layer with fixtures, accepted", layer0, true, 1, true},
        {"no such layer", 700, true, 0, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The question count and the stack start empty in each case, as an undone command from the
        // case before would still count on the stack.
        asked = 0;
        m_stack.clear();
        auto const before = snapshot(layerArrays());
        EXPECT_EQ(run(std::make_unique<DeleteLayersCommand>(c.layerId, answering(c.answer))), c.accepted);
        EXPECT_EQ(asked, c.asks);
        EXPECT_EQ(m_stack.count(), c.accepted ? 1 : 0);
        // An accepted deletion is undone, so the snapshot check below covers both outcomes and the
        // next case finds layer 0 and its fixtures again.
        if (c.accepted) {
            EXPECT_FALSE(layer(c.layerId));
            m_stack.undo();
        }
        EXPECT_EQ(snapshot(layerArrays()), before);
    }
}

TEST_F(LayerCommandsTest, UndoingALayerDeletionRestoresThePitchAndTheFixtures)
{
    ObjectEventRecorder objects;
    ASSERT_TRUE(runUndoRedo(std::make_unique<DeleteLayersCommand>(layer1, answering(true))));
    // Fixtures 0 and 1 remain, both of pitch 5, so the canvas pitch rises to 5.0.
    EXPECT_EQ(stored<CanvasProperties>(Halcyte::canvasPropertiesTag)->pixelPitch, 5.0);
    EXPECT_FALSE(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, 2));
    m_stack.undo();
    EXPECT_EQ(stored<CanvasProperties>(Halcyte::canvasPropertiesTag)->pixelPitch, 2.0);
    EXPECT_EQ(layer(layer1)->fixtures(), (std::set<quint32>{2}));
    // Before each redo with the fixtures, and once after the first commit.
    ASSERT_EQ(objects.records.size(), 3u);
    Archive::ObjectBitvectorMap const payload = objects.records[0].payload.value<Archive::ObjectBitvectorMap>();
    ASSERT_EQ(payload.count(Halcyte::FIXTURE_ARRAY_ID), 1u);
    EXPECT_EQ(payload.at(Halcyte::FIXTURE_ARRAY_ID), ids({2}));
    EXPECT_EQ(objects.records[0].ids, ids({layer1}, 999));
    EXPECT_FALSE(objects.records[1].payload.isValid());
}

TEST_F(LayerCommandsTest, NameAndVisibilityAreOneStepPerEdit)
{
    // prepare() refuses an edit that would change nothing, so no empty step reaches the stack.
    EXPECT_FALSE(Layers::Commands::setName(layer0, QStringLiteral("Back"))->prepare()) << "its own name";
    EXPECT_FALSE(Layers::Commands::setVisible(layer0, true)->prepare()) << "already visible";
    EXPECT_FALSE(Layers::Commands::setName(700, QStringLiteral("None"))->prepare()) << "no such layer";

    ASSERT_TRUE(runUndoRedo(Layers::Commands::setVisible(layer1, false)));
    EXPECT_FALSE(layer(layer1)->isVisible());
    m_stack.undo();
    EXPECT_TRUE(layer(layer1)->isVisible());
    m_stack.redo();

    ASSERT_TRUE(runUndoRedo(Layers::Commands::setName(layer0, QStringLiteral("One"))));
    ASSERT_TRUE(runUndoRedo(Layers::Commands::setName(layer0, QStringLiteral("Two"))));
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_EQ(layer(layer0)->name(), QStringLiteral("Two"));
    m_stack.undo();
    EXPECT_EQ(layer(layer0)->name(), QStringLiteral("One"));
    EXPECT_EQ(m_stack.command(2)->text(), QStringLiteral("Rename Layer"));
    EXPECT_EQ(m_stack.command(0)->text(), QStringLiteral("Set Layer Visibility"));
}

TEST_F(LayerCommandsTest, AMergeablePropertyKeepsTheValueFromBeforeTheFirstEdit)
{
    // Getter and setter together describe the edited property. Its type goes to the command below
    // without the const, and the last template argument, true, lets consecutive edits merge.
    auto const property = GenericCommands::makeProperty<Layer>(Halcyte::LAYER_ARRAY_ID, &Layer::name, &Layer::setName);
    using Command = GenericCommands::SetPropertyCommand<std::decay_t<decltype(property)>, true>;
    auto const rename = [&](unsigned int layerId, char const* name) {
        auto command = std::make_unique<Command>([] { return QStringLiteral("Rename"); }, property);
        command->addTarget(layerId, QString::fromLatin1(name));
        return run(std::move(command));
    };
    ASSERT_TRUE(rename(layer0, "One"));
    ASSERT_TRUE(rename(layer0, "Two"));
    ASSERT_TRUE(rename(layer1, "Other"));
    // "One" and "Two" on layer 0 share a step and "Other" is the second, so two undos lead from
    // "Two" straight back to "Back".
    EXPECT_EQ(m_stack.count(), 2) << "another layer is another step";
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(layer(layer0)->name(), QStringLiteral("Back"));
}

} // namespace LayerCommandsTestCases
