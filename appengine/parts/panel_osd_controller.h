#pragma once

#include <QList>
#include <QtGlobal>

#include <set>

class QAction;

// Shows on-screen displays on the panels. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class PanelOsdController
{
public:
    virtual ~PanelOsdController() = default;

    // The controller's actions, with their shortcuts.
    virtual QList<QAction*> actions() const = 0;
    // Switches the on-screen display off on the panels at these node
    // addresses (while the colour adjustment mode shows its own markings).
    virtual void setOsdDisabledOnAssociatedPanels(std::set<quint64> const& addresses) = 0;
    // Switches the on-screen display off on every panel of the project (while
    // the highlight tool shows its own markings on them).
    virtual void setOsdDisabledOnAllPanels() = 0;
};
