/*
 * Fills the tool bar once, on construction, with four groups of shared actions; the pointers are
 * read at that moment, so actions made later do not appear.
 */
#include "gravisk_tool_bar.h"

#include <appengine/halcyte_actions.h>

GraviskToolBar::GraviskToolBar(bool offline, QWidget* parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("graviskToolBar"));
    createActions(offline);
}

GraviskToolBar::~GraviskToolBar() = default;

void GraviskToolBar::createActions(bool)
{
    using namespace HalcyteActions;
    // An action its owner has not made yet leaves no gap.
    auto const add = [this](QAction* action) {
        if (action)
            addAction(action);
    };
    add(undo);
    add(redo);
    // Separators are added unchecked, even where the actions beside them are null.
    addSeparator();
    add(zoomInGravisk);
    add(zoomOutGravisk);
    add(zoomToFitGravisk);
    addSeparator();
    add(toggleStandardGraviskGamuts);
    addSeparator();
    add(zoomRedGravisk);
    add(zoomGreenGravisk);
    add(zoomBlueGravisk);
    add(zoomWhiteGravisk);
}
