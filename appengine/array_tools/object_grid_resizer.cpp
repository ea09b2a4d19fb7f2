/*
 * Sorts objects onto lattices and derives their new positions from their cells when the object
 * size changes. addItem turns position, size and rotation into a key plus a whole-number cell and
 * files the cell under that key; getNewPositions reverses the calculation grid by grid with the
 * new size. Objects therefore have to be added before positions are asked for.
 */
#include "object_grid_resizer.h"

#include "grid.h"

#include <QTransform>

#include <cmath>
#include <limits>

namespace GridManipulation {

namespace {

// Coordinates must fit an int with room for the neighbours' +-1.
bool objectGridResizerFitsCoordinate(double whole)
{
    return std::isfinite(whole) && std::fabs(whole) < double(std::numeric_limits<int>::max() - 1);
}

} // namespace

std::pair<double, double> ObjectGridResizer::findCoordPair(double value, double size) const
{
    double const quotient = value / size;
    // Rounding down keeps the fraction non-negative for negative positions: -30 at size 100 gives
    // -0.3, so whole is -1 and the fraction 0.7, stored as 45875/65536.
    double const whole = std::floor(quotient);
    double fraction = quotient - whole;
    fraction = std::trunc(fraction * 65536.0) / 65536.0;
    // A quotient just below a whole number can round up to it.
    if (fraction >= 1.0)
        fraction = 0.0;
    return {fraction, whole};
}

std::optional<std::pair<LatticeKey, QPoint>> ObjectGridResizer::getLatticeData(ItemData const& item) const
{
    // The coordinates divide by the size: an object without width or height
    // lies on no lattice.
    if (!(item.size.width() > 0) || !(item.size.height() > 0))
        return std::nullopt;
    // Turning back by the rotation lines the cells up with the axes, so each axis can be divided
    // separately.
    QPointF const p = QTransform().rotate(-item.rotation).map(item.position);
    auto const x = findCoordPair(p.x(), item.size.width());
    auto const y = findCoordPair(p.y(), item.size.height());
    if (!objectGridResizerFitsCoordinate(x.second) || !objectGridResizerFitsCoordinate(y.second))
        return std::nullopt;
    LatticeKey key;
    key.offset = QPointF(x.first, y.first);
    key.size = item.size;
    key.rotation = item.rotation;
    return std::make_pair(key, QPoint(int(x.second), int(y.second)));
}

void ObjectGridResizer::addItem(unsigned int id, ItemData const& item)
{
    auto const data = getLatticeData(item);
    if (!data)
        return;
    m_lattices[data->first].addNode(id, data->second);
}

std::map<unsigned int, QPointF> ObjectGridResizer::getNewPositions(QSizeF const& newSize) const
{
    std::map<unsigned int, QPointF> positions;
    for (auto const& lattice : m_lattices) {
        LatticeKey const& key = lattice.first;
        QTransform const turn = QTransform().rotate(key.rotation);
        for (auto const& entry : lattice.second.getGridsByOrigin()) {
            Grid const& grid = *entry.second;
            QPoint const g = grid.origin();
            // The base uses the old size, and only the distance from the origin cell uses the new
            // one: offset 0.5, origin column 2 and width 100 give 250, and column 3 at new width
            // 120 lands at 370, before turning.
            QPointF const base((key.offset.x() + g.x()) * key.size.width(),
                               (key.offset.y() + g.y()) * key.size.height());
            for (auto const& cell : grid.cells()) {
                QPointF const place = base
                    + QPointF((double(cell.first.x()) - g.x()) * newSize.width(),
                              (double(cell.first.y()) - g.y()) * newSize.height());
                positions[cell.second] = turn.map(place);
            }
        }
    }
    return positions;
}

} // namespace GridManipulation
