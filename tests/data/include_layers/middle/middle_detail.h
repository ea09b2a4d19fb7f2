#pragma once
// Listed by no target: it belongs to the library that lists the files beside
// it, and its includes are read as part of the targets that include it.
#include <top/top.h>

int middleDetail();
