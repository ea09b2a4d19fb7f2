/*
 * Folds one reported change into the kept bit set, clearing deselected ids before setting selected
 * ones, so an id in both ends up selected.
 */
#include "array_selection.h"

#include <gorvik_widgets/selection/id_change_set.h>

bool ArraySelection::apply(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    bool const touched = deselected.contains(m_arrayId) || selected.contains(m_arrayId);
    if (!touched)
        return false;
    bitvector const& gone = deselected.ids(m_arrayId);
    // An id at or past the current size has no bit to reset.
    for (std::size_t id = gone.find_first(); id != bitvector::npos; id = gone.find_next(id))
        if (id < m_ids.size())
            m_ids.reset(id);
    bitvector const& added = selected.ids(m_arrayId);
    // Only grows: resizing to a shorter set would drop higher ids that are still selected.
    if (added.size() > m_ids.size())
        m_ids.resize(added.size());
    for (std::size_t id = added.find_first(); id != bitvector::npos; id = added.find_next(id))
        m_ids.set(id);
    return true;
}
