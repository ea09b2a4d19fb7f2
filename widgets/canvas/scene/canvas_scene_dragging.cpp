// Dragging, duplicating and nudging the selection: the geometry cache shows
// the live offset, and periodic commits fold it into the project as moves
// that merge into one undo step per drag.

#include "canvas_scene_private.h"

#include "canvas_fixture.h"
#include "canvas_group.h"
#include "canvas_group_anchor.h"
#include "canvas_tool_tip.h"

#include <appengine/halcyte_selection_manager.h>

#include <commands/archive_command.h>
#include <commands/duplicate_fixtures.h>
#include <commands/duplicate_fixtures_command.h>
#include <commands/duplicate_groups.h>
#include <commands/duplicate_groups_command.h>
#include <commands/move_fixtures_command.h>
#include <commands/set_group_anchor_pos_command.h>
#include <commands/set_group_offset_command.h>

#include <models/canvas/geometry/geometry_cache.h>
#include <widgets/clipboard/clipboard.h>
#include <models/canvas/geometry/position_unit_mapper.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/object_access.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMessageBox>
#include <QTransform>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace {

// A free function has no class context for translation, so the lookup names CanvasScenePrivate
// itself.
QString canvasDraggingText(char const* text)
{
    return QCoreApplication::translate("CanvasScenePrivate", text);
}

// Takes ownership and accepts null, so handleDragRelease can pass on the result of commitDrag
// without testing it first.
void canvasDraggingRun(std::unique_ptr<ArchiveCommand> command)
{
    if (command)
        ArchiveCommand::execute(std::move(command));
}

} // namespace

// The result is in fixture ids even when groups are selected: the union of their fixtures is built
// in a fresh vector. For another array the fixture selection is returned, and without a selection
// manager an empty vector of fixtureCapacity bits.
bitvector CanvasScenePrivate::fixtureSelection() const
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return bitvector(fixtureCapacity);
    if (selectedArrayId() == Halcyte::GROUP_ARRAY_ID) {
        bitvector fixtures(fixtureCapacity);
        Group::fixtureIdUnion(selection->getSelection(Halcyte::GROUP_ARRAY_ID), fixtures);
        return fixtures;
    }
    return selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
}

