#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <optional>

class CanvasScene;

// Associates discovered panels with fixtures; keeps a non-owning pointer to the canvas scene. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class AssociationTool
{
public:
    virtual ~AssociationTool() = default;

    virtual void setCanvasScene(CanvasScene* scene) = 0;
    // The fixture type of the discovered panel that the proposal offers at
    // the index from the current one; none while nothing is proposed.
    virtual std::optional<FixTemplateKey> nextFixtureTemplateKey(unsigned int index) const
    {
        static_cast<void>(index);
        return std::nullopt;
    }
};
