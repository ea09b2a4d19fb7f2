/*
 * Turns mouse events of the draggable widgets into offsets and reorderings of their layout items.
 * The layout is the event filter of each such widget: a press picks the item, moves shift it
 * within its bounds and may change its index, and a release returns it to its slot. Each
 * setGeometry() rebuilds what the moves rely on: the bounds, the map from midpoints to indexes and
 * the start position of the drag. Moves therefore only store the new state and call invalidate(),
 * and the layout pass that follows places the widgets.
 */
#include "gorvik_widgets/layout/drag_box_layout.h"

#include "gorvik_widgets/layout/drag_stop_layout_item.h"
#include "gorvik_widgets/layout/draggable_widget_item.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace {

// Sums in 64 bits so that two large coordinates cannot overflow; 100 and 199 give 149.
int midpoint(int low, int high)
{
    return static_cast<int>((static_cast<qint64>(low) + high) / 2);
}

} // namespace

DragBoxLayout::DragBoxLayout(QBoxLayout::Direction direction, QWidget* parent)
    : QBoxLayout(direction, parent), m_flags(RaiseOnDrag)
{
}

void DragBoxLayout::addDraggableWidget(QWidget* widget)
{
    // addItem() does not reparent the widget, so this must be done here.
    addChildWidget(widget);
    addItem(new DraggableWidgetItem(widget));
    widget->installEventFilter(this);
}

void DragBoxLayout::insertDraggableWidget(int index, QWidget* widget)
{
    addChildWidget(widget);
    insertItem(index, new DraggableWidgetItem(widget));
    widget->installEventFilter(this);
}

void DragBoxLayout::setFlags(Flags flags, bool on)
{
    if (on)
        m_flags |= flags;
    else
        m_flags &= ~flags;
}

Qt::Orientation DragBoxLayout::getOrientation() const
{
    switch (direction()) {
    case LeftToRight:
    case RightToLeft:
        return Qt::Horizontal;
    default:
        return Qt::Vertical;
    }
}

int DragBoxLayout::alongAxis(const QPoint& point) const
{
    return getOrientation() == Qt::Horizontal ? point.x() : point.y();
}

QLayoutItem* DragBoxLayout::takeAt(int index) { return takeAtInternal(index, true); }

// Without cleanUp the widget keeps its event filter and a running drag goes on, which suits an
// item that is put back at once.
QLayoutItem* DragBoxLayout::takeAtInternal(int index, bool cleanUp)
{
    QLayoutItem* item = QBoxLayout::takeAt(index);
    if (cleanUp)
        cleanUpTaken(item);
    return item;
}

void DragBoxLayout::cleanUpTaken(QLayoutItem* item)
{
    if (!item)
        return;
    if (item == m_dragItem) {
        // Taking the dragged widget out ends its drag without a signal.
        m_dragItem = nullptr;
        m_dragging = false;
    }
    if (QWidget* widget = item->widget())
        widget->removeEventFilter(this);
}

void DragBoxLayout::setGeometry(const QRect& rect)
{
    // Must come first: the loop below reads the geometry that this gives the items.
    QBoxLayout::setGeometry(rect);
    m_positionIndex.clear();

    bool const horizontal = getOrientation() == Qt::Horizontal;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    getContentsMargins(&left, &top, &right, &bottom);
    int lowerBound = 0;
    switch (direction()) {
    case LeftToRight: lowerBound = left; break;
    case RightToLeft: lowerBound = right; break;
    case TopToBottom: lowerBound = top; break;
    case BottomToTop: lowerBound = bottom; break;
    }

    // Draggable items since the last stop; their upper bound is known only when the next stop or
    // the end is reached.
    std::vector<DraggableWidgetItem*> pending;
    for (int i = 0; i < count(); ++i) {
        QLayoutItem* item = itemAt(i);
        QRect const g = item->geometry();
        int const mid = horizontal ? midpoint(g.left(), g.right()) : midpoint(g.top(), g.bottom());
        if (dynamic_cast<DragStopLayoutItem*>(item)) {
            for (DraggableWidgetItem* p : pending)
                p->setUpperBound(mid);
            pending.clear();
            lowerBound = mid;
            continue;
        }
        int const extent = horizontal ? g.width() : g.height();
        // An item without extent along the axis is left out, so a drag cannot trade places with
        // it.
        if (extent > 0)
            m_positionIndex[mid] = i;
        if (auto* draggable = dynamic_cast<DraggableWidgetItem*>(item)) {
            draggable->setLowerBound(lowerBound);
            pending.push_back(draggable);
            // Measures the drag from the item's new slot after a reorder. Pressed at 10 in a slot
            // at 0 and dragged to 65, the offset is 55; once the slot moves to 100, the start is
            // 110 and the offset -45, so the widget still shows at 55.
            if (draggable == m_dragItem)
                m_startPosition = m_pressPosition + g.topLeft();
        }
    }

    if (!pending.empty()) {
        QWidget* parent = parentWidget();
        QRect const area = parent ? parent->geometry() : QRect();
        int const upper = horizontal ? area.width() - 1 : area.height() - 1;
        for (DraggableWidgetItem* p : pending)
            p->setUpperBound(upper);
    }
}

