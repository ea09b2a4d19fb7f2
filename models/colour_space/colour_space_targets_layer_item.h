#pragma once

#include "anti_aliased_graphics_item.h"

#include <gorvik_widgets/chart/colour_targets_layer_item.h>

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QPen>
#include <QPointer>

#include <utility>
#include <vector>

class ColourSpaceTargetsLayerModel;

// The chart item of a colour-space target layer: the target markers through
// its base, and each of the model's error bars as a thin white line from a
// white point outside its gamut to the point it is moved to, that end marked
// by an unfilled circle of constant size at every zoom. The bar items are
// its children. Lives in the dynamic-calibration view's scene; GUI thread
// only.
class ColourSpaceTargetsLayerItem : public ColourTargetsLayerItem
{
    Q_OBJECT

public:
    using ErrorBarItem = std::pair<AntiAliasedGraphicsItem<QGraphicsLineItem>*,
                                   AntiAliasedGraphicsItem<QGraphicsEllipseItem>*>;

    explicit ColourSpaceTargetsLayerItem(QGraphicsItem* parent = nullptr);
    ~ColourSpaceTargetsLayerItem() override;

    // Nothing when it is the model already; the error bars follow at the
    // model's next errorBarsChanged.
    void setModel(ColourSpaceTargetsLayerModel* model);
    ColourSpaceTargetsLayerModel* colourSpaceModel() const { return m_model; }
    std::vector<ErrorBarItem> const& errorBarItems() const { return m_errorBarItems; }

public slots:
    void refreshErrorBarItems();

private:
    void deleteErrorBarItems(std::size_t from);

    QPointer<ColourSpaceTargetsLayerModel> m_model;
    QPen m_errorBarPen;
    std::vector<ErrorBarItem> m_errorBarItems;
};
