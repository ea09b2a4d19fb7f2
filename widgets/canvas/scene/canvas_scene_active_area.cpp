// Moving and resizing the video active area with the mouse: the hover edges
// and their cursors, the gesture with its snapping, limits and aspect-ratio
// lock, the two pixel read-outs and the area's outline.

#include "canvas_scene_private.h"

#include "canvas_tool_tip.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/canvas_active_area.h>
#include <models/presets/preset_editor.h>
#include <appengine/processor_ui_core.h>

#include <widgets/canvas/active_area_rect_constrainer.h>
#include <widgets/canvas/canvas_active_area_geometry.h>

#include <platform_configurations/platform_configuration.h>

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// The context must match the one the strings are listed under in the translations, since the
// lookup goes by context and text.
QString activeAreaEditText(char const* text)
{
    return QCoreApplication::translate("CanvasScenePrivate", text);
}

// Cosmetic, so the line stays 3 device pixels wide at any zoom. The square cap reaches half a
// width past each end, which closes the corners between sides drawn as separate lines.
QPen activeAreaEditPen(QColor const& colour, Qt::PenStyle style)
{
    QPen pen(colour, 3.0, style, Qt::SquareCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}

// One canvas pixel coordinate of a scene length, rounded to the nearest
// pixel; without a pitch there are no pixels.
int activeAreaPixels(double value, double pitch)
{
    // Written as a negation so that a NaN pitch is caught along with zero and negative ones. With
    // a pitch of 4, a length of 10 gives 2.5 and rounds to 3.
    if (!(pitch > 0))
        return 0;
    return qRound(value / pitch);
}

constexpr int activeAreaTopLeft = Gorvik::TopEdge | Gorvik::LeftEdge;
constexpr int activeAreaTopRight = Gorvik::TopEdge | Gorvik::RightEdge;
constexpr int activeAreaBottomLeft = Gorvik::LeftEdge | Gorvik::BottomEdge;
constexpr int activeAreaBottomRight = Gorvik::BottomEdge | Gorvik::RightEdge;

// Left and right swapped: what the user sees of scene edges in the rear view.
Gorvik::Edges activeAreaMirrored(Gorvik::Edges edges)
{
    // Top and bottom pass through. Left and right are tested on the original edges, not on the
    // result, so one swap cannot undo the other: top-left becomes top-right.
    Gorvik::Edges mirrored = edges & Gorvik::Edges(Gorvik::TopEdge | Gorvik::BottomEdge);
    if (edges.testFlag(Gorvik::LeftEdge))
        mirrored |= Gorvik::RightEdge;
    if (edges.testFlag(Gorvik::RightEdge))
        mirrored |= Gorvik::LeftEdge;
    return mirrored;
}

bool activeAreaIsCorner(Gorvik::Edges edges)
{
    // Compares the whole value, so a single edge, no edge or a pair of opposite edges is not a
    // corner.
    int const e = static_cast<int>(edges);
    return e == activeAreaTopLeft || e == activeAreaTopRight || e == activeAreaBottomLeft ||
           e == activeAreaBottomRight;
}

} // namespace

// ---- Reading the area ---------------------------------------------------------

void CanvasScenePrivate::followActiveArea()
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    if (!core || !core->canvasActiveArea)
        return;
    CanvasActiveAreaGeometry const& area = core->canvasActiveArea->geometry();
    // Dropping the earlier connection first keeps repeated calls from stacking up connections,
    // which would run the handler several times for one change.
    disconnect(m_activeAreaConnection);
    m_activeAreaConnection = connect(&area, &CanvasActiveAreaGeometry::geometryChanged, this,
                                     &CanvasScenePrivate::onActiveAreaGeometryChanged);
    // The signal tells only of later changes, so a rectangle that already differs is handed to the
    // handler here, old one first.
    if (area.sceneRect() != activeAreaRect)
        onActiveAreaGeometryChanged(activeAreaRect, area.sceneRect());
}

QRectF CanvasScenePrivate::currentActiveAreaRect() const
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    // Without an active area in the engine the last rectangle the scene stored still answers.
    if (!core || !core->canvasActiveArea)
        return activeAreaRect;
    return core->canvasActiveArea->geometry().sceneRect();
}

