/*
 * Adds the stacking indicator to the common tile footer and asks for a repaint when a property
 * behind it changes. Neither the mode nor the lit state is stored; both are read from the model at
 * paint time.
 */
#include "stacking_tile.h"

#include <gorvik_gui/dpi.h>
#include <models/stages/stacking_meta_types.h>

#include <QPainter>
#include <QPixmap>

StackingTile::StackingTile(PropertyWidgetList& list)
    : PipelineTile(list)
{
}

StackingTile::~StackingTile() = default;

void StackingTile::updatePropertyValue(int propertyId, QVariant const&)
{
    if (propertyId == StackingModeProperty || propertyId == StackGroupEnabledProperty
        || propertyId == StackingActiveProperty)
        emit repaintRequested();
}

void StackingTile::renderFooter(QPainter& painter) const
{
    // The base footer goes first, so the indicator lies on top should it meet the switch picture.
    PipelineTile::renderFooter(painter);
    // Without a model, or with an invalid value, the mode reads as Disabled and no indicator is
    // drawn.
    StackingMode const mode = readProperty<StackingMode>(StackingModeProperty, StackingMode::Disabled);
    if (mode == StackingMode::Disabled)
        return;
    QPixmap const& pixmap = getStackingPixmap(mode);
    QRectF const contents = contentsRect();
    Gorvik::drawPixmap(painter, contents.x() + contents.width() - pixmap.width(),
                       contents.y() + contents.height() - pixmap.height(), pixmap);
}

QPixmap const& StackingTile::getStackingPixmap(StackingMode mode) const
{
    static QPixmap const on(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/style/stacking_on_13x12.png")));
    static QPixmap const off(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/style/stacking_off_13x12.png")));
    int const property = mode == StackingMode::Leader ? StackGroupEnabledProperty : StackingActiveProperty;
    return readProperty<bool>(property, false) ? on : off;
}
