// A picture program: draws the preset, layers, fixture, group and canvas panels, bound to a
// configuration's real models over a project database, in the application's
// look, and saves them as <folder>/preset_panel*.png,
// <folder>/layers_panel.png, <folder>/fixture_panel*.png,
// <folder>/group_panel*.png and
// <folder>/canvas_panel*.png (the canvas panel in its popover).
// bin/property_panels_screenshots with QV_SCREENSHOT_DIR=<folder>.
#include "panel_database_test.h"
#include "panel_screenshot.h"
#include "project/project_model_platform.h"

#include <widgets/controls/halcyte_popover_widget_delegate.h>
#include <widgets/layers/layers_widget.h>
#include <widgets/properties/canvas_properties_widget.h>
#include <widgets/properties/fixture_properties_widget.h>
#include <widgets/properties/group_properties_widget.h>
#include <widgets/properties/preset_properties_widget.h>

#include <models/project/canvas_property_model.h>
#include <models/project/fixture_property_model.h>
#include <models/project/layer_property_model.h>
#include <models/project/layer_proxy_model.h>

#include <gorvik_widgets/popovers/popover.h>
#include <gorvik_widgets/popovers/popover_pointer.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/canvas_unit.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/preset/preset.h>

#include <fixture_program.h>

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace PropertyPanelsScreenshots {

using PropertyPanelsScreenshot = PanelScreenshot<PanelDatabaseTest>;

FIXTURE_STEP(PropertyPanelsScreenshot, PresetAndLayersPanels)
{
    // The two presets differ in each argument, and this one has an empty name, so selecting both
    // gives the panel differing values to present.
    unsigned int const unnamed = addPresetWith(7, QString(), 1234, 1);
    unsigned int const other = addPresetWith(8, QStringLiteral("Finale"), 2500, 0);
    for (int i = 0; i < 3; ++i)
        addLayer();
    // Opened after the presets and layers are stored, so the models start from a filled database.
    openConfiguration(Platform::W6);

    {
        // The inner scope destroys the panel before the next block replaces the configuration it
        // was built on.
        PresetPropertiesWidget panel(m_configuration);
        panel.setPinnable(true);
        panel.resize(320, 150);
        selectPresets({unnamed});
        save(panel, "preset_panel.png");
        // The selection changes while the panel is open, so this picture also depends on the panel
        // following it.
        selectPresets({unnamed, other});
        panel.setPinned(true);
        save(panel, "preset_panel_mixed.png");
    }
    {
        // Replaces the W6 configuration in m_configuration. The layers block below opens none of
        // its own, so it draws from this J4 configuration too.
        openConfiguration(Platform::J4);
        PresetPropertiesWidget panel(m_configuration);
        panel.resize(320, 150);
        selectPresets({other});
        save(panel, "preset_panel_without_fades.png");
    }
    {
        LayerPropertyModel* const model = m_configuration->layerPropertyModel();
        LayersWidget panel(model, model->layerList());
        panel.resize(240, 200);
        save(panel, "layers_panel.png");
    }
}

FIXTURE_STEP(PropertyPanelsScreenshot, FixturePanel)
{
    // Passes each change of the fixture array on to the open configuration. Without it, edits made
    // while the panel is open, such as the lock below, would not be forwarded by this step. The
    // null check matters because fixtures are added before openConfiguration has run.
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
    // Both fixtures share the y value 250.5 and differ in x, 1000 against 1500, so a selection of
    // both has one common coordinate and one mixed.
    unsigned int const a = addFixture(tileType, layer, QPointF(1000, 250.5));
    unsigned int const b = addFixture(tileType, layer, QPointF(1500, 250.5));
    // Only b belongs to the group, which is why the grouped picture selects b alone.
    unsigned int const group = addGroup({b});
    edit([&] {
        // Only a is rotated, which adds another value that differs between the two fixtures.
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
    // b is locked while the panel is open and both fixtures are selected, so the change arrives
    // through the watch set up above. The lock is not undone, so b is still locked in the grouped
    // picture.
    edit([&] { modFixture(b)->setLocked(true); });
    save(panel, "fixture_panel_mixed_locked.png");
    selection().selectFixtures(ids({b}), SelectionManager::ClearAndSelect);
    save(panel, "fixture_panel_grouped.png");
}

FIXTURE_STEP(PropertyPanelsScreenshot, GroupPanel)
{
    // The engine gets its preset editor before a configuration is opened on it. The step removes
    // it again at the end.
    panelConfigurationEngine().presetEditor = std::make_unique<ProjectModelPresetEditor>();
    unsigned int const type = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1)));
    unsigned int const layer = addLayer();
    unsigned int const group = addGroup({addFixture(type, layer)}, QPointF(120, 40));
    unsigned int const other = addGroup({addFixture(type, layer)}, QPointF(120, 80));
    edit([&] {
        // The first points repeat the positions given to addGroup above. The remaining arguments
        // differ, (5, 5) and 30 against (0, 0) and 45, so selecting both groups yields mixed
        // values.
        modPreset(0)->positionPreset()->addGroup(group, QPointF(120, 40), QPointF(5, 5), 30);
        modPreset(0)->positionPreset()->addGroup(other, QPointF(120, 80), QPointF(), 45);
        Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, other, Archive::CurrentDatabase))
            ->setName(QStringLiteral("Upstage"));
        // The raw pointer is handed to an ObjectPtr in the addObject call below, so there is no
        // delete here.
        auto* live = new LiveControlValue;
        live->property = 14;
        live->target = 2;
        // The live value is tied to the second group only, so the live picture selects that group
        // and the first picture shows one without it.
        live->groupId = other;
        live->value = 2;
        unsigned int id = 0xFFFFFFFF;
        Archive::addObject(Halcyte::CONTROL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(live),
                           Archive::CurrentDatabase);
        // The profile is enabled in the same edit that adds the value, so both are in the database
        // before the configuration opens.
        Archive::ObjectPtr<LiveControlProfile>(Archive::getMod(Halcyte::liveControlProfileTag))->enabled = true;
    });
    // This platform has bit 8 set, while the one opened further down has no bits at all. The same
    // group is drawn on both, so the panels differ by platform and not by data.
    openConfiguration(std::make_shared<ProjectModelPlatform>(ProjectModelPlatform::bit(8)));
    {
        GroupPropertiesWidget panel(m_configuration);
        panel.resize(360, 330);
        selection().selectGroups(ids({group}, 200), SelectionManager::ClearAndSelect);
        save(panel, "group_panel.png");
        selection().selectGroups(ids({other}, 200), SelectionManager::ClearAndSelect);
        save(panel, "group_panel_live.png");
        // The groups differ in name, position and live control, so this picture shows how the
        // panel presents values that disagree.
        selection().selectGroups(ids({group, other}, 200), SelectionManager::ClearAndSelect);
        save(panel, "group_panel_mixed.png");
    }
    // The previous panel has left its scope by now, so no widget is still bound to the
    // configuration being replaced.
    openConfiguration(std::make_shared<ProjectModelPlatform>(0));
    {
        GroupPropertiesWidget panel(m_configuration);
        panel.resize(360, 200);
        selection().selectGroups(ids({group}, 200), SelectionManager::ClearAndSelect);
        save(panel, "group_panel_without_rotation.png");
    }
    // The configuration is closed before the editor is reset, because it was opened while the
    // engine held that editor.
    closeConfiguration();
    panelConfigurationEngine().presetEditor.reset();
}

