// Moving and resizing the video active area with the mouse: the hover edges
// and their cursors, the gesture with its snapping, limits and aspect-ratio
// lock, the two pixel read-outs and the area's outline.

#include "active_area_interaction.h"

#include "canvas_scene_private.h"

#include "canvas_tool_tip.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/canvas_active_area.h>
#include <models/presets/preset_editor.h>
#include <appengine/processor_ui_core.h>

#include <models/canvas/geometry/active_area_rect_constrainer.h>
#include <models/canvas/geometry/canvas_active_area_geometry.h>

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

// The texts are filed under the context CanvasScenePrivate, not under this class's name. Changing
// the string would lose their translations.
QString activeAreaEditText(char const* text)
{
    return QCoreApplication::translate("CanvasScenePrivate", text);
}

// A cosmetic pen keeps its width of 3 on screen at any zoom. The outline is drawn as separate
// lines, and the square caps reach past their ends to close the corners.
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
    // Written as a negation so that a NaN pitch is caught too. With a pitch of 2.5, a length of 11
    // gives 4.4 and so 4 pixels.
    if (!(pitch > 0))
        return 0;
    return qRound(value / pitch);
}

// Plain int masks, so that they can serve as case labels and be compared with an Edges value cast
// to int.
constexpr int activeAreaTopLeft = Gorvik::TopEdge | Gorvik::LeftEdge;
constexpr int activeAreaTopRight = Gorvik::TopEdge | Gorvik::RightEdge;
constexpr int activeAreaBottomLeft = Gorvik::LeftEdge | Gorvik::BottomEdge;
constexpr int activeAreaBottomRight = Gorvik::BottomEdge | Gorvik::RightEdge;

// Left and right swapped: what the user sees of scene edges in the rear view.
Gorvik::Edges activeAreaMirrored(Gorvik::Edges edges)
{
    // Top and bottom pass through unchanged. Mirroring twice gives the input back, so the same
    // function turns scene edges into seen ones and seen ones into scene ones.
    Gorvik::Edges mirrored = edges & Gorvik::Edges(Gorvik::TopEdge | Gorvik::BottomEdge);
    if (edges.testFlag(Gorvik::LeftEdge))
        mirrored |= Gorvik::RightEdge;
    if (edges.testFlag(Gorvik::RightEdge))
        mirrored |= Gorvik::LeftEdge;
    return mirrored;
}

// True for exactly two adjacent edges; a single edge, no edge or an opposite pair gives false.
bool activeAreaIsCorner(Gorvik::Edges edges)
{
    int const e = static_cast<int>(edges);
    return e == activeAreaTopLeft || e == activeAreaTopRight || e == activeAreaBottomLeft ||
           e == activeAreaBottomRight;
}

} // namespace

// ---- The scene's mouse ---------------------------------------------------------

void ActiveAreaInteraction::mouseMove(QGraphicsSceneMouseEvent& event)
{
    // The hover is updated in the Idle state alone, so hoveredActiveAreaEdges stays fixed while a
    // drag is under way and the gesture keeps hold of the same edges. Alt is read anew on each
    // move and can be pressed or let go in mid-drag.
    if (m_d.state() == CanvasScenePrivate::Idle)
        updateActiveAreaHover(event);
    else if (m_d.state() == CanvasScenePrivate::EditActiveArea)
        editActiveArea(event.scenePos(), event.modifiers().testFlag(Qt::AltModifier));
}

void ActiveAreaInteraction::mouseRelease(QGraphicsSceneMouseEvent&)
{
    if (m_d.state() == CanvasScenePrivate::EditActiveArea)
        endActiveAreaEdit();
}

// ---- Reading the area ---------------------------------------------------------

