#pragma once

#include "canvas_capacity.h"

#include <QString>

// One of a platform's predefined canvas capacities with the name it is
// offered under (empty for a plain size). A plain value.
struct CanvasCapacityDefinition {
    CanvasCapacity capacity;
    QString name;

    // "1920 x 1080 up to 60Hz", or with a name "4K DCI (4096 x 2160) up to
    // 60Hz"; "up to" is translated.
    QString displayName() const;
};
