/*
 * Paints one preloaded picture and takes title and switch from the attached model, with a fallback
 * title otherwise.
 */
#include "icon_tile.h"

#include <gorvik_gui/dpi.h>

#include <QPainter>

IconTile::IconTile(PropertyWidgetList& list, QString const& iconPath)
    : StackingTile(list)
{
    m_icon.load(Gorvik::getDpiScaledImagePath(iconPath));
}

IconTile::~IconTile() = default;

QString IconTile::getTitle() const
{
    return propertyModel() ? StackingTile::getTitle() : defaultTitle();
}

void IconTile::onPropertyModelChange()
{
    emit repaintRequested();
    AbstractPropertyModel* const model = propertyModel();
    setControlAction(model ? model->action(0) : nullptr);
}

void IconTile::renderBody(QPainter& painter, QRectF const& body) const
{
    // Half the leftover width goes to each side: a body 60 wide and a picture 40 wide give an
    // inset of 10.
    Gorvik::drawPixmap(painter, body.x() + (body.width() - m_icon.width()) / 2, body.y(), m_icon);
}
