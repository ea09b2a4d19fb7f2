#pragma once

#include <QBoxLayout>
#include <QFlags>
#include <QPoint>

#include <map>

class DraggableWidgetItem;
class QMouseEvent;

// A box layout whose draggable widgets the user reorders by dragging them
// along the layout's axis. Stop items split it into segments that a dragged
// widget cannot leave. Users read the new order from the layout.
class DragBoxLayout : public QBoxLayout
{
    Q_OBJECT

public:
    enum Flag { RaiseOnDrag = 1 };
    Q_DECLARE_FLAGS(Flags, Flag)

    DragBoxLayout(QBoxLayout::Direction direction, QWidget* parent);

    void addDraggableWidget(QWidget* widget);
    void insertDraggableWidget(int index, QWidget* widget);

    void setFlags(Flags flags, bool on);
    Flags flags() const { return m_flags; }
    Qt::Orientation getOrientation() const;
    bool isDragging() const { return m_dragging; }

    QLayoutItem* takeAt(int index) override;
    QLayoutItem* takeAtInternal(int index, bool cleanUp);
    void setGeometry(const QRect& rect) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool handleMousePress(QMouseEvent* event, QWidget* widget);
    // point is in the dragged widget's coordinates.
    bool handleMouseMove(const QPoint& point);
    bool handleMouseRelease(QMouseEvent* event);

public slots:
    // Lets a drag follow content that scrolls under a resting pointer.
    void updateDragFromGlobalCursorPos();

signals:
    void dragStarted();
    void dragEnded();

private:
    void cleanUpTaken(QLayoutItem* item);
    int alongAxis(const QPoint& point) const;

    Flags m_flags;
    std::map<int, int> m_positionIndex;
    DraggableWidgetItem* m_dragItem = nullptr;
    bool m_dragging = false;
    QPoint m_pressPosition;
    QPoint m_startPosition;
    QPoint m_lastPosition;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DragBoxLayout::Flags)
