#pragma once

#include "xy_picker_layer_item.h"

#include <QObject>
#include <QPointer>

class PointCloudLayerModel;

// Coloured points on the chromaticity chart, a few device pixels across
// whatever the zoom, drawn from a model it does not own. GUI thread only.
class PointCloudLayerItem : public QObject, public XYPickerLayerItem
{
    Q_OBJECT

public:
    explicit PointCloudLayerItem(QGraphicsItem* parent = nullptr);
    ~PointCloudLayerItem() override;

    PointCloudLayerModel* model() const;
    void setModel(PointCloudLayerModel* model);

    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

private:
    QPointer<PointCloudLayerModel> m_model;
};
