/*
 * Connects the canvas's rotate tool to the selected fixtures, from the toolbar action and the
 * mouse through to the command that stores the turn. The mouse methods pass events to RotateTool,
 * whose signals come back here: a new angle is previewed through the GeometryCache and the end of
 * editing commits it. rotationStartAngle is the angle already committed and rotationAngle the one
 * now shown, and their difference is the turn still to be stored. createRotateTool() must run
 * before the other methods that use the tool, as they do not check for it.
 */
#include "rotate_interaction.h"

#include "canvas_scene_private.h"

#include "canvas_fixture.h"
#include "rotate_tool.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_selection_manager.h>

#include <commands/archive_command.h>
#include <commands/transforms/rotate_fixtures_about_point_command.h>
#include <models/canvas/geometry/geometry_cache.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <models/platform/platform_context.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

#include <cmath>

namespace {

// In milliseconds. The first angle change starts the timer, and later changes leave it running
// rather than put it off.
constexpr int rotationCommitInterval = 250;

QAction* canvasRotationAction()
{
    ActionManager* const actions = ActionManager::get();
    return actions ? actions->getAction(ActionManager::RotateSelection) : nullptr;
}

// The array whose selection the tool turns: fixtures, panels or groups.
bool canvasRotationSelectable()
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return false;
    unsigned int const array = selection->selectedArrayId();
    return array == Halcyte::FIXTURE_ARRAY_ID || array == Halcyte::PANEL_ARRAY_ID ||
           array == Halcyte::GROUP_ARRAY_ID;
}

} // namespace

void RotateInteraction::createRotateTool()
{
    m_d.m_rotateTool = std::make_unique<RotateTool>(&m_d);
    // The anchor steps by the canvas pixel (or grid) and catches fixture
    // edges within 5 screen pixels whatever the snap preference says.
    m_d.rotateTool()->setAnchorSnapper([this](QPointF const& point, double) {
        QPointF correction;
        m_d.snapping().snapToPixelPitch(point, correction);
        bool snappedX = false;
        bool snappedY = false;
        // The search starts from the point already moved to the pixel pitch, and the same
        // correction is passed on, so the result is added once to the original point.
        m_d.snapping().snapToFixtures(QRectF(point + correction, QSizeF(0, 0)), correction, snappedX, snappedY, nullptr);
        return point + correction;
    });
    connect(m_d.rotateTool(), &RotateTool::stateChanged, this,
            [this](RotateTool::State oldState, RotateTool::State newState) {
                rotateToolStateChanged(oldState, newState);
            });
    connect(m_d.rotateTool(), &RotateTool::anchorPosChanged, this, &RotateInteraction::updateRotationAnchor);
    connect(m_d.rotateTool(), &RotateTool::angleChanged, this, &RotateInteraction::updateRotationOfSelection);
    connect(m_d.rotateTool(), &RotateTool::editingAngleFinished, this,
            &RotateInteraction::commitRotationOfSelection);
    followRotateAction();
}

void RotateInteraction::followRotateAction()
{
    // The action registry may be given its action after the scene exists.
    QAction* const action = canvasRotationAction();
    // This runs again on each updateRotateToolAction(), so an unchanged action must return here,
    // or it would be connected twice and each toggle handled twice.
    if (action == m_rotateAction)
        return;
    if (m_rotateAction)
        disconnect(m_rotateAction, &QAction::toggled, this, &RotateInteraction::setRotationToolVisible);
    m_rotateAction = action;
    if (action)
        connect(action, &QAction::toggled, this, &RotateInteraction::setRotationToolVisible);
}

double RotateInteraction::rotateToolScale() const
{
    auto const* view = qobject_cast<QGraphicsView const*>(m_d.statusTips().mouseView());
    if (!view) {
        QList<QGraphicsView*> const views = m_d.scene()->views();
        view = views.isEmpty() ? nullptr : views.first();
    }
    // The result is always above zero: a mirrored view with a factor of -2 gives 2, and a missing
    // view or a factor of 0 gives 1.
    double const m11 = view ? std::abs(view->transform().m11()) : 0.0;
    return m11 > 0 ? m11 : 1.0;
}

void RotateInteraction::setRotationToolVisible(bool visible)
{
    // Stops a repeated request from moving the anchor and resetting the angle of a tool that is
    // already shown.
    if (visible == m_d.rotateTool()->isVisible())
        return;
    m_d.rotateTool()->setVisible(visible);
    if (visible)
        initialiseRotateTool(true, true, true);
    m_d.invalidateScene();
}

void RotateInteraction::initialiseRotateTool(bool setAnchor, bool setAngle, bool forceAngle)
{
    if (!canvasRotationSelectable())
        return;
    initialiseRotateTool(m_d.selectedFixtures(), setAnchor, setAngle, forceAngle);
}

