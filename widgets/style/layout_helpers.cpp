#include "layout_helpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QRect>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace Layout {

namespace {

bool hasColumn(QGridLayout const* layout, int column)
{
    return layout && column >= 0 && layout->columnCount() > column;
}

std::vector<QGridLayout*> gridsOf(std::vector<QWidget*> const& widgets)
{
    std::vector<QGridLayout*> layouts;
    for (QWidget* widget : widgets) {
        if (!widget)
            continue;
        if (auto* grid = qobject_cast<QGridLayout*>(widget->layout()))
            layouts.push_back(grid);
    }
    return layouts;
}

} // namespace

QRect alignedRect(Qt::Alignment alignment, QSize const& size, QRect const& rect)
{
    return QStyle::alignedRect(Qt::LeftToRight, alignment, size, rect);
}

QRectF alignedRect(Qt::Alignment alignment, QSizeF const& size, QRectF const& rect)
{
    double x = rect.x();
    double y = rect.y();
    if (alignment & Qt::AlignRight)
        x += rect.width() - size.width();
    else if (alignment & Qt::AlignHCenter)
        x += (rect.width() - size.width()) / 2;
    if (alignment & Qt::AlignVCenter)
        y += (rect.height() - size.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        y += rect.height() - size.height();
    return QRectF(QPointF(x, y), size);
}

Qt::Alignment alignmentForCorner(Qt::Corner corner)
{
    switch (corner) {
    case Qt::TopRightCorner:
        return Qt::AlignTop | Qt::AlignRight;
    case Qt::BottomLeftCorner:
        return Qt::AlignBottom | Qt::AlignLeft;
    case Qt::BottomRightCorner:
        return Qt::AlignBottom | Qt::AlignRight;
    case Qt::TopLeftCorner:
    default:
        return Qt::AlignTop | Qt::AlignLeft;
    }
}

QPoint pointForCorner(Qt::Corner corner, QRect const& rect)
{
    switch (corner) {
    case Qt::TopRightCorner:
        return QPoint(rect.right() + 1, rect.top());
    case Qt::BottomLeftCorner:
        return QPoint(rect.left(), rect.bottom() + 1);
    case Qt::BottomRightCorner:
        return QPoint(rect.right() + 1, rect.bottom() + 1);
    case Qt::TopLeftCorner:
    default:
        return rect.topLeft();
    }
}

QPointF pointForCorner(Qt::Corner corner, QRectF const& rect)
{
    switch (corner) {
    case Qt::TopRightCorner:
        return QPointF(rect.x() + rect.width(), rect.y());
    case Qt::BottomLeftCorner:
        return QPointF(rect.x(), rect.y() + rect.height());
    case Qt::BottomRightCorner:
        return QPointF(rect.x() + rect.width(), rect.y() + rect.height());
    case Qt::TopLeftCorner:
    default:
        return rect.topLeft();
    }
}

int maxGridColumnWidth(std::vector<QGridLayout*> const& layouts, int column)
{
    int widest = 0;
    for (QGridLayout* layout : layouts) {
        if (!hasColumn(layout, column))
            continue;
        layout->activate();
        widest = std::max(widest, layout->cellRect(0, column).width());
    }
    return widest;
}

void alignGridColumns(std::vector<QGridLayout*> const& layouts, int column)
{
    if (layouts.size() < 2 || column < 0)
        return;
    int const width = maxGridColumnWidth(layouts, column);
    if (width <= 0)
        return;
    for (QGridLayout* layout : layouts) {
        if (hasColumn(layout, column))
            layout->setColumnMinimumWidth(column, width);
    }
}

void alignGridColumns(std::vector<QWidget*> const& widgets, int column)
{
    alignGridColumns(gridsOf(widgets), column);
}

void alignPropertyLabels(std::vector<QGridLayout*> const& layouts, int column)
{
    if (layouts.empty() || column < 0)
        return;
    std::vector<QLabel*> labels;
    int indent = -1;
    for (QGridLayout* layout : layouts) {
        if (!hasColumn(layout, column))
            continue;
        for (int row = 0; row < layout->rowCount(); ++row) {
            QLayoutItem* item = layout->itemAtPosition(row, column);
            auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
            if (!label)
                continue;
            labels.push_back(label);
            indent = std::max(indent, label->indent());
        }
    }
    for (QLabel* label : labels)
        label->setIndent(indent);
    alignGridColumns(layouts, column);
}

void alignPropertyLabels(std::vector<QWidget*> const& widgets, int column)
{
    alignPropertyLabels(gridsOf(widgets), column);
}

} // namespace Layout
