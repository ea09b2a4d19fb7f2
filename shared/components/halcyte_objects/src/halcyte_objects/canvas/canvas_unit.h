#pragma once

#include <QtGlobal>

// The unit in which the canvas shows lengths. The numbers are stored in
// project files (one byte).
enum class CanvasUnit : qint32 {
    Millimetres = 0, // "mm"
    Inches = 1,      // "in"
    Pixels = 2,      // "px"
};