void ActiveAreaInteraction::followActiveArea()
{
    ProcessorUiCore* const core = m_d.engine().processorUiCore.get();
    if (!core || !core->canvasActiveArea)
        return;
    CanvasActiveAreaGeometry const& area = core->canvasActiveArea->geometry();
    // The previous connection goes first: a second call would otherwise have the slot run twice
    // for one change, and after a change of core the old geometry would still report.
    disconnect(m_connection);
    m_connection = connect(&area, &CanvasActiveAreaGeometry::geometryChanged, &m_d,
                                     &CanvasScenePrivate::onActiveAreaGeometryChanged);
    // The signal covers later changes only, so a difference that exists already is passed on by
    // hand, with the old rectangle first.
    if (area.sceneRect() != m_d.activeAreaRect)
        m_d.onActiveAreaGeometryChanged(m_d.activeAreaRect, area.sceneRect());
}

QRectF ActiveAreaInteraction::currentActiveAreaRect() const
{
    ProcessorUiCore* const core = m_d.engine().processorUiCore.get();
    // Without a core the last known rectangle stands in for the live one.
    if (!core || !core->canvasActiveArea)
        return m_d.activeAreaRect;
    return core->canvasActiveArea->geometry().sceneRect();
}

// While this is false, updateActiveAreaHover finds no edges and clears the cursor.
bool ActiveAreaInteraction::activeAreaEditable() const
{
    ProcessorUiCore* const core = m_d.engine().processorUiCore.get();
    return m_d.canvasEditsEnabled && core && core->canvasActiveArea && core->canvasActiveArea->geometry().isEditable() &&
           m_d.engine().presetEditor;
}

// The size is rounded by itself, not taken from rounded corners, so moving the area cannot change
// its pixel size. With a pitch of 1 and a width of 2.4, the result is 2 wide at x = 0 and at x =
// 0.3, where a rounded right edge of 2.7 would have made it 3.
QRect ActiveAreaInteraction::activeAreaPixelRect(QRectF const& rect) const
{
    double const p = m_d.pixelPitch;
    return QRect(activeAreaPixels(rect.x(), p), activeAreaPixels(rect.y(), p), activeAreaPixels(rect.width(), p),
                 activeAreaPixels(rect.height(), p));
}

// Given in scene edges, ready to compare with hoveredActiveAreaEdges. What the rear view shows at
// the top left is the scene's top right.
Gorvik::Edges ActiveAreaInteraction::activeAreaMoveHandle() const
{
    return Gorvik::Edges(m_d.rearView() ? activeAreaTopRight : activeAreaTopLeft);
}

// ---- Hover ----------------------------------------------------------------------

void ActiveAreaInteraction::updateActiveAreaHover(QGraphicsSceneMouseEvent const& event)
{
    Gorvik::Edges edges;
    if (activeAreaEditable()) {
        // The reach around an edge grows and shrinks with the zoom factor. With u = 3 and a right
        // edge at 200, x from 197 to 203 counts as on the edge. The inside tests are widened by
        // the same u, so a corner can be taken from slightly outside.
        double const u = 3 * CanvasScenePrivate::zoomFactor(event);
        QRectF const a = currentActiveAreaRect();
        double const l = a.left();
        double const t = a.top();
        double const r = l + a.width();
        double const b = t + a.height();
        QPointF const pos = event.scenePos();
        double const x = pos.x();
        double const y = pos.y();
        bool const insideVertically = t - u <= y && y <= b + u;
        bool const insideHorizontally = l - u <= x && x <= r + u;
        // Right is tried before left and bottom before top. On an area so small that both sides
        // are in reach, the right or bottom one wins, and opposite edges are not set together.
        if (std::abs(x - r) <= u && insideVertically)
            edges |= Gorvik::RightEdge;
        else if (std::abs(x - l) <= u && insideVertically)
            edges |= Gorvik::LeftEdge;
        if (std::abs(y - b) <= u && insideHorizontally)
            edges |= Gorvik::BottomEdge;
        else if (std::abs(y - t) <= u && insideHorizontally)
            edges |= Gorvik::TopEdge;
    }
    // This is what the gesture works from: startActiveAreaEdit reads it to choose between moving
    // and resizing.
    m_d.hoveredActiveAreaEdges = edges;
    PresetEditor* const editor = m_d.engine().presetEditor.get();
    bool const locked = editor && editor->activeAreaAspectRatioLock() != FreeAspectRatio;
    setCursorForEdges(edges, true, locked);
}

