#pragma once

#include "icon_tile.h"

// The tile of the freeze stage: the freeze picture, the stage's switch and
// its name. Owned by its platform configuration; GUI thread only.
class FreezeTile : public IconTile
{
    Q_OBJECT

public:
    explicit FreezeTile(PropertyWidgetList& list);
    ~FreezeTile() override;

protected:
    QString defaultTitle() const override;
};
