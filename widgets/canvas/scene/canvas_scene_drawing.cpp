/*
 * Paints what lies below and above the canvas items, reading geometry, colours and modes from the
 * scene controller and keeping no state of its own. The background works by elimination: a path
 * holds the part of the exposed area still to be painted, the video preview and then the canvas
 * are taken out of it, and what remains becomes the dark surround. The foreground goes by the
 * interaction state and hands much of the work to the active area, the links and the tools.
 * Nothing here is depth sorted, so the order of the calls decides what covers what.
 */
#include "canvas_scene_drawing.h"

#include "canvas_scene_private.h"
#include "halcyte_association_tool.h"

#include "array_tool.h"

#include "canvas_fixture.h"
#include "canvas_group.h"
#include "halcyte_edit_topology_tool.h"
#include "canvas_tool_tip.h"
#include "rotate_tool.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/canvas_active_area.h>
#include <appengine/parts/video_frame_eye_dropper.h>
#include <appengine/processor_ui_core.h>

#include <commands/operations/canvas_geometry_operations.h>
#include <models/canvas/geometry/canvas_active_area_geometry.h>
#include <platform_configurations/platform_configuration.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_mode_state.h>

#include <gorvik_core/watchdog.h>
#include <gorvik_gui/bounded_image.h>

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

// A cosmetic pen stays one device pixel wide at whatever zoom the view has.
QPen canvasDrawingPen(QColor const& colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, 1, style);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

// ---- Background -------------------------------------------------------------

void CanvasSceneDrawing::drawBackground(QPainter& painter, QRectF const& exposed)
{
    // The part of the exposed area not painted yet. It doubles as the clip, so later fills can be
    // plain rectangles without covering what is finished.
    QPainterPath region;
    region.addRect(exposed);
    drawVideoPreview(painter, region);
    // The preview covers all that is exposed, so there is nothing left to fill.
    if (region.isEmpty()) {
        painter.setClipping(false);
        return;
    }
    painter.setClipPath(region, Qt::ReplaceClip);
    if (exposed.intersects(m_d.canvasRect)) {
        QRectF const c = m_d.canvasRect & exposed;
        QRectF const active = m_d.activeAreaRect & c;
        if (active.width() > 0 && active.height() > 0)
            painter.fillRect(active, HalcyteColours::lightGrey);
        // The canvas outside the active area, as a rectangle where the area
        // leaves it whole, since filling a path costs more.
        if (active.isEmpty()) {
            painter.fillRect(c, HalcyteColours::midLightGrey);
        } else if (active != c) {
            // The active rectangle is already filled in the lighter grey. Subtracting the path and
            // not the rectangle repaints those parts of it that lie outside the true outline.
            QPainterPath canvasPart;
            canvasPart.addRect(c);
            QPainterPath const outside = canvasPart.subtracted(m_d.activeAreaPath);
            if (!outside.isEmpty())
                painter.fillPath(outside, HalcyteColours::midLightGrey);
        }
        if (m_d.backgroundShown && !m_d.backgroundPixmap.isNull()) {
            // QRect corners are inclusive, hence the -1: an exposed range from 0 to 10 becomes
            // pixels 0 to 9, and a picture starting at 10 doesn't count as touched.
            QRect const exposedPixels(QPoint(qRound(exposed.x()), qRound(exposed.y())),
                                      QPoint(qRound(exposed.x() + exposed.width()) - 1,
                                             qRound(exposed.y() + exposed.height()) - 1));
            if (exposedPixels.intersects(m_d.backgroundRect))
                painter.drawPixmap(QRectF(m_d.backgroundRect), m_d.backgroundPixmap, QRectF(m_d.backgroundPixmap.rect()));
        }
        int const mode = m_d.displayMode();
        if (mode == CanvasScenePrivate::Edit || mode == CanvasScenePrivate::RearEdit || mode == CanvasScenePrivate::HeatMap)
            drawGrid(painter, c);
        // From here on just the surround outside the canvas is left; an exposed area wholly within
        // the canvas ends here.
        region = region.subtracted(m_d.canvasOutline);
        if (region.isEmpty()) {
            painter.setClipping(false);
            return;
        }
        painter.setClipPath(region, Qt::ReplaceClip);
    }
    // Fills the full rectangle, but the clip confines it to the remaining region.
    painter.fillRect(exposed, HalcyteColours::nearBlack);
    painter.setClipping(false);
}

// Takes the active area out of region only after a frame has been drawn. On the early returns
// region is unchanged, and the caller paints the usual background there.
void CanvasSceneDrawing::drawVideoPreview(QPainter& painter, QPainterPath& region)
{
    if (m_d.displayMode() != CanvasScenePrivate::ColourPickerDisplay)
        return;
    ProcessorUiCore* const core = m_d.engine().processorUiCore.get();
    VideoFrameEyeDropper* const dropper = core ? core->videoFrameEyeDropper.get() : nullptr;
    if (!dropper)
        return;
    QPixmap const frame = dropper->framePixmap();
    if (frame.isNull())
        return;
    // The frame fills the active area the eye dropper picks in, so that the
    // pixel under the pointer is the one picked.
    QRectF target = m_d.activeAreaRect;
    if (core->canvasActiveArea)
        target = core->canvasActiveArea->geometry().sceneRect();
    painter.drawPixmap(target, frame, QRectF(frame.rect()));
    region = region.subtracted(m_d.activeAreaPath);
}

