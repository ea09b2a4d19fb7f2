#pragma once

class PlatformDefinition;
class QAction;

// The properties of the array-drawing tool. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class ArrayToolPropertyModel
{
public:
    virtual ~ArrayToolPropertyModel() = default;

    virtual void setPlatformDefinition(PlatformDefinition const& definition) = 0;
    virtual void retranslate() = 0;
    // Property 0 gives the "Commit Array" action, property 1 the "Discard
    // Array" action; null for any other property.
    virtual QAction* action(int property) const = 0;
};
