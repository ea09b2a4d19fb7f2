/*
 * Sets up an icon tile with the blackout picture, property id and object name, and supplies its
 * translated default title.
 */
#include "blackout_tile.h"

#include <models/platform/property_id.h>

BlackoutTile::BlackoutTile(PropertyWidgetList& list)
    : IconTile(list, QStringLiteral(":/images/tiles/blackout.png"))
{
    setPropertyId(PropertyId::Blackout);
    setObjectName(QStringLiteral("blackoutTile"));
}

BlackoutTile::~BlackoutTile() = default;

QString BlackoutTile::defaultTitle() const
{
    return tr("Blackout");
}