// Runs on each move of a drag. The first move past the threshold does the setup; from then on
// every move takes the step since lastScenePos, snaps it, clamps it to the scene, shows it through
// the cache offset and arms the commit timer. The project itself changes in commitMoveDrag's
// command.
void CanvasScenePrivate::handleDragMove(QGraphicsSceneMouseEvent* event)
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    GeometryCache* const cache = GeometryCache::get();
    if (!selection || !cache)
        return;
    bool const cmd = event->modifiers().testFlag(Qt::ControlModifier);
    bool first = false;
    if (!dragStarted) {
        // The distance is taken in screen pixels, so the view's zoom doesn't alter the threshold.
        // It is the sum of both axes: with a start distance of 10, 6 right and 3 down (9) is still
        // a click, 6 right and 4 down starts the drag.
        QPoint const down = event->buttonDownScreenPos(Qt::LeftButton);
        QPoint const screen = event->screenPos();
        if (std::abs(screen.x() - down.x()) + std::abs(screen.y() - down.y()) < QApplication::startDragDistance())
            return;
        dragStarted = true;
        first = true;
        dragClampSlack = QPointF();
        popStatusTip();
        unsigned int const array = selectedArrayId();
        bool duplicated = false;
        if (array == Halcyte::FIXTURE_ARRAY_ID) {
            if (cmd)
                duplicated = duplicateSelectedFixtures();
            else
                setDraggedFixturesRaised(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID), true);
        } else if (array == Halcyte::GROUP_ARRAY_ID) {
            if (cmd)
                duplicated = duplicateSelectedGroups();
            else
                setDraggedFixturesRaised(fixtureSelection(), true);
        }
        // With Ctrl held the state depends on whether copies were made. A failed or empty
        // duplication sets Idle, which the next test turns into cancelDrag; dragStarted is already
        // true by then, so the cache is reset too.
        if (cmd && (array == Halcyte::FIXTURE_ARRAY_ID || array == Halcyte::GROUP_ARRAY_ID))
            setState(duplicated ? DragDuplicate : Idle);
        if (m_state == Idle) {
            cancelDrag();
            return;
        }
        // Must follow the duplication, which may have pointed pressedFixtureItem at a copy.
        dragProgress = pressedFixtureItem ? cache->fixtureRotation(pressedFixtureItem->fixtureId(), true) : 0;
        setDragIndexDropped(true);
    }

    // lastScenePos holds the position accepted so far, not the raw pointer. What snapping held
    // back isn't in the slack, so it turns up again in the next delta and slow movement adds up
    // until it reaches the next snap position.
    QPointF delta = event->scenePos() - dragClampSlack - lastScenePos;
    bool const alt = event->modifiers().testFlag(Qt::AltModifier);
    unsigned int const array = selectedArrayId();
    if (array == Halcyte::FIXTURE_ARRAY_ID) {
        bitvector const& fixtures = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
        // The selection is read after a possible duplication, so the cache and the start rectangle
        // describe the copies and not the originals.
        if (first) {
            cache->dragArray = Halcyte::FIXTURE_ARRAY_ID;
            cache->draggedIds = fixtures;
            dragStartRect = cache->fixturesBoundingRect(fixtures, true);
        }
        if (pressedFixtureItem)
            snapFixture(pressedFixtureItem, delta, alt);
    } else if (array == Halcyte::GROUP_ARRAY_ID) {
        bitvector const& groups = selection->getSelection(Halcyte::GROUP_ARRAY_ID);
        if (first) {
            cache->dragArray = Halcyte::GROUP_ARRAY_ID;
            cache->draggedIds = groups;
            dragStartRect = cache->groupsBoundingRect(groups);
        }
        // Without a pressed group the selection moves unsnapped.
        if (pressedGroupItem)
            snapGroup(pressedGroupItem, delta, alt);
    }

    if (array == Halcyte::FIXTURE_ARRAY_ID || array == Halcyte::GROUP_ARRAY_ID) {
        Clipboard::translatePasteOffset(delta);
        // calculateDragOffset also shortens delta, so this call has to come before lastScenePos is
        // advanced below.
        cache->setDragOffset(calculateDragOffset(delta));
        if (array == Halcyte::FIXTURE_ARRAY_ID) {
            updateDraggedFixtures(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID));
            updateDraggedFixtureToolTip();
        } else {
            bitvector const& groups = selection->getSelection(Halcyte::GROUP_ARRAY_ID);
            updateGroupGeometry(groups, true);
        }
    }
    // A duplicating drag doesn't start the timer here; its command is made when the button is
    // released.
    if (m_state == DragSelection)
        startDragCommitTimer();
    lastScenePos += delta;
    // A move that gets this far is a drag, so the objects remembered for a click are dropped.
    pendingClickObject = Archive::ObjectTag(noId, noId, noId);
    pendingToggleClickObject = Archive::ObjectTag(noId, noId, noId);
}

// Returns false when the duplication fails, after telling the user, or when it yields no copies;
// handleDragMove then ends the drag. On success the copies are selected, which the caller relies
// on because it reads the selection again.
bool CanvasScenePrivate::duplicateSelectedFixtures()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    unsigned int anchor = pressedFixtureItem ? pressedFixtureItem->fixtureId() : noId;
    auto const result = duplicateFixtures(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID), anchor);
    if (!result) {
        QMessageBox::critical(m_mouseView ? m_mouseView->window() : nullptr, canvasDraggingText("Duplicate Fixtures"),
                              result.assume_error(), QMessageBox::Ok);
        return false;
    }
    // A reference into result, so result has to stay alive until the copies are selected.
    bitvector const& copies = result.assume_value();
    if (copies.none())
        return false;
    selection->selectFixtures(copies, SelectionManager::Flags(5));
    // The drag follows whatever fixture anchor names after the call. Without a pressed fixture it
    // has nothing to follow and goes on unsnapped.
    pressedFixtureItem = anchor != noId ? fixtureItem(anchor) : nullptr;
    return true;
}

