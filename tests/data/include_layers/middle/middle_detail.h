#pragma once
// Listed by no target: it belongs to the library that lists the files beside it.
int middleDetail();