FIXTURE_STEP(PropertyPanelsScreenshot, CanvasPanelInItsPopover)
{
    // Popover is given only the address of the delegate, so the object must outlive every popover
    // shown here. Being static also delays its construction until the step runs. The default is
    // cleared at the end so that later steps do not inherit this look.
    static HalcytePopoverWidgetDelegate look;
    Popover::setDefaultDelegate(&look);
    edit([] {
        Archive::ObjectPtr<CanvasProperties> const canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
        canvas->gridColour = QColor(40, 160, 220);
        canvas->gridSpacing = 16;
    });
    struct Shot {
        Platform platform;
        bool offline;
        bool custom;
        char const* name;
    };
    Shot const shots[] = {
        {Platform::X9, false, false, "canvas_panel_x9.png"},
        {Platform::X9, true, true, "canvas_panel_x9_custom.png"},
        {Platform::W6, true, false, "canvas_panel_w6.png"},
    };
    for (Shot const& shot : shots) {
        openConfiguration(shot.platform, shot.offline);
        if (shot.platform == Platform::W6) {
            // The cast is unchecked and relies on the model under PropertyId::Canvas being a
            // CanvasPropertyModel. The pitches are supplied for the W6 shot only, before the panel
            // is created.
            static_cast<CanvasPropertyModel*>(m_configuration->getPropertyModel(PropertyId::Canvas))
                ->refreshPixelPitches({2.5, 3.9});
        }
        // The inherited save is not used because the popover can be opened only once the page is
        // on screen, between showing and grabbing. A grab renders a widget together with its
        // children, so the page is grabbed and not the panel.
        QWidget page;
        page.resize(520, 720);
        auto* const layout = new QVBoxLayout(&page);
        auto* const anchor = new QToolButton(&page);
        anchor->setText(QStringLiteral("Canvas"));
        layout->addWidget(anchor, 0, Qt::AlignLeft);
        layout->addStretch(1);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // The panel is created without a parent and is deleted by this loop at the end of the
        // pass.
        auto* const panel = new CanvasPropertiesWidget;
        panel->setPlatformConfiguration(m_configuration);
        PopoverPointer const popover = Popover::showWidgetInPopover(panel, anchor, anchor->rect(), Qt::BottomEdge, true);
        QApplication::processEvents();
        if (shot.custom) {
            // The field gets the focus first and then a simulated press of End, so the change goes
            // through the widget's own key handling. The first two shots share the X9 platform,
            // and this input and the offline flag are what set them apart.
            panel->canvasSizeEdit->setFocus();
            QTest::keyClick(panel->canvasSizeEdit, Qt::Key_End);
            QApplication::processEvents();
        }
        EXPECT_TRUE(page.grab().save(m_folder + QLatin1Char('/') + QLatin1String(shot.name)));
        // Popovers are closed before the panel is deleted, so none is still showing it at that
        // point.
        Popover::closeAll();
        delete panel;
    }
    Popover::setDefaultDelegate(nullptr);
}

} // namespace PropertyPanelsScreenshots