// Works as duplicateSelectedFixtures does, with the same meaning of the return value, but for
// groups.
bool CanvasScenePrivate::duplicateSelectedGroups()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    unsigned int followed = pressedGroupItem ? pressedGroupItem->groupId() : noId;
    auto const result = duplicateGroups(selection->getSelection(Halcyte::GROUP_ARRAY_ID), followed);
    if (!result) {
        QMessageBox::critical(m_mouseView ? m_mouseView->window() : nullptr, canvasDraggingText("Duplicate Groups"),
                              result.assume_error(), QMessageBox::Ok);
        return false;
    }
    bitvector const& copies = result.assume_value();
    if (copies.none())
        return false;
    selection->selectGroups(copies, SelectionManager::Flags(5));
    // A drag armed without a group item has no copy to follow.
    pressedGroupItem = followed != noId && pressedGroupItem ? groupItem(followed) : nullptr;
    // With no pressed fixture, handleDragMove starts dragProgress at 0 and leaves the position
    // tool tip alone.
    pressedFixtureItem = nullptr;
    return true;
}

// Raising remembers the ids in draggedFixtures; lowering ignores fixtureIds and goes by that
// memory, so the items raised are the ones lowered even if the selection has changed meanwhile.
// Ids without an item are skipped.
void CanvasScenePrivate::setDraggedFixturesRaised(bitvector const& fixtureIds, bool raised)
{
    if (raised) {
        draggedFixtures = fixtureIds;
        for (std::size_t id : make_bitvector_range(draggedFixtures))
            if (CanvasFixture* const item = fixtureItem(static_cast<unsigned int>(id)))
                item->set(CanvasFixture::Raised);
        return;
    }
    for (std::size_t id : make_bitvector_range(draggedFixtures))
        if (CanvasFixture* const item = fixtureItem(static_cast<unsigned int>(id)))
            item->clear(CanvasFixture::Raised);
    // handleDragRelease passes draggedFixtures itself as fixtureIds, so the argument may be this
    // very vector and must not be read after the reset.
    draggedFixtures = bitvector(fixtureCapacity);
}

// Limits offset so that rect, moved by it, stays inside sceneRect, and returns the part taken
// away. With a scene from 0 to 100 and a rect from 20 to 50, an x offset of 70 would end at 120,
// so it becomes 50 and 20 is returned. If rect is larger than the scene, the right and bottom
// tests win because they come last.
QPointF CanvasScenePrivate::validateDragOffset(QPointF& offset, QRectF const& rect) const
{
    QPointF const before = offset;
    double x = offset.x();
    double y = offset.y();
    if (rect.left() + x < sceneRect.left())
        x = sceneRect.left() - rect.left();
    if (rect.x() + rect.width() + x > sceneRect.x() + sceneRect.width())
        x = sceneRect.x() + sceneRect.width() - (rect.x() + rect.width());
    if (rect.top() + y < sceneRect.top())
        y = sceneRect.top() - rect.top();
    if (rect.y() + rect.height() + y > sceneRect.y() + sceneRect.height())
        y = sceneRect.y() + sceneRect.height() - (rect.y() + rect.height());
    offset = QPointF(x, y);
    return before - offset;
}

// Returns the whole offset since pressScenePos, as the cache wants it, and corrects delta to the
// step really taken. pressScenePos and dragStartRect must belong to the same moment, which is why
// commitMoveDrag moves both. An invalid rectangle on either side turns the clamping off.
QPointF CanvasScenePrivate::calculateDragOffset(QPointF& delta)
{
    QPointF total = lastScenePos + delta - pressScenePos;
    if (sceneRect.isValid() && dragStartRect.isValid()) {
        QPointF const removed = validateDragOffset(total, dragStartRect);
        // The removed part goes into the slack so that the selection turns back as soon as the
        // pointer does. Pressed at 0 with room for 50, a pointer at 80 gives delta 50 and slack
        // 30; at 70 the next delta is 70 - 30 - 50 = -10, with no dead stretch to cross first.
        delta -= removed;
        dragClampSlack += removed;
    }
    return total;
}

