#pragma once

#include <memory>

class Fixture;
class FixTemplateKey;

namespace Archive {
class ObjectChangeSignal;
template <typename T>
struct ArrayChange;
} // namespace Archive

class PlatformDefinition;

// Places new fixtures on the canvas. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class FixturePainter
{
public:
    virtual ~FixturePainter() = default;

    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) = 0;
    // After the layer cache has followed the opened project.
    virtual void onProjectOpened() = 0;
    virtual void onProjectClosed() = 0;
    virtual void retranslate() = 0;

    // Committed changes, from the application object's change dispatch.
    virtual void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change) = 0;
    virtual void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;

    // The fixture type chosen in the add-fixture panel; the unset key
    // chooses none.
    virtual void setFixtureTemplateKey(FixTemplateKey const& key) = 0;

    // Whether the type may be placed now (while a root node's port is chosen,
    // only fitting sub-fixture types). Accepts every type until the painter
    // filters; a painter that does announces each change of its filter with
    // a fixtureTemplateFilterChanged() signal.
    virtual bool filterAcceptsKey(FixTemplateKey const&) const { return true; }
};
