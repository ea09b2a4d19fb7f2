/*
 * Draws one processor input as a tile and caches what it paints from the input's property model.
 * updatePropertyValue takes each model change into the cached signal flag, status text and
 * thumbnail, and onPropertyModelChange pushes a new model's values through the same path. Every
 * render method then asks isLivePicture, so header, body and footer switch between the two looks
 * together. The signal levels and the offline flag are not cached but read from the model while
 * painting.
 */
#include "video_input_tile.h"

#include <models/stages/video_input_property_model.h>
#include <models/platform/property_id.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_core/math/geometry.h>
#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QFontMetricsF>
#include <QPainter>
#include <QVariant>
#include <QtWidgets/qdrawutil.h>

#include <cmath>

namespace VideoInputTileParts {

using Gorvik::dpiScaled;

// What sets one input's tile apart. A null objectName or connector means that there is none, and
// the constructor then skips that setting.
struct InputIdentity {
    PropertyId propertyId = PropertyId::None;
    char const* objectName = nullptr;
    char const* connector = nullptr;
};

// No family registers the screen capture input, so its id has no name.
constexpr PropertyId ScreenCaptureInput = static_cast<PropertyId>(10);

// Maps an input to its fixed identity. DVI and HDMI ignore the index, while for SDI index 0 is
// input A and any other index is input B. An unlisted type gets PropertyId::None with null names,
// so its tile has neither an object name nor a connector picture.
InputIdentity identityOf(VideoInputKey const& key)
{
    switch (key.type) {
    case VideoInputType::Dvi:
        return {PropertyId::DviInput0, "dviVideoInputTile", ":/images/tiles/dvi_connector_grey.png"};
    case VideoInputType::Sdi:
        if (key.index == 0)
            return {PropertyId::SdiInput0, "sdiAVideoInputTile", ":/images/tiles/sdi_connector_grey.png"};
        return {PropertyId::SdiInput1, "sdiBVideoInputTile", ":/images/tiles/sdi_connector_grey.png"};
    case VideoInputType::ScreenCapture:
        return {ScreenCaptureInput, "screenCaptureVideoInputTile", nullptr};
    case VideoInputType::Hdmi:
        return {PropertyId::HdmiInput0, "hdmiVideoInputTile", ":/images/tiles/hdmi_connector_grey.png"};
    default:
        return {};
    }
}

// A level as the fraction of the strip it fills; a model reporting past
// full scale must not draw outside the strip.
double levelFraction(QVariant const& level)
{
    // 1.3 gives 1.0 and -0.2 gives 0.0. A value that does not convert to a number counts as 0.
    return qBound(0.0, level.toDouble(), 1.0);
}

// Each edge rounded to the nearest whole pixel.
QRect roundedEdges(QRectF const& rect)
{
    // The width comes from the rounded edges, not from rounding the width itself. A rectangle from
    // 10.4 to 15.7 becomes 10 to 16, 6 pixels wide, where its own width of 5.3 would round to 5
    // and leave the right edge short.
    int const left = qRound(rect.left());
    int const top = qRound(rect.top());
    return QRect(left, top, qRound(rect.right()) - left, qRound(rect.bottom()) - top);
}

} // namespace VideoInputTileParts

VideoInputTile::VideoInputTile(VideoInputKey const& key, PropertyWidgetList& list)
    : StackingTile(list)
    , m_key(key)
{
    VideoInputTileParts::InputIdentity const identity = VideoInputTileParts::identityOf(key);
    setPropertyId(identity.propertyId);
    if (identity.objectName)
        setObjectName(QLatin1String(identity.objectName));
    if (identity.connector)
        m_connector.load(Gorvik::getDpiScaledImagePath(QLatin1String(identity.connector)));
}

VideoInputTile::~VideoInputTile() = default;

bool VideoInputTile::isLivePicture() const
{
    // Both are needed: a thumbnail may outlast the signal, and the signal may come before the
    // first thumbnail. In either case the connector look stays.
    return m_signal && !m_thumbnail.isNull();
}

