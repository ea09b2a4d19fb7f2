/*
 * Declares middle() and hands base.h on to any file including it.
 */
#pragma once
#include <base/base.h>
int middle();
