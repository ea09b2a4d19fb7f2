// A picture program: draws the property editors panel of a W6 with the colour
// replace (pinned), colour correction, freeze and blackout editors open, as
// the operator sees it beside the canvas, in the application's look, and
// saves it as <folder>/property_editors_w6.png; then the same panel scrolled
// to the bottom after the blackout editor was asked for again, as
// <folder>/property_editors_w6_activated.png.
// bin/property_editors_screenshots with QV_SCREENSHOT_DIR=<folder>.
#include "panel_screenshot.h"
#include "video_panel_database.h"

#include <widgets/property_editors/property_editors_widget.h>
#include <widgets/property_view/properties_widget_container.h>

#include <appengine/parts/property_widget_list.h>
#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>

#include <fixture_program.h>

#include <QApplication>

#include <list>

namespace PropertyEditorsScreenshots {

using PropertyEditorsScreenshot = PanelScreenshot<VideoPanelDatabaseTest>;

FIXTURE_STEP(PropertyEditorsScreenshot, SeveralEditorsOnePinned)
{
    UndoStack undoStack(100);
    StateMachine machine(undoStack, nullptr);
    PropertyWidgetList list(machine);
    open(Platform::W6, true);
    {
        PropertyEditorsWidget panel(list);
        panel.setPlatformConfiguration(m_configuration);
        panel.resize(panel.sizeHint().width(), 900);
        list.handleSelection(std::list<PropertyId>{PropertyId::ColourReplace}, PropertyWidgetList::Select);
        panel.editor(PropertyId::ColourReplace)->setPinned(true);
        list.handleSelection(std::list<PropertyId>{PropertyId::ColourCorrection, PropertyId::Freeze,
                                                   PropertyId::Blackout},
                             PropertyWidgetList::Select | PropertyWidgetList::Replace);
        save(panel, "property_editors_w6.png");
        list.activate(PropertyId::Blackout);
        save(panel, "property_editors_w6_activated.png");
    }
}

} // namespace PropertyEditorsScreenshots
