#pragma once

#include "stacking_tile.h"

#include <halcyte_objects/video/blinkward_settings.h>

#include <QMarginsF>
#include <QPen>
#include <QPixmap>
#include <QStaticText>

// The tile of the camera stage: a small clapperboard whose board shows the
// output frame rate, the frame-rate multiplication factor when one is in
// use and, for a camera viewer, the shutter speed or angle below a line.
// The sticks are drawn once into a pixmap and the texts are rebuilt only
// when their value or unit changes. Owned by its platform configuration;
// GUI thread only.
class CameraTile : public StackingTile
{
    Q_OBJECT

public:
    explicit CameraTile(PropertyWidgetList& list);
    ~CameraTile() override;

    QString getTitle() const override;
    void retranslate() override;
    void onPropertyModelChange() override;
    void updatePropertyValue(int propertyId, QVariant const& value) override;
    void updatePropertyFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    void renderBody(QPainter& painter, QRectF const& body) const override;

    // From the output frame rate.
    void updateFrameRateText();
    void updateFrameRateText(double rate);
    void updateCboard();
    QString getFrameRateText(double rate, bool showUnit) const;
    static QString getFrmFactorText(unsigned int factor);
    BlinkwardSettings::BlinkwardMode getBlinkwardMode() const;
    // "1/" and the speed for mode 1, the angle and "°" for mode 2, else empty.
    QString getBlinkwardText(BlinkwardSettings::BlinkwardMode mode) const;
    bool isOffline() const;
    bool isFrameRateOutOfRange() const;
    static QMarginsF getTextMargins();
    // The two opened clapper sticks, transparent around them.
    static QPixmap getCboardSticksPixmap();

    QString frameRateText() const { return m_frameRateText.text(); }
    QString factorText() const { return m_factorText.text(); }
    bool isFactorActive() const { return m_factorActive; }
    bool isFactorVisible() const { return m_factorVisible; }
    QPixmap const& sticksPixmap() const { return m_sticks; }

private:
    void renderFrameRate(QPainter& painter, QRectF const& rect) const;
    void renderBlinkward(QPainter& painter, BlinkwardSettings::BlinkwardMode mode, QRectF const& rect) const;

    QStaticText m_frameRateText;
    QStaticText m_factorText;
    bool m_factorActive = false;
    bool m_factorVisible = true;
    QPixmap m_sticks;
    QPen m_lightestGreyPen;
    QPen m_redPen;
    QPen m_lightGreyPen;
};
