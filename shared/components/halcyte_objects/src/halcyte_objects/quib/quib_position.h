#pragma once

#include <QtGlobal>

// Where a data-distribution unit sits: the platform's trunk of its output
// and its index on that trunk. Not streamed.
struct QuibPosition {
    quint32 trunk = 0;
    quint32 index = 0;
};
