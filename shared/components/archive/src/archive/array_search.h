#pragma once

#include "pointer_base.h"

// The searches under the typed iterators. Each takes the lock of the
// array's database that it needs: the read lock for committed slots, the
// edit lock for the calling thread's view of its edit context.
namespace Archive {

class Array;

// The slot's content as it is, markers included; null for 0xFFFFFFFF.
PointerBase find(Array const* array, unsigned int id);
PointerBase findNext(Array const* array, unsigned int id);
PointerBase findBack(Array const* array, unsigned int id);
PointerBase findEdit(Array* array, unsigned int id);
PointerBase findNextEdit(Array* array, unsigned int id);
PointerBase findBackEdit(Array* array, unsigned int id);
// The editable copy of an object of the array in the calling thread's context.
PointerBase iteratorGetMod(Array* array, unsigned int id);

} // namespace Archive
