#pragma once

// Edits the fixture links on the canvas. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class EditTopologyTool
{
public:
    virtual ~EditTopologyTool() = default;

    virtual void retranslate() = 0;
};