bool CanvasScenePrivate::activeAreaEditable() const
{
    // The preset editor is required too, because the gesture writes its result and its ratio lock
    // through it.
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    return canvasEditsEnabled && core && core->canvasActiveArea && core->canvasActiveArea->geometry().isEditable() &&
           m_engine.presetEditor;
}

QRect CanvasScenePrivate::activeAreaPixelRect(QRectF const& rect) const
{
    // Position and size are rounded separately, so moving an area never changes its pixel size.
    // The right edge may then differ from its own rounding: at pitch 1, x 10.4 and width 20.4 give
    // 10 and 20, while the edge at 30.8 would round to 31.
    double const p = pixelPitch;
    return QRect(activeAreaPixels(rect.x(), p), activeAreaPixels(rect.y(), p), activeAreaPixels(rect.width(), p),
                 activeAreaPixels(rect.height(), p));
}

Gorvik::Edges CanvasScenePrivate::activeAreaMoveHandle() const
{
    // The handle is the corner the user sees at the top left, given as scene edges: in the rear
    // view that is the scene's top-right.
    return Gorvik::Edges(m_rearView ? activeAreaTopRight : activeAreaTopLeft);
}

// ---- Hover ----------------------------------------------------------------------

void CanvasScenePrivate::updateActiveAreaHover(QGraphicsSceneMouseEvent const& event)
{
    Gorvik::Edges edges;
    if (activeAreaEditable()) {
        double const u = 3 * zoomFactor(event);
        QRectF const a = currentActiveAreaRect();
        double const l = a.left();
        double const t = a.top();
        double const r = l + a.width();
        double const b = t + a.height();
        QPointF const pos = event.scenePos();
        double const x = pos.x();
        double const y = pos.y();
        // The band runs u past both ends of a side, so a corner can also be grabbed from slightly
        // outside the area.
        bool const insideVertically = t - u <= y && y <= b + u;
        bool const insideHorizontally = l - u <= x && x <= r + u;
        // Right is tried before left, and bottom before top, so opposite edges are never set
        // together. For an area 4 wide with u at 3, a pointer in the middle is within reach of
        // both sides and takes the right one.
        if (std::abs(x - r) <= u && insideVertically)
            edges |= Gorvik::RightEdge;
        else if (std::abs(x - l) <= u && insideVertically)
            edges |= Gorvik::LeftEdge;
        if (std::abs(y - b) <= u && insideHorizontally)
            edges |= Gorvik::BottomEdge;
        else if (std::abs(y - t) <= u && insideHorizontally)
            edges |= Gorvik::TopEdge;
    }
    // Stored even when empty, which clears an earlier hover once the area is no longer editable.
    // The gesture reads these edges to decide what it drags.
    hoveredActiveAreaEdges = edges;
    PresetEditor* const editor = m_engine.presetEditor.get();
    bool const locked = editor && editor->activeAreaAspectRatioLock() != FreeAspectRatio;
    setCursorForEdges(edges, true, locked);
}

void CanvasScenePrivate::setCursorForEdges(Gorvik::Edges edges, bool moveHandle, bool ratioLocked)
{
    // The rear view shows the canvas mirrored: the cursor follows what the
    // user sees, so the visual top-left corner is the hand in both views.
    Gorvik::Edges const seen = m_rearView ? activeAreaMirrored(edges) : edges;
    Qt::CursorShape shape = Qt::ArrowCursor;
    bool set = true;
    // With the ratio locked, a single edge shows the diagonal of a corner: top that of the
    // top-right, left that of the bottom-left, bottom and right that of the bottom-right.
    // startActiveAreaEdit swaps the edges for the same corners under a fixed ratio.
    switch (static_cast<int>(seen)) {
    case Gorvik::TopEdge:
        shape = ratioLocked ? Qt::SizeBDiagCursor : Qt::SizeVerCursor;
        break;
    case Gorvik::BottomEdge:
        shape = ratioLocked ? Qt::SizeFDiagCursor : Qt::SizeVerCursor;
        break;
    case Gorvik::LeftEdge:
        shape = ratioLocked ? Qt::SizeBDiagCursor : Qt::SizeHorCursor;
        break;
    case Gorvik::RightEdge:
        shape = ratioLocked ? Qt::SizeFDiagCursor : Qt::SizeHorCursor;
        break;
    case activeAreaTopLeft:
        shape = moveHandle ? Qt::OpenHandCursor : Qt::SizeFDiagCursor;
        break;
    case activeAreaBottomRight:
        shape = Qt::SizeFDiagCursor;
        break;
    case activeAreaBottomLeft:
    case activeAreaTopRight:
        shape = Qt::SizeBDiagCursor;
        break;
    // With no edge under the pointer the cursor is unset below, not set to an arrow, so the item
    // stops imposing one.
    default:
        set = false;
        break;
    }
    // Mirroring a single vertical edge changes nothing, but its locked
    // diagonal is seen the other way round.
    if (m_rearView && ratioLocked && (seen == Gorvik::TopEdge || seen == Gorvik::BottomEdge))
        shape = shape == Qt::SizeBDiagCursor ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    if (set)
        setCursor(QCursor(shape));
    else
        unsetCursor();
}

