/*
 * Draws the numbers beside one axis. paint first switches the painter from chart units to upright
 * device pixels, then walks the candidate values in steps of 0.01, and showsLabel thins them out
 * by the zoom relative to the first paint.
 */
#include "xy_picker_labels.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

namespace XYPickerDetail {

Labels::Labels(Axis axis, QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_axis(axis)
{
    setFlag(ItemUsesExtendedStyleOption);
}

Labels::~Labels() = default;

double Labels::largestValue() const
{
    return m_axis == XAxis ? 0.8 : 0.9;
}

bool Labels::showsLabel(int i, double lod)
{
    // Label 5 (0.05) appears at 4 and goes again at 16, where the even labels such as 4 and 6 take
    // over.
    return i % 10 == 0 || (i % 5 == 0 && lod >= 4 && lod < 16) || (i % 2 == 0 && lod >= 16);
}

void Labels::addText(QPainter& painter, QString const& text, double x, double y, double k)
{
    painter.drawText(QPointF(x / k, y / k), text);
}

QRectF Labels::boundingRect() const
{
    return m_axis == XAxis ? QRectF(-0.05, -0.1, 0.9, 0.16) : QRectF(-0.15, -0.05, 0.21, 1.0);
}

void Labels::paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget*)
{
    double const lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    // Fixed by the first paint of any axis labels.
    static double const reference = std::min(lod, 500.0);
    double const relative = lod / reference;
    if (!option->exposedRect.intersects(boundingRect()) || !(relative > 0.5))
        return;
    painter->save();
    painter->setPen(QPen(scene() ? scene()->palette().color(QPalette::Text) : QColor(Qt::black), 0));
    // Chart units per device pixel; addText divides by it to turn chart positions into the scaled
    // painter's coordinates.
    double const k = scale() / painter->worldTransform().m11();
    // Undo the chart's mirrored y so that text stands upright; positions
    // below are chart units with y upward, so they are mirrored back here.
    painter->scale(k, -k);
    QFontMetricsF const metrics(option->fontMetrics);
    // Makes one text height count as 0.03 chart units at relative zoom 1; th is then 0.015, and
    // 0.005 at zoom 3.
    double const u = 0.03 / metrics.height();
    // The small addend keeps a quotient that rounds to just under a whole number from losing the
    // last label.
    int const last = int(largestValue() / 0.01 + 1e-9);
    for (int i = 0; i <= last; ++i) {
        if (!showsLabel(i, relative))
            continue;
        double const value = i * 0.01;
        QString const text = QString::number(value, 'g', 6);
        double const tw = metrics.horizontalAdvance(text) * u / (2 * relative);
        double const th = metrics.height() * u / (2 * relative);
        if (m_axis == XAxis) {
            addText(*painter, text, value - tw, (2 * th + 0.01), k);
        } else {
            // The text "0" is shorter than the others, so its offset is doubled to bring it nearer
            // their column.
            double const f = i == 0 ? 2 : 1;
            addText(*painter, text, -0.01 - 3 * tw * f, -(value - 0.25 * th), k);
        }
    }
    painter->restore();
}

} // namespace XYPickerDetail
