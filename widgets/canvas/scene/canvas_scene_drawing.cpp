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

#include <commands/canvas_geometry_operations.h>
#include <models/canvas/geometry/canvas_active_area_geometry.h>
#include <platform_configurations/platform_configuration.h>
#include <widgets/style/halcyte_colours.h>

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

// The platform feature under which a frozen output still shows the frozen
// frame rather than black.
constexpr unsigned int canvasDrawingFreezeShowsFrame = 15;

QPen canvasDrawingPen(QColor const& colour, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, 1, style);
    pen.setCosmetic(true);
    return pen;
}

// A coordinate of the background's rectangle, from values of the project
// file: NaN counts as 0 and the rest is held to a range in which the
// rectangle's corners and sizes are still ints.
int canvasBackgroundCoordinate(double value)
{
    constexpr double limit = double(1 << 29);
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

} // namespace

// ---- Background -------------------------------------------------------------

void CanvasScenePrivate::drawBackground(QPainter& painter, QRectF const& exposed)
{
    QPainterPath region;
    region.addRect(exposed);
    drawVideoPreview(painter, region);
    if (region.isEmpty()) {
        painter.setClipping(false);
        return;
    }
    painter.setClipPath(region, Qt::ReplaceClip);
    if (exposed.intersects(canvasRect)) {
        QRectF const c = canvasRect & exposed;
        QRectF const active = activeAreaRect & c;
        if (active.width() > 0 && active.height() > 0)
            painter.fillRect(active, HalcyteColours::lightGrey);
        // The canvas outside the active area, as a rectangle where the area
        // leaves it whole, since filling a path costs more.
        if (active.isEmpty()) {
            painter.fillRect(c, HalcyteColours::midLightGrey);
        } else if (active != c) {
            QPainterPath canvasPart;
            canvasPart.addRect(c);
            QPainterPath const outside = canvasPart.subtracted(activeAreaPath);
            if (!outside.isEmpty())
                painter.fillPath(outside, HalcyteColours::midLightGrey);
        }
        if (backgroundShown && !backgroundPixmap.isNull()) {
            QRect const exposedPixels(QPoint(qRound(exposed.x()), qRound(exposed.y())),
                                      QPoint(qRound(exposed.x() + exposed.width()) - 1,
                                             qRound(exposed.y() + exposed.height()) - 1));
            if (exposedPixels.intersects(backgroundRect))
                painter.drawPixmap(QRectF(backgroundRect), backgroundPixmap, QRectF(backgroundPixmap.rect()));
        }
        if (m_displayMode == Edit || m_displayMode == RearEdit || m_displayMode == HeatMap)
            drawGrid(painter, c);
        region = region.subtracted(canvasOutline);
        if (region.isEmpty()) {
            painter.setClipping(false);
            return;
        }
        painter.setClipPath(region, Qt::ReplaceClip);
    }
    painter.fillRect(exposed, HalcyteColours::nearBlack);
    painter.setClipping(false);
}

void CanvasScenePrivate::drawVideoPreview(QPainter& painter, QPainterPath& region)
{
    if (m_displayMode != ColourPickerDisplay)
        return;
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    VideoFrameEyeDropper* const dropper = core ? core->videoFrameEyeDropper.get() : nullptr;
    if (!dropper)
        return;
    QPixmap const frame = dropper->framePixmap();
    if (frame.isNull())
        return;
    // The frame fills the active area the eye dropper picks in, so that the
    // pixel under the pointer is the one picked.
    QRectF target = activeAreaRect;
    if (core->canvasActiveArea)
        target = core->canvasActiveArea->geometry().sceneRect();
    painter.drawPixmap(target, frame, QRectF(frame.rect()));
    region = region.subtracted(activeAreaPath);
}