// ---- The gesture ----------------------------------------------------------------

void CanvasScenePrivate::startActiveAreaEdit(bool cmdHeld)
{
    PresetEditor* const editor = m_engine.presetEditor.get();
    if (!editor)
        return;
    AspectRatioLock const lock = editor->activeAreaAspectRatioLock();
    Gorvik::Edges const moveHandle = activeAreaMoveHandle();
    // The rules below are written for the front view; the rear view applies
    // them to the mirrored edges, as the hover and the cursors do.
    Gorvik::Edges const seen = m_rearView ? activeAreaMirrored(hoveredActiveAreaEdges) : hoveredActiveAreaEdges;
    bool const singleEdge = seen == Gorvik::TopEdge || seen == Gorvik::LeftEdge || seen == Gorvik::BottomEdge ||
                            seen == Gorvik::RightEdge;
    // One side alone cannot change under a fixed ratio, so a single edge is replaced by a corner
    // and dragged as that corner.
    if ((lock == AspectRatio4x3 || lock == AspectRatio16x9) && singleEdge) {
        Gorvik::Edges corner;
        if (seen == Gorvik::TopEdge)
            corner = Gorvik::Edges(activeAreaTopRight);
        else if (seen == Gorvik::LeftEdge)
            corner = Gorvik::Edges(activeAreaBottomLeft);
        else
            corner = Gorvik::Edges(activeAreaBottomRight);
        // The corner was chosen as the user sees it. Resizing works on scene edges, so the rear
        // view mirrors it back.
        hoveredActiveAreaEdges = m_rearView ? activeAreaMirrored(corner) : corner;
        activeAreaCornerDrag = true;
    } else {
        // The move handle is a corner as well, but dragging it moves the area, so it does not
        // count as a corner drag.
        activeAreaCornerDrag = activeAreaIsCorner(hoveredActiveAreaEdges) && hoveredActiveAreaEdges != moveHandle;
    }
    // This is the gesture's working rectangle, not a fixed starting point: each move or resize
    // step overwrites it.
    activeAreaEditStart = currentActiveAreaRect();
    AspectRatioLock effective = lock;
    // The lock is left alone here. A free ratio still records the current proportions, so that the
    // lock can be taken up later in the gesture; a height of 0 gives 1.
    if (!activeAreaCornerDrag || lock != FreeAspectRatio || cmdHeld) {
        if (lock == AspectRatio4x3)
            activeAreaAspectRatio = 4.0 / 3.0;
        else if (lock == AspectRatio16x9)
            activeAreaAspectRatio = 16.0 / 9.0;
        else
            activeAreaAspectRatio = activeAreaEditStart.height() > 0
                                        ? activeAreaEditStart.width() / activeAreaEditStart.height()
                                        : 1.0;
    } else {
        // A corner dragged with a free lock and without Cmd keeps its starting proportions: an
        // area of 800 by 400 is held at 2. endActiveAreaEdit sets the lock free again.
        editor->setActiveAreaAspectRatioLock(KeepAspectRatio);
        effective = KeepAspectRatio;
        activeAreaAspectRatio =
            activeAreaEditStart.height() > 0 ? activeAreaEditStart.width() / activeAreaEditStart.height() : 1.0;
    }
    // From this state on drawActiveArea paints the working rectangle, which is why that is filled
    // in first.
    setState(EditActiveArea);
    // This call creates the read-outs when they do not exist yet, so it has to come before show().
    // Passing all edges fills in both of them.
    refreshActiveAreaTooltips(Gorvik::allEdges());
    m_topLeftToolTip->show();
    m_sizeToolTip->show();
    if (hoveredActiveAreaEdges == moveHandle)
        setCursor(QCursor(Qt::ClosedHandCursor));
    // Only a ratio that Cmd can release gets the hint, so a fixed 4:3 or 16:9 shows none.
    // endActiveAreaEdit pops it under the matching condition.
    if (activeAreaCornerDrag && (effective == FreeAspectRatio || effective == KeepAspectRatio))
        pushStatusTip([] { return activeAreaEditText("Hold Cmd to change aspect ratio"); });
}

