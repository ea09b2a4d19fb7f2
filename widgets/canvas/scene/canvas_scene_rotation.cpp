/*
 * Turns the selected fixtures about a movable anchor with a RotateTool, showing the turn through
 * the GeometryCache and committing it as archive commands. The rotate action shows the tool, mouse
 * events are passed to it, and its signals come back to update the preview and commit. During a
 * turn rotationStartAngle marks what is already committed and rotationAngle where the handle
 * stands; the cache shows the difference. createRotateTool must run first, since m_rotateTool is
 * used without a null check.
 */
#include "canvas_scene_private.h"

#include "canvas_fixture.h"
#include "rotate_tool.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_selection_manager.h>

#include <commands/archive_command.h>
#include <commands/rotate_fixtures_about_point_command.h>
#include <widgets/canvas/geometry_cache.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <platform_configurations/platform_configuration.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

#include <cmath>

namespace {

// In milliseconds, as QObject::startTimer takes it: a quarter of a second between ticks.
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

void CanvasScenePrivate::createRotateTool()
{
    m_rotateTool = std::make_unique<RotateTool>(this);
    // The anchor steps by the canvas pixel (or grid) and catches fixture
    // edges within 5 screen pixels whatever the snap preference says.
    m_rotateTool->setAnchorSnapper([this](QPointF const& point, double) {
        QPointF correction;
        snapToPixelPitch(point, correction);
        bool snappedX = false;
        bool snappedY = false;
        // The fixture snap starts from the stepped point, as a zero-size rectangle, and works on
        // the same correction, so the sum returned carries both.
        snapToFixtures(QRectF(point + correction, QSizeF(0, 0)), correction, snappedX, snappedY, nullptr);
        return point + correction;
    });
    connect(m_rotateTool.get(), &RotateTool::stateChanged, this,
            [this](RotateTool::State oldState, RotateTool::State newState) {
                rotateToolStateChanged(oldState, newState);
            });
    connect(m_rotateTool.get(), &RotateTool::anchorPosChanged, this, &CanvasScenePrivate::updateRotationAnchor);
    connect(m_rotateTool.get(), &RotateTool::angleChanged, this, &CanvasScenePrivate::updateRotationOfSelection);
    connect(m_rotateTool.get(), &RotateTool::editingAngleFinished, this,
            &CanvasScenePrivate::commitRotationOfSelection);
    // Comes last because the toggled slot uses m_rotateTool, which must exist once the action is
    // connected.
    followRotateAction();
}

// Moves the toggled connection to the action now registered. A repeat call with the same action
// returns early, so the slot is not connected twice; a null action leaves nothing connected.
void CanvasScenePrivate::followRotateAction()
{
    // The action registry may be given its action after the scene exists.
    QAction* const action = canvasRotationAction();
    if (action == m_rotateAction)
        return;
    if (m_rotateAction)
        disconnect(m_rotateAction, &QAction::toggled, this, &CanvasScenePrivate::setRotationToolVisible);
    m_rotateAction = action;
    if (action)
        connect(action, &QAction::toggled, this, &CanvasScenePrivate::setRotationToolVisible);
}

// Horizontal scale of the mouse view, or of the scene's first view if there is none. A mirrored
// view with an m11 of -2 gives 2. With no view, or an m11 of 0 as in a quarter turn, the result is
// 1, so callers can rely on a positive scale.
double CanvasScenePrivate::rotateToolScale() const
{
    auto const* view = qobject_cast<QGraphicsView const*>(mouseView());
    if (!view) {
        QList<QGraphicsView*> const views = m_scene->views();
        view = views.isEmpty() ? nullptr : views.first();
    }
    double const m11 = view ? std::abs(view->transform().m11()) : 0.0;
    return m11 > 0 ? m11 : 1.0;
}

void CanvasScenePrivate::setRotationToolVisible(bool visible)
{
    if (visible == m_rotateTool->isVisible())
        return;
    m_rotateTool->setVisible(visible);
    if (visible)
        initialiseRotateTool(true, true, true);
    invalidateScene();
}

void CanvasScenePrivate::initialiseRotateTool(bool setAnchor, bool setAngle, bool forceAngle)
{
    if (!canvasRotationSelectable())
        return;
    initialiseRotateTool(m_selectedFixtures, setAnchor, setAngle, forceAngle);
}

// Takes the anchor from the centre of the fixtures' bounds and the angle from their common
// rotation. Fixtures at 30 and 30 give a start angle of 30; 30 and 45 are mixed and give 0, which
// the tool takes only with forceAngle. Ids without a fixture object are skipped.
void CanvasScenePrivate::initialiseRotateTool(bitvector const& fixtureIds, bool setAnchor, bool setAngle,
                                              bool forceAngle)
{
    if (fixtureIds.none())
        return;
    if (setAnchor) {
        // Set before signals are blocked, so an anchorPosChanged from this call still reaches
        // updateRotationAnchor and the cache.
        if (GeometryCache* const cache = GeometryCache::get())
            m_rotateTool->setAnchorPos(cache->fixturesBoundingRect(fixtureIds, true).center());
    }
    if (!setAngle)
        return;
    // Without the block, angleChanged would run updateRotationOfSelection as if the user had
    // turned the handle, and start the commit timer.
    bool const blocked = m_rotateTool->blockSignals(true);
    bool first = true;
    bool mixed = false;
    for (std::size_t id : make_bitvector_range(fixtureIds)) {
        Archive::ConstObjectPtr<Fixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, static_cast<unsigned int>(id), Archive::CurrentDatabase));
        if (!fixture)
            continue;
        if (first) {
            rotationStartAngle = fixture->rotation();
            first = false;
        } else if (fixture->rotation() != rotationStartAngle) {
            rotationStartAngle = 0;
            mixed = true;
            break;
        }
    }
    if (!mixed || forceAngle)
        m_rotateTool->setAngle(rotationStartAngle);
    m_rotateTool->blockSignals(blocked);
}

