/*
 * Measures and paints the parts of a breadcrumb path without keeping state: the size hints reserve
 * the room, and the paint methods draw centred within the rectangle they are given. A changed
 * margin or font has to be considered on both sides, or texts no longer fit.
 */
#include "discovered_panels_breadcrumb_delegate.h"

#include <gorvik_gui/arrow_drawing.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <QBrush>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>

QColor DiscoveredPanelsBreadcrumbDelegate::textColour(BreadcrumbWidget::CrumbType type, QStyle::State state)
{
    // The last crumb is the page already shown, so it never lights up, whatever its state.
    bool const lit = type != BreadcrumbWidget::LastCrumb
        && (state.testFlag(QStyle::State_Active) || state.testFlag(QStyle::State_MouseOver));
    return lit ? QColor(Qt::white) : HalcyteColours::nearWhite;
}

void DiscoveredPanelsBreadcrumbDelegate::paintBreadcrumb(QPainter& painter, QRect const& rect, QString const& text,
                                                         QIcon const&, BreadcrumbWidget::CrumbType type,
                                                         QStyle::State state, BreadcrumbWidget const*) const
{
    // Saving and restoring keeps the pen from leaking into what the caller paints next with the
    // same painter.
    painter.save();
    painter.setPen(textColour(type, state));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void DiscoveredPanelsBreadcrumbDelegate::paintSeparator(QPainter& painter, QRect const& rect,
                                                        BreadcrumbWidget const*) const
{
    QPen const pen(QBrush(HalcyteColours::lightGrey), 3, Qt::SolidLine);
    QBrush const brush(HalcyteColours::lightGrey);
    // The integer division picks a pixel row and 0.5 moves to its middle: top 0 and bottom 19 give
    // 9, then 9.5.
    double const y = (rect.top() + rect.bottom()) / 2 + 0.5;
    Gorvik::drawArrow(painter, pen, brush, 7, 9, QLineF(rect.left(), y, rect.right(), y), false);
}

QSize DiscoveredPanelsBreadcrumbDelegate::breadcrumbSizeHint(QString const& text, QIcon const&,
                                                             BreadcrumbWidget const* widget) const
{
    QFontMetricsF const metrics(widget ? widget->font() : QFont());
    // Adds 4 pixels at the left and right and 2 above and below, then drops the fraction: an
    // advance of 50.6 becomes 58.
    return QSize(int(metrics.horizontalAdvance(text) + 2 * 4), int(metrics.height() + 2 * 2));
}

QSize DiscoveredPanelsBreadcrumbDelegate::separatorSizeHint(BreadcrumbWidget const* widget) const
{
    QFontMetricsF const metrics(widget ? widget->font() : QFont());
    return QSize(15, int(metrics.height()));
}
