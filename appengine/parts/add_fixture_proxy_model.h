#pragma once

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
};
