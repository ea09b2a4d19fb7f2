#pragma once

// Shows on-screen displays on the panels. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class PanelOsdController
{
public:
    virtual ~PanelOsdController() = default;
};
