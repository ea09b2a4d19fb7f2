#pragma once

// The fixture types offered for adding. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class AddFixtureProxyModel
{
public:
    virtual ~AddFixtureProxyModel() = default;
};