// Entering Rotating sets up the preview and any other new state takes it down, so a cancel cleans
// up like a release. Hover changes come here too, so the second branch must also work with no drag
// under way, and it pops the status tip only when a turn has ended.
void CanvasScenePrivate::rotateToolStateChanged(int oldState, int newState)
{
    GeometryCache* const cache = GeometryCache::get();
    if (newState == RotateTool::Rotating) {
        if (panelRotationMode == 2)
            pushStatusTip([] {
                return QCoreApplication::translate("CanvasScenePrivate", "Hold Shift for 1%1 precision")
                    .arg(QChar(0x00B0));
            });
        if (canvasRotationSelectable()) {
            setDraggedFixturesRaised(m_selectedFixtures, true);
            if (cache) {
                cache->dragArray = Halcyte::FIXTURE_ARRAY_ID;
                cache->draggedIds = draggedFixtures;
            }
            rotationAngle = m_rotateTool->angle();
        }
    } else {
        setDraggedFixturesRaised(draggedFixtures, false);
        if (cache) {
            cache->dragArray = GeometryCache::noDrag;
            cache->draggedIds.reset();
        }
        if (oldState == RotateTool::Rotating && panelRotationMode == 2)
            popStatusTip();
    }
    invalidateScene();
}

void CanvasScenePrivate::updateRotationAnchor(QPointF point)
{
    if (GeometryCache* const cache = GeometryCache::get())
        cache->dragAnchor = point;
}

// The cache gets just the part not yet committed: with a start angle of 30 and the handle at 42,
// that is 12. A running timer is left alone, so steady movement cannot keep putting its tick off;
// an id of -1 means none is running.
void CanvasScenePrivate::updateRotationOfSelection(double angle)
{
    rotationAngle = angle;
    if (GeometryCache* const cache = GeometryCache::get())
        cache->setDragAngle(angle - rotationStartAngle);
    updateDraggedFixtures(draggedFixtures);
    invalidateScene();
    if (dragCommitTimerId == -1)
        dragCommitTimerId = m_scene->startTimer(rotationCommitInterval);
}

// Returns a command for the turn since the last commit, or null if nothing turned. Moving
// rotationStartAngle up keeps steps from being counted twice: from 30, a commit at 42 turns by 12
// and the next at 50 by 8.
std::unique_ptr<ArchiveCommand> CanvasScenePrivate::commitRotateDrag()
{
    double const delta = rotationAngle - rotationStartAngle;
    rotationStartAngle = rotationAngle;
    if (delta == 0 || draggedFixtures.none())
        return nullptr;
    // The command now carries this part of the turn; left in the cache, it would be added a second
    // time.
    if (GeometryCache* const cache = GeometryCache::get())
        cache->setDragAngle(0);
    return std::make_unique<RotateFixturesAboutPointCommand>(draggedFixtures, delta, m_rotateTool->anchorPos(),
                                                             dragCommitCount, nullptr);
}

