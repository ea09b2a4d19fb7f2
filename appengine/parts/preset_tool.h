#pragma once

#include <memory>

class PlatformDefinition;

// Records and recalls presets. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class PresetTool
{
public:
    virtual ~PresetTool() = default;

    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) = 0;
    virtual void retranslate() = 0;
    // After every selection change: the selected fixtures, else groups,
    // become the target of override edits. Nothing, until overridden.
    virtual void handleSelectionChange() {}
};
