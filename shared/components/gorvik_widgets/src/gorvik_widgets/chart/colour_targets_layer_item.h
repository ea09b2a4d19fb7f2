#pragma once

#include "colour_target_shape.h"
#include "xy_picker_layer_item.h"

#include <QObject>
#include <QPointer>

#include <vector>

class ColourTargetItem;
class ColourTargetsLayerModel;

// Colour targets on the chromaticity chart: one marker item (a child it
// owns) per target of a model it does not own. Markers move where the user
// drags them only when the model accepts the new position. GUI thread only.
class ColourTargetsLayerItem : public QObject, public XYPickerLayerItem
{
    Q_OBJECT

public:
    explicit ColourTargetsLayerItem(QGraphicsItem* parent = nullptr);
    ~ColourTargetsLayerItem() override;

    ColourTargetsLayerModel* model() const;
    void setModel(ColourTargetsLayerModel* model);
    ColourTargetShape targetShape() const { return m_shape; }
    void setTargetShape(ColourTargetShape shape);
    std::vector<ColourTargetItem*> const& targets() const { return m_targets; }

    // True while the layer moves its own markers; otherwise the model's
    // answer (false without a model).
    bool setTargetPos(unsigned long index, QPointF const& pos);
    void setMouseDown(unsigned long index, bool down);
    bool isUpdating() const { return m_updating; }

    void paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget) override;

public slots:
    void cacheItems();
    void refreshItems();

private:
    QPointer<ColourTargetsLayerModel> m_model;
    ColourTargetShape m_shape = Circle;
    std::vector<ColourTargetItem*> m_targets;
    bool m_updating = false;
};