// moveHandle decides how the corner seen at the top left looks: an open hand for moving, or the
// plain diagonal arrow. ratioLocked turns the straight arrows of the single edges into diagonal
// ones.
void ActiveAreaInteraction::setCursorForEdges(Gorvik::Edges edges, bool moveHandle, bool ratioLocked)
{
    // The rear view shows the canvas mirrored: the cursor follows what the
    // user sees, so the visual top-left corner is the hand in both views.
    Gorvik::Edges const seen = m_d.rearView() ? activeAreaMirrored(edges) : edges;
    Qt::CursorShape shape = Qt::ArrowCursor;
    bool set = true;
    switch (static_cast<int>(seen)) {
    // With a fixed ratio, startActiveAreaEdit turns a single edge into a corner, and in the front
    // view the cursor announces it: top becomes top right and left becomes bottom left, both on
    // the rising diagonal, while bottom and right become bottom right.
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
    // No edge, or a combination that is no corner: the cursor is cleared below instead of being
    // set to the arrow that shape starts with.
    default:
        set = false;
        break;
    }
    // Mirroring a single vertical edge changes nothing, but its locked
    // diagonal is seen the other way round.
    if (m_d.rearView() && ratioLocked && (seen == Gorvik::TopEdge || seen == Gorvik::BottomEdge))
        shape = shape == Qt::SizeBDiagCursor ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    if (set)
        m_d.statusTips().setCursor(QCursor(shape));
    else
        m_d.statusTips().unsetCursor();
}

// ---- The gesture ----------------------------------------------------------------

