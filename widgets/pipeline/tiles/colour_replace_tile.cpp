/*
 * Shows two colours of the property model as swatches. A model change and a single property update
 * take the same path through updatePropertyValue, which stores the colour and asks for a repaint
 * only if it differs; renderBody then paints from the stored pair without asking the model.
 */
#include "colour_replace_tile.h"

#include <models/colour_stages/colour_replace_property_model.h>
#include <models/platform/property_id.h>

#include <gorvik_gui/dpi.h>

#include <QPainter>

ColourReplaceTile::ColourReplaceTile(PropertyWidgetList& list)
    : StackingTile(list)
{
    setPropertyId(PropertyId::ColourReplace);
    setObjectName(QStringLiteral("colourReplaceTile"));
}

ColourReplaceTile::~ColourReplaceTile() = default;

void ColourReplaceTile::onPropertyModelChange()
{
    emit repaintRequested();
    AbstractPropertyModel const* const model = propertyModel();
    if (model) {
        for (int property :
             {ColourReplacePropertyModel::SourceColourProperty, ColourReplacePropertyModel::TargetColourProperty})
            updatePropertyValue(property, model->value(property));
    }
    setControlAction(model ? model->action(ColourReplacePropertyModel::EnableAction) : nullptr);
}

void ColourReplaceTile::updatePropertyValue(int propertyId, QVariant const& value)
{
    // The base class sees every property, including those that the early returns below ignore.
    StackingTile::updatePropertyValue(propertyId, value);
    QColor* stored = nullptr;
    if (propertyId == ColourReplacePropertyModel::SourceColourProperty)
        stored = &m_source;
    else if (propertyId == ColourReplacePropertyModel::TargetColourProperty)
        stored = &m_target;
    if (!stored)
        return;
    // A value that holds no colour becomes an invalid QColor, which replaces the stored one like
    // any other change.
    QColor const colour = value.canConvert<QColor>() ? value.value<QColor>() : QColor();
    if (colour == *stored)
        return;
    *stored = colour;
    emit repaintRequested();
}

void ColourReplaceTile::renderBody(QPainter& painter, QRectF const& body) const
{
    QPixmap const& recess = getRecessPixmap(20);
    double const gap = Gorvik::dpiScaled(8);
    double const width = recess.width() / recess.devicePixelRatioF();
    // The pair is centred as one block: in a body 100 wide, recesses of 22 and a gap of 8 leave
    // 48, so the source starts at 24 and the target at 54.
    QPointF const source(body.x() + (body.width() - 2 * width - gap) / 2, body.y());
    QPointF const target(source.x() + width + gap, source.y());
    Gorvik::drawPixmap(painter, source, recess);
    Gorvik::drawPixmap(painter, target, recess);
    // The swatch fills the recess's opening, whatever the screen's density.
    painter.fillRect(QRectF(source.x() + 1, source.y() + 1, 20, 20), m_source);
    painter.fillRect(QRectF(target.x() + 1, target.y() + 1, 20, 20), m_target);
}
