/*
 * top() adds middle(), base() and side(), each 0, and returns 0.
 */
#include "top.h"

#include <base/base.h>
#include <middle/middle.h>
#include <side/side.h>

int top() { return middle() + base() + side(); }