void CanvasScenePrivate::editActiveArea(QPointF const& scenePos, bool altHeld)
{
    if (hoveredActiveAreaEdges == activeAreaMoveHandle())
        moveActiveArea(scenePos, altHeld);
    else
        resizeActiveArea(scenePos, altHeld);
    // Each step is committed with the edges being dragged; the end of the gesture commits once
    // more with none.
    commitActiveAreaEdit(hoveredActiveAreaEdges);
}

void CanvasScenePrivate::moveActiveArea(QPointF const& scenePos, bool altHeld)
{
    QRectF const old = activeAreaEditStart;
    // The pointer becomes the corner itself: no offset from where the handle was grabbed is kept.
    QRectF candidate(scenePos, activeAreaEditStart.size());
    // In the rear view the pointer holds the visual top-left, the scene's top-right.
    if (m_rearView)
        candidate.moveLeft(scenePos.x() - activeAreaEditStart.width());
    QPointF delta(0, 0);
    bool snappedX = false;
    bool snappedY = false;
    // Alt switches off snapping to the canvas edges.
    if (!altHeld)
        snapToRect(candidate, Gorvik::allEdges(), canvasRect, snapTolerance(), QPointF(0, 0), delta, snappedX,
                   snappedY);
    // Alt reverses the preference for fixture snapping: on with the preference set and no Alt, or
    // with Alt and the preference off. It runs only while at least one axis has not snapped to the
    // canvas.
    if (!(snappedX && snappedY) && altHeld != snapToFixturePreference)
        snapToFixtures(candidate, delta, snappedX, snappedY, nullptr);
    activeAreaEditStart.moveTopLeft(candidate.topLeft() + delta);
    // The limits come after snapping, so they have the last word on a snapped position.
    if (m_platformConfiguration)
        if (ActiveAreaRectConstrainer const* const constrainer = m_platformConfiguration->activeAreaConstrainer())
            constrainer->constrain(activeAreaEditStart, Gorvik::Edges(activeAreaTopLeft));
    activeAreaRect = activeAreaEditStart;
    activeAreaPath = QPainterPath();
    activeAreaPath.addRect(activeAreaRect);
    refreshActiveAreaTooltips(hoveredActiveAreaEdges);
    // The union covers the old outline too, which would otherwise stay on screen.
    m_scene->invalidate(old | activeAreaEditStart);
}

