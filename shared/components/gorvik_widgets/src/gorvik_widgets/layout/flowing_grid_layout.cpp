/*
 * Maps a list position to a grid cell by division: the quotient is the row, the remainder the
 * column. Appending fills the next cell, while other changes go through doLayout().
 */
#include "gorvik_widgets/layout/flowing_grid_layout.h"

#include <QWidget>

#include <algorithm>

FlowingGridLayout::FlowingGridLayout(QWidget* parent) : QGridLayout(parent) {}

void FlowingGridLayout::setMaxColumns(int columns)
{
    // Keeps the divisor of the cell computation above zero.
    m_maxColumns = std::max(1, columns);
    doLayout();
}

void FlowingGridLayout::insertWidget(int index, QWidget* widget)
{
    if (index < 0 || index >= m_widgets.size()) {
        int const position = m_widgets.size();
        m_widgets.append(widget);
        // With 3 columns, position 7 goes to row 2, column 1.
        addWidget(widget, position / m_maxColumns, position % m_maxColumns);
        return;
    }
    m_widgets.insert(index, widget);
    doLayout();
}

void FlowingGridLayout::doLayout()
{
    if (m_widgets.isEmpty())
        return;
    // All widgets leave the grid first, so none keeps its old cell; removeWidget() does not delete
    // them.
    for (QPointer<QWidget> const& widget : m_widgets) {
        if (widget)
            removeWidget(widget);
    }
    m_widgets.erase(std::remove_if(m_widgets.begin(), m_widgets.end(),
                                   [](QPointer<QWidget> const& widget) { return widget.isNull(); }),
                    m_widgets.end());
    for (int k = 0; k < m_widgets.size(); ++k)
        addWidget(m_widgets.at(k), k / m_maxColumns, k % m_maxColumns);
}