void ActiveAreaInteraction::startActiveAreaEdit(bool cmdHeld)
{
    // Works on the edges left by the last hover and settles, for the whole gesture, whether it is
    // a corner drag and which ratio applies.
    PresetEditor* const editor = m_d.engine().presetEditor.get();
    if (!editor)
        return;
    AspectRatioLock const lock = editor->activeAreaAspectRatioLock();
    Gorvik::Edges const moveHandle = activeAreaMoveHandle();
    // The rules below are written for the front view; the rear view applies
    // them to the mirrored edges, as the hover and the cursors do.
    Gorvik::Edges const seen = m_d.rearView() ? activeAreaMirrored(m_d.hoveredActiveAreaEdges) : m_d.hoveredActiveAreaEdges;
    bool const singleEdge = seen == Gorvik::TopEdge || seen == Gorvik::LeftEdge || seen == Gorvik::BottomEdge ||
                            seen == Gorvik::RightEdge;
    // A fixed ratio cannot be kept by moving one side alone, so the single edge is replaced by a
    // corner. In the rear view a seen left edge becomes the seen bottom left, which is mirrored
    // back and stored as the scene's bottom right.
    if ((lock == AspectRatio4x3 || lock == AspectRatio16x9) && singleEdge) {
        Gorvik::Edges corner;
        if (seen == Gorvik::TopEdge)
            corner = Gorvik::Edges(activeAreaTopRight);
        else if (seen == Gorvik::LeftEdge)
            corner = Gorvik::Edges(activeAreaBottomLeft);
        else
            corner = Gorvik::Edges(activeAreaBottomRight);
        m_d.hoveredActiveAreaEdges = m_d.rearView() ? activeAreaMirrored(corner) : corner;
        m_d.activeAreaCornerDrag = true;
    } else {
        // The corner that serves as the move handle does not count as a corner drag, although it
        // is a corner.
        m_d.activeAreaCornerDrag = activeAreaIsCorner(m_d.hoveredActiveAreaEdges) && m_d.hoveredActiveAreaEdges != moveHandle;
    }
    // Despite its name this is the running rectangle of the gesture: moveActiveArea and
    // resizeActiveArea write their result back to it, and the next mouse move starts from there.
    m_d.activeAreaEditStart = currentActiveAreaRect();
    AspectRatioLock effective = lock;
    // Here the lock stays as it is. 4:3 and 16:9 bring their own ratio; otherwise it is measured,
    // so an area of 1600 by 800 gives 2.0. A height of zero falls back to 1.0 to avoid the
    // division.
    if (!m_d.activeAreaCornerDrag || lock != FreeAspectRatio || cmdHeld) {
        if (lock == AspectRatio4x3)
            m_d.activeAreaAspectRatio = 4.0 / 3.0;
        else if (lock == AspectRatio16x9)
            m_d.activeAreaAspectRatio = 16.0 / 9.0;
        else
            m_d.activeAreaAspectRatio = m_d.activeAreaEditStart.height() > 0
                                        ? m_d.activeAreaEditStart.width() / m_d.activeAreaEditStart.height()
                                        : 1.0;
    } else {
        // A corner dragged with a free ratio and without Cmd keeps its proportions for this
        // gesture. endActiveAreaEdit sets the lock back to free.
        editor->setActiveAreaAspectRatioLock(KeepAspectRatio);
        effective = KeepAspectRatio;
        m_d.activeAreaAspectRatio =
            m_d.activeAreaEditStart.height() > 0 ? m_d.activeAreaEditStart.width() / m_d.activeAreaEditStart.height() : 1.0;
    }
    m_d.setState(CanvasScenePrivate::EditActiveArea);
    // Has to come before the two show() calls, because it creates the tool tips on first use. All
    // edges are passed so that the position read-out gets its text as well.
    refreshActiveAreaTooltips(Gorvik::allEdges());
    m_d.topLeftToolTip()->show();
    m_d.activeAreaSizeToolTip()->show();
    if (m_d.hoveredActiveAreaEdges == moveHandle)
        m_d.statusTips().setCursor(QCursor(Qt::ClosedHandCursor));
    // The hint pushed here must be popped in endActiveAreaEdit, whose conditions cover the same
    // cases: a corner drag under a free or kept ratio.
    if (m_d.activeAreaCornerDrag && (effective == FreeAspectRatio || effective == KeepAspectRatio))
        m_d.statusTips().push([] { return activeAreaEditText("Hold Cmd to change aspect ratio"); });
}

void ActiveAreaInteraction::editActiveArea(QPointF const& scenePos, bool altHeld)
{
    if (m_d.hoveredActiveAreaEdges == activeAreaMoveHandle())
        moveActiveArea(scenePos, altHeld);
    else
        resizeActiveArea(scenePos, altHeld);
    // The editor gets the new area on every mouse move, not just at the end of the drag.
    commitActiveAreaEdit(m_d.hoveredActiveAreaEdges);
}

