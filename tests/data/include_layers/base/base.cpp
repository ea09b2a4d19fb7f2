/*
 * Defines base() as 0, and includes middle's headers although middle.h includes base.h.
 */
#include "base.h"

#include <middle/middle.h>
#include <middle/middle_detail.h>
#include <vector>

int base() { return 0; }
