#include "gorvik_widgets/layout/draggable_widget_item.h"

DraggableWidgetItem::DraggableWidgetItem(QWidget* widget) : QWidgetItem(widget) {}

QRect DraggableWidgetItem::geometry() const { return m_slot; }

void DraggableWidgetItem::setGeometry(const QRect& rect)
{
    // Keep the dragged widget where it is on screen when its slot moves.
    if (!m_offset.isNull()) {
        m_offset.rx() += m_slot.left() - rect.left();
        m_offset.ry() += m_slot.top() - rect.top();
    }
    m_slot = rect;
    QWidgetItem::setGeometry(rect.translated(m_offset));
}
