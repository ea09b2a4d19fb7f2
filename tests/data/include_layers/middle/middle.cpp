/*
 * middle() returns what base() returns, declared here by way of middle.h.
 */
#include "middle.h"
#include "middle_detail.h"

int middle() { return base(); }