void ActiveAreaInteraction::moveActiveArea(QPointF const& scenePos, bool altHeld)
{
    // Copied before the rectangle is overwritten, since the repaint at the end has to cover the
    // old place too.
    QRectF const old = m_d.activeAreaEditStart;
    // The corner goes straight to the pointer, with no grab offset. The handle is a corner, so at
    // the start this shifts the area by no more than the hover reach.
    QRectF candidate(scenePos, m_d.activeAreaEditStart.size());
    // In the rear view the pointer holds the visual top-left, the scene's top-right.
    if (m_d.rearView())
        candidate.moveLeft(scenePos.x() - m_d.activeAreaEditStart.width());
    QPointF delta(0, 0);
    bool snappedX = false;
    bool snappedY = false;
    // Alt switches off snapping to the canvas and reverses the preference for fixtures. With the
    // preference on, fixtures attract unless Alt is held; with it off, they attract only while Alt
    // is held.
    if (!altHeld)
        m_d.snapping().snapToRect(candidate, Gorvik::allEdges(), m_d.canvasRect, m_d.snapping().snapTolerance(),
                                  QPointF(0, 0), delta, snappedX, snappedY);
    // The canvas comes first; fixtures are consulted only if at least one axis is still unsnapped.
    if (!(snappedX && snappedY) && altHeld != m_d.snapToFixturePreference)
        m_d.snapping().snapToFixtures(candidate, delta, snappedX, snappedY, nullptr);
    // delta starts at zero, so without a snap the candidate is taken as it stands.
    m_d.activeAreaEditStart.moveTopLeft(candidate.topLeft() + delta);
    // The platform's limits are applied after snapping, so they have the last word on the
    // position.
    if (m_d.platformConfiguration())
        if (ActiveAreaRectConstrainer const* const constrainer = m_d.platformConfiguration()->activeAreaConstrainer())
            constrainer->constrain(m_d.activeAreaEditStart, Gorvik::Edges(activeAreaTopLeft));
    m_d.activeAreaRect = m_d.activeAreaEditStart;
    m_d.activeAreaPath = QPainterPath();
    m_d.activeAreaPath.addRect(m_d.activeAreaRect);
    refreshActiveAreaTooltips(m_d.hoveredActiveAreaEdges);
    m_d.scene()->invalidate(old | m_d.activeAreaEditStart);
}

