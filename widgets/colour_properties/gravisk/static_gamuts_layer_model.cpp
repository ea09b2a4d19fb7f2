/*
 * Serves a list of stored polygons through index-based getters, while one brush and one pen answer
 * for whatever index is asked. Setters store the new value before emitting, so a slot that reads
 * back sees it.
 */
#include "static_gamuts_layer_model.h"

// Starts with a white fill at alpha 32 of 255, about 13% opaque, and no outline.
StaticGamutsLayerModel::StaticGamutsLayerModel(QObject* parent)
    : GamutTrianglesLayerModel(parent)
    , m_brush(QColor(255, 255, 255, 32))
    , m_pen(Qt::NoPen)
{
}

StaticGamutsLayerModel::~StaticGamutsLayerModel() = default;

unsigned int StaticGamutsLayerModel::getTriangleCount() const
{
    return unsigned(m_gamuts.size());
}

QString StaticGamutsLayerModel::getTriangleText(unsigned int) const
{
    return QString();
}

QBrush StaticGamutsLayerModel::getTriangleBrush(unsigned int) const
{
    return m_brush;
}

QPen StaticGamutsLayerModel::getTrianglePen(unsigned int) const
{
    return m_pen;
}

QPolygonF StaticGamutsLayerModel::getTriangle(unsigned int index) const
{
    // at() throws std::out_of_range for an index past the end.
    return m_gamuts.at(index).points;
}

void StaticGamutsLayerModel::append(QString const& name, QPolygonF const& points)
{
    m_gamuts.push_back(Gamut{name, points});
    emit triangleCountChanged();
}

void StaticGamutsLayerModel::setBrush(QBrush const& brush)
{
    m_brush = brush;
    emit triangleDataChanged();
}

void StaticGamutsLayerModel::setPen(QPen const& pen)
{
    m_pen = pen;
    emit triangleDataChanged();
}
