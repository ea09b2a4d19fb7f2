/*
 * Ties the shared picture tile to the freeze property and supplies the title used while no model
 * is attached.
 */
#include "freeze_tile.h"

#include <models/platform/property_id.h>

FreezeTile::FreezeTile(PropertyWidgetList& list)
    : IconTile(list, QStringLiteral(":/images/tiles/freeze.png"))
{
    setPropertyId(PropertyId::Freeze);
    setObjectName(QStringLiteral("freezeTile"));
}

FreezeTile::~FreezeTile() = default;

QString FreezeTile::defaultTitle() const
{
    return tr("Freeze");
}
