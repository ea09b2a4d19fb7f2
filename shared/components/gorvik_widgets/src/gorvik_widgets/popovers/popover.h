#pragma once

#include "popover_pointer.h"

#include <Qt>

class QEvent;
class QMargins;
class QObject;
class QPainter;
class QPoint;
class QRect;
class QWidget;

// Light panels that show a widget (the payload) beside an anchor rectangle
// inside the anchor's window, pointing at it. They close on a click outside,
// on Escape, when the window is resized, closed or its title bar pressed, and
// when the anchor widget hides; opened from inside one another they stack and
// close from the top down. The application hands every event to notify()
// first (from its QApplication::notify, or an event filter on the
// application) and drops those it consumes. GUI thread only: the stack and
// the default delegate are process-wide and unguarded.
namespace Popover {

// The look of popovers: margins around the payload, the close button and the
// painting of the background and arrow. Shared by the popovers that use it
// and never owned by them. The built-in one has no margins and no close
// button and fills the popover with the palette's window colour.
class WidgetDelegate
{
public:
    virtual ~WidgetDelegate() = default;
    // The arrow now points out of this edge (0: no arrow).
    virtual void setArrowEdge(Qt::Edge edge);
    virtual QMargins getContentMargins(bool closable) const;
    virtual bool hitTestCloseButton(QRect const& rect, QPoint const& pos) const;
    virtual void render(QPainter& painter, QRect const& rect, Qt::Edge arrowEdge, int arrowOffset, bool closable,
                        bool closeHovered) const;
};

// Shows widget in a new popover at anchorRect (in anchorWidget's
// coordinates), on the given side of it; a null delegate takes the default
// one. A payload that is already visible is refused with an empty handle.
PopoverPointer showWidgetInPopover(QWidget* widget, QWidget* anchorWidget, QRect const& anchorRect, Qt::Edge edge,
                                   bool closable, WidgetDelegate* delegate = nullptr);
// Closes popovers from the top down, up to and including the first whose
// payload is widget or holds it; null closes all.
void close(QWidget* widget);
void closeAll();
// Null restores the built-in delegate.
void setDefaultDelegate(WidgetDelegate* delegate);
WidgetDelegate& defaultDelegate();
// Whether a popover is shown and consumed the event.
bool notify(QObject* receiver, QEvent* event);

} // namespace Popover
