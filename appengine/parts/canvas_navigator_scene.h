#pragma once

class Fixture;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
template <typename T>
struct ArrayChange;
} // namespace Archive

// The canvas overview scene. The engine holds it through this interface, with
// only the operations the engine and the application object's change
// dispatch call; the subsystem that owns it implements it. GUI thread only.
class CanvasNavigatorScene
{
public:
    virtual ~CanvasNavigatorScene() = default;

    // The project is active: read its canvas and follow its active area.
    // Called after the canvas scene's.
    virtual void onProjectOpened() = 0;
    virtual void onProjectClosed() = 0;

    // Committed changes that alter what the overview draws.
    virtual void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) = 0;
    virtual void onLayerArrayChange(Archive::ArrayChangeSignal const& signal) = 0;
    virtual void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onEditPresetChange(Archive::ObjectChangeSignal const& signal) = 0;
};
