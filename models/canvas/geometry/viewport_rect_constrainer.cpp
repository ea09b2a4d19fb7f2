/*
 * Settles the top-left corner first and the far edges second, because the corrections to the right
 * and bottom edges rely on an origin already in range; each correction adds its edge to the flags
 * passed in.
 */
#include "viewport_rect_constrainer.h"

#include <QRect>

namespace {
constexpr int viewportMinimumSide = 32;
}

ViewportRectConstrainer::ViewportRectConstrainer(QObject* parent)
    : CanvasSizedRectConstrainer(parent)
{
}

ViewportRectConstrainer::~ViewportRectConstrainer() = default;

int ViewportRectConstrainer::getMinimumX() const { return 0; }
// Leaves room for the minimum side: 1920 - 32 = 1888 on a canvas 1920 wide.
int ViewportRectConstrainer::getMaximumX() const { return m_canvasSize.width() - viewportMinimumSide; }
int ViewportRectConstrainer::getMinimumY() const { return 0; }
int ViewportRectConstrainer::getMaximumY() const { return m_canvasSize.height() - viewportMinimumSide; }
int ViewportRectConstrainer::getMinimumWidth() const { return viewportMinimumSide; }
int ViewportRectConstrainer::getMaximumWidth() const { return m_canvasSize.width(); }
int ViewportRectConstrainer::getMinimumHeight() const { return viewportMinimumSide; }
int ViewportRectConstrainer::getMaximumHeight() const { return m_canvasSize.height(); }

Gorvik::Edges ViewportRectConstrainer::constrain(QRect& rect, Gorvik::Edges edges) const
{
    int const w = m_canvasSize.width();
    int const h = m_canvasSize.height();
    if (rect.left() < 0) {
        rect.moveLeft(0);
        edges |= Gorvik::LeftEdge;
    } else if (rect.left() > w - viewportMinimumSide) {
        // Only the left edge moves here; the right one is left to the check below. With w = 1920,
        // left 1900 and right 1999 become left 1888, then right 1919, exactly 32 wide.
        rect.setLeft(w - viewportMinimumSide);
        edges |= Gorvik::LeftEdge;
    }
    if (rect.top() < 0) {
        rect.moveTop(0);
        edges |= Gorvik::TopEdge;
    } else if (rect.top() > h - viewportMinimumSide) {
        rect.setTop(h - viewportMinimumSide);
        edges |= Gorvik::TopEdge;
    }
    if (rect.right() >= w) {
        rect.setRight(w - 1);
        edges |= Gorvik::RightEdge;
    } else if (rect.width() < viewportMinimumSide) {
        // Cannot pass the canvas's far side: on a canvas at least 32 wide, left is at most w - 32
        // by now, so the new right edge is at most w - 1.
        rect.setRight(rect.left() + viewportMinimumSide - 1);
        edges |= Gorvik::RightEdge;
    }
    if (rect.bottom() >= h) {
        rect.setBottom(h - 1);
        edges |= Gorvik::BottomEdge;
    } else if (rect.height() < viewportMinimumSide) {
        rect.setBottom(rect.top() + viewportMinimumSide - 1);
        edges |= Gorvik::BottomEdge;
    }
    return edges;
}
