#pragma once

#include "canvas_sized_rect_constrainer.h"

// Keeps at least a 32-pixel strip of a mask rectangle on the canvas; a mask
// may reach far beyond it (up to 99999 pixels wide or high).
class MaskRectConstrainer : public CanvasSizedRectConstrainer
{
    Q_OBJECT

public:
    explicit MaskRectConstrainer(QObject* parent = nullptr);
    ~MaskRectConstrainer() override;

    int getMinimumX() const override;
    int getMaximumX() const override;
    int getMinimumY() const override;
    int getMaximumY() const override;
    int getMinimumWidth() const override;
    int getMaximumWidth() const override;
    int getMinimumHeight() const override;
    int getMaximumHeight() const override;
    Gorvik::Edges constrain(QRect& rect, Gorvik::Edges edges) const override;
};
