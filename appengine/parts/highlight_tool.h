#pragma once

#include <halcyte_objects/panel/panel_interface.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <QColor>

#include <map>

class Panel;

namespace Archive {
template <typename T>
struct ArrayChange;
} // namespace Archive

// Highlights discovered panels. The engine holds it through this interface, with the
// operations the engine, the application object, the discovered-panels pages and the
// association tool call; the subsystem that owns it implements it.
class HighlightTool
{
public:
    virtual ~HighlightTool() = default;

    virtual void retranslate() = 0;

    // Committed changes of the panel array, from the application object's
    // change dispatch.
    virtual void onPanelArrayChange(Archive::ArrayChange<Panel> const& change) = 0;
    // Forgets every colour, highlight, code and index and switches them off
    // on the panels (when the user interface is deactivated).
    virtual void clear() = 0;

    // Colours, each replacing what is coloured (colouriseString adds).
    virtual void colouriseOutputs(std::map<PanelInterface, QColor> const& colours) = 0;
    virtual void colouriseStrings(PanelInterface const& interface, bool includeSubdevices) = 0;
    virtual void colouriseRootNodes(unsigned int stringId) = 0;
    virtual void colouriseRootNodePorts(unsigned int rootPanelId) = 0;
    virtual void colouriseString(unsigned int stringId, QColor const& colour) = 0;
    virtual QColor getStringColour(unsigned int stringId) const = 0;
    // The colours the last root-node and port colourings gave; invalid for
    // a root node or port string without one.
    virtual QColor getRootNodeColour(unsigned int rootPanelId) const
    {
        static_cast<void>(rootPanelId);
        return {};
    }
    virtual QColor getRootNodePortColour(unsigned int stringId) const
    {
        static_cast<void>(stringId);
        return {};
    }
    // Forget one level of colours, so that the next colouring of that level
    // starts afresh; the panels keep what they show until then. Forgetting
    // the string colours also forgets the interface they were made for.
    virtual void clearOutputColours() {}
    virtual void clearStringColours() {}
    virtual void clearRootNodeColours() {}
    virtual void clearRootNodePortColours() {}
    // Holds colour writes back until the matching unlock sends them as one
    // batch; nests.
    virtual void lockWrites() {}
    virtual void unlockWrites() {}
    // Highlights, each replacing the highlighted panels; 0xFFFFFFFF or the
    // null address highlights nothing.
    virtual void highlightString(unsigned int stringId) = 0;
    virtual void highlightRootNode(unsigned int panelId) = 0;
    virtual void highlightPanel(NodeAddress const& address) = 0;
    // The order of the panels of one string; 0xFFFFFFFF shows the string
    // codes again.
    virtual void showStringOrdering(unsigned int stringId) = 0;
    virtual void numberiseStrings(bool reset) = 0;
};
