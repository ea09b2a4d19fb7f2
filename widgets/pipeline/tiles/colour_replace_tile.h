#pragma once

#include "stacking_tile.h"

#include <QColor>

// The tile of the colour-replace stage: two swatches side by side in their
// recesses, the source colour that is keyed and the target colour that
// replaces it. Both are invalid until the model gives them, and a swatch
// with an invalid colour is filled with the painter's default. Owned by its
// platform configuration; GUI thread only.
class ColourReplaceTile : public StackingTile
{
    Q_OBJECT

public:
    explicit ColourReplaceTile(PropertyWidgetList& list);
    ~ColourReplaceTile() override;

    void onPropertyModelChange() override;
    void updatePropertyValue(int propertyId, QVariant const& value) override;
    void renderBody(QPainter& painter, QRectF const& body) const override;

    QColor sourceColour() const { return m_source; }
    QColor targetColour() const { return m_target; }

private:
    QColor m_source;
    QColor m_target;
};
