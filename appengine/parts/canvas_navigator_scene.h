#pragma once

// The canvas overview scene. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class CanvasNavigatorScene
{
public:
    virtual ~CanvasNavigatorScene() = default;

    virtual void onProjectClosed() = 0;
};