void CanvasSceneDrawing::drawGrid(QPainter& painter, QRectF const& rect)
{
    if (!m_d.showGrid)
        return;
    double viewScale = 1.0;
    QList<QGraphicsView*> const views = m_d.scene()->views();
    // The scale comes from the first view. A mirrored view has a negative m11, hence the absolute
    // value.
    if (!views.isEmpty())
        viewScale = std::abs(views.first()->transform().m11());
    // Screen pixels between two grid points at the finest spacing.
    double const unit = viewScale * m_d.pixelPitch * m_d.gridSpacing;
    // A spacing, pitch or scale of 0 would never reach 5 screen pixels.
    if (!(unit > 0) || !std::isfinite(unit))
        return;
    // Doubles the spacing until points are at least 5 screen pixels apart, so the grid thins out
    // as the view zooms out. At scale 0.1, pitch 10 and spacing 1 the unit is 1 and e goes 1, 2,
    // 4, 8: points lie 8 pitches, or 80 scene units, apart.
    double e = 1;
    while (unit * e < 5)
        e *= 2;
    double const step = m_d.gridSpacing * e;
    double const perStep = m_d.pixelPitch * step;
    auto const columns = static_cast<long long>(rect.width() / perStep) + 1;
    auto const rows = static_cast<long long>(rect.height() / perStep) + 1;
    long long const count = columns * rows;
    if (count <= 0)
        return;
    // The first and last lines are rounded down separately, so a row or a
    // column can hold a point more than its length spans, and the steps added
    // up can round to one more again. Reserved short, the vector of up to a
    // screenful of points is copied once more in every repaint.
    long long const room = (columns + 2) * (rows + 2);
    QVector<QPointF> points;
    // The limit of 1 << 24 keeps the cast to int in range. It bounds just the reservation, not the
    // number of points appended.
    points.reserve(static_cast<int>(std::clamp<long long>(room, 0, 1 << 24)));
    // Rounding down to whole steps ties the points to the scene origin, so separately repainted
    // parts line up. With a step of 8 pitches of 10 units, x = -30 gives floor(-0.375) = -1 and so
    // starts at -8 pitches. The loops count in pitches; scene units come in at the append.
    double const firstX = std::floor(rect.x() / perStep) * step;
    double const lastX = std::floor((rect.x() + rect.width()) / perStep) * step;
    double const firstY = std::floor(rect.y() / perStep) * step;
    double const lastY = std::floor((rect.y() + rect.height()) / perStep) * step;
    for (double x = firstX; x <= lastX; x += step)
        for (double y = firstY; y <= lastY; y += step)
            points.append(QPointF(x * m_d.pixelPitch, y * m_d.pixelPitch));
    QPen pen(m_d.gridColour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawPoints(points.constData(), points.size());
}

// ---- Overlays ---------------------------------------------------------------

void CanvasSceneDrawing::drawForeground(QPainter& painter, QRectF const& exposed)
{
    // The array preview is drawn by the array tools and the handles by the
    // rotate tool.
    if (m_d.state() != CanvasScenePrivate::IvraMode)
        m_d.activeArea().drawActiveArea(painter, exposed);
    drawTopology(painter, exposed);
    // Whatever brush the calls above leave behind, the rubber bands must be outlines that don't
    // hide the canvas.
    painter.setBrush(Qt::NoBrush);
    switch (m_d.state()) {
    case CanvasScenePrivate::RubberBandZoom:
        painter.setPen(canvasDrawingPen(Qt::black));
        painter.drawRect(m_d.rubberBandRect);
        break;
    case CanvasScenePrivate::RubberBandSelect:
        painter.setPen(canvasDrawingPen(QColor(49, 106, 197)));
        painter.drawRect(m_d.rubberBandRect);
        break;
    case CanvasScenePrivate::IvraMode:
        // An array tool takes the place of the rubber band; the break leaves the switch, so the
        // two aren't drawn together.
        if (ArrayTool* const tool = m_d.painterInteraction().arrayTool()) {
            tool->paint(&painter, nullptr, nullptr);
            break;
        }
        if (m_d.rubberBandRect.width() > 0 && m_d.rubberBandRect.height() > 0) {
            painter.setPen(canvasDrawingPen(QColor(49, 106, 197)));
            painter.drawRect(m_d.rubberBandRect);
        }
        break;
    default:
        // In the remaining states an array tool is painted as well, if there is one.
        if (ArrayTool* const tool = m_d.painterInteraction().arrayTool())
            tool->paint(&painter, nullptr, nullptr);
        break;
    }
    m_d.painterInteraction().drawGhostLink(painter);
    // The rotate tool lies above everything else.
    if (m_d.rotateTool() && m_d.rotateTool()->isVisible())
        m_d.rotateTool()->render(painter);
}

void CanvasSceneDrawing::drawTopology(QPainter& painter, QRectF const& exposed)
{
    int const mode = m_d.displayMode();
    // The visibility setting counts only in the two edit views, while editing the topology shows
    // the links whatever the setting or the view.
    bool const shown =
        (m_d.topologyVisible() && (mode == CanvasScenePrivate::Edit || mode == CanvasScenePrivate::RearEdit)) ||
        m_d.state() == CanvasScenePrivate::EditTopology;
    if (shown && m_d.links().count() > 0)
        m_d.links().drawLines(&painter, exposed);
    // The ghost link and the association lines are drawn by the tools that
    // own them.
    if (m_d.state() == CanvasScenePrivate::EditTopology)
        if (HalcyteEditTopologyTool* const tool = m_d.editTopology().editTopologyTool())
            tool->drawTopology(&painter, exposed);
    if (m_d.state() == CanvasScenePrivate::AssociateFixture)
        if (HalcyteAssociationTool* const tool = m_d.association().associationTool())
            tool->drawTopology(&painter, exposed);
}

