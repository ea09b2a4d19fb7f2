#pragma once

#include "ring_array_tool.h"

// Draws a ring of fixtures around a centre, each turned so that its top
// faces away from the centre.
class CircleArrayTool : public RingArrayTool
{
    Q_OBJECT

public:
    CircleArrayTool(HalcyteArrayToolPropertyModel& model, CanvasScenePrivate* scene);

    unsigned int getCount() const override;
    unsigned int getCountInTopology() const override;

protected:
    void refreshTopology() override;
    void updateItem() override;
    void paintArray(QPainter* painter) override;
    void paintTopology(QPainter* painter) override;
};
