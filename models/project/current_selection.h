#pragma once

#include <gorvik_core/bitvector.h>

// The application's selection of one database array; empty while there is
// no selection manager (before the application made it, or in a model used
// on its own). GUI thread only.
bitvector const& currentSelection(unsigned int arrayId);
