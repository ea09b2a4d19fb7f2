#pragma once

#include "canvas_sized_rect_constrainer.h"

// Keeps the scaler viewport inside the canvas, at least 32 pixels each way.
class ViewportRectConstrainer : public CanvasSizedRectConstrainer
{
    Q_OBJECT

public:
    explicit ViewportRectConstrainer(QObject* parent = nullptr);
    ~ViewportRectConstrainer() override;

    int getMinimumX() const override;
    int getMaximumX() const override;
    int getMinimumY() const override;
    int getMaximumY() const override;
    int getMinimumWidth() const override;
    int getMaximumWidth() const override;
    int getMinimumHeight() const override;
    int getMaximumHeight() const override;
    // A rectangle left of or above the canvas is moved in (its size kept);
    // one starting too far right or down has its origin pulled back; its
    // far edges are then cut at the canvas or grown to 32 pixels.
    Gorvik::Edges constrain(QRect& rect, Gorvik::Edges edges) const override;
};
