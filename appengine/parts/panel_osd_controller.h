#pragma once

#include <QList>

class QAction;

// Shows on-screen displays on the panels. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class PanelOsdController
{
public:
    virtual ~PanelOsdController() = default;

    // The controller's actions, with their shortcuts.
    virtual QList<QAction*> actions() const = 0;
};
