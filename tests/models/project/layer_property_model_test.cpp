/*
 * Drives a model that keeps one current layer id as property 0. It hears of layers through
 * database array signals, of new objects through created events, and of selections through pairs
 * of deselected and selected id sets. The fixture connects the array signal alone; the tests hand
 * over the other two directly, so each input can be checked by itself. Opening the project picks a
 * layer and closing it drops back to noLayer.
 */
#include "project_model_database.h"

#include <models/project/layer_property_model.h>

#include <commands/layers/create_layer_command.h>
#include <commands/object_created_event.h>

#include <halcyte_objects/canvas/layer.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace LayerPropertyModelTestCases {

class LayerPropertyModelTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        panelType = addTemplate(makeTemplate(FixTemplateKey{0x0101, 1, 1}));
        // Insertions and removals in the database reach the model through this hook, so the tests
        // never call onLayerArrayChange themselves.
        watchArray(Halcyte::LAYER_ARRAY_ID, [this](Archive::ArrayChangeSignal const& signal) { model.onLayerArrayChange(signal); });
    }

    void removeLayer(unsigned int layerId)
    {
        edit([&] {
            Archive::removeObject(Halcyte::LAYER_ARRAY_ID, stored<Layer>(Halcyte::LAYER_ARRAY_ID, layerId),
                                  Archive::CurrentDatabase);
        });
    }

    static IdChangeSet selectionOf(unsigned int arrayId, bitvector const& objectIds)
    {
        IdChangeSet set;
        set.modIds(arrayId) = objectIds;
        return set;
    }

    LayerPropertyModel model;
    unsigned int panelType = 0;
};

TEST_F(LayerPropertyModelTest, OpeningPicksTheLowestLayerAndRemovalPicksAgain)
{
    unsigned int const first = addLayer();
    unsigned int const second = addLayer();
    unsigned int const third = addLayer();
    // The layers added above have already signalled the model. Closing first puts it back to no
    // layer, so the spy sees the one change that opening makes.
    model.onProjectClosed();
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    model.onProjectOpened();
    EXPECT_EQ(model.value(0).toUInt(), first);
    EXPECT_EQ(model.layerCount(), 3);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toInt(), 0);
    EXPECT_EQ(values.at(0).at(1).toUInt(), first);

    // With the last layer current and then removed, first and second remain. Landing on first
    // shows that the lowest id is taken, not the nearest neighbour, which would be second.
    model.setValue(0, third);
    removeLayer(third);
    EXPECT_EQ(model.value(0).toUInt(), first) << "the current layer went: the lowest id again";
    removeLayer(second);
    EXPECT_EQ(model.value(0).toUInt(), first) << "another layer went: the current one stays";
    EXPECT_EQ(model.layerCount(), 1);

    model.onProjectClosed();
    EXPECT_EQ(model.value(0).toUInt(), LayerPropertyModel::noLayer);
    EXPECT_EQ(model.layerCount(), 0);
}

TEST_F(LayerPropertyModelTest, SettingTheSameLayerSaysNothingAndBothReturnFalse)
{
    unsigned int const first = addLayer();
    unsigned int const second = addLayer();
    model.onProjectOpened();
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    EXPECT_FALSE(model.setValue(0, first));
    EXPECT_EQ(values.count(), 0);
    // The result is false here too although the layer does change, so callers must watch
    // valueChanged to learn whether anything happened.
    EXPECT_FALSE(model.setValue(0, second));
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(1).toUInt(), second);
    EXPECT_FALSE(model.value(1).isValid());
}

TEST_F(LayerPropertyModelTest, ALayerInsertedWhileNoneIsCurrentBecomesCurrent)
{
    model.onProjectOpened();
    EXPECT_EQ(model.value(0).toUInt(), LayerPropertyModel::noLayer);
    unsigned int const made = addLayer();
    EXPECT_EQ(model.value(0).toUInt(), made);
    unsigned int const other = addLayer();
    EXPECT_EQ(model.value(0).toUInt(), made) << "a current layer stays";
    // The insertion of this layer left made current, so the switch to it can come only from the
    // created event.
    ObjectCreatedEvent created(Halcyte::LAYER_ARRAY_ID, other);
    model.objectCreatedEvent(&created);
    EXPECT_EQ(model.value(0).toUInt(), other) << "a created layer becomes current";
    // The event carries the id of an existing layer but names the group array. A model that looked
    // at the id alone would switch back to made.
    ObjectCreatedEvent group(Halcyte::GROUP_ARRAY_ID, made);
    model.objectCreatedEvent(&group);
    EXPECT_EQ(model.value(0).toUInt(), other);
}

TEST_F(LayerPropertyModelTest, SelectionOnOneLayerMakesItCurrent)
{
    unsigned int const one = addLayer();
    unsigned int const five = addLayer();
    unsigned int const a = addFixture(panelType, one);
    unsigned int const b = addFixture(panelType, five);
    unsigned int const c = addFixture(panelType, five);
    unsigned int const group = addGroup({b, c});
    model.onProjectOpened();
    ASSERT_EQ(model.value(0).toUInt(), one);

    model.handleSelectionChange(IdChangeSet(), selectionOf(Halcyte::FIXTURE_ARRAY_ID, ids({a, b})));
    EXPECT_EQ(model.value(0).toUInt(), one) << "fixtures on two layers leave it";
    model.handleSelectionChange(IdChangeSet(), selectionOf(Halcyte::GROUP_ARRAY_ID, ids({group}, 200)));
    EXPECT_EQ(model.value(0).toUInt(), five) << "a group whose fixtures all lie on one layer";
    // The first set holds what was deselected and the second what is now selected, so an empty
    // second set gives no layer to move to.
    model.handleSelectionChange(selectionOf(Halcyte::GROUP_ARRAY_ID, ids({group}, 200)), IdChangeSet());
    EXPECT_EQ(model.value(0).toUInt(), five) << "deselection never changes it";
}

} // namespace LayerPropertyModelTestCases
