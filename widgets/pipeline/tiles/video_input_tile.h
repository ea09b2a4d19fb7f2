#pragma once

#include "stacking_tile.h"

#include <halcyte_objects/video/video_input_key.h>

#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <QString>

// The tile of one video input of the processor. While the input carries a
// signal and a thumbnail has arrived, it shows the live picture with the
// two signal levels as bars along its bottom and the title over the
// picture; otherwise the input's connector picture above its status text
// (or "Offline"). It keeps the signal flag, the status text and the
// thumbnail it draws and repaints only when one of them, a level, the
// stacking state or the switch changes. Owned by its platform
// configuration; GUI thread only.
class VideoInputTile : public StackingTile
{
    Q_OBJECT

public:
    VideoInputTile(VideoInputKey const& key, PropertyWidgetList& list);
    ~VideoInputTile() override;

    VideoInputKey const& key() const { return m_key; }
    bool hasSignal() const { return m_signal; }
    QString const& statusText() const { return m_statusText; }
    QImage const& thumbnail() const { return m_thumbnail; }
    // Null for an input without a connector picture.
    QPixmap const& connectorPixmap() const { return m_connector; }
    // A signal and a thumbnail: the picture replaces the connector.
    bool isLivePicture() const;

    // Where the thumbnail is drawn in a body rectangle: its size fitted into
    // the picture area, centred; empty outside live picture mode.
    QRectF imageRect(QRectF const& body) const;
    // The area the picture is fitted into, below the body's top.
    static QRectF pictureArea(QRectF const& body);

    Shape getShape() const override;
    void updatePropertyValue(int propertyId, QVariant const& value) override;
    void onPropertyModelChange() override;
    // The model's status tip text.
    QString getStatusTip() const override;
    void retranslate() override;
    // No title over a live picture; the title otherwise.
    double renderHeader(QPainter& painter) const override;
    void renderBody(QPainter& painter, QRectF const& body) const override;
    // The switch and the stacking indicator, then the title over a live
    // picture.
    void renderFooter(QPainter& painter) const override;
    // The status text, cut with an ellipsis at the right to the width,
    // centred at the bottom of the rectangle; its bounds.
    QRectF renderOnlineInputStatus(QPainter& painter, QRectF const& rect) const;

private:
    void renderLivePicture(QPainter& painter, QRectF const& body) const;
    void renderLevels(QPainter& painter, QRectF const& image) const;

    VideoInputKey m_key;
    bool m_signal = false;
    QString m_statusText;
    QImage m_thumbnail;
    QPixmap m_connector;
};
