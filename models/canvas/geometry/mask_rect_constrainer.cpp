/*
 * Pulls a mask rectangle back into range in two steps, position first and minimum size second, and
 * adds a flag for each edge it corrects to the flags passed in.
 */
#include "mask_rect_constrainer.h"

#include <QRect>

namespace {
constexpr int maskMinimumSide = 32;
constexpr int maskMaximumSide = 99999;
}

MaskRectConstrainer::MaskRectConstrainer(QObject* parent)
    : CanvasSizedRectConstrainer(parent)
{
}

MaskRectConstrainer::~MaskRectConstrainer() = default;

// On a canvas 1920 wide the left edge may run from 32 - 1920 = -1888 to 1920 - 32 = 1888.
int MaskRectConstrainer::getMinimumX() const { return maskMinimumSide - m_canvasSize.width(); }
int MaskRectConstrainer::getMaximumX() const { return m_canvasSize.width() - maskMinimumSide; }
int MaskRectConstrainer::getMinimumY() const { return maskMinimumSide - m_canvasSize.height(); }
int MaskRectConstrainer::getMaximumY() const { return m_canvasSize.height() - maskMinimumSide; }
int MaskRectConstrainer::getMinimumWidth() const { return maskMinimumSide; }
int MaskRectConstrainer::getMaximumWidth() const { return maskMaximumSide; }
int MaskRectConstrainer::getMinimumHeight() const { return maskMinimumSide; }
int MaskRectConstrainer::getMaximumHeight() const { return maskMaximumSide; }

Gorvik::Edges MaskRectConstrainer::constrain(QRect& rect, Gorvik::Edges edges) const
{
    if (rect.left() < getMinimumX()) {
        rect.moveLeft(getMinimumX());
        edges |= Gorvik::LeftEdge;
    } else if (rect.left() > getMaximumX()) {
        // setLeft keeps the right edge, so the rectangle widens, where moveLeft above keeps its
        // size: on a canvas 1920 wide, left 1900 and width 100 become left 1888 and width 112.
        rect.setLeft(getMaximumX());
        edges |= Gorvik::LeftEdge;
    }
    if (rect.top() < getMinimumY()) {
        rect.moveTop(getMinimumY());
        edges |= Gorvik::TopEdge;
    } else if (rect.top() > getMaximumY()) {
        rect.setTop(getMaximumY());
        edges |= Gorvik::TopEdge;
    }
    if (rect.width() < maskMinimumSide) {
        // QRect's right edge is left + width - 1, so left 10 needs right 41 for 32 pixels.
        rect.setRight(rect.left() + maskMinimumSide - 1);
        edges |= Gorvik::RightEdge;
    }
    if (rect.height() < maskMinimumSide) {
        rect.setBottom(rect.top() + maskMinimumSide - 1);
        edges |= Gorvik::BottomEdge;
    }
    return edges;
}