QRectF VideoInputTile::pictureArea(QRectF const& body)
{
    using Gorvik::dpiScaled;
    double const w = dpiScaled(98);
    double const h = dpiScaled(56);
    double const m = dpiScaled(1);
    // The outer box is centred across the body, and the margin m is taken off each side to leave
    // room for the recess frame. At a scale of 1 a body 120 wide puts the box at 11 and the
    // picture at 12, with a picture area of 96 by 54.
    return QRectF(body.x() + (body.width() - w) / 2 + m, body.y() + dpiScaled(1) + m, w - 2 * m, h - 2 * m);
}

QRectF VideoInputTile::imageRect(QRectF const& body) const
{
    // A null thumbnail has no size to scale, so this check must come before the fitting.
    if (!isLivePicture())
        return QRectF();
    QRectF image(QPointF(0, 0), QSizeF(m_thumbnail.size()));
    Gorvik::scaleRect(pictureArea(body), Gorvik::Fit, image);
    return image;
}

PipelineTile::Shape VideoInputTile::getShape() const
{
    return Rect;
}

void VideoInputTile::updatePropertyValue(int propertyId, QVariant const& value)
{
    StackingTile::updatePropertyValue(propertyId, value);
    switch (propertyId) {
    case VideoInputPropertyModel::LockedProperty: {
        bool const signal = value.toBool();
        // Only a real change repaints; the model may report the same state again without cost.
        if (signal != m_signal) {
            m_signal = signal;
            emit repaintRequested();
        }
        break;
    }
    case VideoInputPropertyModel::StatusProperty: {
        QString const text = value.toString();
        if (text != m_statusText) {
            m_statusText = text;
            emit repaintRequested();
        }
        break;
    }
    // The level in value is not stored. The repaint makes renderLevels fetch both levels from the
    // model.
    case VideoInputPropertyModel::SignalLevelAProperty:
    case VideoInputPropertyModel::SignalLevelBProperty:
        emit repaintRequested();
        break;
    case VideoInputPropertyModel::ThumbnailProperty:
        // A value that holds no image clears the thumbnail, which also ends the live picture.
        m_thumbnail = value.canConvert<QImage>() ? value.value<QImage>() : QImage();
        emit repaintRequested();
        break;
    default:
        break;
    }
}

void VideoInputTile::onPropertyModelChange()
{
    emit repaintRequested();
    // Without a model nothing of the last one's input may stay on show, so
    // the shown values are read back as the defaults then, and the thumbnail
    // is read with them: a new model's picture replaces the old one's.
    AbstractPropertyModel const* const model = propertyModel();
    for (int property : {VideoInputPropertyModel::LockedProperty, VideoInputPropertyModel::StatusProperty,
                         VideoInputPropertyModel::ThumbnailProperty})
        updatePropertyValue(property, model ? model->value(property) : QVariant());
    // Runs for a missing model too, so that the previous model's action does not stay on the
    // switch.
    setControlAction(model ? model->action(VideoInputPropertyModel::SelectAction) : nullptr);
}

QString VideoInputTile::getStatusTip() const
{
    AbstractPropertyModel const* const model = propertyModel();
    return model ? model->value(VideoInputPropertyModel::LabelProperty).toString() : QString();
}

void VideoInputTile::retranslate()
{
    // The model translates the status text itself.
    AbstractPropertyModel const* const model = propertyModel();
    if (model)
        updatePropertyValue(VideoInputPropertyModel::StatusProperty, model->value(VideoInputPropertyModel::StatusProperty));
    emit repaintRequested();
}

double VideoInputTile::renderHeader(QPainter& painter) const
{
    // In live mode renderFooter draws the title instead.
    if (isLivePicture())
        return 0;
    return StackingTile::renderHeader(painter);
}

void VideoInputTile::renderBody(QPainter& painter, QRectF const& body) const
{
    painter.save();
    if (isLivePicture()) {
        renderLivePicture(painter, body);
    } else {
        bool const offline = readProperty<bool>(VideoInputPropertyModel::OfflineProperty, false);
        // The text is drawn first because its height is needed to place the connector. The
        // connector is centred in what the text leaves free: with a body 80 high, a connector of
        // 40 and a text of 12, it starts at (80 - 40 - 12) / 2 = 14 and leaves the same 14 above
        // the text.
        QRectF const text = offline ? renderOffline(painter, body) : renderOnlineInputStatus(painter, body);
        if (!m_connector.isNull()) {
            Gorvik::drawPixmap(painter, body.x() + (body.width() - m_connector.width()) / 2,
                               body.y() + (body.height() - m_connector.height() - text.height()) / 2, m_connector);
        }
    }
    painter.restore();
}