void CanvasScenePrivate::resizeActiveArea(QPointF const& scenePos, bool altHeld)
{
    PresetEditor* const editor = m_engine.presetEditor.get();
    if (!editor)
        return;
    Gorvik::Edges const e = hoveredActiveAreaEdges;
    int const edges = static_cast<int>(e);
    double x = activeAreaEditStart.x();
    double y = activeAreaEditStart.y();
    double w = activeAreaEditStart.width();
    double h = activeAreaEditStart.height();
    double const r = activeAreaAspectRatio > 0 ? activeAreaAspectRatio : 1.0;
    bool const locked = editor->activeAreaAspectRatioLock() != FreeAspectRatio;
    QPointF p = scenePos;
    double W = w;
    double H = h;
    if (!(activeAreaCornerDrag && locked)) {
        // The probe is the part that follows the pointer: a point for a corner, or a line without
        // thickness along the whole side for a single edge, so that the full side can meet a
        // fixture.
        QRectF probe(scenePos, QSizeF(0, 0));
        if (edges == Gorvik::TopEdge || edges == Gorvik::BottomEdge)
            probe = QRectF(x, scenePos.y(), w, 0);
        else if (edges == Gorvik::LeftEdge || edges == Gorvik::RightEdge)
            probe = QRectF(scenePos.x(), y, 0, h);
        QPointF delta(0, 0);
        bool snappedX = false;
        bool snappedY = false;
        if (!altHeld)
            snapToRect(probe, e, canvasRect, snapTolerance(), QPointF(0, 0), delta, snappedX, snappedY);
        if (!(snappedX && snappedY) && altHeld != snapToFixturePreference)
            snapToFixtures(probe, delta, snappedX, snappedY, nullptr);
        p = scenePos + delta;
        // The height is measured from the opposite edge, which stays put: with y 100, h 50 and the
        // top dragged to 120, H is 30.
        if (e.testFlag(Gorvik::TopEdge))
            H = (y + h) - p.y();
        else if (e.testFlag(Gorvik::BottomEdge))
            H = p.y() - y;
    } else {
        // The pointer is projected onto the kept ratio; no snapping.
        double dx = 0;
        double dy = 0;
        switch (edges) {
        // Each case measures dx and dy from the fixed opposite corner, at least 0, and extends the
        // side that is too short for the ratio. With a ratio of 2, dx 100 and dy 80 give 1.25, so
        // the width becomes 160; dx 300 and dy 100 give 3, so the height becomes 150.
        case activeAreaBottomLeft:
            dx = std::max(x + w - p.x(), 0.0);
            dy = std::max(p.y() - y, 0.0);
            if (dx / dy <= r)
                p.setX(x + w - r * dy);
            else
                p.setY(y + dx / r);
            H = p.y() - y;
            break;
        case activeAreaBottomRight:
            dx = std::max(p.x() - x, 0.0);
            dy = std::max(p.y() - y, 0.0);
            if (dx / dy > r)
                p.setY(y + dx / r);
            else
                p.setX(x + r * dy);
            H = p.y() - y;
            break;
        case activeAreaTopRight:
            dx = std::max(p.x() - x, 0.0);
            dy = std::max(y + h - p.y(), 0.0);
            if (dx / dy <= r)
                p.setX(x + r * dy);
            else
                p.setY(y + h - dx / r);
            H = (y + h) - p.y();
            break;
        case activeAreaTopLeft:
            // Only a resize corner in the rear view, where it is seen top-right.
            dx = std::max(x + w - p.x(), 0.0);
            dy = std::max(y + h - p.y(), 0.0);
            if (dx / dy <= r)
                p.setX(x + w - r * dy);
            else
                p.setY(y + h - dx / r);
            H = (y + h) - p.y();
            break;
        // Edges that form no corner leave the area as it was.
        default:
            return;
        }
    }
    // Taken after both branches because snapping or the projection may have moved p.x.
    if (e.testFlag(Gorvik::LeftEdge))
        W = (x + w) - p.x();
    else if (e.testFlag(Gorvik::RightEdge))
        W = p.x() - x;

    double const pitch = pixelPitch;
    ActiveAreaRectConstrainer const* const constrainer =
        m_platformConfiguration ? m_platformConfiguration->activeAreaConstrainer() : nullptr;
    if (constrainer) {
        // The limits are counted in pixels, while W and H are scene lengths.
        double const minW = constrainer->getMinimumWidth() * pitch;
        double const maxW = constrainer->getMaximumWidth() * pitch;
        double const minH = constrainer->getMinimumHeight() * pitch;
        double const maxH = constrainer->getMaximumHeight() * pitch;
        // The width is limited first and the height after it, and under a lock each correction
        // recomputes the other side. With a ratio of 2, maxW 1000 and maxH 400, a width of 1200
        // becomes 1000 by 500, then 800 by 400.
        if (W >= minW) {
            if (W > maxW) {
                W = maxW;
                if (locked)
                    H = maxW / r;
            }
            if (H < minH) {
                H = minH;
                if (locked)
                    W = r * minH;
            } else if (H > maxH) {
                H = maxH;
                if (locked)
                    W = r * maxH;
            }
        } else {
            // This also catches a negative width, from a pointer dragged past the opposite side.
            W = minW;
            if (!locked) {
                // std::clamp is undefined when its lower bound exceeds the upper one, so the upper
                // bound is raised to at least minH.
                H = std::clamp(H, minH, std::max(minH, maxH));
            } else {
                // The height follows the minimum width and may then widen the area again: with a
                // ratio of 2, minW 100 and minH 80, the height goes from 50 to 80 and the width to
                // 160.
                H = minW / r;
                if (H < minH) {
                    H = minH;
                    W = r * minH;
                } else if (H > maxH) {
                    H = maxH;
                    W = r * maxH;
                }
            }
        }
    }

    QRectF const old = activeAreaEditStart;
    if (e.testFlag(Gorvik::TopEdge)) {
        // The bottom edge stays where it was, so y takes up the change in height. It is derived
        // from H and not from the pointer, because the limits may have altered H.
        y = y + h - H;
        h = H;
    } else if (e.testFlag(Gorvik::BottomEdge)) {
        h = H;
    }
    if (e.testFlag(Gorvik::LeftEdge)) {
        // Likewise the right edge is held and x takes up the change in width.
        x = x + w - W;
        w = W;
    } else if (e.testFlag(Gorvik::RightEdge)) {
        w = W;
    }
    activeAreaEditStart = QRectF(x, y, w, h);
    activeAreaRect = activeAreaEditStart;
    activeAreaPath = QPainterPath();
    activeAreaPath.addRect(activeAreaRect);
    refreshActiveAreaTooltips(e);
    m_scene->invalidate(old | activeAreaEditStart);
}

