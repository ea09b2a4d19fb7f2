#pragma once

#include <QGraphicsItem>

// The base of the chromaticity chart's layers: it covers the chart (0, 0,
// 0.8, 0.9) at z 4 and lets mouse presses through to the items below and
// the view. Owned by the chart's scene; GUI thread only.
class XYPickerLayerItem : public QGraphicsItem
{
public:
    explicit XYPickerLayerItem(QGraphicsItem* parent = nullptr);
    ~XYPickerLayerItem() override;

    QRectF boundingRect() const override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};