// Refreshes the items and their links first and collects the groups they belong to, so a group
// with many dragged fixtures is updated once and not once per fixture.
void CanvasScenePrivate::updateDraggedFixtures(bitvector const& fixtureIds)
{
    bitvector groups(groupCapacity);
    for (std::size_t id : make_bitvector_range(fixtureIds)) {
        CanvasFixture* const item = fixtureItem(static_cast<unsigned int>(id));
        if (!item)
            continue;
        item->updateGeometry();
        updateFixtureLinkGeometry(item->fixtureId(), item);
        // The test keeps an id outside the vector, such as one that stands for no group, from
        // being set.
        if (item->groupId() < groupCapacity)
            groups.set(item->groupId());
    }
    invalidateFixtureLinks();
    if (groups.any())
        updateGroupGeometry(groups, false);
}

void CanvasScenePrivate::updateDraggedFixtureToolTip()
{
    if (!pressedFixtureItem)
        return;
    // Made on first use and then kept; the scene owns it once added. It is hidden until position,
    // text and corner are set.
    if (!m_topLeftToolTip) {
        m_topLeftToolTip = new CanvasToolTip;
        m_topLeftToolTip->hide();
        m_scene->addItem(m_topLeftToolTip);
    }
    m_topLeftToolTip->setPos(pressedFixtureItem->mapToScene(pressedFixtureItem->boundingRect().topLeft()));
    // The shown position is the fixture's origin less half a pixel pitch on both axes, turned by
    // the drag's rotation. With a pitch of 10 and 90 degrees, (5, 5) becomes (-5, 5), so an origin
    // at (100, 100) is shown as (105, 95).
    QPointF const half = QTransform().rotate(dragProgress).map(QPointF(pixelPitch / 2, pixelPitch / 2));
    m_topLeftToolTip->setText(PositionUnitMapper::toString(pressedFixtureItem->mapToScene(QPointF(0, 0)) - half));
    refreshTopLeftToolTipCorner();
    m_topLeftToolTip->show();
}

void CanvasScenePrivate::refreshTopLeftToolTipCorner()
{
    if (!m_topLeftToolTip)
        return;
    // Past a quarter turn the fixture's own top left lies on the opposite side, so the tip takes
    // the opposite corner. Exactly 90 or -90 doesn't count as turned, and outside a move drag the
    // rotation is ignored.
    bool const turned = (m_state == DragSelection || m_state == DragDuplicate) && (dragProgress > 90 || dragProgress < -90);
    CanvasToolTip::Corner corner = m_rearView ? CanvasToolTip::TopRight : CanvasToolTip::TopLeft;
    if (turned)
        corner = m_rearView ? CanvasToolTip::BottomLeft : CanvasToolTip::BottomRight;
    m_topLeftToolTip->setCorner(corner);
}

void CanvasScenePrivate::startDragCommitTimer()
{
    // A running timer is left alone, not restarted. Commits therefore keep coming about every 250
    // ms while the pointer moves, instead of waiting for it to rest.
    if (dragCommitTimerId == -1)
        dragCommitTimerId = m_scene->startTimer(250, Qt::CoarseTimer);
}

// Stops the timer first, which makes it single shot: the next move of the drag arms it again. The
// state then decides whether a move or a rotation is committed.
void CanvasScenePrivate::dragCommitTimerFired()
{
    if (dragCommitTimerId != -1) {
        m_scene->killTimer(dragCommitTimerId);
        dragCommitTimerId = -1;
    }
    std::unique_ptr<ArchiveCommand> command;
    if (m_state == DragSelection || m_state == DragDuplicate)
        command = commitMoveDrag();
    else if (rotateToolDragging())
        command = commitRotateDrag();
    if (!command)
        return;
    // The flag is up just while the command executes; building the command above happens without
    // it.
    dragCommitRunning = true;
    canvasDraggingRun(std::move(command));
    dragCommitRunning = false;
}

