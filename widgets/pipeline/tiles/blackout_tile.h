#pragma once

#include "icon_tile.h"

// The tile of the blackout stage: the blackout picture, the stage's switch and
// its name. Owned by its platform configuration; GUI thread only.
class BlackoutTile : public IconTile
{
    Q_OBJECT

public:
    explicit BlackoutTile(PropertyWidgetList& list);
    ~BlackoutTile() override;

protected:
    QString defaultTitle() const override;
};
