#include "scaler_tile.h"

#include <appengine/parts/canvas_active_area.h>
#include <models/stages/scaler_property_model.h>
#include <models/canvas/geometry/canvas_active_area_geometry.h>
#include <models/platform/property_id.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_core/math/geometry.h>
#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QPainter>
#include <QSize>
#include <QtWidgets/qdrawutil.h>

namespace ScalerTileParts {

// Each edge rounded to the nearest whole pixel.
QRect roundedEdges(QRectF const& rect)
{
    int const left = qRound(rect.left());
    int const top = qRound(rect.top());
    return QRect(left, top, qRound(rect.right()) - left, qRound(rect.bottom()) - top);
}

} // namespace ScalerTileParts

ScalerTile::ScalerTile(CanvasActiveArea& area, PropertyWidgetList& list)
    : PipelineTile(list)
    , m_area(area)
{
    setPropertyId(PropertyId::Scaler);
    setObjectName(QStringLiteral("scalerTile"));
    connect(&area.geometry(), &CanvasActiveAreaGeometry::geometryChanged, this, &ScalerTile::repaintRequested);
}

ScalerTile::~ScalerTile() = default;

QRectF ScalerTile::canvasArea(QRectF const& body)
{
    using Gorvik::dpiScaled;
    double const w = dpiScaled(66);
    double const h = dpiScaled(38);
    double const a = dpiScaled(1);
    double const b = dpiScaled(1);
    return QRectF(body.x() + (body.width() - w) / 2 + b, body.y() + a + b, w - 2 * b, h - 2 * b);
}

QRectF ScalerTile::canvasRect(QRectF const& body) const
{
    QRectF const area = canvasArea(body);
    QSize const size = readProperty<QSize>(ScalerPropertyModel::CanvasSizeProperty, QSize(0, 0));
    // Fitting an empty size would stretch it over the whole area; an empty
    // canvas stays an empty rectangle in the area's centre.
    if (size.width() <= 0 || size.height() <= 0)
        return QRectF(area.center(), QSizeF(0, 0));
    QRectF canvas(QPointF(0, 0), QSizeF(size));
    Gorvik::scaleRect(area, Gorvik::Fit, canvas);
    return canvas;
}

QRectF ScalerTile::activeAreaRect(QRectF const& canvas) const
{
    QRectF const fractions = m_area.geometry().normalisedRect();
    return QRectF(canvas.x() + fractions.x() * canvas.width(), canvas.y() + fractions.y() * canvas.height(),
                  fractions.width() * canvas.width() - 1, fractions.height() * canvas.height() - 1);
}

void ScalerTile::onPropertyModelChange()
{
    AbstractPropertyModel const* const model = propertyModel();
    setControlAction(model ? model->action(ScalerPropertyModel::CanvasSizeProperty) : nullptr);
    // Another model may hold another canvas size.
    emit repaintRequested();
}

void ScalerTile::updatePropertyValue(int propertyId, QVariant const&)
{
    if (propertyId == ScalerPropertyModel::CanvasSizeProperty || propertyId == ScalerPropertyModel::ScalerEnabledProperty)
        emit repaintRequested();
}

void ScalerTile::renderBody(QPainter& painter, QRectF const& body) const
{
    // The whole state goes back as it was, the host's clip and brush with
    // it, so that the footer and the next tile draw as if this body had not.
    painter.save();
    double const b = Gorvik::dpiScaled(1);
    QRectF const canvas = canvasRect(body);
    int const margin = qRound(b);
    QMargins const margins(margin, margin, margin, margin);
    QPixmap const& recess = getRecessPixmap(64);
    qDrawBorderPixmap(&painter, ScalerTileParts::roundedEdges(canvas.adjusted(-b, -b, b, b)), margins, recess,
                      recess.rect(), margins);
    painter.setClipRect(QRect(int(canvas.x()), int(canvas.y()), int(canvas.width()), int(canvas.height())),
                        Qt::IntersectClip);
    QColor translucent = HalcyteColours::nearWhite;
    translucent.setAlpha(128);
    painter.setPen(HalcyteColours::nearWhite);
    painter.setBrush(translucent);
    // An empty area (no input yet) would still leave a pixel of outline.
    QRectF const fractions = m_area.geometry().normalisedRect();
    if (fractions.width() > 0 && fractions.height() > 0)
        painter.drawRect(activeAreaRect(canvas));
    painter.restore();
}
