#pragma once

#include "stacking_tile.h"

#include <gorvik_widgets/models/abstract_curve_model.h>

#include <QPointer>

class ColourCurveModel;

// The tile of the colour-curves stage: the master and the three colour
// curves drawn small in a recess, the master on top; the dashed reference
// diagonal of the curve model is left out. It follows the configuration's
// curve model, which it does not own. Owned by its platform configuration;
// GUI thread only.
class ColourCurvesTile : public StackingTile
{
    Q_OBJECT

public:
    explicit ColourCurvesTile(PropertyWidgetList& list);
    ~ColourCurvesTile() override;

    // Follows the model's curve changes; null shows the empty recess.
    void setColourCurveModel(ColourCurveModel* model);
    AbstractCurveModel* colourCurveModel() const;

    QString getTitle() const override;
    void onPropertyModelChange() override;
    void renderBody(QPainter& painter, QRectF const& body) const override;

private:
    QPointer<AbstractCurveModel> m_curveModel;
};
