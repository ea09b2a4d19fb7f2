/*
 * Gives the same column in separate grid layouts one common width, so that their contents line up,
 * and also empties layouts. The overloads for widgets collect the grids through gridsOf() and pass
 * them on. alignPropertyLabels() first evens out the label indents and then leaves the widths to
 * alignGridColumns(), which applies the widest column found by maxGridColumnWidth().
 */
#include "layout_helpers.h"

#include <gorvik_core/math/geometry.h>

#include <QGridLayout>
#include <QLabel>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace Layout {

namespace {

// Also filters out null layouts, so the loops below can skip them with this one test.
bool hasColumn(QGridLayout const* layout, int column)
{
    return layout && column >= 0 && layout->columnCount() > column;
}

// Null widgets and widgets without a grid layout are left out, so the result can be shorter than
// the input.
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

// The alignment and corner rules are the geometry library's; these names
// keep the style's callers in one namespace.
QRect alignedRect(Qt::Alignment alignment, QSize const& size, QRect const& rect)
{
    return Gorvik::alignedRect(alignment, size, rect);
}

QRectF alignedRect(Qt::Alignment alignment, QSizeF const& size, QRectF const& rect)
{
    return Gorvik::alignedRect(alignment, size, rect);
}

Qt::Alignment alignmentForCorner(Qt::Corner corner)
{
    return Gorvik::alignmentForCorner(corner);
}

QPoint pointForCorner(Qt::Corner corner, QRect const& rect)
{
    return Gorvik::pointForCorner(corner, rect);
}

QPointF pointForCorner(Qt::Corner corner, QRectF const& rect)
{
    return Gorvik::pointForCorner(corner, rect);
}

int maxGridColumnWidth(std::vector<QGridLayout*> const& layouts, int column)
{
    int widest = 0;
    for (QGridLayout* layout : layouts) {
        if (!hasColumn(layout, column))
            continue;
        // Carries out a pending relayout, so that cellRect() reports current widths. Row 0 is
        // enough, since all rows share the column's width.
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
    // Widths of 80 and 110 give both columns a minimum of 110.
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
    // -1 is QLabel's automatic indent. Indents of -1 and 6 make both labels use 6; if all are -1,
    // they stay automatic.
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
    // Comes last because the indent adds to a label's width and so to the column's.
    alignGridColumns(layouts, column);
}

void alignPropertyLabels(std::vector<QWidget*> const& widgets, int column)
{
    alignPropertyLabels(gridsOf(widgets), column);
}

void clearLayout(QLayout& layout)
{
    // Taking an item moves the later ones down, so index 0 is read until it gives null. The caller
    // owns what it takes.
    while (QLayoutItem* const item = layout.takeAt(0)) {
        // A nested layout is its own item.
        if (QLayout* const nested = item->layout()) {
            clearLayout(*nested);
            delete nested;
            continue;
        }
        if (QWidget* const child = item->widget()) {
            // Deleting a layout item does not delete its widget. The widget is detached at once
            // and deleted later from the event loop, so a signal handler of that widget can still
            // finish.
            child->setParent(nullptr);
            child->hide();
            child->deleteLater();
        }
        delete item;
    }
}

} // namespace Layout
