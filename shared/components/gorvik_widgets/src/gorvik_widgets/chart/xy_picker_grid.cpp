/*
 * Draws the grid in two passes, faint minor lines first and stronger major ones over them. Each
 * pass takes its step from a table by the zoom relative to the first paint, and makes lines only
 * for the exposed part of the chart.
 */
#include "xy_picker_grid.h"

#include <gorvik_gui/dpi.h>

#include <QGraphicsScene>
#include <QPainter>
#include <QPalette>
#include <QStyleOptionGraphicsItem>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace XYPickerDetail {

namespace {

void drawLines(QPainter& painter, QRectF const& r, double step, double start)
{
    QVector<QLineF> lines;
    double const top = std::max(start, r.top());
    double const left = std::max(start, r.left());
    int const firstColumn = int(std::ceil(std::max(0.0, left) / step));
    // Lines sit on multiples of step and never at negative positions; start only sets how far they
    // may overhang the axes. With left 0.12, right 0.31 and step 0.05, the columns run from 3 to
    // 6, that is 0.15 to 0.30.
    int const lastColumn = int(r.right() / step);
    for (int j = firstColumn; j <= lastColumn; ++j)
        lines.append(QLineF(j * step, top, j * step, r.bottom()));
    int const firstRow = int(std::ceil(std::max(0.0, top) / step));
    int const lastRow = int(r.bottom() / step);
    for (int i = firstRow; i <= lastRow; ++i)
        lines.append(QLineF(left, i * step, r.right(), i * step));
    painter.drawLines(lines);
}

} // namespace

Grid::Grid(QGraphicsItem* parent) : QGraphicsItem(parent)
{
    // Without this flag Qt passes the whole bounding rectangle as exposedRect, and each paint
    // would build every line.
    setFlag(ItemUsesExtendedStyleOption);
}

Grid::~Grid() = default;

Grid::StepTable const& Grid::minorSteps()
{
    static StepTable const table{{0.25, 0.05}, {0.5, 0.025}, {1, 0.02}, {1.2, 0.01}, {2, 0.005}, {8, 0.0025}};
    return table;
}

Grid::StepTable const& Grid::majorSteps()
{
    static StepTable const table{{1, 0.1}, {4, 0.05}, {12, 0.025}, {16, 0.02}};
    return table;
}

double Grid::stepFor(StepTable const& table, double lod)
{
    // The loop runs to the end, so the last match wins and the ascending order matters: 1.5 gives
    // 0.01 from the minor table and 0.1 from the major one.
    double step = table.front().second;
    for (auto const& pair : table) {
        if (pair.first <= lod)
            step = pair.second;
    }
    return step;
}

QRectF Grid::boundingRect() const
{
    return QRectF(-0.01, -0.01, 0.81, 0.91);
}

void Grid::paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget*)
{
    double const lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    // Fixed by the first paint of any grid, so that the density depends on
    // the zoom relative to the first view.
    static double const reference = std::min(lod, Gorvik::dpiScaled(500));
    // A first view at 1000, with the cap at 500, already counts as 2 and gets minor steps of
    // 0.005.
    double const relative = lod / reference;
    QRectF const exposed = option->exposedRect.adjusted(-0.01, -0.01, 0.01, 0.01) & boundingRect();
    if (exposed.isEmpty())
        return;
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_Exclusion);
    QColor colour = scene() ? scene()->palette().color(QPalette::Mid) : QColor(Qt::gray);
    colour.setAlphaF(0.25);
    // Width 0 makes the pen cosmetic, one device pixel wide at any zoom.
    QPen pen(colour, 0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
    painter->setPen(pen);
    drawLines(*painter, exposed, stepFor(minorSteps(), relative), -0.005);
    colour.setAlphaF(0.5);
    pen.setColor(colour);
    painter->setPen(pen);
    drawLines(*painter, exposed, stepFor(majorSteps(), relative), -0.01);
    painter->restore();
}

} // namespace XYPickerDetail
