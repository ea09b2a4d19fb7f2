#pragma once
// A program's own header: no library owns it.
inline int appHelper() { return 1; }