// Stops the timer and returns the rest of a move drag as a command that the caller has to execute.
// Null means there is nothing to commit.
std::unique_ptr<ArchiveCommand> CanvasScenePrivate::commitDrag()
{
    if (dragCommitTimerId != -1) {
        m_scene->killTimer(dragCommitTimerId);
        dragCommitTimerId = -1;
    }
    if (m_state == DragSelection || m_state == DragDuplicate)
        return commitMoveDrag();
    return nullptr;
}

// Turns the offset since the last commit into a command and starts afresh from there. Pressed at
// 100 and now at 130, the command moves by 30, pressScenePos becomes 130 and dragStartRect shifts
// by 30; a further move to 135 then shows a live offset of 5.
std::unique_ptr<ArchiveCommand> CanvasScenePrivate::commitMoveDrag()
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    GeometryCache* const cache = GeometryCache::get();
    if (!selection || !cache)
        return nullptr;
    QPointF offset = lastScenePos - pressScenePos;
    if (sceneRect.isValid() && dragStartRect.isValid())
        validateDragOffset(offset, dragStartRect);
    // The offset has to be taken before this line, which makes the difference zero.
    pressScenePos = lastScenePos;
    dragStartRect.translate(offset);
    // A zero offset ends a plain move without a command, but not a duplicating drag, whose command
    // is about the copies as well as the distance.
    bool const duplicate = m_state == DragDuplicate;
    if (!duplicate && offset == QPointF(0, 0))
        return nullptr;
    // Has to be cleared before the command runs, or the same distance would count twice, in the
    // project and as the live offset.
    cache->setDragOffset(QPointF(0, 0));
    unsigned int const array = selectedArrayId();
    if (array == Halcyte::FIXTURE_ARRAY_ID) {
        bitvector const& fixtures = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
        if (duplicate)
            return std::make_unique<DuplicateFixturesCommand>(fixtures, offset);
        // dragCommitCount is the same for the commits of one drag and is raised on release, so the
        // moves of two separate drags carry different numbers.
        return std::make_unique<MoveFixturesCommand>(fixtures, offset, dragCommitCount);
    }
    if (array == Halcyte::GROUP_ARRAY_ID) {
        bitvector const& groups = selection->getSelection(Halcyte::GROUP_ARRAY_ID);
        if (duplicate)
            return std::make_unique<DuplicateGroupsCommand>(groups, offset);
        return std::make_unique<SetGroupOffsetCommand>(groups, offset, dragCommitCount);
    }
    return nullptr;
}

// Switches the scene to no item index during a drag, since a BSP tree would have to be kept up to
// date as items move, and back afterwards. A repeated call with the same value does nothing.
void CanvasScenePrivate::setDragIndexDropped(bool dropped)
{
    if (dropped == dragIndexDropped)
        return;
    // A scene that runs without the tree is left as it is and not marked, so the end of the drag
    // doesn't give it one.
    if (dropped && m_scene->itemIndexMethod() != QGraphicsScene::BspTreeIndex)
        return;
    dragIndexDropped = dropped;
    m_scene->setItemIndexMethod(dropped ? QGraphicsScene::NoIndex : QGraphicsScene::BspTreeIndex);
}

// Commits what the timer hasn't yet and returns to Idle. The state must stay as it is until
// commitDrag has run, because commitDrag and the lowering of the raised items both depend on it.
void CanvasScenePrivate::handleDragRelease()
{
    GeometryCache* const cache = GeometryCache::get();
    setDragIndexDropped(false);
    if (dragStarted) {
        if (cache) {
            // Nothing is lost by clearing the live offset here: commitMoveDrag works from
            // lastScenePos and pressScenePos, not from the cache.
            cache->setDragOffset(QPointF(0, 0));
            cache->dragArray = GeometryCache::noDrag;
            cache->draggedIds = bitvector();
        }
        unsigned int const array = selectedArrayId();
        if (array == Halcyte::FIXTURE_ARRAY_ID || array == Halcyte::GROUP_ARRAY_ID) {
            std::unique_ptr<ArchiveCommand> command = commitDrag();
            dragCommitRunning = true;
            canvasDraggingRun(std::move(command));
            dragCommitRunning = false;
            if (m_state == DragSelection) {
                setDraggedFixturesRaised(draggedFixtures, false);
                ++dragCommitCount;
            }
        }
        if (m_topLeftToolTip)
            m_topLeftToolTip->hide();
        dragStarted = false;
    } else {
        // A press that never became a drag still has its status tip; a started drag removed it on
        // its first step.
        popStatusTip();
    }
    if (dragCommitTimerId != -1) {
        m_scene->killTimer(dragCommitTimerId);
        dragCommitTimerId = -1;
    }
    dragProgress = 0;
    pressedFixtureItem = nullptr;
    pressedGroupItem = nullptr;
    setState(Idle);
}

