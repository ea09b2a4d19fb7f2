#pragma once

#include "ring_array_tool.h"

// Draws spokes of fixtures radiating from a centre: concentric rings with
// one fixture per spoke on each, the innermost on the radius.
class RadialArrayTool : public RingArrayTool
{
    Q_OBJECT

public:
    RadialArrayTool(HalcyteArrayToolPropertyModel& model, CanvasScenePrivate* scene);

    unsigned int getCount() const override;
    unsigned int getCountInTopology() const override;
    // The centre of cell (spoke, ring).
    QPointF cellPoint(unsigned int spoke, unsigned int ring) const;

protected:
    void refreshTopology() override;
    void updateItem() override;
    void paintArray(QPainter* painter) override;
    void paintTopology(QPainter* painter) override;
};
