/*
 * Mirrors the targets of the model as child markers. A change of count runs cacheItems, which fits
 * the number of markers and then calls refreshItems; a change of data runs refreshItems alone. In
 * the other direction a dragged marker calls setTargetPos, and the model's answer decides whether
 * it moves. m_updating separates the two directions.
 */
#include "colour_targets_layer_item.h"

#include "colour_target_item.h"
#include "colour_targets_layer_model.h"

ColourTargetsLayerItem::ColourTargetsLayerItem(QGraphicsItem* parent) : XYPickerLayerItem(parent) {}

ColourTargetsLayerItem::~ColourTargetsLayerItem()
{
    // The markers ask the layer on every move; they go first.
    for (ColourTargetItem* target : m_targets)
        delete target;
}

void ColourTargetsLayerItem::setModel(ColourTargetsLayerModel* model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &ColourTargetsLayerModel::targetCountChanged, this, &ColourTargetsLayerItem::cacheItems);
        connect(model, &ColourTargetsLayerModel::targetDataChanged, this, &ColourTargetsLayerItem::refreshItems);
    }
    // Also run for a null model: the count is then 0 and the markers are deleted.
    cacheItems();
}

void ColourTargetsLayerItem::setTargetShape(ColourTargetShape shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    if (!m_model)
        return;
    for (ColourTargetItem* target : m_targets)
        target->setTargetShape(shape);
}

bool ColourTargetsLayerItem::setTargetPos(unsigned long index, QPointF const& pos)
{
    if (m_updating)
        return true;
    return m_model ? m_model->setTargetPos(index, pos) : false;
}

void ColourTargetsLayerItem::setMouseDown(unsigned long index, bool down)
{
    if (m_model)
        m_model->setMouseDown(index, down);
}

void ColourTargetsLayerItem::cacheItems()
{
    std::size_t const count = m_model ? m_model->getTargetCount() : 0;
    // Trimming at the back keeps each remaining index equal to its place in the vector: from 5 to
    // 3, markers 4 and 3 go.
    while (m_targets.size() > count) {
        delete m_targets.back();
        m_targets.pop_back();
    }
    if (!m_model)
        return;
    while (m_targets.size() < count) {
        auto* const target = new ColourTargetItem(this);
        target->setIndex(m_targets.size());
        target->setTargetShape(m_shape);
        m_targets.push_back(target);
    }
    refreshItems();
}

void ColourTargetsLayerItem::refreshItems()
{
    if (!m_model)
        return;
    // Without the flag each setPos below would be offered to the model as if it were a drag, and a
    // refusal would leave the marker at its old place.
    m_updating = true;
    for (std::size_t i = 0; i < m_targets.size(); ++i) {
        ColourTargetItem* const target = m_targets[i];
        unsigned int const index = unsigned(i);
        target->setPos(m_model->getTargetPos(index));
        target->setBrush(m_model->getTargetBrush(index));
        target->setPen(m_model->getTargetPen(index));
        target->setFlag(QGraphicsItem::ItemIsMovable, m_model->isTargetDraggable(index));
    }
    m_updating = false;
}

// The scene paints the child markers itself.
void ColourTargetsLayerItem::paint(QPainter*, QStyleOptionGraphicsItem const*, QWidget*) {}

ColourTargetsLayerModel* ColourTargetsLayerItem::model() const
{
    return m_model;
}
