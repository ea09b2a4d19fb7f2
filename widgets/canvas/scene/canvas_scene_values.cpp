/*
 * Turns values handed in from outside (background image, canvas properties, video mode, active
 * area, preferences) into the state the scene is drawn from and the snapping code reads. Where a
 * setter compares a new value with the stored one, it repaints only when the visible result
 * changes. The property refresh collects its changes in one flag and invalidates once at the end,
 * and its first call treats the compared geometry, grid and background values as changed. The two
 * helpers at the end serve mouse gestures and use only their arguments.
 */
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

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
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

// A coordinate of the background's rectangle, from values of the project
// file: NaN counts as 0 and the rest is held to a range in which the
// rectangle's corners and sizes are still ints.
int canvasBackgroundCoordinate(double value)
{
    // A corner and a size of at most 2^29 each put the far side at 2^30 at most, which still fits
    // a 32-bit int.
    constexpr double limit = double(1 << 29);
    if (std::isnan(value))
        return 0;
    // NaN has to be gone by now, because clamp would pass it through and the cast would be
    // undefined. Infinities end at the limit, and fractions are cut toward zero: -3.7 becomes -3.
    return static_cast<int>(std::clamp(value, -limit, limit));
}

} // namespace

void CanvasScenePrivate::invalidateGhostLink(QLineF const& ghostLink)
{
    // A link may run right to left or upwards, hence normalized(). The margin of one unit gives a
    // horizontal or vertical link, whose rectangle has no height or width, an area to invalidate.
    QRectF const r = QRectF(ghostLink.p1(), ghostLink.p2()).normalized().adjusted(-1, -1, 1, 1);
    // Uniting with the previous rectangle also erases the link where it was last drawn.
    m_scene->invalidate(ghostLinkRect | r);
    ghostLinkRect = r;
}

// ---- Values drawn from ------------------------------------------------------

void CanvasScenePrivate::setBackgroundImage(double scale, QPointF const& position, QImage const& image)
{
    QPixmap pixmap;
    // A scale read from the project file: anything but a finite positive
    // number leaves no background to draw.
    if (!image.isNull() && std::isfinite(scale) && scale > 0)
        pixmap = QPixmap::fromImage(image);
    if (!pixmap.isNull()) {
        backgroundPixmap = pixmap;
        // The position is not scaled, only the size: a 1920 x 1080 image at scale 0.5 covers 960 x
        // 540 units from `position`.
        backgroundRect = QRect(canvasBackgroundCoordinate(position.x()), canvasBackgroundCoordinate(position.y()),
                               canvasBackgroundCoordinate(pixmap.width() * scale),
                               canvasBackgroundCoordinate(pixmap.height() * scale));
        invalidateScene();
    } else if (!backgroundPixmap.isNull()) {
        // Only the pixmap is cleared; backgroundRect keeps its last value. With no background
        // before or after the call, nothing is repainted.
        backgroundPixmap = QPixmap();
        invalidateScene();
    }
}

void CanvasScenePrivate::refreshCanvasProperties(CanvasProperties const& properties)
{
    bool repaint = false;
    // Without interpolation one canvas pixel is one scene unit, whatever pitch the properties
    // carry.
    double const pitch = properties.interpolated ? properties.pixelPitch : 1.0;
    // NaN compares unequal even to itself, so a NaN pitch counts as changed on each call.
    bool const pitchChanged = !canvasPropertiesRefreshed || pitch != pixelPitch || std::isnan(pitch) ||
                              std::isnan(pixelPitch);
    if (pitchChanged) {
        pixelPitch = pitch;
        // The centre of the first pixel: a pitch of 4 gives (2, 2). CanvasSnapping::snapFixture
        // rounds fixture positions relative to this point.
        gridOrigin = QPointF(pitch / 2, pitch / 2);
        // Runs after the new pitch and origin are stored. The list may hold null entries.
        for (CanvasFixture* item : m_fixtureItems)
            if (item)
                item->recacheGeometry();
    }
    QSize const size = properties.capacity.size;
    bool const sizeChanged = size != canvasSize;
    if (sizeChanged)
        canvasSize = size;
    if (sizeChanged || pitchChanged) {
        // Capacity is in pixels and the rectangle in scene units, so either one changing rebuilds
        // it: 1920 x 1080 at pitch 2 gives 3840 x 2160.
        canvasRect = QRectF(0, 0, size.width() * pitch, size.height() * pitch);
        canvasOutline = QPainterPath();
        canvasOutline.addRect(canvasRect);
        sceneRect = HalcyteOperations::getCanvasSceneSize(size, pitch);
        m_scene->setSceneRect(sceneRect);
        repaint = true;
    }
    // The spacing is stored even while the grid is hidden, since snapStep() uses it regardless of
    // showGrid; only the repaint depends on the grid being shown.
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
    // Set only after the last test that reads it. Set earlier, it would let the first call skip
    // values that happen to equal the members' initial ones.
    canvasPropertiesRefreshed = true;
    if (properties.groupNamesVisible != groupNamesShown) {
        groupNamesShown = properties.groupNamesVisible;
        for (auto const& entry : m_groupItems)
            entry.second->setShowName(groupNamesShown);
        if (HalcyteActions::showGroupNames && HalcyteActions::showGroupNames->isChecked() != groupNamesShown) {
            // The action's slot would run the command that brought this value.
            bool const blocked = HalcyteActions::showGroupNames->blockSignals(true);
            HalcyteActions::showGroupNames->setChecked(groupNamesShown);
            // Restores the earlier blocking state instead of unblocking outright, so a block set
            // by a caller survives.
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
        // A freeze blanks the output only when a platform definition is at hand and lacks the
        // capability; without a definition the frozen frame counts as shown.
        frozenBlack = definition && !definition->hasCapability(canvasDrawingFreezeShowsFrame);
    }
    bool const blanked = state.blackoutEnabled || frozenBlack;
    if (blanked == videoBlanked)
        return;
    videoBlanked = blanked;
    // The new state is stored in every display mode, but only modes from WholeVideo upwards need
    // the background layer repainted.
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
    // Covers the old place as well as the new one, so the vacated part is redrawn.
    m_scene->invalidate(oldRect | newRect);
}

// Unknown ids are ignored. Only the grid's visibility repaints at once; the other values are just
// stored.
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
        // The drag's direction decides: from x = 100 to 40 touching an item is enough, from 40 to
        // 100 it must lie wholly inside. A purely vertical drag counts as the latter.
        return start.x() > current.x() ? Qt::IntersectsItemShape : Qt::ContainsItemBoundingRect;
    default:
        return Qt::ContainsItemBoundingRect;
    }
}

// Scene units travelled per screen pixel since the last event: 25 units over 10 pixels give 2.5.
// The result is 0 when the pointer did not move on screen, so a caller must not divide by it
// unchecked.
double CanvasScenePrivate::zoomFactor(QGraphicsSceneMouseEvent const& event)
{
    double const s = QLineF(event.lastScenePos(), event.scenePos()).length();
    double const p = QLineF(QPointF(event.lastScreenPos()), QPointF(event.screenPos())).length();
    return p == 0 ? 0.0 : s / p;
}