void CanvasScenePrivate::commitActiveAreaEdit(Gorvik::Edges edges)
{
    // The gesture works in scene lengths and the editor takes whole pixels, so the conversion sits
    // in the one place all commits pass through.
    if (PresetEditor* const editor = m_engine.presetEditor.get())
        editor->setActiveArea(activeAreaPixelRect(activeAreaEditStart), edges);
}

void CanvasScenePrivate::endActiveAreaEdit()
{
    if (m_topLeftToolTip)
        m_topLeftToolTip->hide();
    if (m_sizeToolTip)
        m_sizeToolTip->hide();
    // The last commit names no edges and goes out before the gesture's lock is released below.
    commitActiveAreaEdit(Gorvik::Edges());
    if (PresetEditor* const editor = m_engine.presetEditor.get()) {
        AspectRatioLock const lock = editor->activeAreaAspectRatioLock();
        // KeepAspectRatio does not outlast a gesture, whereas a fixed ratio is left standing. The
        // hint is popped in both branches because Cmd may have set the lock free in the meantime.
        if (lock == KeepAspectRatio) {
            editor->setActiveAreaAspectRatioLock(FreeAspectRatio);
            if (activeAreaCornerDrag)
                popStatusTip();
        } else if (activeAreaCornerDrag && lock == FreeAspectRatio) {
            popStatusTip();
        }
    }
    activeAreaCornerDrag = false;
    setState(Idle);
    if (hoveredActiveAreaEdges == activeAreaMoveHandle())
        setCursor(QCursor(Qt::OpenHandCursor));
    // The committed area was rounded to pixels and may differ from the dragged one, so the stored
    // rectangle is read back and both are repainted.
    QRectF const edited = activeAreaEditStart;
    QRectF const current = currentActiveAreaRect();
    activeAreaRect = current;
    activeAreaPath = QPainterPath();
    activeAreaPath.addRect(current);
    m_scene->invalidate(current | edited);
}

bool CanvasScenePrivate::activeAreaCommandKeyPressed(bool altHeld)
{
    PresetEditor* const editor = m_engine.presetEditor.get();
    // False tells the caller that no kept ratio was there to release.
    if (!editor || editor->activeAreaAspectRatioLock() != KeepAspectRatio)
        return false;
    editor->setActiveAreaAspectRatioLock(FreeAspectRatio);
    // Stands in for the pointer when the mouse is not over a graphics view.
    QPointF scenePos = activeAreaEditStart.bottomRight();
    if (auto const* const view = qobject_cast<QGraphicsView const*>(m_mouseView.data()))
        scenePos = view->mapToScene(view->viewport()->mapFromGlobal(QCursor::pos()));
    // Resizing at once makes the area follow the pointer without waiting for the next mouse move.
    resizeActiveArea(scenePos, altHeld);
    commitActiveAreaEdit(hoveredActiveAreaEdges);
    return true;
}

