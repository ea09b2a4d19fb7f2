#pragma once

#include "stacking_tile.h"

#include <halcyte_objects/colour_processing/colour_gains.h>

#include <QString>

// The tile of the global colour stage: the brightness in nits (never more
// than the highest the wall can reach) and four bars for the intensity,
// red, green and blue gains. Owned by its platform configuration; GUI
// thread only.
class GlobalColourTile : public StackingTile
{
    Q_OBJECT

public:
    explicit GlobalColourTile(PropertyWidgetList& list);
    ~GlobalColourTile() override;

    QString getTitle() const override;
    void onPropertyModelChange() override;
    void updatePropertyValue(int propertyId, QVariant const& value) override;
    void renderBody(QPainter& painter, QRectF const& body) const override;

    quint16 brightness() const { return m_brightness; }
    quint16 maximumBrightness() const { return m_maximum; }
    ColourGains const& gains() const { return m_gains; }
    // "%1 Nits" with the smaller of the brightness and the maximum.
    QString const& nitsText() const { return m_nitsText; }

private:
    bool store(quint16& member, QVariant const& value);

    quint16 m_brightness = 0;
    quint16 m_maximum = 0;
    ColourGains m_gains;
    QString m_nitsText;
};
