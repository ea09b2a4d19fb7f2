// Draws the library panel, the painter panel in each of its shapes and the
// "Change Type" dialog in the application style and saves them as
// <folder>/library_panel*.png, <folder>/painter_panel_*.png and
// <folder>/change_type_dialog.png.
// bin/fixture_placement_screenshots with QV_SCREENSHOT_DIR=<folder>.
#include "fixture_placement_fixture.h"
#include "panel_screenshot.h"

#include <widgets/fixture_placement/add_fixture_widget.h>
#include <widgets/fixture_placement/change_fixture_types_dialog.h>
#include <widgets/fixture_placement/fixture_painter_widget.h>
#include <widgets/fixture_placement/fixture_types_widget_delegate.h>

#include <commands/operations/template_rect_source.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTreeView>

#include <fixture_program.h>

namespace FixturePlacementScreenshots {

using namespace FixturePlacementTesting;

using FixturePlacementScreenshot = PanelScreenshot<FixturePlacementTest>;

// The steps bring the panels into each shape by posting the events that move the state machine
// between its modes, and save a picture after each change. A panel is built before the events are
// posted, so it follows the machine as it would in use. Array drawing is ended before a step
// finishes. The dialog step needs no machine and builds its dialog straight from the library.
FIXTURE_STEP(FixturePlacementScreenshot, LibraryPanel)
{
    AddFixtureWidget panel(*proxy, *machine, painter);
    panel.setPalette(QApplication::palette());
    panel.resize(340, 420);
    post(EnterAddOfflineFixtureModeEventType);
    panel.onProjectOpened();
    // expandAll acts on the rows present at the time, so it comes after the project has been
    // opened in the panel.
    panel.tree()->treeView()->expandAll();
    save(panel, "library_panel.png");
    post(StartDrawingArrayEventType);
    save(panel, "library_panel_folded.png");
    // Drawing is still under way here; checking the action opens the folded panel again without
    // leaving that mode.
    panel.showAction()->setChecked(true);
    save(panel, "library_panel_drawing.png");
    post(EndDrawingArrayEventType);
}

FIXTURE_STEP(FixturePlacementScreenshot, PainterPanelInEachShape)
{
    addTemplate(makeTemplate(FixTemplateKey(1, 1, 1), FixtureClass::Fixture, 25.0));
    // Installed by address, so it is declared outside the inner scope: the model and panel that
    // may use it are destroyed first, then it is uninstalled at the end of the step.
    PhysicalTemplateRects rects;
    TemplateRectSource::install(&rects);
    {
        HalcyteArrayToolPropertyModel model(*machine);
        CanvasProperties canvas;
        canvas.capacity.size = QSize(1920, 1080);
        canvas.pixelPitch = 1.0;
        model.refreshCanvasProperties(canvas);
        // The key must be that of the template added at the top of the step.
        model.setFixtureTemplateKey(FixTemplateKey(1, 1, 1));
        model.setPlatformDefinition(ProjectModelPlatform(ProjectModelPlatform::bit(8)));
        FixturePainterWidget panel(model, *machine);
        // The model and the panel hold the platform separately, so both are given the same 8-bit
        // one.
        panel.setPlatformDefinition(std::make_shared<ProjectModelPlatform>(ProjectModelPlatform::bit(8)));
        panel.onProjectOpened();
        panel.resize(420, 200);
        post(EnterAddOfflineFixtureModeEventType);
        save(panel, "painter_panel_single.png");
        post(StartDrawingArrayEventType);
        model.setValue(HalcyteArrayToolPropertyModel::ColumnsProperty, 4);
        model.setValue(HalcyteArrayToolPropertyModel::RowsProperty, 3);
        // Makes the 4 by 3 grid, 12 places, count as invalid, so the picture shows that state. It
        // is set back to true before the circle and radial pictures.
        model.setValue(HalcyteArrayToolPropertyModel::ValidProperty, false);
        panel.resize(460, 560);
        save(panel, "painter_panel_grid.png");
        model.setValue(HalcyteArrayToolPropertyModel::ValidProperty, true);
        // The circle event is posted while the grid is still being drawn, so the panel changes
        // shape directly; the radial event below does the same from the circle.
        post(EnterDrawingCircleArrayEventType);
        panel.resize(460, 460);
        save(panel, "painter_panel_circle.png");
        post(EnterDrawingRadialArrayEventType);
        panel.resize(460, 520);
        save(panel, "painter_panel_radial.png");
        post(EndDrawingArrayEventType);
    }
    TemplateRectSource::install(nullptr);
}

FIXTURE_STEP(FixturePlacementScreenshot, ChangeTypeDialog)
{
    QWidget parent;
    parent.resize(1200, 1000);
    // The parent is declared first, so the dialog is destroyed before it. In the other order the
    // parent would try to delete a child that lives on the stack.
    ChangeFixtureTypesDialog dialog(panelKey, CommonValue<FixtureClass>::single(FixtureClass::Fixture), *library,
                                    &parent);
    save(dialog, "change_type_dialog.png");
}

} // namespace FixturePlacementScreenshots