// Moves just the item, keeping the offset at which it was grabbed; the project gets the position
// on release.
void CanvasScenePrivate::handleAnchorDragMove(QGraphicsSceneMouseEvent* event)
{
    if (pressedAnchorItem)
        pressedAnchorItem->setPos(event->scenePos() - anchorGrabOffset);
}

void CanvasScenePrivate::handleAnchorDragRelease()
{
    // The pointer is copied and the drag state cleared before the command runs, so that code
    // reached from the command finds the scene idle.
    CanvasGroupAnchor* const anchor = pressedAnchorItem;
    pressedAnchorItem = nullptr;
    anchorGrabOffset = QPointF();
    setState(Idle);
    if (anchor)
        canvasDraggingRun(std::make_unique<SetGroupAnchorPosCommand>(anchor->groupId(), anchor->pos()));
}

// Ends a drag without making a command, so the offset since the last commit is dropped while moves
// already committed by the timer stay. Also serves as the way out when a duplication at the start
// of a drag yields nothing, and lets go of a grabbed anchor.
void CanvasScenePrivate::cancelDrag()
{
    setDragIndexDropped(false);
    if (dragStarted) {
        if (GeometryCache* const cache = GeometryCache::get()) {
            cache->dragArray = GeometryCache::noDrag;
            cache->draggedIds = bitvector();
            cache->setDragOffset(QPointF(0, 0));
        }
        if (m_topLeftToolTip)
            m_topLeftToolTip->hide();
        dragStarted = false;
    }
    if (dragCommitTimerId != -1) {
        m_scene->killTimer(dragCommitTimerId);
        dragCommitTimerId = -1;
    }
    dragProgress = 0;
    pressedFixtureItem = nullptr;
    pressedGroupItem = nullptr;
    pressedAnchorItem = nullptr;
    setState(Idle);
}

// Returns true when the key is used up. That includes a locked or live controlled selection, where
// nothing moves but the key isn't passed on; other keys, and arrows during another interaction,
// return false.
bool CanvasScenePrivate::nudgeSelection(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QPointF step;
    switch (key) {
    case Qt::Key_Left:
        step = QPointF(-pixelPitch, 0);
        break;
    case Qt::Key_Up:
        step = QPointF(0, -pixelPitch);
        break;
    case Qt::Key_Right:
        step = QPointF(pixelPitch, 0);
        break;
    case Qt::Key_Down:
        step = QPointF(0, pixelPitch);
        break;
    default:
        return false;
    }
    if (isSelectionLocked())
        return true;
    if (m_state != Idle)
        return false;
    if (selectedGroupsLiveControlled())
        return true;
    // Shift gives the fine step of one pixel pitch. With a pitch of 10 and a grid spacing of 4,
    // Left moves by -40 and Shift+Left by -10; a spacing of 0 counts as 1, so the key still moves
    // something.
    if (!modifiers.testFlag(Qt::ShiftModifier))
        step *= gridSpacing > 0 ? gridSpacing : 1;
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return false;
    unsigned int const array = selectedArrayId();
    if (array == Halcyte::FIXTURE_ARRAY_ID) {
        // noId stands in place of a drag's number, as a nudge belongs to no drag.
        canvasDraggingRun(
            std::make_unique<MoveFixturesCommand>(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID), step, noId));
        return true;
    }
    if (array == Halcyte::GROUP_ARRAY_ID) {
        canvasDraggingRun(
            std::make_unique<SetGroupOffsetCommand>(selection->getSelection(Halcyte::GROUP_ARRAY_ID), step, noId));
        return true;
    }
    return false;
}
