#pragma once

#include <QtGlobal>

// The pixel and physical size of a fixture type as its template document
// carries it, with the LED driver module (LDM) grid. A new value holds the
// unset marks: all bits set for the counts, -1 for the sizes.
struct Dimensions {
    quint32 horizontalPixels = 0xFFFFFFFF;
    quint32 verticalPixels = 0xFFFFFFFF;
    // Millimetres.
    double width = -1.0;
    double height = -1.0;
    quint16 horizontalLdms = 0xFFFF;
    quint16 verticalLdms = 0xFFFF;
};
