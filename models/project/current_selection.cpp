/*
 * The function-local static gives the returned reference something that outlives the call when no
 * selection manager exists.
 */
#include "current_selection.h"

#include <appengine/halcyte_selection_manager.h>

bitvector const& currentSelection(unsigned int arrayId)
{
    static bitvector const none;
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    return selection ? selection->getSelection(arrayId) : none;
}