void RotateInteraction::initialiseRotateTool(bitvector const& fixtureIds, bool setAnchor, bool setAngle,
                                              bool forceAngle)
{
    if (fixtureIds.none())
        return;
    if (setAnchor) {
        // Set before the signals are blocked, so that anchorPosChanged can still carry the new
        // anchor to updateRotationAnchor().
        if (GeometryCache* const cache = GeometryCache::get())
            m_d.rotateTool()->setAnchorPos(cache->fixturesBoundingRect(fixtureIds, true).center());
    }
    if (!setAngle)
        return;
    // Setting the angle here only matches the tool to the fixtures. Unblocked, angleChanged would
    // reach updateRotationOfSelection(), which previews a turn and starts the commit timer.
    bool const blocked = m_d.rotateTool()->blockSignals(true);
    bool first = true;
    bool mixed = false;
    for (std::size_t id : make_bitvector_range(fixtureIds)) {
        Archive::ConstObjectPtr<Fixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, static_cast<unsigned int>(id), Archive::CurrentDatabase));
        if (!fixture)
            continue;
        if (first) {
            m_d.rotationStartAngle = fixture->rotation();
            first = false;
        } else if (fixture->rotation() != m_d.rotationStartAngle) {
            // Fixtures at 30, 30 and 45 degrees share no angle, so turns are counted from 0. The
            // tool then shows 0 if forceAngle is set and otherwise keeps the angle it has.
            m_d.rotationStartAngle = 0;
            mixed = true;
            break;
        }
    }
    if (!mixed || forceAngle)
        m_d.rotateTool()->setAngle(m_d.rotationStartAngle);
    // Restores the earlier setting instead of plain false, in case the caller had blocked the
    // signals itself.
    m_d.rotateTool()->blockSignals(blocked);
}

void RotateInteraction::rotateToolStateChanged(int oldState, int newState)
{
    GeometryCache* const cache = GeometryCache::get();
    if (newState == RotateTool::Rotating) {
        if (m_d.panelRotationMode == 2)
            m_d.statusTips().push([] {
                return QCoreApplication::translate("CanvasScenePrivate", "Hold Shift for 1%1 precision")
                    .arg(QChar(0x00B0));
            });
        if (canvasRotationSelectable()) {
            m_d.drag().setDraggedFixturesRaised(m_d.selectedFixtures(), true);
            if (cache) {
                // The fixture array is named even when panels or groups are selected, because the
                // dragged ids are those of fixtures.
                cache->dragArray = Halcyte::FIXTURE_ARRAY_ID;
                cache->draggedIds = m_d.draggedFixtures;
            }
            m_d.rotationAngle = m_d.rotateTool()->angle();
        }
    } else {
        // Every state other than Rotating comes through here, hover changes included, and clears
        // the drag from the cache.
        m_d.drag().setDraggedFixturesRaised(m_d.draggedFixtures, false);
        if (cache) {
            cache->dragArray = GeometryCache::noDrag;
            cache->draggedIds.reset();
        }
        // The tip was pushed on entering Rotating in mode 2, so it is popped only on leaving that
        // state; a hover change must not take away another tip.
        if (oldState == RotateTool::Rotating && m_d.panelRotationMode == 2)
            m_d.statusTips().pop();
    }
    m_d.invalidateScene();
}

void RotateInteraction::updateRotationAnchor(QPointF point)
{
    if (GeometryCache* const cache = GeometryCache::get())
        cache->dragAnchor = point;
}

void RotateInteraction::updateRotationOfSelection(double angle)
{
    m_d.rotationAngle = angle;
    // The cache gets the turn since the last commit: from a start of 30, an angle of 75 previews
    // 45.
    if (GeometryCache* const cache = GeometryCache::get())
        cache->setDragAngle(angle - m_d.rotationStartAngle);
    m_d.drag().updateDraggedFixtures(m_d.draggedFixtures);
    m_d.invalidateScene();
    // The id -1 means that no timer runs.
    if (m_d.dragCommitTimerId == -1)
        m_d.dragCommitTimerId = m_d.scene()->startTimer(rotationCommitInterval);
}

// Returns the turn made since the last commit as a command for the caller to execute, or null if
// there is nothing to turn. Moving the start angle forward keeps commits from overlapping: from 0,
// a commit at 20 turns by 20 and the next at 50 turns by 30.
std::unique_ptr<ArchiveCommand> RotateInteraction::commitRotateDrag()
{
    double const delta = m_d.rotationAngle - m_d.rotationStartAngle;
    m_d.rotationStartAngle = m_d.rotationAngle;
    if (delta == 0 || m_d.draggedFixtures.none())
        return nullptr;
    // The command carries this turn from now on, so the preview must not add it a second time.
    if (GeometryCache* const cache = GeometryCache::get())
        cache->setDragAngle(0);
    return std::make_unique<RotateFixturesAboutPointCommand>(m_d.draggedFixtures, delta, m_d.rotateTool()->anchorPos(),
                                                             m_d.dragCommitCount, nullptr);
}

