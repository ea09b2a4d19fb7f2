/*
 * Paints each popover as one rounded panel and answers the layout and hit test questions to match:
 * no margins, and no point that counts as a close button. The arrow and close arguments are
 * ignored throughout.
 */
#include "halcyte_popover_widget_delegate.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <QMargins>
#include <QPainter>
#include <QPen>
#include <QRectF>

void HalcytePopoverWidgetDelegate::setArrowEdge(Qt::Edge)
{
}

QMargins HalcytePopoverWidgetDelegate::getContentMargins(bool) const
{
    return QMargins(0, 0, 0, 0);
}

bool HalcytePopoverWidgetDelegate::hitTestCloseButton(QRect const&, QPoint const&) const
{
    return false;
}

// A 100 by 40 area at the origin gets an outline from 0.5 to 99.5 and 39.5, which just fills its
// edge pixels.
void HalcytePopoverWidgetDelegate::render(QPainter& painter, QRect const& rect, Qt::Edge, int, bool, bool) const
{
    // Half a pixel in and one smaller, so that the one-pixel outline falls
    // on whole pixels.
    QRectF const outline(rect.x() + 0.5, rect.y() + 0.5, rect.width() - 1, rect.height() - 1);
    double const radius = Gorvik::dpiScaled(4);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(HalcyteColours::blue, 1));
    painter.setBrush(HalcyteColours::nearBlack);
    painter.drawRoundedRect(outline, radius, radius, Qt::AbsoluteSize);
    painter.setRenderHint(QPainter::Antialiasing, false);
}
