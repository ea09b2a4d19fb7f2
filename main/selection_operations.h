#pragma once

#include <gorvik_core/bitvector_fwd.h>

#include <cstdint>

class ManagementApp;
class QAction;

// The operations on the current selection behind the global actions: the
// edits (delete, group, ungroup, layers, association), each run as one
// command through the application's command runner, and the selection
// helpers (the whole group, the string, the same type). Each does nothing
// when the selection does not allow it. It also keeps which group the
// selected fixtures share, which the actions' enabled state reads. Owned by
// the application object; GUI thread.
class SelectionOperations
{
public:
    explicit SelectionOperations(ManagementApp& app);
    SelectionOperations(SelectionOperations const&) = delete;
    SelectionOperations& operator=(SelectionOperations const&) = delete;

    void deleteSelection();
    void groupSelection();
    void ungroupSelection();
    // The group is the action's data.
    void addSelectionToGroup(QAction* action);
    void removeSelectionFromGroup();
    // -1 asks for a new layer; any other negative id names none.
    void setLayerOfSelectedFixtures(int layerId);
    void sendSelectionToBack();
    void disassociateSelection();

    void addSubfixturesToSelectedRootNode();
    void selectGroupedFixtures();
    void selectString();
    void selectFixturesWithSameType();

    // Whether the selected fixtures share one group, and which (0xFFFFFFFF
    // when they do not, when they share none, or when none is selected).
    void cacheSelectedValues();
    // The same for the given (non-empty) fixtures, after their rows changed.
    void cacheGroupOf(bitvector const& fixtures);
    bool selectionInOneGroup() const { return m_inOneGroup; }
    uint32_t selectionGroupId() const { return m_groupId; }

    // True when the fixture library offers fixtures. Otherwise asks whether
    // to import packs (opening the library on Ok, after this returns) and
    // returns false whatever the answer, so that the caller stops.
    static bool fixturesAvailableElseImport();

private:
    ManagementApp& m_app;
    bool m_inOneGroup = false;
    uint32_t m_groupId = 0xFFFFFFFF;
};
