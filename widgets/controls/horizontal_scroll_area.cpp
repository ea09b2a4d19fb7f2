#include "horizontal_scroll_area.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>

HorizontalScrollArea::HorizontalScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The bar comes and goes with the area's width: the height asked for
    // follows it.
    horizontalScrollBar()->installEventFilter(this);
}

void HorizontalScrollArea::setScrolledWidget(QWidget* widget)
{
    setWidget(widget);
    if (widget)
        widget->installEventFilter(this);
    updateGeometry();
}

QSize HorizontalScrollArea::minimumSizeHint() const
{
    QSize const base = QScrollArea::minimumSizeHint();
    QWidget const* const scrolled = widget();
    if (!scrolled)
        return base;
    QSize const wanted = scrolled->minimumSizeHint().expandedTo(scrolled->minimumSize());
    int const bar = horizontalScrollBar()->isVisibleTo(this) ? horizontalScrollBar()->sizeHint().height() : 0;
    return QSize(base.width(), wanted.height() + bar + 2 * frameWidth());
}

QSize HorizontalScrollArea::sizeHint() const
{
    QWidget const* const scrolled = widget();
    if (!scrolled)
        return QSize(QScrollArea::sizeHint().width(), minimumSizeHint().height());
    QSize const wanted
        = scrolled->sizeHint().expandedTo(scrolled->minimumSizeHint()).expandedTo(scrolled->minimumSize());
    int const width = wanted.width() + 2 * frameWidth();
    return QSize(width, minimumSizeHint().height());
}

bool HorizontalScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // A change of what the widget needs changes what this area asks for.
    // The area sizes the widget anew on a layout request of its own.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
    if (watched == horizontalScrollBar() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
