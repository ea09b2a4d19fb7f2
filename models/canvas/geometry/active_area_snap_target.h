#pragma once

#include "aspect_ratio_lock.h"

class QRect;

// Where a snapped active area goes: the edit buffer of the edit preset,
// which commits the change and holds the aspect-ratio lock the snap keeps.
class ActiveAreaSnapTarget
{
public:
    virtual ~ActiveAreaSnapTarget() = default;

    virtual AspectRatioLock aspectRatioLock() const = 0;
    virtual void setActiveArea(QRect const& rect) = 0;
};
