/*
 * Reports no size and an empty item, yet keeps the rectangle it is given.
 */
#include "gorvik_widgets/layout/drag_stop_layout_item.h"

QSize DragStopLayoutItem::sizeHint() const { return QSize(0, 0); }

QSize DragStopLayoutItem::minimumSize() const { return QSize(0, 0); }

QSize DragStopLayoutItem::maximumSize() const { return QSize(0, 0); }

Qt::Orientations DragStopLayoutItem::expandingDirections() const { return {}; }

bool DragStopLayoutItem::isEmpty() const { return true; }

// Stored because DragBoxLayout reads it back through geometry() to find the midpoint that bounds
// the drags.
void DragStopLayoutItem::setGeometry(const QRect& rect) { m_geometry = rect; }

QRect DragStopLayoutItem::geometry() const { return m_geometry; }
