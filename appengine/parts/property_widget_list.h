#pragma once

#include <platform_configurations/property_id.h>

#include <QFlags>

#include <list>


// The property widgets of the current selection. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class PropertyWidgetList
{
public:
    enum SelectFlag : unsigned int {
        Select = 1,
        Deselect = 2,
        // Hide every shown panel first.
        ClearFirst = 4,
        ClearAndSelect = Select | ClearFirst,
    };
    Q_DECLARE_FLAGS(SelectFlags, SelectFlag)

    virtual ~PropertyWidgetList() = default;

    virtual void retranslate() = 0;
    // Hides every shown and pinned panel.
    virtual void clear() = 0;
    // With ClearFirst the shown panels are hidden first; then each listed panel (None skipped) is shown when
    // the low two bits are Select, else hidden.
    virtual void handleSelection(std::list<PropertyId> const& ids, SelectFlags flags) = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PropertyWidgetList::SelectFlags)
