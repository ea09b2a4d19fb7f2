#pragma once

#include <Qt>

#include <vector>

class QGridLayout;
class QLayout;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QSize;
class QSizeF;
class QWidget;

// Rectangle alignment, corner points and the lining up of label columns
// across the several grids of a property page. GUI thread only.
namespace Layout {

// Qt's aligned rectangle, always left to right.
QRect alignedRect(Qt::Alignment alignment, QSize const& size, QRect const& rect);
// The same in floating point; right wins over horizontal centre, vertical
// centre over bottom.
QRectF alignedRect(Qt::Alignment alignment, QSizeF const& size, QRectF const& rect);

Qt::Alignment alignmentForCorner(Qt::Corner corner);
// Exclusive right and bottom edges; an unknown corner counts as top-left.
QPoint pointForCorner(Qt::Corner corner, QRect const& rect);
QPointF pointForCorner(Qt::Corner corner, QRectF const& rect);

// The widest row-0 cell of that column over the layouts that have it; 0 when none.
int maxGridColumnWidth(std::vector<QGridLayout*> const& layouts, int column);
// Gives the column one minimum width in every layout that has it (two or more layouts).
void alignGridColumns(std::vector<QGridLayout*> const& layouts, int column);
void alignGridColumns(std::vector<QWidget*> const& widgets, int column);
// Gives the labels of that column one indent, then one column width.
void alignPropertyLabels(std::vector<QGridLayout*> const& layouts, int column);
void alignPropertyLabels(std::vector<QWidget*> const& widgets, int column);

// Takes every item out of the layout: a nested layout is emptied the same
// way and deleted; a widget is detached, hidden and deleted later.
void clearLayout(QLayout& layout);

} // namespace Layout
