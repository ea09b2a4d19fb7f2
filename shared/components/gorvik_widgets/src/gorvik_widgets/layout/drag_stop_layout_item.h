#pragma once

#include <QLayoutItem>
#include <QRect>

// An empty layout item that marks a stop in a DragBoxLayout: draggable
// widgets on either side of it cannot be dragged past its midpoint. It takes
// no room: its size hints are zero, since a box layout would count negative
// hints as a pixel of overlap between its neighbours.
class DragStopLayoutItem : public QLayoutItem
{
public:
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool isEmpty() const override;
    void setGeometry(const QRect& rect) override;
    QRect geometry() const override;

private:
    QRect m_geometry;
};
