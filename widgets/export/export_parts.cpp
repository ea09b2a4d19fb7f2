/*
 * Registers two factories that each build an export dialog on demand, handing it references into
 * the engine's open project.
 */
#include "export_parts.h"

#include "export_canvas_widget.h"
#include "export_fixtures_widget.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/canvas_active_area.h>
#include <appengine/processor_ui_core.h>
#include <widgets/main_widget/main_widget_parts.h>

void installExportParts(MainWidgetParts& parts)
{
    // The function captures nothing and looks the core up on each call, so it follows projects
    // being opened and closed.
    parts.exportCanvasImageDialog = [](HalcyteAppEngine& engine, QWidget* parent) -> QDialog* {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        if (!core || !core->canvasActiveArea)
            return nullptr;
        return new ExportCanvasWidget(*core->canvasActiveArea, parent);
    };
    parts.exportDeviceLayoutDialog = [](HalcyteAppEngine& engine, QWidget* parent) -> QDialog* {
        if (!engine.panelTopology || !engine.fixtureTopology)
            return nullptr;
        // The dialog stores both topologies as references, so they must outlive it.
        return new ExportFixturesWidget(*engine.panelTopology, *engine.fixtureTopology, parent);
    };
}