bool DragBoxLayout::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        handleMouseMove(static_cast<QMouseEvent*>(event)->localPos().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        handleMouseRelease(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
        if (auto* widget = qobject_cast<QWidget*>(watched))
            handleMousePress(static_cast<QMouseEvent*>(event), widget);
        break;
    default:
        break;
    }
    // The widgets still get every event.
    return false;
}

bool DragBoxLayout::handleMousePress(QMouseEvent* event, QWidget* widget)
{
    if (event->button() != Qt::LeftButton)
        return false;
    auto* item = dynamic_cast<DraggableWidgetItem*>(itemAt(indexOf(widget)));
    if (!item)
        return false;
    m_dragItem = item;
    m_pressPosition = event->localPos().toPoint();
    QWidget* parent = parentWidget();
    // Kept in the parent's coordinates, because the widget itself moves during the drag.
    m_startPosition = parent ? widget->mapTo(parent, m_pressPosition) : m_pressPosition;
    m_lastPosition = m_startPosition;
    if (m_flags.testFlag(RaiseOnDrag))
        widget->raise();
    emit dragStarted();
    return true;
}

bool DragBoxLayout::handleMouseMove(const QPoint& point)
{
    if (!m_dragItem)
        return false;
    QWidget* widget = m_dragItem->widget();
    QWidget* parent = parentWidget();
    QPoint const q = parent ? widget->mapTo(parent, point) : point;
    int const idx = indexOf(widget);
    bool const horizontal = getOrientation() == Qt::Horizontal;
    int const c = alongAxis(q);
    int const s = alongAxis(m_startPosition);
    int const l = alongAxis(m_lastPosition);
    QRect const slot = m_dragItem->geometry();
    int const a = horizontal ? slot.left() : slot.top();
    int const b = horizontal ? slot.right() : slot.bottom();

    int const d = c - s;
    // The threshold counts only until the drag begins; afterwards the widget can also come back
    // close to its start.
    if (!m_dragging && std::abs(d) < QApplication::startDragDistance()) {
        m_lastPosition = q;
        return false;
    }
    // No movement along the axis means no direction to search in below.
    if (c == l) {
        m_dragging = true;
        m_lastPosition = q;
        return true;
    }

    int offset = d;
    // Keeps the shifted slot within the bounds: a slot from 0 to 99 with upper bound 299 and
    // offset 250 gets 200. The lower bound is checked last and wins if both apply.
    if (b + offset >= m_dragItem->upperBound())
        offset = m_dragItem->upperBound() - b;
    if (a + offset < m_dragItem->lowerBound())
        offset = m_dragItem->lowerBound() - a;
    m_dragItem->setOffset(horizontal ? QPoint(offset, 0) : QPoint(0, offset));

    // The leading edge decides the swap. Slots 0-99, 100-199 and 200-299 have midpoints 49, 149
    // and 249. The first item moved by 55 has its right edge at 154, past 149, so it goes to index
    // 1; the last one moved by -55 has its left edge at 145, so 149 is the next midpoint and it
    // goes to index 1 too.
    bool const forward = c > l;
    int const edge = forward ? b + offset : a + offset;
    auto it = m_positionIndex.upper_bound(edge);
    int target = -1;
    if (forward) {
        if (!m_positionIndex.empty()) {
            auto candidate = it == m_positionIndex.begin() ? it : std::prev(it);
            if (candidate->second > idx)
                target = candidate->second;
        }
    } else if (it != m_positionIndex.end() && it->second < idx) {
        target = it->second;
    }
    if (target >= 0) {
        // The base call skips cleanUpTaken(), which would end this drag. Removal shifts later
        // items down, so inserting at the target lands behind the item passed: A, B, C with A to 1
        // gives B, A, C.
        QLayoutItem* item = QBoxLayout::takeAt(idx);
        insertItem(target, item);
    }

    // setOffset() only stores the offset; the layout pass requested here moves the widget.
    invalidate();
    m_dragging = true;
    m_lastPosition = q;
    return true;
}

bool DragBoxLayout::handleMouseRelease(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return false;
    if (m_dragItem)
        m_dragItem->setOffset(QPoint());
    m_dragItem = nullptr;
    m_dragging = false;
    invalidate();
    emit dragEnded();
    return true;
}

void DragBoxLayout::updateDragFromGlobalCursorPos()
{
    // Mapped to the widget's coordinates, as handleMouseMove() expects.
    if (m_dragItem && m_dragging)
        handleMouseMove(m_dragItem->widget()->mapFromGlobal(QCursor::pos()));
}
