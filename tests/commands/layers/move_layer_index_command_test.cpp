/*
 * Moves a layer next to another or swaps the two, and checks the z values of all layers and the
 * counter for the next new layer after run and undo. Each table row builds its own project through
 * addLayers(), whose first z value goes to layer 0, and zValues() reads the layers back in the
 * same order.
 */
#include "../command_stack_test.h"

#include <commands/operations/fixture_z_values.h>
#include <commands/layers/move_layer_index_command.h>

#include <qt_printers.h>

#include <vector>

namespace MoveLayerIndexCommandTestCases {

class MoveLayerIndexCommandTest : public CommandStackTest
{
protected:
    // Layers 0, 1, 2, ... with the z values.
    void addLayers(std::vector<qint32> const& zValues)
    {
        for (qint32 z : zValues) {
            unsigned int const id = addLayer();
            edit([&] {
                Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, id, Archive::CurrentDatabase))
                    ->setZValue(z);
            });
        }
    }

    static std::vector<qint32> zValues()
    {
        std::vector<qint32> values;
        Archive::TypedObjectIterator<Layer> it = Archive::getIterator(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase);
        while (it.next())
            values.push_back(it->zValue());
        return values;
    }
};

TEST_F(MoveLayerIndexCommandTest, MovesRenumberOrExchangeAndUndoRestores)
{
    struct Case {
        char const* name;
        std::vector<qint32> initial;
        unsigned int moved;
        unsigned int target;
        bool exchange;
        bool below;
        std::vector<qint32> expected;
        int nextAfter;
        int nextAfterUndo;
    };
    // In the first case layer 0 goes to 201, just above layer 2 at 200. The order is then 1, 2, 0,
    // which is renumbered in steps of 100 to 0, 100 and 200, and the counter ends at 300. An
    // exchange swaps the two values and renumbers nothing.
    Case const cases[] = {
        {"above the top layer (201)", {0, 100, 200}, 0, 2, false, false, {200, 0, 100}, 300, 300},
        {"below the bottom layer (-1)", {0, 100, 200}, 2, 0, false, true, {100, 200, 0}, 300, 300},
        {"exchange", {0, 100, 200}, 0, 1, true, false, {100, 0, 200}, 999, 200},
        {"a shared z value keeps the higher id out", {0, 100, 100}, 0, 1, false, false, {100, 0, 100}, 200, 200},
        {"undo restores a layer sharing the moved one's z", {50, 50, 100}, 0, 2, false, false, {200, 0, 100}, 300, 200},
    };
    bool fresh = true;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already called SetUp for the first case; later ones rebuild the project
        // so that layer ids start at 0 again.
        if (!fresh) {
            TearDown();
            ASSERT_NO_FATAL_FAILURE(SetUp());
        }
        fresh = false;
        addLayers(c.initial);
        // Renumbering does not produce this value here, so a counter left alone still shows 999.
        nextLayerZValue = 999;
        ASSERT_TRUE(run(std::make_unique<MoveLayerIndexCommand>(c.moved, c.target, c.exchange, c.below)));
        EXPECT_EQ(zValues(), c.expected);
        EXPECT_EQ(nextLayerZValue, c.nextAfter);
        m_stack.undo();
        EXPECT_EQ(zValues(), c.initial);
        EXPECT_EQ(nextLayerZValue, c.nextAfterUndo);
        m_stack.redo();
        EXPECT_EQ(zValues(), c.expected);
    }
}

TEST_F(MoveLayerIndexCommandTest, AnIdNamingNoLayerIsRefusedSilently)
{
    addLayers({0, 100});
    // The first pair lacks the target layer, the second the layer to move.
    for (auto const& ids : {std::pair<unsigned int, unsigned int>{0, 5}, {5, 1}}) {
        std::unique_ptr<MoveLayerIndexCommand> refused;
        EXPECT_FALSE(run(std::make_unique<MoveLayerIndexCommand>(ids.first, ids.second, true, false), &refused));
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->errorMessage());
    }
    EXPECT_EQ(zValues(), (std::vector<qint32>{0, 100}));
}

} // namespace MoveLayerIndexCommandTestCases
