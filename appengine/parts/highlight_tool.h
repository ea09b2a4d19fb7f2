#pragma once

// Highlights discovered panels. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class HighlightTool
{
public:
    virtual ~HighlightTool() = default;

    virtual void retranslate() = 0;
};
