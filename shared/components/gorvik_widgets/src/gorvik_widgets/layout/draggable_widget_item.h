#pragma once

#include <QPoint>
#include <QRect>
#include <QWidgetItem>

#include <climits>

// The layout item of a widget that the user can drag within a DragBoxLayout.
// While dragged, the widget is shown displaced from its slot by the offset;
// geometry() always reports the slot itself.
class DraggableWidgetItem : public QWidgetItem
{
public:
    explicit DraggableWidgetItem(QWidget* widget);

    QRect geometry() const override;
    void setGeometry(const QRect& rect) override;

    QPoint offset() const { return m_offset; }
    void setOffset(const QPoint& offset) { m_offset = offset; }
    int lowerBound() const { return m_lowerBound; }
    void setLowerBound(int bound) { m_lowerBound = bound; }
    int upperBound() const { return m_upperBound; }
    void setUpperBound(int bound) { m_upperBound = bound; }

private:
    QRect m_slot;
    QPoint m_offset;
    int m_lowerBound = INT_MIN;
    int m_upperBound = INT_MAX;
};