void RotateInteraction::commitRotationOfSelection()
{
    // The timer is stopped first, so that it cannot fire again once the gesture has been
    // committed.
    if (m_d.dragCommitTimerId != -1) {
        m_d.scene()->killTimer(m_d.dragCommitTimerId);
        m_d.dragCommitTimerId = -1;
    }
    // Cleared here as well, because commitRotateDrag() returns before its own reset when no turn
    // is left.
    if (GeometryCache* const cache = GeometryCache::get())
        cache->setDragAngle(0);
    if (std::unique_ptr<ArchiveCommand> command = commitRotateDrag())
        ArchiveCommand::execute(std::move(command));
    // Commits made during one gesture pass the same count to their commands, and the next gesture
    // passes a new one.
    ++m_d.dragCommitCount;
}

void RotateInteraction::updateRotateToolAction()
{
    // Comes first so that the toggled signal of the current action is connected when it is
    // unchecked below, which is what hides the tool.
    followRotateAction();
    QAction* const action = canvasRotationAction();
    if (!action)
        return;
    bool const usable = m_d.panelRotationMode != 0 && (m_d.displayMode() == CanvasScenePrivate::Edit || m_d.displayMode() == CanvasScenePrivate::RearEdit) &&
                        m_d.canvasEditsEnabled && m_d.selectedFixtures().any() && !m_d.isSelectionLocked();
    if (usable) {
        action->setEnabled(true);
        action->setVisible(true);
        return;
    }
    action->setChecked(false);
    action->setEnabled(false);
    // An action that is merely unusable for now stays visible but disabled; in rotation mode 0 it
    // disappears.
    action->setVisible(m_d.panelRotationMode != 0);
    m_d.rotateTool()->cancel();
}

bool RotateInteraction::rotateToolPress(QGraphicsSceneMouseEvent const& event)
{
    if (!m_d.rotateTool()->isVisible())
        return false;
    double const s = rotateToolScale();
    // The press may come without a hover move before it (a click straight
    // on the handle), so the hover state is brought up to date first.
    if (m_d.rotateTool()->state() == RotateTool::Idle || m_d.rotateTool()->state() == RotateTool::AnchorHovered ||
        m_d.rotateTool()->state() == RotateTool::HandleHovered)
        m_d.rotateTool()->hitTest(event.scenePos(), s);
    bool const taken = m_d.rotateTool()->mousePressEvent(event.scenePos(), s, event.button(), event.modifiers());
    if (taken)
        m_d.suppressContextMenu = true;
    return taken;
}

bool RotateInteraction::rotateToolMove(QGraphicsSceneMouseEvent const& event)
{
    if (!m_d.rotateTool()->isVisible() || m_d.state() != CanvasScenePrivate::Idle)
        return false;
    RotateTool::State const state = m_d.rotateTool()->state();
    bool const gesture = state == RotateTool::MovingAnchor || state == RotateTool::Rotating;
    // The left button is already up although the gesture still runs, so its release never arrived
    // here and the gesture is cancelled.
    if (gesture && !event.buttons().testFlag(Qt::LeftButton)) {
        m_d.rotateTool()->cancel();
        m_d.invalidateScene();
        return true;
    }
    if (m_d.rotateTool()->mouseMoveEvent(event.scenePos(), rotateToolScale(), event.modifiers()))
        m_d.invalidateScene();
    // Hover moves return false even when they repaint, so the caller can tell them from moves that
    // belong to a gesture.
    return gesture;
}

bool RotateInteraction::rotateToolRelease(QGraphicsSceneMouseEvent const& event)
{
    // Read before the release is passed on, since that may end the gesture and change the state.
    RotateTool::State const state = m_d.rotateTool()->state();
    if (m_d.state() != CanvasScenePrivate::Idle || (state != RotateTool::MovingAnchor && state != RotateTool::Rotating))
        return false;
    m_d.rotateTool()->mouseReleaseEvent(event.scenePos(), rotateToolScale(), event.button(), event.modifiers());
    m_d.invalidateScene();
    return true;
}

void RotateInteraction::setRotationPlatform(PlatformContext const* configuration)
{
    std::shared_ptr<PlatformDefinition const> const definition = PlatformContext::definitionOf(configuration);
    // Without a platform definition the mode is 2, the one with the Shift precision tip.
    m_d.panelRotationMode = definition ? static_cast<int>(definition->getPanelRotationMode()) : 2;
    m_d.rotateTool()->setRotationMode(m_d.panelRotationMode);
    // Has to follow the new mode, which decides whether the action is usable and visible.
    updateRotateToolAction();
}

bool RotateInteraction::rotateToolDragging() const
{
    RotateTool::State const state = m_d.rotateTool()->state();
    return state == RotateTool::MovingAnchor || state == RotateTool::Rotating;
}
