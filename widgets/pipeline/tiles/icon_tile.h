#pragma once

#include "stacking_tile.h"

#include <QPixmap>
#include <QString>

// A stage tile whose body is one fixed picture, centred at the top of the
// body, with the model's switch (action 0) and the model's name as its
// title. The picture is loaded once, in the constructor. Owned by its
// platform configuration; GUI thread only.
class IconTile : public StackingTile
{
    Q_OBJECT

public:
    ~IconTile() override;

    // The model's name; the stage's own name while no model is attached, so
    // a tile without a model still says what it is.
    QString getTitle() const override;
    // Takes the model's switch; none without a model.
    void onPropertyModelChange() override;
    void renderBody(QPainter& painter, QRectF const& body) const override;

    QPixmap const& icon() const { return m_icon; }

protected:
    // iconPath: a picture resource, at normal resolution.
    IconTile(PropertyWidgetList& list, QString const& iconPath);
    // The translated name of the stage.
    virtual QString defaultTitle() const = 0;

private:
    QPixmap m_icon;
};
