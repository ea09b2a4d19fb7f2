/*
 * Paints a miniature of the curves held by a curve model and asks for a repaint whenever that
 * model reports a change. The property model supplies only the switch action; shapes, colours and
 * line styles come from the curve model, which is set separately. No copy of the curves is kept:
 * renderBody reads them anew, so a change signal needs no more than a repaint request.
 */
#include "colour_curves_tile.h"

#include <models/colour_stages/colour_curve_model.h>
#include <models/colour_stages/colour_curves_property_model.h>
#include <models/platform/property_id.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_gui/spline_drawing.h>

#include <qdrawutil.h>
#include <QPainter>
#include <QPen>

ColourCurvesTile::ColourCurvesTile(PropertyWidgetList& list)
    : StackingTile(list)
{
    setPropertyId(PropertyId::ColourCurves);
    setObjectName(QStringLiteral("colourCurvesTile"));
}

ColourCurvesTile::~ColourCurvesTile() = default;

void ColourCurvesTile::setColourCurveModel(ColourCurveModel* model)
{
    // Dropped before the new connections are made, so that a former model no longer triggers
    // repaints and setting the same model twice does not double them.
    if (m_curveModel)
        disconnect(m_curveModel, nullptr, this, nullptr);
    m_curveModel = model;
    if (m_curveModel) {
        connect(m_curveModel, &AbstractCurveModel::curveCountChanged, this, &PipelineTile::repaintRequested);
        connect(m_curveModel, &AbstractCurveModel::curveChanged, this, &PipelineTile::repaintRequested);
    }
    onPropertyModelChange();
}

AbstractCurveModel* ColourCurvesTile::colourCurveModel() const
{
    return m_curveModel;
}

QString ColourCurvesTile::getTitle() const
{
    return tr("Curves");
}

void ColourCurvesTile::onPropertyModelChange()
{
    emit repaintRequested();
    AbstractPropertyModel const* const model = propertyModel();
    setControlAction(model ? model->action(ColourCurvesPropertyModel::EnableAction) : nullptr);
}

void ColourCurvesTile::renderBody(QPainter& painter, QRectF const& body) const
{
    double const width = Gorvik::dpiScaled(66);
    double const height = Gorvik::dpiScaled(38);
    double const top = Gorvik::dpiScaled(1);
    double const border = Gorvik::dpiScaled(1);
    double const x0 = body.x() + (body.width() - width) / 2;
    double const y0 = body.y() + top;

    QPixmap const& recess = getRecessPixmap(64);
    // QRect corners are inclusive, hence the - 1: with x0 = 10, width 66 and border 1 it runs from
    // 9 to 76, which is 68 pixels.
    QRect const recessRect(QPoint(qRound(x0 - border), qRound(y0 - border)),
                           QPoint(qRound(x0 + width + border) - 1, qRound(y0 + height + border) - 1));
    int const margin = qRound(border);
    QMargins const margins(margin, margin, margin, margin);
    qDrawBorderPixmap(&painter, recessRect, margins, recess, recess.rect(), margins);

    AbstractCurveModel const* const model = m_curveModel;
    if (!model)
        return;
    // Unsigned: a count of 0 would wrap in count - 1 below, so the early return guards the loop as
    // well.
    uint const count = model->getCurveCount();
    // The last curve is the reference diagonal of the curve editor: not a
    // setting, so it is left out here.
    if (count < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.translate(0.5, 0.5);
    QRect const plot(QPoint(qRound(x0), qRound(y0)),
                     QPoint(qRound(x0 + width - 1) - 1, qRound(y0 + height - 1) - 1));
    // Backwards, so that the master curve ends on top.
    for (uint i = count - 1; i-- > 0;) {
        // With five curves i takes the values 3, 2, 1, 0, as the loop test decrements before the
        // body runs.
        CubicSplineCurve const* const curve = model->getCurve(i);
        if (!curve)
            continue;
        painter.setPen(QPen(QBrush(model->getCurveColour(i)), 1.0, model->getCurveStyle(i)));
        Gorvik::drawCubicSplineCurve(painter, *curve, plot);
    }
    painter.restore();
}
