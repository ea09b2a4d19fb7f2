/*
 * Draws a model's points as dots of constant device size. setModel ties both change signals to a
 * repaint and paint reads the model afresh, so no point data is kept here. The QPointer becomes
 * null when the model is destroyed, and paint then draws nothing.
 */
#include "point_cloud_layer_item.h"

#include "point_cloud_layer_model.h"

#include <gorvik_gui/dpi.h>

#include <QPainter>
#include <QStyleOptionGraphicsItem>

PointCloudLayerItem::PointCloudLayerItem(QGraphicsItem* parent) : XYPickerLayerItem(parent) {}

PointCloudLayerItem::~PointCloudLayerItem() = default;

void PointCloudLayerItem::setModel(PointCloudLayerModel* model)
{
    if (model == m_model)
        return;
    // Without this the old model would go on triggering repaints.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        auto const repaint = [this] { update(); };
        connect(model, &PointCloudLayerModel::pointCountChanged, this, repaint);
        connect(model, &PointCloudLayerModel::pointDataChanged, this, repaint);
    }
    update();
}

void PointCloudLayerItem::paint(QPainter* painter, QStyleOptionGraphicsItem const*, QWidget*)
{
    if (!m_model)
        return;
    double const lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    if (!(lod > 0))
        return;
    // Dividing by the level of detail cancels the zoom: a scaled size of 3 at 600 gives a radius
    // of 0.005 chart units.
    double const r = Gorvik::dpiScaled(3) / lod;
    painter->save();
    painter->setPen(Qt::NoPen);
    unsigned int const count = m_model->getPointCount();
    for (unsigned int i = 0; i < count; ++i) {
        QPointF const p = m_model->getPointPos(i);
        painter->setBrush(QBrush(m_model->getPointColour(i), Qt::SolidPattern));
        painter->drawEllipse(QRectF(p.x() - r, p.y() - r, 2 * r, 2 * r));
    }
    painter->restore();
}

PointCloudLayerModel* PointCloudLayerItem::model() const
{
    return m_model;
}
