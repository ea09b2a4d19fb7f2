#pragma once

#include <QtGlobal>

// How the active area's sides are tied together while it is edited.
enum AspectRatioLock : quint8 {
    FreeAspectRatio = 0,
    KeepAspectRatio = 1,  // the ratio of the current active area
    AspectRatio4x3 = 2,
    AspectRatio16x9 = 3,
};
