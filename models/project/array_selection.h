#pragma once

#include <gorvik_core/bitvector.h>

class IdChangeSet;

// The selected ids of one database array, kept by a selection-driven model
// from the changes the selection manager reports (first the deselected ids,
// then the selected ones), so that it knows the whole selection without
// asking the application for it. It must see every change from an empty
// selection on: the manager clears the selection when a project closes, and
// the model clears this copy then as well. A plain value, GUI thread only.
class ArraySelection
{
public:
    explicit ArraySelection(unsigned int arrayId)
        : m_arrayId(arrayId)
    {
    }

    // Takes one reported change; whether either set touches the array.
    bool apply(IdChangeSet const& deselected, IdChangeSet const& selected);
    void clear() { m_ids.clear(); }

    unsigned int arrayId() const { return m_arrayId; }
    bitvector const& ids() const { return m_ids; }
    bool any() const { return m_ids.any(); }

private:
    unsigned int m_arrayId;
    bitvector m_ids;
};
