#pragma once

// The property widgets of the current selection. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class PropertyWidgetList
{
public:
    virtual ~PropertyWidgetList() = default;

    virtual void retranslate() = 0;
};
