/*
 * Draws the model's triangles without keeping a copy: paint reads them fresh from the model, and
 * both change signals only schedule a repaint.
 */
#include "gamut_triangles_layer_item.h"

#include "gamut_triangles_layer_model.h"

#include <QPainter>

GamutTrianglesLayerItem::GamutTrianglesLayerItem(QGraphicsItem* parent) : XYPickerLayerItem(parent) {}

GamutTrianglesLayerItem::~GamutTrianglesLayerItem() = default;

void GamutTrianglesLayerItem::setModel(GamutTrianglesLayerModel* model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        auto const repaint = [this] { update(); };
        // The item is the context object of both lambda connections, so the disconnect above finds
        // them when the model is replaced, and they end with the item.
        connect(model, &GamutTrianglesLayerModel::triangleCountChanged, this, repaint);
        connect(model, &GamutTrianglesLayerModel::triangleDataChanged, this, repaint);
    }
    update();
}

void GamutTrianglesLayerItem::paint(QPainter* painter, QStyleOptionGraphicsItem const*, QWidget*)
{
    if (!m_model)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    unsigned int const count = m_model->getTriangleCount();
    for (unsigned int i = 0; i < count; ++i) {
        QPolygonF const triangle = m_model->getTriangle(i);
        // An empty polygon skips the pen and brush queries for that index, and the loop goes on
        // with the next.
        if (triangle.isEmpty())
            continue;
        painter->setPen(m_model->getTrianglePen(i));
        painter->setBrush(m_model->getTriangleBrush(i));
        painter->drawPolygon(triangle, Qt::OddEvenFill);
    }
    painter->restore();
}

GamutTrianglesLayerModel* GamutTrianglesLayerItem::model() const
{
    return m_model;
}
