#pragma once

#include "xy_picker_layer_item.h"

#include <QObject>
#include <QPointer>

class GamutTrianglesLayerModel;

// Gamut triangles on the chromaticity chart, drawn from a model it does not
// own. GUI thread only.
class GamutTrianglesLayerItem : public QObject, public XYPickerLayerItem
{
    Q_OBJECT

public:
    explicit GamutTrianglesLayerItem(QGraphicsItem* parent = nullptr);
    ~GamutTrianglesLayerItem() override;

    GamutTrianglesLayerModel* model() const;
    void setModel(GamutTrianglesLayerModel* model);

    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

private:
    QPointer<GamutTrianglesLayerModel> m_model;
};
