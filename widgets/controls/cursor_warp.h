#pragma once

class QPoint;

// Moves the mouse pointer to a point on the screen. Controls that hold the
// pointer in place while dragging go through it, so that tests (and
// platforms without a pointer) can put their own in place. GUI thread only.
class CursorWarp
{
public:
    virtual ~CursorWarp() = default;
    // position in global screen coordinates.
    virtual void warpTo(QPoint const& position) = 0;
};
