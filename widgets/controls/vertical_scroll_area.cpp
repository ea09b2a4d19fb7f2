/*
 * Turns the scrolled widget's minimum width into the area's own size hints and watches that widget
 * for layout requests, so that the hints are asked for again when its needs change.
 */
#include "vertical_scroll_area.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>

VerticalScrollArea::VerticalScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
}

void VerticalScrollArea::setScrolledWidget(QWidget* widget)
{
    // The scroll area takes ownership of the widget and deletes the one it held before.
    setWidget(widget);
    if (widget)
        widget->installEventFilter(this);
    updateGeometry();
}

QSize VerticalScrollArea::minimumSizeHint() const
{
    QSize const base = QScrollArea::minimumSizeHint();
    QWidget const* const scrolled = widget();
    if (!scrolled)
        return base;
    QSize const wanted = scrolled->minimumSizeHint().expandedTo(scrolled->minimumSize());
    // The bar's width is counted even while it is hidden, so its appearance cuts nothing off: a
    // widget needing 300 and a bar of 16 ask for 316 without a frame.
    int const width = wanted.width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    return QSize(std::max(base.width(), width), base.height());
}

QSize VerticalScrollArea::sizeHint() const
{
    QSize const base = QScrollArea::sizeHint();
    return QSize(std::max(base.width(), minimumSizeHint().width()), base.height());
}

bool VerticalScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // A change of what the widget needs changes what this area asks for.
    // The area sizes the widget anew on a layout request of its own.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // The event queue owns the posted event and deletes it after delivery.
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
    return QScrollArea::eventFilter(watched, event);
}
