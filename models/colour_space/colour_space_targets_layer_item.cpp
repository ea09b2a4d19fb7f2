/*
 * Keeps a pool of line-and-circle pairs matched to the model's error bars. Each errorBarsChanged
 * trims or grows the pool to the bar count and then repositions every pair, so items are reused
 * rather than rebuilt. setModel moves that connection from the old model to the new one and hands
 * the model on to the base class.
 */
#include "colour_space_targets_layer_item.h"

#include "colour_space_targets_layer_model.h"

#include <gorvik_gui/dpi.h>

// Qt treats a pen of width 0 as cosmetic, so the bars stay one pixel wide at any zoom.
ColourSpaceTargetsLayerItem::ColourSpaceTargetsLayerItem(QGraphicsItem* parent)
    : ColourTargetsLayerItem(parent)
    , m_errorBarPen(QBrush(Qt::white), 0)
{
}

ColourSpaceTargetsLayerItem::~ColourSpaceTargetsLayerItem()
{
    deleteErrorBarItems(0);
}

void ColourSpaceTargetsLayerItem::setModel(ColourSpaceTargetsLayerModel* model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, &ColourSpaceTargetsLayerModel::errorBarsChanged, this,
                   &ColourSpaceTargetsLayerItem::refreshErrorBarItems);
    m_model = model;
    if (model)
        connect(model, &ColourSpaceTargetsLayerModel::errorBarsChanged, this,
                &ColourSpaceTargetsLayerItem::refreshErrorBarItems);
    ColourTargetsLayerItem::setModel(model);
}

void ColourSpaceTargetsLayerItem::refreshErrorBarItems()
{
    if (!m_model) {
        deleteErrorBarItems(0);
        return;
    }
    std::vector<QLineF> const& bars = m_model->errorBars();
    deleteErrorBarItems(bars.size());
    double const d = Gorvik::dpiScaled(8);
    while (m_errorBarItems.size() < bars.size()) {
        auto* const line = new AntiAliasedGraphicsItem<QGraphicsLineItem>(this);
        line->setPen(m_errorBarPen);
        // The ellipse is centred on the item's own origin, the point that
        // ItemIgnoresTransformations holds fixed, so setPos with a bar's end keeps the circle
        // centred there at any zoom.
        auto* const circle = new AntiAliasedGraphicsItem<QGraphicsEllipseItem>(-d / 2, -d / 2, d, d, this);
        circle->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        circle->setPen(m_errorBarPen);
        circle->setBrush(Qt::NoBrush);
        m_errorBarItems.emplace_back(line, circle);
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        m_errorBarItems[i].first->setLine(bars[i]);
        m_errorBarItems[i].second->setPos(bars[i].p2());
    }
}

void ColourSpaceTargetsLayerItem::deleteErrorBarItems(std::size_t from)
{
    while (m_errorBarItems.size() > from) {
        delete m_errorBarItems.back().first;
        delete m_errorBarItems.back().second;
        m_errorBarItems.pop_back();
    }
}
