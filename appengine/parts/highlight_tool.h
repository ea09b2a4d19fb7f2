#pragma once

class Panel;

namespace Archive {
template <typename T>
struct ArrayChange;
} // namespace Archive

// Highlights discovered panels. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class HighlightTool
{
public:
    virtual ~HighlightTool() = default;

    virtual void retranslate() = 0;

    // Committed changes of the panel array, from the application object's
    // change dispatch.
    virtual void onPanelArrayChange(Archive::ArrayChange<Panel> const& change) = 0;
};
