/*
 * Wraps the text with QTextLayout, then draws the lines from the top down until the line count or
 * the height runs out, where the remaining text is elided into one last line.
 */
#include "elided_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <vector>

namespace Gorvik {

void renderMultiLineElidedText(QPainter& painter, QRectF const& rect, QString const& text,
                               Qt::Alignment alignment, unsigned int maxLines)
{
    if (maxLines == 0)
        maxLines = 1;
    QFontMetricsF const metrics(painter.font());
    double const spacing = metrics.lineSpacing();
    double y = rect.top();

    if (alignment & (Qt::AlignBottom | Qt::AlignVCenter | Qt::AlignBaseline)) {
        // The block is counted from maxLines, not from the lines the text needs. With height 100,
        // spacing 20 and maxLines 2 it is 40, so AlignVCenter starts 30 below the top.
        double const block = maxLines == 0xFFFFFFFFu ? rect.height() : maxLines * spacing;
        if (rect.height() > block) {
            if (alignment & Qt::AlignBottom)
                y = rect.top() + rect.height() + 1 - block;
            else if (alignment & Qt::AlignVCenter)
                y = rect.top() + (rect.height() - block) / 2;
        }
    }

    QTextLayout layout(text, painter.font());
    layout.setTextOption(QTextOption(alignment));
    std::vector<QTextLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        // Lines all stay at the layout's origin because draw is given each one's place.
        line.setPosition(QPointF(0, 0));
        lines.push_back(line);
    }
    layout.endLayout();

    unsigned int drawn = 0;
    for (QTextLine const& line : lines) {
        // Draws a line whole only if another may follow and fits below it. With top 0, bottom 50
        // and spacing 20, the first passes (40) and the second (60) is elided.
        if (drawn + 1 < maxLines && rect.bottom() > y + 2 * spacing) {
            line.draw(&painter, QPointF(rect.left(), y));
            y += spacing;
            ++drawn;
            continue;
        }
        QString const rest = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, rect.width());
        painter.drawText(QRectF(rect.left(), y, rect.width(), spacing), int(alignment & Qt::AlignHorizontal_Mask),
                         rest);
        return;
    }
}

} // namespace Gorvik