void VideoInputTile::renderLivePicture(QPainter& painter, QRectF const& body) const
{
    using namespace VideoInputTileParts;
    double const m = dpiScaled(1);
    QRectF const image = imageRect(body);
    int const margin = qRound(m);
    QMargins const margins(margin, margin, margin, margin);
    QPixmap const& recess = getRecessPixmap(96);
    // The recess frame lies m outside the image on every side, in the room that pictureArea kept
    // for it. Equal source and target margins keep the corners unstretched whatever the image
    // size. The order matters: the picture covers the middle of the recess, and the levels go over
    // the picture.
    qDrawBorderPixmap(&painter, roundedEdges(image.adjusted(-m, -m, m, m)), margins, recess, recess.rect(), margins);
    painter.drawImage(image, m_thumbnail);
    renderLevels(painter, image);
}

void VideoInputTile::renderLevels(QPainter& painter, QRectF const& image) const
{
    using namespace VideoInputTileParts;
    AbstractPropertyModel const* const model = propertyModel();
    if (!model)
        return;
    QVariant const f = model->value(VideoInputPropertyModel::SignalLevelAProperty);
    QVariant const g = model->value(VideoInputPropertyModel::SignalLevelBProperty);
    // An invalid level means that the model has none, which differs from a level of 0. With
    // neither, not even the pale strip is drawn.
    if (!f.isValid() && !g.isValid())
        return;
    double const s = dpiScaled(14);
    // The strip is inset by one pixel at the left, right and bottom of the image.
    QRectF const strip(image.x() + 1, image.y() + image.height() - s, image.width() - 2, s - 1);
    painter.setPen(Qt::NoPen);
    painter.fillRect(strip, QColor(255, 255, 255, 128));
    double const sx = strip.x();
    double const sy = strip.y();
    double const sw = strip.width();
    double const sh = strip.height();
    // Green grows from the left to level f; red covers what lies above level g.
    if (f.isValid() && g.isValid()) {
        // With both levels each bar gets half the height, red above green. On a strip 94 wide, f =
        // 0.5 fills green from 0 to 47, and g = 0.75 fills red from 70.5 to the right end.
        double const fl = levelFraction(f);
        double const gl = levelFraction(g);
        painter.fillRect(QRectF(sx + gl * sw, sy, sw - gl * sw, sh / 2), QColor(Qt::red));
        painter.fillRect(QRectF(sx, sy + sh / 2, fl * sw, sh / 2), HalcyteColours::dullGreen);
    } else if (f.isValid()) {
        painter.fillRect(QRectF(sx, sy, levelFraction(f) * sw, sh), HalcyteColours::dullGreen);
    } else {
        double const gl = levelFraction(g);
        painter.fillRect(QRectF(sx + gl * sw, sy, sw - gl * sw, sh), QColor(Qt::red));
    }
}

void VideoInputTile::renderFooter(QPainter& painter) const
{
    // The base footer goes first, so that the title lies on top of it.
    StackingTile::renderFooter(painter);
    if (isLivePicture()) {
        QRectF const cr = contentsRect();
        double const h = Gorvik::dpiScaled(12);
        renderTitle(painter, QRectF(cr.x(), cr.y() + cr.height() - h, cr.width(), h), Qt::AlignLeft | Qt::AlignVCenter);
    }
}

QRectF VideoInputTile::renderOnlineInputStatus(QPainter& painter, QRectF const& rect) const
{
    QPen const oldPen = painter.pen();
    painter.setPen(HalcyteColours::lightestGrey);
    // Measured with the painter's current font, the one that drawText uses, so the cut text fits
    // the width. The returned bounds let renderBody place the connector above the text.
    QString const text = QFontMetricsF(painter.font()).elidedText(m_statusText, Qt::ElideRight, rect.width());
    QRectF bounds;
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignBottom, text, &bounds);
    painter.setPen(oldPen);
    return bounds;
}