void CanvasScenePrivate::drawGrid(QPainter& painter, QRectF const& rect)
{
    if (!showGrid)
        return;
    double viewScale = 1.0;
    QList<QGraphicsView*> const views = m_scene->views();
    if (!views.isEmpty())
        viewScale = std::abs(views.first()->transform().m11());
    double const unit = viewScale * pixelPitch * gridSpacing;
    // A spacing, pitch or scale of 0 would never reach 5 screen pixels.
    if (!(unit > 0) || !std::isfinite(unit))
        return;
    double e = 1;
    while (unit * e < 5)
        e *= 2;
    double const step = gridSpacing * e;
    double const perStep = pixelPitch * step;
    auto const columns = static_cast<long long>(rect.width() / perStep) + 1;
    auto const rows = static_cast<long long>(rect.height() / perStep) + 1;
    long long const count = columns * rows;
    if (count <= 0)
        return;
    QVector<QPointF> points;
    points.reserve(static_cast<int>(std::min<long long>(count, 1 << 24)));
    double const firstX = std::floor(rect.x() / perStep) * step;
    double const lastX = std::floor((rect.x() + rect.width()) / perStep) * step;
    double const firstY = std::floor(rect.y() / perStep) * step;
    double const lastY = std::floor((rect.y() + rect.height()) / perStep) * step;
    for (double x = firstX; x <= lastX; x += step)
        for (double y = firstY; y <= lastY; y += step)
            points.append(QPointF(x * pixelPitch, y * pixelPitch));
    QPen pen(gridColour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawPoints(points.constData(), points.size());
}

// ---- Overlays ---------------------------------------------------------------

void CanvasScenePrivate::drawForeground(QPainter& painter, QRectF const& exposed)
{
    // The array preview is drawn by the array tools and the handles by the
    // rotate tool.
    if (m_state != IvraMode)
        drawActiveArea(painter, exposed);
    drawTopology(painter, exposed);
    painter.setBrush(Qt::NoBrush);
    switch (m_state) {
    case RubberBandZoom:
        painter.setPen(canvasDrawingPen(Qt::black));
        painter.drawRect(rubberBandRect);
        break;
    case RubberBandSelect:
        painter.setPen(canvasDrawingPen(QColor(49, 106, 197)));
        painter.drawRect(rubberBandRect);
        break;
    case IvraMode:
        if (ArrayTool* const tool = arrayTool()) {
            tool->paint(&painter, nullptr, nullptr);
            break;
        }
        if (rubberBandRect.width() > 0 && rubberBandRect.height() > 0) {
            painter.setPen(canvasDrawingPen(QColor(49, 106, 197)));
            painter.drawRect(rubberBandRect);
        }
        break;
    default:
        if (ArrayTool* const tool = arrayTool())
            tool->paint(&painter, nullptr, nullptr);
        break;
    }
    drawGhostLink(painter);
    // The rotate tool lies above everything else.
    if (m_rotateTool && m_rotateTool->isVisible())
        m_rotateTool->render(painter);
}

void CanvasScenePrivate::drawTopology(QPainter& painter, QRectF const& exposed)
{
    bool const shown = (m_topologyVisible && (m_displayMode == Edit || m_displayMode == RearEdit)) ||
                       m_state == EditTopology;
    if (shown && m_links.count() > 0)
        m_links.drawLines(&painter, exposed);
    // The ghost link and the association lines are drawn by the tools that
    // own them.
    if (m_state == EditTopology)
        if (HalcyteEditTopologyTool* const tool = editTopologyTool())
            tool->drawTopology(&painter, exposed);
    if (m_state == AssociateFixture)
        if (HalcyteAssociationTool* const tool = associationTool())
            tool->drawTopology(&painter, exposed);
}

void CanvasScenePrivate::invalidateGhostLink(QLineF const& ghostLink)
{
    QRectF const r = QRectF(ghostLink.p1(), ghostLink.p2()).normalized().adjusted(-1, -1, 1, 1);
    m_scene->invalidate(ghostLinkRect | r);
    ghostLinkRect = r;
}

// ---- Values drawn from ------------------------------------------------------

void CanvasScenePrivate::setBackgroundImage(double scale, QPointF const& position, QByteArray const& bytes)
{
    QPixmap pixmap;
    // A scale read from the project file: anything but a finite positive
    // number leaves no background to draw.
    if (!bytes.isEmpty() && std::isfinite(scale) && scale > 0) {
        Watchdog::overrideTimeout(60);
        pixmap = QPixmap::fromImage(Gorvik::decodeBoundedImage(bytes));
        Watchdog::clearTimeoutOverride();
    }
    if (!pixmap.isNull()) {
        backgroundPixmap = pixmap;
        backgroundRect = QRect(canvasBackgroundCoordinate(position.x()), canvasBackgroundCoordinate(position.y()),
                               canvasBackgroundCoordinate(pixmap.width() * scale),
                               canvasBackgroundCoordinate(pixmap.height() * scale));
        invalidateScene();
    } else if (!backgroundPixmap.isNull()) {
        backgroundPixmap = QPixmap();
        invalidateScene();
    }
}

void CanvasScenePrivate::refreshCanvasProperties(CanvasProperties const& properties)
{
    bool repaint = false;
    double const pitch = properties.interpolated ? properties.pixelPitch : 1.0;
    bool const pitchChanged = !canvasPropertiesRefreshed || pitch != pixelPitch || std::isnan(pitch) ||
                              std::isnan(pixelPitch);
    if (pitchChanged) {
        pixelPitch = pitch;
        gridOrigin = QPointF(pitch / 2, pitch / 2);
        for (CanvasFixture* item : m_fixtureItems)
            if (item)
                item->recacheGeometry();
    }
    QSize const size = properties.capacity.size;
    bool const sizeChanged = size != canvasSize;
    if (sizeChanged)
        canvasSize = size;
    if (sizeChanged || pitchChanged) {
        canvasRect = QRectF(0, 0, size.width() * pitch, size.height() * pitch);
        canvasOutline = QPainterPath();
        canvasOutline.addRect(canvasRect);
        sceneRect = HalcyteOperations::getCanvasSceneSize(size, pitch);
        m_scene->setSceneRect(sceneRect);
        repaint = true;
    }
    if (properties.gridSpacing != gridSpacing || !canvasPropertiesRefreshed) {
        gridSpacing = properties.gridSpacing;
        repaint = repaint || showGrid;
    }
    if (properties.gridColour != gridColour || !canvasPropertiesRefreshed) {
        gridColour = properties.gridColour;
        repaint = repaint || showGrid;
    }
    if (properties.backgroundVisible != backgroundShown || !canvasPropertiesRefreshed) {
        backgroundShown = properties.backgroundVisible;
        repaint = true;
    }
    if (properties.canvasEditsEnabled != canvasEditsEnabled) {
        canvasEditsEnabled = properties.canvasEditsEnabled;
        // The rotate tool's action follows with the rotate tool.
        if (!canvasEditsEnabled)
            hoveredActiveAreaEdges = Gorvik::Edges();
    }
    canvasPropertiesRefreshed = true;
    if (properties.groupNamesVisible != groupNamesShown) {
        groupNamesShown = properties.groupNamesVisible;
        for (auto const& entry : m_groupItems)
            entry.second->setShowName(groupNamesShown);
        if (HalcyteActions::showGroupNames && HalcyteActions::showGroupNames->isChecked() != groupNamesShown) {
            // The action's slot would run the command that brought this value.
            bool const blocked = HalcyteActions::showGroupNames->blockSignals(true);
            HalcyteActions::showGroupNames->setChecked(groupNamesShown);
            HalcyteActions::showGroupNames->blockSignals(blocked);
        }
        repaint = true;
    }
    if (repaint)
        invalidateScene();
}

void CanvasScenePrivate::refreshVideoModeState(VideoModeState const& state)
{
    bool frozenBlack = false;
    if (state.freezeEnabled && m_platformConfiguration) {
        std::shared_ptr<PlatformDefinition> const& definition = m_platformConfiguration->getPlatformDefinition();
        frozenBlack = definition && !definition->hasCapability(canvasDrawingFreezeShowsFrame);
    }
    bool const blanked = state.blackoutEnabled || frozenBlack;
    if (blanked == videoBlanked)
        return;
    videoBlanked = blanked;
    if (m_displayMode >= WholeVideo)
        m_scene->invalidate(activeAreaRect, QGraphicsScene::BackgroundLayer);
}

void CanvasScenePrivate::onActiveAreaGeometryChanged(QRectF oldRect, QRectF newRect)
{
    activeAreaRect = newRect;
    activeAreaPath = QPainterPath();
    activeAreaPath.addRect(newRect);
    if (m_state == EditActiveArea)
        for (CanvasToolTip* tip : {m_topLeftToolTip, m_sizeToolTip})
            if (tip && tip->isVisible()) {
                tip->hide();
                tip->show();
            }
    m_scene->invalidate(oldRect | newRect);
}

void CanvasScenePrivate::handlePreferenceValueChange(unsigned int id, QVariant const& value)
{
    switch (id) {
    case 2:
        snapToFixturePreference = value.toBool();
        break;
    case 3: {
        bool const shown = value.toBool();
        if (shown != showGrid) {
            showGrid = shown;
            invalidateScene();
        }
        break;
    }
    case 4:
        snapToGrid = value.toBool();
        break;
    case 5:
        selectionMode = value.toInt();
        break;
    default:
        break;
    }
}

// ---- Helpers of the gestures ------------------------------------------------

Qt::ItemSelectionMode CanvasScenePrivate::selectionModeToQt(int mode, QPointF const& start, QPointF const& current)
{
    switch (mode) {
    case 1:
        return Qt::IntersectsItemShape;
    case 2:
        return start.x() > current.x() ? Qt::IntersectsItemShape : Qt::ContainsItemBoundingRect;
    default:
        return Qt::ContainsItemBoundingRect;
    }
}

double CanvasScenePrivate::zoomFactor(QGraphicsSceneMouseEvent const& event)
{
    double const s = QLineF(event.lastScenePos(), event.scenePos()).length();
    double const p = QLineF(QPointF(event.lastScreenPos()), QPointF(event.screenPos())).length();
    return p == 0 ? 0.0 : s / p;
}