void CanvasScenePrivate::commitRotationOfSelection()
{
    if (dragCommitTimerId != -1) {
        m_scene->killTimer(dragCommitTimerId);
        dragCommitTimerId = -1;
    }
    if (GeometryCache* const cache = GeometryCache::get())
        cache->setDragAngle(0);
    if (std::unique_ptr<ArchiveCommand> command = commitRotateDrag())
        ArchiveCommand::execute(std::move(command));
    // Advances even when there was nothing to commit, so commands of the next turn carry a
    // different count.
    ++dragCommitCount;
}

void CanvasScenePrivate::updateRotateToolAction()
{
    followRotateAction();
    QAction* const action = canvasRotationAction();
    if (!action)
        return;
    bool const usable = panelRotationMode != 0 && (m_displayMode == Edit || m_displayMode == RearEdit) &&
                        canvasEditsEnabled && m_selectedFixtures.any() && !isSelectionLocked();
    if (usable) {
        action->setEnabled(true);
        action->setVisible(true);
        return;
    }
    // Unchecking a checked action emits toggled, which hides the tool through
    // setRotationToolVisible. That needs the connection followRotateAction has just brought up to
    // date.
    action->setChecked(false);
    action->setEnabled(false);
    action->setVisible(panelRotationMode != 0);
    m_rotateTool->cancel();
}

bool CanvasScenePrivate::rotateToolPress(QGraphicsSceneMouseEvent const& event)
{
    if (!m_rotateTool->isVisible())
        return false;
    double const s = rotateToolScale();
    // The press may come without a hover move before it (a click straight
    // on the handle), so the hover state is brought up to date first.
    if (m_rotateTool->state() == RotateTool::Idle || m_rotateTool->state() == RotateTool::AnchorHovered ||
        m_rotateTool->state() == RotateTool::HandleHovered)
        m_rotateTool->hitTest(event.scenePos(), s);
    bool const taken = m_rotateTool->mousePressEvent(event.scenePos(), s, event.button(), event.modifiers());
    if (taken)
        suppressContextMenu = true;
    return taken;
}

// Returns true just for moves that belong to a drag of the anchor or handle. A hover move may
// redraw the tool but returns false.
bool CanvasScenePrivate::rotateToolMove(QGraphicsSceneMouseEvent const& event)
{
    if (!m_rotateTool->isVisible() || m_state != Idle)
        return false;
    RotateTool::State const state = m_rotateTool->state();
    bool const gesture = state == RotateTool::MovingAnchor || state == RotateTool::Rotating;
    // The left button is up although no release ended the gesture, so it is cancelled rather than
    // left following the pointer.
    if (gesture && !event.buttons().testFlag(Qt::LeftButton)) {
        m_rotateTool->cancel();
        invalidateScene();
        return true;
    }
    if (m_rotateTool->mouseMoveEvent(event.scenePos(), rotateToolScale(), event.modifiers()))
        invalidateScene();
    return gesture;
}

bool CanvasScenePrivate::rotateToolRelease(QGraphicsSceneMouseEvent const& event)
{
    RotateTool::State const state = m_rotateTool->state();
    if (m_state != Idle || (state != RotateTool::MovingAnchor && state != RotateTool::Rotating))
        return false;
    m_rotateTool->mouseReleaseEvent(event.scenePos(), rotateToolScale(), event.button(), event.modifiers());
    invalidateScene();
    return true;
}

void CanvasScenePrivate::setRotationPlatform(PlatformContext const* configuration)
{
    std::shared_ptr<PlatformDefinition const> const definition = PlatformContext::definitionOf(configuration);
    // Must be set before updateRotateToolAction, which hides the action in mode 0. With no
    // definition the mode is 2, so the action stays visible.
    panelRotationMode = definition ? static_cast<int>(definition->getPanelRotationMode()) : 2;
    m_rotateTool->setRotationMode(panelRotationMode);
    updateRotateToolAction();
}

bool CanvasScenePrivate::rotateToolDragging() const
{
    RotateTool::State const state = m_rotateTool->state();
    return state == RotateTool::MovingAnchor || state == RotateTool::Rotating;
}
