#pragma once

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

// The fixture types offered for adding. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class FixtureLibraryModel;

class AddFixtureProxyModel
{
public:
    virtual ~AddFixtureProxyModel() = default;

    // The installed fixture library's model, which the offered types come
    // from; set once the library exists.
    virtual void setLibraryModel(FixtureLibraryModel* model) = 0;

    // Committed changes, from the application object's change dispatch.
    virtual void onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal) = 0;
    virtual void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
};