void CanvasScenePrivate::activeAreaCommandKeyReleased()
{
    PresetEditor* const editor = m_engine.presetEditor.get();
    // Only the lock comes back here. activeAreaAspectRatio still holds the ratio from the start of
    // the gesture, so the area returns to it at the next resize step.
    if (editor && editor->activeAreaAspectRatioLock() == FreeAspectRatio)
        editor->setActiveAreaAspectRatioLock(KeepAspectRatio);
}

// ---- Read-outs and outline --------------------------------------------------------

void CanvasScenePrivate::refreshActiveAreaTooltips(Gorvik::Edges edges)
{
    // Looping over the addresses of the members lets a read-out be created on first use and stored
    // in place. Adding it to the scene hands over its ownership.
    for (CanvasToolTip** tip : {&m_topLeftToolTip, &m_sizeToolTip}) {
        if (*tip)
            continue;
        *tip = new CanvasToolTip;
        (*tip)->hide();
        m_scene->addItem(*tip);
    }
    double const p = pixelPitch;
    QRectF const& a = activeAreaEditStart;
    // Dragging only the bottom or right leaves this corner where it is, so its read-out needs no
    // refresh.
    if (edges.testFlag(Gorvik::TopEdge) || edges.testFlag(Gorvik::LeftEdge)) {
        m_topLeftToolTip->setCorner(m_rearView ? CanvasToolTip::TopRight : CanvasToolTip::TopLeft);
        m_topLeftToolTip->setPos(a.topLeft());
        m_topLeftToolTip->setText(
            activeAreaEditText("%1px, %2px").arg(activeAreaPixels(a.x(), p)).arg(activeAreaPixels(a.y(), p)));
    }
    m_sizeToolTip->setCorner(CanvasToolTip::BottomRight);
    // Placed at the corner seen at the bottom right, which in the rear view is the scene's
    // bottom-left.
    m_sizeToolTip->setPos(m_rearView ? QPointF(a.x(), a.y() + a.height())
                                     : QPointF(a.x() + a.width(), a.y() + a.height()));
    m_sizeToolTip->setText(
        activeAreaEditText("%1px x %2px").arg(activeAreaPixels(a.width(), p)).arg(activeAreaPixels(a.height(), p)));
}

void CanvasScenePrivate::drawActiveArea(QPainter& painter, QRectF const& exposed)
{
    QRectF const a = m_state == EditActiveArea ? activeAreaEditStart : currentActiveAreaRect();
    // Null means that width and height are both 0; an area with just one of them at 0 is still
    // drawn.
    if (a.isNull())
        return;
    bool const editing = m_state == EditActiveArea;
    double const l = a.left();
    double const t = a.top();
    double const r = l + a.width();
    double const b = t + a.height();
    auto const within = [](double v, double low, double high) { return low <= v && v <= high; };
    double const exposedRight = exposed.x() + exposed.width();
    double const exposedBottom = exposed.y() + exposed.height();
    painter.setBrush(Qt::NoBrush);
    // Solid white goes down first and black dots over it, so the outline shows on light and dark
    // ground alike. Outside a gesture both are about half transparent.
    QPen const pens[] = {
        activeAreaEditPen(QColor(255, 255, 255, editing ? 255 : 128), Qt::SolidLine),
        activeAreaEditPen(QColor(0, 0, 0, editing ? 255 : 128), Qt::DotLine),
    };
    for (QPen const& pen : pens) {
        painter.setPen(pen);
        // Each side is tested only by the coordinate across it, bounds included, and the painter
        // clips its length.
        if (within(t, exposed.top(), exposedBottom))
            painter.drawLine(QPointF(l, t), QPointF(r, t));
        if (within(b, exposed.top(), exposedBottom))
            painter.drawLine(QPointF(l, b), QPointF(r, b));
        if (within(l, exposed.left(), exposedRight))
            painter.drawLine(QPointF(l, t), QPointF(l, b));
        if (within(r, exposed.left(), exposedRight))
            painter.drawLine(QPointF(r, t), QPointF(r, b));
    }
}
