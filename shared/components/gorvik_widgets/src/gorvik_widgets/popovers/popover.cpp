#include "popover.h"

#include "popover_pointer.h"
#include "popover_widget.h"

#include <QMargins>
#include <QPainter>
#include <QPalette>

namespace Popover {

namespace {

WidgetDelegate g_builtInDelegate;
WidgetDelegate* g_defaultDelegate = nullptr;

Qt::Edge arrowEdgeFacing(Qt::Edge side)
{
    switch (side) {
    case Qt::TopEdge:
        return Qt::BottomEdge;
    case Qt::LeftEdge:
        return Qt::RightEdge;
    case Qt::RightEdge:
        return Qt::LeftEdge;
    case Qt::BottomEdge:
        return Qt::TopEdge;
    }
    return Qt::TopEdge;
}

} // namespace

void WidgetDelegate::setArrowEdge(Qt::Edge)
{
}

QMargins WidgetDelegate::getContentMargins(bool) const
{
    return QMargins(0, 0, 0, 0);
}

bool WidgetDelegate::hitTestCloseButton(QRect const&, QPoint const&) const
{
    return false;
}

void WidgetDelegate::render(QPainter& painter, QRect const& rect, Qt::Edge, int, bool, bool) const
{
    painter.fillRect(rect, QPalette().brush(QPalette::Window));
}

WidgetDelegate& defaultDelegate()
{
    return g_defaultDelegate ? *g_defaultDelegate : g_builtInDelegate;
}

void setDefaultDelegate(WidgetDelegate* delegate)
{
    g_defaultDelegate = delegate;
}

PopoverPointer showWidgetInPopover(QWidget* widget, QWidget* anchorWidget, QRect const& anchorRect, Qt::Edge edge,
                                   bool closable, WidgetDelegate* delegate)
{
    if (!widget || !anchorWidget || widget->isVisible())
        return PopoverPointer();
    auto* popover = new PopoverWidget(delegate ? *delegate : defaultDelegate(), anchorWidget);
    popover->setClosable(closable);
    popover->setPayload(widget);
    popover->setArrowEdge(arrowEdgeFacing(edge));
    popover->adjustSize();
    QWidget const* window = anchorWidget->window();
    popover->setAnchorRect(QRect(anchorWidget->mapTo(window, anchorRect.topLeft()),
                                 anchorWidget->mapTo(window, anchorRect.bottomRight())));
    popover->show();
    return PopoverPointer(new PopoverPointerInternals{popover});
}

void close(QWidget* widget)
{
    while (PopoverWidget* top = PopoverWidget::topmost()) {
        QWidget const* payload = top->payload();
        bool const last = widget && payload && (payload == widget || payload->isAncestorOf(widget));
        top->closePopover();
        if (last)
            return;
    }
}

void closeAll()
{
    close(nullptr);
}

bool notify(QObject* receiver, QEvent* event)
{
    PopoverWidget* const top = PopoverWidget::topmost();
    return top && top->eventFilter(receiver, event);
}

} // namespace Popover
