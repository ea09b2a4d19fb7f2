// Not a test: draws the preset and layers panels, bound to a configuration's
// real models over a project database, in the application's look, and saves
// them as <folder>/preset_panel*.png, <folder>/layers_panel.png and
// <folder>/fixture_panel*.png.
// bin/property_panels_screenshots with QV_SCREENSHOT_DIR=<folder>.
#include "panel_database_test.h"

#include <widgets/layers/layers_widget.h>
#include <widgets/properties/fixture_properties_widget.h>
#include <widgets/properties/preset_properties_widget.h>

#include <widgets/style/halcyte_style.h>

#include <models/project/fixture_property_model.h>
#include <models/project/layer_property_model.h>
#include <models/project/layer_proxy_model.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QTest>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

namespace PropertyPanelsScreenshots {

// Every test starts on a database set up by the base class; the tests add their objects, open a
// configuration and pass panels to save().
class PropertyPanelsScreenshot : public PanelDatabaseTest
{
protected:
    void SetUp() override
    {
        // Without the wrapper a fatal failure in the base class would end just its own SetUp, and
        // this one would carry on.
        ASSERT_NO_FATAL_FAILURE(PanelDatabaseTest::SetUp());
        QApplication::setStyle(HalcyteStyle::get());
        QApplication::setPalette(HalcyteStyle::makePalette());
        // With the variable unset the pictures go to the current directory.
        m_folder = qEnvironmentVariable("QV_SCREENSHOT_DIR", QStringLiteral("."));
    }

    // The ASSERT returns from save() only, so when a window is not exposed the test is marked
    // failed but goes on to its next panel.
    void save(QWidget& panel, char const* name)
    {
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        // Layout requests of changed texts wait for the event loop.
        QApplication::processEvents();
        EXPECT_TRUE(panel.grab().save(m_folder + QLatin1Char('/') + QLatin1String(name)));
    }

    QString m_folder;
};

TEST_F(PropertyPanelsScreenshot, PresetAndLayersPanels)
{
    // The two presets differ in name and numbers, so selecting both later gives the panel values
    // that disagree.
    unsigned int const unnamed = addPresetWith(7, QString(), 1234, 1);
    unsigned int const other = addPresetWith(8, QStringLiteral("Finale"), 2500, 0);
    for (int i = 0; i < 3; ++i)
        addLayer();
    openConfiguration(Platform::W6);

    {
        PresetPropertiesWidget panel(m_configuration);
        panel.setPinnable(true);
        panel.resize(320, 150);
        // Selected after the panel was built, so the panel has to pick the selection up as a
        // change.
        selectPresets({unnamed});
        save(panel, "preset_panel.png");
        selectPresets({unnamed, other});
        panel.setPinned(true);
        save(panel, "preset_panel_mixed.png");
    }
    {
        // The first panel was destroyed at the end of its block, before the configuration it was
        // bound to is replaced.
        openConfiguration(Platform::J4);
        PresetPropertiesWidget panel(m_configuration);
        panel.resize(320, 150);
        selectPresets({other});
        save(panel, "preset_panel_without_fades.png");
    }
    {
        // Taken from the configuration opened last, the J4 one; the three layers were added before
        // either was opened.
        LayerPropertyModel* const model = m_configuration->layerPropertyModel();
        LayersWidget panel(model, model->layerList());
        panel.resize(240, 200);
        save(panel, "layers_panel.png");
    }
}

TEST_F(PropertyPanelsScreenshot, FixturePanel)
{
    // Passes fixture changes on to the configuration. It is registered before openConfiguration(),
    // and the edits in between may arrive while there is no configuration, hence the check.
    watchArray(Halcyte::FIXTURE_ARRAY_ID, [this](Archive::ArrayChangeSignal const& s) {
        if (m_configuration)
            m_configuration->onFixtureArrayChange(Archive::ArrayChange<Fixture>(s));
    });
    FixtureTemplate tile = makeTemplate(FixTemplateKey(1, 1, 1));
    tile.setName(QStringLiteral("Tile 500 Outdoor"));
    tile.setDimensions(128, 128, 500, 500);
    tile.setMaxFrameRate(59.94);
    unsigned int const tileType = addTemplate(tile);
    unsigned int const layer = addLayer();
    unsigned int const a = addFixture(tileType, layer, QPointF(1000, 250.5));
    // One tile width to the right of the first: 1000 + 500 = 1500, so the two tiles touch without
    // overlapping.
    unsigned int const b = addFixture(tileType, layer, QPointF(1500, 250.5));
    // Holds the second fixture alone, so selecting both mixes a grouped and an ungrouped one.
    unsigned int const group = addGroup({b});
    // Just the first fixture is rotated, which makes the rotation differ too. The long group name
    // tries how the panel copes with text wider than its field.
    edit([&] {
        modFixture(a)->setRotation(12.5);
        Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase))
            ->setName(QStringLiteral("Stage left, upper ring of tiles above the entrance"));
    });
    openConfiguration(Platform::X9);
    FixturePropertiesWidget panel(m_configuration);
    panel.setPinnable(true);
    panel.resize(413, 260);
    selection().selectFixtures(ids({a}), SelectionManager::ClearAndSelect);
    save(panel, "fixture_panel.png");
    selection().selectFixtures(ids({a, b}), SelectionManager::ClearAndSelect);
    // Done while both fixtures are selected and the panel is showing, so the lock reaches it
    // through the array watcher above.
    edit([&] { modFixture(b)->setLocked(true); });
    save(panel, "fixture_panel_mixed_locked.png");
    // This fixture is still locked from the step before, so the grouped picture shows it locked as
    // well.
    selection().selectFixtures(ids({b}), SelectionManager::ClearAndSelect);
    save(panel, "fixture_panel_grouped.png");
}

} // namespace PropertyPanelsScreenshots