void ActiveAreaInteraction::resizeActiveArea(QPointF const& scenePos, bool altHeld)
{
    PresetEditor* const editor = m_d.engine().presetEditor.get();
    if (!editor)
        return;
    // Lower-case x, y, w and h hold the rectangle from before this move, while W and H collect the
    // new size. The pointer p is first snapped or projected, then measured against the side that
    // stays put.
    Gorvik::Edges const e = m_d.hoveredActiveAreaEdges;
    int const edges = static_cast<int>(e);
    double x = m_d.activeAreaEditStart.x();
    double y = m_d.activeAreaEditStart.y();
    double w = m_d.activeAreaEditStart.width();
    double h = m_d.activeAreaEditStart.height();
    // Width divided by height. The fallback keeps the divisions by r below from meeting a zero.
    double const r = m_d.activeAreaAspectRatio > 0 ? m_d.activeAreaAspectRatio : 1.0;
    // Read again on each call, because pressing or releasing Cmd switches the lock during a drag.
    bool const locked = editor->activeAreaAspectRatioLock() != FreeAspectRatio;
    QPointF p = scenePos;
    double W = w;
    double H = h;
    if (!(m_d.activeAreaCornerDrag && locked)) {
        // A corner is snapped as a point. For a single edge the probe becomes a line along the
        // whole edge, so that its full length can meet a snap target.
        QRectF probe(scenePos, QSizeF(0, 0));
        if (edges == Gorvik::TopEdge || edges == Gorvik::BottomEdge)
            probe = QRectF(x, scenePos.y(), w, 0);
        else if (edges == Gorvik::LeftEdge || edges == Gorvik::RightEdge)
            probe = QRectF(scenePos.x(), y, 0, h);
        QPointF delta(0, 0);
        bool snappedX = false;
        bool snappedY = false;
        if (!altHeld)
            m_d.snapping().snapToRect(probe, e, m_d.canvasRect, m_d.snapping().snapTolerance(), QPointF(0, 0), delta,
                                      snappedX, snappedY);
        if (!(snappedX && snappedY) && altHeld != m_d.snapToFixturePreference)
            m_d.snapping().snapToFixtures(probe, delta, snappedX, snappedY, nullptr);
        p = scenePos + delta;
        // Measured from the opposite side: with y = 100 and the bottom edge dragged to 350, H is
        // 250. If neither top nor bottom is dragged, H keeps the old height.
        if (e.testFlag(Gorvik::TopEdge))
            H = (y + h) - p.y();
        else if (e.testFlag(Gorvik::BottomEdge))
            H = p.y() - y;
    } else {
        // The pointer is projected onto the kept ratio; no snapping.
        double dx = 0;
        double dy = 0;
        // In each corner, dx and dy are the distances from the opposite, fixed corner, cut off at
        // zero once the pointer has crossed it.
        switch (edges) {
        case activeAreaBottomLeft:
            dx = std::max(x + w - p.x(), 0.0);
            dy = std::max(p.y() - y, 0.0);
            if (dx / dy <= r)
                p.setX(x + w - r * dy);
            else
                p.setY(y + dx / r);
            H = p.y() - y;
            break;
        // The direction that asks for the larger area leads, and the other coordinate is
        // recalculated. With x = y = 0 and r = 2, a pointer at (1000, 400) gives 2.5, so y becomes
        // 500; at (1000, 600) the quotient is below 2 and x becomes 1200.
        case activeAreaBottomRight:
            dx = std::max(p.x() - x, 0.0);
            dy = std::max(p.y() - y, 0.0);
            if (dx / dy > r)
                p.setY(y + dx / r);
            else
                p.setX(x + r * dy);
            H = p.y() - y;
            break;
        // The fixed corner is the bottom left here, so the height is counted upwards from y + h.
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
        // Edges that form no corner cannot be projected; the rectangle stays as it was.
        default:
            return;
        }
    }
    // Shared by both branches and placed after them, because the width must come from the pointer
    // as it was snapped or projected.
    if (e.testFlag(Gorvik::LeftEdge))
        W = (x + w) - p.x();
    else if (e.testFlag(Gorvik::RightEdge))
        W = p.x() - x;

    double const pitch = m_d.pixelPitch;
    ActiveAreaRectConstrainer const* const constrainer =
        m_d.platformConfiguration() ? m_d.platformConfiguration()->activeAreaConstrainer() : nullptr;
    // The limits are in pixels and W and H in scene units, hence the factor pitch. Without a
    // constrainer the size is not limited.
    if (constrainer) {
        double const minW = constrainer->getMinimumWidth() * pitch;
        double const maxW = constrainer->getMaximumWidth() * pitch;
        double const minH = constrainer->getMinimumHeight() * pitch;
        double const maxH = constrainer->getMaximumHeight() * pitch;
        // Width is limited first, then height, and under a lock a corrected side pulls the other
        // along. With r = 4/3 and maxima of 1920 by 1080, a width of 2000 becomes 1920 by 1440;
        // that is too high, so it ends as 1440 by 1080.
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
            W = minW;
            if (!locked) {
                // std::clamp needs a lower bound that does not exceed the upper one; the inner max
                // ensures that even if the maximum height is below the minimum.
                H = std::clamp(H, minH, std::max(minH, maxH));
            } else {
                // The smallest width sets the height by the ratio. If that height breaks a limit
                // of its own, the height leads and the width is worked out anew.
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

    QRectF const old = m_d.activeAreaEditStart;
    // Dragging the top edge must leave the bottom where it is: with y = 100, h = 200 and H = 150,
    // y becomes 150 and the bottom stays at 300. y is worked out before h is overwritten, as it
    // needs the old height.
    if (e.testFlag(Gorvik::TopEdge)) {
        y = y + h - H;
        h = H;
    } else if (e.testFlag(Gorvik::BottomEdge)) {
        h = H;
    }
    // The same for the left edge: x moves so that the right side keeps its place, and it too needs
    // the old width.
    if (e.testFlag(Gorvik::LeftEdge)) {
        x = x + w - W;
        w = W;
    } else if (e.testFlag(Gorvik::RightEdge)) {
        w = W;
    }
    // The result is the base for the next mouse move.
    m_d.activeAreaEditStart = QRectF(x, y, w, h);
    m_d.activeAreaRect = m_d.activeAreaEditStart;
    m_d.activeAreaPath = QPainterPath();
    m_d.activeAreaPath.addRect(m_d.activeAreaRect);
    refreshActiveAreaTooltips(e);
    m_d.scene()->invalidate(old | m_d.activeAreaEditStart);
}

// Rounds only the copy that goes to the editor. activeAreaEditStart keeps its scene values, so
// committing on each move does not pile up rounding errors.
void ActiveAreaInteraction::commitActiveAreaEdit(Gorvik::Edges edges)
{
    if (PresetEditor* const editor = m_d.engine().presetEditor.get())
        editor->setActiveArea(activeAreaPixelRect(m_d.activeAreaEditStart), edges);
}

void ActiveAreaInteraction::endActiveAreaEdit()
{
    if (m_d.topLeftToolTip())
        m_d.topLeftToolTip()->hide();
    if (m_d.activeAreaSizeToolTip())
        m_d.activeAreaSizeToolTip()->hide();
    // A last commit without edges, made while the state is still EditActiveArea and the lock is
    // still the one used during the drag.
    commitActiveAreaEdit(Gorvik::Edges());
    if (PresetEditor* const editor = m_d.engine().presetEditor.get()) {
        AspectRatioLock const lock = editor->activeAreaAspectRatioLock();
        // A kept ratio is given up with the gesture. The hint is popped only after a corner drag,
        // the case in which it was pushed; a free lock at this point gets the same treatment
        // below, and the fixed ratios had no hint.
        if (lock == KeepAspectRatio) {
            editor->setActiveAreaAspectRatioLock(FreeAspectRatio);
            if (m_d.activeAreaCornerDrag)
                m_d.statusTips().pop();
        } else if (m_d.activeAreaCornerDrag && lock == FreeAspectRatio) {
            m_d.statusTips().pop();
        }
    }
    // Cleared only now, because the pops above depend on it.
    m_d.activeAreaCornerDrag = false;
    m_d.setState(CanvasScenePrivate::Idle);
    // The edges have not changed since the press, so after a move the closed hand opens again.
    if (m_d.hoveredActiveAreaEdges == activeAreaMoveHandle())
        m_d.statusTips().setCursor(QCursor(Qt::OpenHandCursor));
    // From here on the display follows the core's rectangle, which can differ from the dragged
    // one, for instance by the rounding to pixels. Both places are repainted.
    QRectF const edited = m_d.activeAreaEditStart;
    QRectF const current = currentActiveAreaRect();
    m_d.activeAreaRect = current;
    m_d.activeAreaPath = QPainterPath();
    m_d.activeAreaPath.addRect(current);
    m_d.scene()->invalidate(current | edited);
}

// Frees a kept ratio in mid-gesture and returns true if it did. Under any other lock nothing
// changes and the result is false, so 4:3 and 16:9 cannot be released this way.
bool ActiveAreaInteraction::activeAreaCommandKeyPressed(bool altHeld)
{
    PresetEditor* const editor = m_d.engine().presetEditor.get();
    if (!editor || editor->activeAreaAspectRatioLock() != KeepAspectRatio)
        return false;
    editor->setActiveAreaAspectRatioLock(FreeAspectRatio);
    // A key press brings no mouse position, so the pointer is looked up and the area resized at
    // once instead of at the next move. Without a view the area's own bottom right corner is used.
    QPointF scenePos = m_d.activeAreaEditStart.bottomRight();
    if (auto const* const view = qobject_cast<QGraphicsView const*>(m_d.statusTips().mouseView()))
        scenePos = view->mapToScene(view->viewport()->mapFromGlobal(QCursor::pos()));
    resizeActiveArea(scenePos, altHeld);
    commitActiveAreaEdit(m_d.hoveredActiveAreaEdges);
    return true;
}

// Just restores the lock. The area adapts on the next mouse move, using the ratio stored when the
// gesture began.
void ActiveAreaInteraction::activeAreaCommandKeyReleased()
{
    PresetEditor* const editor = m_d.engine().presetEditor.get();
    if (editor && editor->activeAreaAspectRatioLock() == FreeAspectRatio)
        editor->setActiveAreaAspectRatioLock(KeepAspectRatio);
}

// ---- Read-outs and outline --------------------------------------------------------

void ActiveAreaInteraction::refreshActiveAreaTooltips(Gorvik::Edges edges)
{
    // The tool tips are created on first use, through the addresses of the members so that the
    // loop can fill both.
    for (CanvasToolTip** tip : {&m_d.m_topLeftToolTip, &m_d.m_sizeToolTip}) {
        if (*tip)
            continue;
        *tip = new CanvasToolTip;
        (*tip)->hide();
        // The scene takes ownership of the item.
        m_d.scene()->addItem(*tip);
    }
    double const p = m_d.pixelPitch;
    QRectF const& a = m_d.activeAreaEditStart;
    // The position changes only when the top or left edge does, so the other drags leave this
    // read-out alone. The size read-out below is refreshed in any case.
    if (edges.testFlag(Gorvik::TopEdge) || edges.testFlag(Gorvik::LeftEdge)) {
        m_d.topLeftToolTip()->setCorner(m_d.rearView() ? CanvasToolTip::TopRight : CanvasToolTip::TopLeft);
        m_d.topLeftToolTip()->setPos(a.topLeft());
        m_d.topLeftToolTip()->setText(
            activeAreaEditText("%1px, %2px").arg(activeAreaPixels(a.x(), p)).arg(activeAreaPixels(a.y(), p)));
    }
    m_d.activeAreaSizeToolTip()->setCorner(CanvasToolTip::BottomRight);
    // The rear view shows the scene's bottom left at the bottom right, so the size stays at the
    // same seen corner in both views.
    m_d.activeAreaSizeToolTip()->setPos(m_d.rearView() ? QPointF(a.x(), a.y() + a.height())
                                     : QPointF(a.x() + a.width(), a.y() + a.height()));
    // Uses the same rounding as activeAreaPixelRect, so the numbers shown are those sent to the
    // editor.
    m_d.activeAreaSizeToolTip()->setText(
        activeAreaEditText("%1px x %2px").arg(activeAreaPixels(a.width(), p)).arg(activeAreaPixels(a.height(), p)));
}

void ActiveAreaInteraction::drawActiveArea(QPainter& painter, QRectF const& exposed)
{
    // During a drag the running rectangle is drawn, otherwise the core's.
    QRectF const a = m_d.state() == CanvasScenePrivate::EditActiveArea ? m_d.activeAreaEditStart : currentActiveAreaRect();
    // Null means that both width and height are zero; there is no outline to draw then.
    if (a.isNull())
        return;
    bool const editing = m_d.state() == CanvasScenePrivate::EditActiveArea;
    double const l = a.left();
    double const t = a.top();
    double const r = l + a.width();
    double const b = t + a.height();
    // A side is drawn only if its line lies within the exposed range on its axis, so a repaint in
    // the middle of a large area draws nothing.
    auto const within = [](double v, double low, double high) { return low <= v && v <= high; };
    double const exposedRight = exposed.x() + exposed.width();
    double const exposedBottom = exposed.y() + exposed.height();
    painter.setBrush(Qt::NoBrush);
    // The order counts: black dots over a solid white line stand out on light and dark ground
    // alike, while the white line drawn second would cover them. Both are opaque during a drag and
    // half transparent otherwise.
    QPen const pens[] = {
        activeAreaEditPen(QColor(255, 255, 255, editing ? 255 : 128), Qt::SolidLine),
        activeAreaEditPen(QColor(0, 0, 0, editing ? 255 : 128), Qt::DotLine),
    };
    for (QPen const& pen : pens) {
        painter.setPen(pen);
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
