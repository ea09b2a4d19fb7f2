#pragma once

class CanvasScene;

// Associates discovered panels with fixtures; keeps a non-owning pointer to the canvas scene. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class AssociationTool
{
public:
    virtual ~AssociationTool() = default;

    virtual void setCanvasScene(CanvasScene* scene) = 0;
};
