/*
 * side() returns base(), so 0; base.h is included here, not in side.h.
 */
#include "side.h"

#include <base/base.h>

int side() { return base(); }
