// Dragging, duplicating and nudging the selection: the geometry cache shows
// the live offset, and periodic commits fold it into the project as moves
// that merge into one undo step per drag.

#include "drag_interaction.h"

#include "canvas_scene_private.h"

#include "canvas_fixture.h"
#include "canvas_group.h"
#include "canvas_group_anchor.h"
#include "canvas_tool_tip.h"

#include <appengine/halcyte_selection_manager.h>

#include <commands/archive_command.h>
#include <commands/fixtures/duplicate_fixtures.h>
#include <commands/fixtures/duplicate_fixtures_command.h>
#include <commands/groups/duplicate_groups.h>
#include <commands/groups/duplicate_groups_command.h>
#include <commands/transforms/move_fixtures_command.h>
#include <commands/groups/set_group_anchor_pos_command.h>
#include <commands/groups/set_group_offset_command.h>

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
#include <utility>

namespace {

// Looks the text up in the "CanvasScenePrivate" translation context, so its translations must be
// filed there and not under this class.
QString canvasDraggingText(char const* text)
{
    return QCoreApplication::translate("CanvasScenePrivate", text);
}

// A null command means there is nothing to store, so callers can pass on the result of
// commitDrag() unchecked.
void canvasDraggingRun(std::unique_ptr<ArchiveCommand> command)
{
    if (command)
        ArchiveCommand::execute(std::move(command));
}

} // namespace

// The controller's state alone picks the handler. handleDragMove() can itself change DragSelection
// to DragDuplicate or Idle, so later moves may be routed differently.
void DragInteraction::mouseMove(QGraphicsSceneMouseEvent& event)
{
    switch (m_d.state()) {
    case CanvasScenePrivate::DragSelection:
    case CanvasScenePrivate::DragDuplicate:
        handleDragMove(&event);
        break;
    case CanvasScenePrivate::DragGroupAnchor:
        handleAnchorDragMove(&event);
        break;
    default:
        break;
    }
}

void DragInteraction::mouseRelease(QGraphicsSceneMouseEvent&)
{
    switch (m_d.state()) {
    case CanvasScenePrivate::DragSelection:
    case CanvasScenePrivate::DragDuplicate:
        handleDragRelease();
        break;
    case CanvasScenePrivate::DragGroupAnchor:
        handleAnchorDragRelease();
        break;
    default:
        break;
    }
}

// With groups selected, this is the union of the fixtures in those groups. Without a selection
// manager it is an empty set of full capacity.
bitvector DragInteraction::fixtureSelection() const
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return bitvector(CanvasScenePrivate::fixtureCapacity);
    if (m_d.selection().selectedArrayId() == Halcyte::GROUP_ARRAY_ID) {
        bitvector fixtures(CanvasScenePrivate::fixtureCapacity);
        Group::fixtureIdUnion(selection->getSelection(Halcyte::GROUP_ARRAY_ID), fixtures);
        return fixtures;
    }
    return selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
}

// The first call past the start distance begins the drag: it duplicates or raises the selection
// and records what is dragged and from where. That call and each later one then take the step
// since lastScenePos, snap it, clamp it to the scene and give the cache the total offset. Nothing
// is written to the project here; the commit timer and the release do that.
void DragInteraction::handleDragMove(QGraphicsSceneMouseEvent* event)
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    GeometryCache* const cache = GeometryCache::get();
    if (!selection || !cache)
        return;
    bool const cmd = event->modifiers().testFlag(Qt::ControlModifier);
    bool first = false;
    if (!m_d.dragStarted) {
        QPoint const down = event->buttonDownScreenPos(Qt::LeftButton);
        QPoint const screen = event->screenPos();
        // Horizontal and vertical travel are added up: with a start distance of 10, a move of 6
        // and 3 is still a click, and 6 and 4 starts the drag.
        if (std::abs(screen.x() - down.x()) + std::abs(screen.y() - down.y()) < QApplication::startDragDistance())
            return;
        m_d.dragStarted = true;
        first = true;
        m_d.dragClampSlack = QPointF();
        // Takes off the press's tip. handleDragRelease() pops one only if the drag never started,
        // so the two do not both remove a tip.
        m_d.statusTips().pop();
        unsigned int const array = m_d.selection().selectedArrayId();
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
        // If the duplication fails or makes no copies, the drag ends here; otherwise the originals
        // would be moved in place of the copies.
        if (cmd && (array == Halcyte::FIXTURE_ARRAY_ID || array == Halcyte::GROUP_ARRAY_ID))
            m_d.setState(duplicated ? CanvasScenePrivate::DragDuplicate : CanvasScenePrivate::Idle);
        if (m_d.state() == CanvasScenePrivate::Idle) {
            cancelDrag();
            return;
        }
        // For the length of the drag this holds the pressed fixture's rotation in degrees, which
        // the tool tip uses for its text and its corner.
        m_d.dragProgress = m_d.pressedFixtureItem ? cache->fixtureRotation(m_d.pressedFixtureItem->fixtureId(), true) : 0;
        setDragIndexDropped(true);
    }

    // lastScenePos advances by the corrected step, not by the pointer's, so movement that a snap
    // held back is not lost. If the pointer goes from 100 to 103 and a snap holds the selection at
    // 100, a pointer at 106 gives a step of 6, enough to break free.
    QPointF delta = event->scenePos() - m_d.dragClampSlack - m_d.lastScenePos;
    bool const alt = event->modifiers().testFlag(Qt::AltModifier);
    unsigned int const array = m_d.selection().selectedArrayId();
    if (array == Halcyte::FIXTURE_ARRAY_ID) {
        bitvector const& fixtures = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
        // The selection is read after any duplication, so with Ctrl these are the copies. The
        // start rectangle is what later offsets are clamped against.
        if (first) {
            cache->dragArray = Halcyte::FIXTURE_ARRAY_ID;
            cache->draggedIds = fixtures;
            m_d.dragStartRect = cache->fixturesBoundingRect(fixtures, true);
        }
        if (m_d.pressedFixtureItem)
            m_d.snapping().snapFixture(m_d.pressedFixtureItem, delta, alt);
    } else if (array == Halcyte::GROUP_ARRAY_ID) {
        bitvector const& groups = selection->getSelection(Halcyte::GROUP_ARRAY_ID);
        if (first) {
            cache->dragArray = Halcyte::GROUP_ARRAY_ID;
            cache->draggedIds = groups;
            m_d.dragStartRect = cache->groupsBoundingRect(groups);
        }
        // Without a pressed group the selection moves unsnapped.
        if (m_d.pressedGroupItem)
            m_d.snapping().snapGroup(m_d.pressedGroupItem, delta, alt);
    }

    if (array == Halcyte::FIXTURE_ARRAY_ID || array == Halcyte::GROUP_ARRAY_ID) {
        Clipboard::translatePasteOffset(delta);
        // calculateDragOffset() may also shorten delta, and the shortened value is what
        // lastScenePos must advance by below.
        cache->setDragOffset(calculateDragOffset(delta));
        if (array == Halcyte::FIXTURE_ARRAY_ID) {
            updateDraggedFixtures(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID));
            updateDraggedFixtureToolTip();
        } else {
            bitvector const& groups = selection->getSelection(Halcyte::GROUP_ARRAY_ID);
            m_d.updateGroupGeometry(groups, true);
        }
    }
    // Only a plain move is committed while it goes on; a duplicate starts no timer and is stored
    // on release.
    if (m_d.state() == CanvasScenePrivate::DragSelection)
        startDragCommitTimer();
    m_d.lastScenePos += delta;
    constexpr unsigned int noId = CanvasScenePrivate::noId;
    // The press has become a drag, so the objects held for a click are dropped.
    m_d.pendingClickObject = Archive::ObjectTag(noId, noId, noId);
    m_d.pendingToggleClickObject = Archive::ObjectTag(noId, noId, noId);
}

// Returns false after reporting an error, and also when no copies were made; the caller then ends
// the drag. The pressed fixture's id is passed in as anchor and read again after the call to
// choose the item that the drag follows.
bool DragInteraction::duplicateSelectedFixtures()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    unsigned int anchor = m_d.pressedFixtureItem ? m_d.pressedFixtureItem->fixtureId() : CanvasScenePrivate::noId;
    auto const result = duplicateFixtures(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID), anchor);
    if (!result) {
        QMessageBox::critical(m_d.statusTips().mouseView() ? m_d.statusTips().mouseView()->window() : nullptr, canvasDraggingText("Duplicate Fixtures"),
                              result.assume_error(), QMessageBox::Ok);
        return false;
    }
    bitvector const& copies = result.assume_value();
    if (copies.none())
        return false;
    selection->selectFixtures(copies, SelectionManager::Flags(5));
    m_d.pressedFixtureItem = anchor != CanvasScenePrivate::noId ? m_d.fixtureItem(anchor) : nullptr;
    return true;
}

// The group counterpart of duplicateSelectedFixtures(), with the same meaning of false.
bool DragInteraction::duplicateSelectedGroups()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    unsigned int followed = m_d.pressedGroupItem ? m_d.pressedGroupItem->groupId() : CanvasScenePrivate::noId;
    auto const result = duplicateGroups(selection->getSelection(Halcyte::GROUP_ARRAY_ID), followed);
    if (!result) {
        QMessageBox::critical(m_d.statusTips().mouseView() ? m_d.statusTips().mouseView()->window() : nullptr, canvasDraggingText("Duplicate Groups"),
                              result.assume_error(), QMessageBox::Ok);
        return false;
    }
    bitvector const& copies = result.assume_value();
    if (copies.none())
        return false;
    selection->selectGroups(copies, SelectionManager::Flags(5));
    // A drag armed without a group item has no copy to follow.
    m_d.pressedGroupItem = followed != CanvasScenePrivate::noId && m_d.pressedGroupItem ? m_d.groupItem(followed) : nullptr;
    // With no pressed fixture, handleDragMove() sets dragProgress to 0 for the group drag.
    m_d.pressedFixtureItem = nullptr;
    return true;
}

// Raising remembers the ids; lowering ignores fixtureIds and goes by the remembered set, so the
// same fixtures are lowered even if the selection has changed since.
void DragInteraction::setDraggedFixturesRaised(bitvector const& fixtureIds, bool raised)
{
    if (raised) {
        m_d.draggedFixtures = fixtureIds;
        for (std::size_t id : make_bitvector_range(m_d.draggedFixtures))
            if (CanvasFixture* const item = m_d.fixtureItem(static_cast<unsigned int>(id)))
                item->set(CanvasFixture::Raised);
        return;
    }
    for (std::size_t id : make_bitvector_range(m_d.draggedFixtures))
        if (CanvasFixture* const item = m_d.fixtureItem(static_cast<unsigned int>(id)))
            item->clear(CanvasFixture::Raised);
    m_d.draggedFixtures = bitvector(CanvasScenePrivate::fixtureCapacity);
}

// Limits offset so that rect stays within the scene rectangle, and returns the part taken away. In
// a scene from 0 to 100, a rect from 10 to 30 moved by 80 would end at 110, so the offset becomes
// 70 and 10 is returned. The right and bottom edges are tested last and win when rect is larger
// than the scene: one from 0 to 150 gets -50.
QPointF DragInteraction::validateDragOffset(QPointF& offset, QRectF const& rect) const
{
    QPointF const before = offset;
    double x = offset.x();
    double y = offset.y();
    if (rect.left() + x < m_d.sceneRect.left())
        x = m_d.sceneRect.left() - rect.left();
    if (rect.x() + rect.width() + x > m_d.sceneRect.x() + m_d.sceneRect.width())
        x = m_d.sceneRect.x() + m_d.sceneRect.width() - (rect.x() + rect.width());
    if (rect.top() + y < m_d.sceneRect.top())
        y = m_d.sceneRect.top() - rect.top();
    if (rect.y() + rect.height() + y > m_d.sceneRect.y() + m_d.sceneRect.height())
        y = m_d.sceneRect.y() + m_d.sceneRect.height() - (rect.y() + rect.height());
    offset = QPointF(x, y);
    return before - offset;
}

// Returns the offset since the last commit, and moves what the clamp removed from delta into
// dragClampSlack. If the selection is stopped at 110 with the pointer at 130, the slack is 20.
// When the pointer turns back to 125, the next step is 125 - 20 - 110 = -5, so the selection
// leaves the edge at once instead of waiting for the pointer to return to 110.
QPointF DragInteraction::calculateDragOffset(QPointF& delta)
{
    QPointF total = m_d.lastScenePos + delta - m_d.pressScenePos;
    if (m_d.sceneRect.isValid() && m_d.dragStartRect.isValid()) {
        QPointF const removed = validateDragOffset(total, m_d.dragStartRect);
        delta -= removed;
        m_d.dragClampSlack += removed;
    }
    return total;
}

// Groups are gathered in a set first, so one with many dragged fixtures is updated once, after its
// fixtures. Ids without an item are skipped.
void DragInteraction::updateDraggedFixtures(bitvector const& fixtureIds)
{
    bitvector groups(CanvasScenePrivate::groupCapacity);
    for (std::size_t id : make_bitvector_range(fixtureIds)) {
        CanvasFixture* const item = m_d.fixtureItem(static_cast<unsigned int>(id));
        if (!item)
            continue;
        item->updateGeometry();
        m_d.links().updateGeometry(item->fixtureId(), item);
        // A fixture outside any group has an id beyond the capacity, which must not be used as an
        // index into the set.
        if (item->groupId() < CanvasScenePrivate::groupCapacity)
            groups.set(item->groupId());
    }
    m_d.links().invalidate();
    if (groups.any())
        m_d.updateGroupGeometry(groups, false);
}

// The dragged items follow the drag, and the project's changes move them
// after a commit; an edit that stores nothing (a drag cancelled, a group the
// edit preset does not place) changes nothing to follow, so they are put
// back where the project has them here.
void DragInteraction::redrawWhereStored(unsigned int draggedArray, bitvector const& dragged)
{
    if (dragged.none())
        return;
    if (draggedArray == Halcyte::FIXTURE_ARRAY_ID)
        updateDraggedFixtures(dragged);
    else if (draggedArray == Halcyte::GROUP_ARRAY_ID)
        m_d.updateGroupGeometry(dragged, true);
}

void DragInteraction::updateDraggedFixtureToolTip()
{
    if (!m_d.pressedFixtureItem)
        return;
    // Created on first use and then reused; the scene owns it once it is added.
    if (!m_d.topLeftToolTip()) {
        m_d.m_topLeftToolTip = new CanvasToolTip;
        m_d.topLeftToolTip()->hide();
        m_d.scene()->addItem(m_d.topLeftToolTip());
    }
    m_d.topLeftToolTip()->setPos(m_d.pressedFixtureItem->mapToScene(m_d.pressedFixtureItem->boundingRect().topLeft()));
    // Half a pixel pitch, turned with the fixture, is taken off the item's origin. With a pitch of
    // 10 and no rotation, an origin at (105, 55) reads as (100, 50); at 90 degrees the half
    // becomes (-5, 5) and the result is (110, 50).
    QPointF const half = QTransform().rotate(m_d.dragProgress).map(QPointF(m_d.pixelPitch / 2, m_d.pixelPitch / 2));
    m_d.topLeftToolTip()->setText(PositionUnitMapper::toString(m_d.pressedFixtureItem->mapToScene(QPointF(0, 0)) - half));
    refreshTopLeftToolTipCorner();
    m_d.topLeftToolTip()->show();
}

// Past 90 degrees either way the box moves to the diagonally opposite corner, and the rear view
// swaps left and right. At 135 degrees that is BottomRight from the front and BottomLeft from the
// rear; exactly 90 still counts as unturned. Outside a drag, dragProgress is ignored.
void DragInteraction::refreshTopLeftToolTipCorner()
{
    if (!m_d.topLeftToolTip())
        return;
    bool const dragging =
        m_d.state() == CanvasScenePrivate::DragSelection || m_d.state() == CanvasScenePrivate::DragDuplicate;
    bool const turned = dragging && (m_d.dragProgress > 90 || m_d.dragProgress < -90);
    CanvasToolTip::Corner corner = m_d.rearView() ? CanvasToolTip::TopRight : CanvasToolTip::TopLeft;
    if (turned)
        corner = m_d.rearView() ? CanvasToolTip::BottomLeft : CanvasToolTip::BottomRight;
    m_d.topLeftToolTip()->setCorner(corner);
}

// A running timer is not restarted, so commits keep coming during continuous movement instead of
// waiting for a pause. An id of -1 means no timer.
void DragInteraction::startDragCommitTimer()
{
    if (m_d.dragCommitTimerId == -1)
        m_d.dragCommitTimerId = m_d.scene()->startTimer(250, Qt::CoarseTimer);
}

// The timer is stopped first, so each start leads to one commit and the next move starts it again.
// The rotate tool's drag is committed through this timer too.
void DragInteraction::dragCommitTimerFired()
{
    if (m_d.dragCommitTimerId != -1) {
        m_d.scene()->killTimer(m_d.dragCommitTimerId);
        m_d.dragCommitTimerId = -1;
    }
    std::unique_ptr<ArchiveCommand> command;
    if (m_d.state() == CanvasScenePrivate::DragSelection || m_d.state() == CanvasScenePrivate::DragDuplicate)
        command = commitMoveDrag();
    else if (m_d.rotation().rotateToolDragging())
        command = m_d.rotation().commitRotateDrag();
    if (!command)
        return;
    // Set just while the command runs, so that code reached from execute() can tell the drag's own
    // commit from another edit.
    m_d.dragCommitRunning = true;
    canvasDraggingRun(std::move(command));
    m_d.dragCommitRunning = false;
}

// Stops the timer, so that no periodic commit follows the final one, and returns the command for
// the caller to run. Null means there is nothing to store.
std::unique_ptr<ArchiveCommand> DragInteraction::commitDrag()
{
    if (m_d.dragCommitTimerId != -1) {
        m_d.scene()->killTimer(m_d.dragCommitTimerId);
        m_d.dragCommitTimerId = -1;
    }
    if (m_d.state() == CanvasScenePrivate::DragSelection || m_d.state() == CanvasScenePrivate::DragDuplicate)
        return commitMoveDrag();
    return nullptr;
}

// Turns the distance since the last commit into a command and makes the current position the new
// starting point. A drag from 0 to 50 with a commit at 30 yields moves of 30 and 20.
std::unique_ptr<ArchiveCommand> DragInteraction::commitMoveDrag()
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    GeometryCache* const cache = GeometryCache::get();
    if (!selection || !cache)
        return nullptr;
    QPointF offset = m_d.lastScenePos - m_d.pressScenePos;
    if (m_d.sceneRect.isValid() && m_d.dragStartRect.isValid())
        validateDragOffset(offset, m_d.dragStartRect);
    // The press position and start rectangle must advance together: the next offset is measured
    // from one and clamped against the other.
    m_d.pressScenePos = m_d.lastScenePos;
    m_d.dragStartRect.translate(offset);
    bool const duplicate = m_d.state() == CanvasScenePrivate::DragDuplicate;
    // Copies need their command even if they end where they began; a plain move of nothing would
    // be an empty edit.
    if (!duplicate && offset == QPointF(0, 0))
        return nullptr;
    // The command is about to store this distance, so leaving it in the cache as well would count
    // it twice.
    cache->setDragOffset(QPointF(0, 0));
    unsigned int const array = m_d.selection().selectedArrayId();
    if (array == Halcyte::FIXTURE_ARRAY_ID) {
        bitvector const& fixtures = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
        if (duplicate)
            return std::make_unique<DuplicateFixturesCommand>(fixtures, offset);
        // The number stays the same until the drag is released, which lets the periodic moves
        // merge.
        return std::make_unique<MoveFixturesCommand>(fixtures, offset, m_d.dragCommitCount);
    }
    if (array == Halcyte::GROUP_ARRAY_ID) {
        bitvector const& groups = selection->getSelection(Halcyte::GROUP_ARRAY_ID);
        if (duplicate)
            return std::make_unique<DuplicateGroupsCommand>(groups, offset);
        return std::make_unique<SetGroupOffsetCommand>(groups, offset, m_d.dragCommitCount);
    }
    return nullptr;
}

// Moving many items keeps a BSP index busy, so the scene does without one during a drag. A scene
// that uses another method is left alone, which is why restoring can always choose BspTreeIndex.
// Repeated calls with the same value do nothing.
void DragInteraction::setDragIndexDropped(bool dropped)
{
    if (dropped == m_d.dragIndexDropped)
        return;
    if (dropped && m_d.scene()->itemIndexMethod() != QGraphicsScene::BspTreeIndex)
        return;
    m_d.dragIndexDropped = dropped;
    m_d.scene()->setItemIndexMethod(dropped ? QGraphicsScene::NoIndex : QGraphicsScene::BspTreeIndex);
}

// Ends a press whether or not it became a drag. The state is reset to Idle last, because
// commitDrag() and the check after it still need to know which kind of drag this was.
void DragInteraction::handleDragRelease()
{
    GeometryCache* const cache = GeometryCache::get();
    setDragIndexDropped(false);
    if (m_d.dragStarted) {
        unsigned int draggedArray = GeometryCache::noDrag;
        bitvector dragged;
        if (cache) {
            cache->setDragOffset(QPointF(0, 0));
            // The cache forgets the drag before the command runs; the local copies are kept for
            // redrawWhereStored() afterwards.
            draggedArray = std::exchange(cache->dragArray, GeometryCache::noDrag);
            dragged = std::exchange(cache->draggedIds, bitvector());
        }
        unsigned int const array = m_d.selection().selectedArrayId();
        if (array == Halcyte::FIXTURE_ARRAY_ID || array == Halcyte::GROUP_ARRAY_ID) {
            std::unique_ptr<ArchiveCommand> command = commitDrag();
            m_d.dragCommitRunning = true;
            canvasDraggingRun(std::move(command));
            m_d.dragCommitRunning = false;
            // A duplicating drag raised nothing, so only a plain move has fixtures to lower. The
            // new number keeps the next drag's moves from merging with this one's.
            if (m_d.state() == CanvasScenePrivate::DragSelection) {
                setDraggedFixturesRaised(m_d.draggedFixtures, false);
                ++m_d.dragCommitCount;
            }
        }
        // After the command, so that the items are placed by what the project now holds, even if
        // no command was run.
        redrawWhereStored(draggedArray, dragged);
        if (m_d.topLeftToolTip())
            m_d.topLeftToolTip()->hide();
        m_d.dragStarted = false;
    } else {
        // The pointer never went far enough, so the press's tip is still on the stack.
        m_d.statusTips().pop();
    }
    if (m_d.dragCommitTimerId != -1) {
        m_d.scene()->killTimer(m_d.dragCommitTimerId);
        m_d.dragCommitTimerId = -1;
    }
    m_d.dragProgress = 0;
    m_d.pressedFixtureItem = nullptr;
    m_d.pressedGroupItem = nullptr;
    m_d.setState(CanvasScenePrivate::Idle);
}

// Moves only the item, keeping the grabbed point under the pointer; the project learns of it on
// release.
void DragInteraction::handleAnchorDragMove(QGraphicsSceneMouseEvent* event)
{
    if (m_d.pressedAnchorItem)
        m_d.pressedAnchorItem->setPos(event->scenePos() - m_d.anchorGrabOffset);
}

void DragInteraction::handleAnchorDragRelease()
{
    // The member and the state are cleared before the command runs, so anything it sets off finds
    // the drag already over. The local pointer still supplies the id and the position.
    CanvasGroupAnchor* const anchor = m_d.pressedAnchorItem;
    m_d.pressedAnchorItem = nullptr;
    m_d.anchorGrabOffset = QPointF();
    m_d.setState(CanvasScenePrivate::Idle);
    if (anchor)
        canvasDraggingRun(std::make_unique<SetGroupAnchorPosCommand>(anchor->groupId(), anchor->pos()));
}

// Drops the offset not yet committed and puts the items back where the project has them. Moves
// that the timer has already committed stay. handleDragMove() also uses this when a duplication
// fails.
void DragInteraction::cancelDrag()
{
    setDragIndexDropped(false);
    if (m_d.dragStarted) {
        if (GeometryCache* const cache = GeometryCache::get()) {
            // Reset while the dragged entries are still marked, so that they
            // are worked out again without the offset.
            cache->setDragOffset(QPointF(0, 0));
            unsigned int const draggedArray = std::exchange(cache->dragArray, GeometryCache::noDrag);
            redrawWhereStored(draggedArray, std::exchange(cache->draggedIds, bitvector()));
        }
        if (m_d.topLeftToolTip())
            m_d.topLeftToolTip()->hide();
        m_d.dragStarted = false;
    }
    if (m_d.dragCommitTimerId != -1) {
        m_d.scene()->killTimer(m_d.dragCommitTimerId);
        m_d.dragCommitTimerId = -1;
    }
    m_d.dragProgress = 0;
    m_d.pressedFixtureItem = nullptr;
    m_d.pressedGroupItem = nullptr;
    m_d.pressedAnchorItem = nullptr;
    m_d.setState(CanvasScenePrivate::Idle);
}

// Returns true when the key counts as handled, which includes a locked or live-controlled
// selection that does not move. Other keys, another gesture in progress or a selection of neither
// fixtures nor groups return false.
bool DragInteraction::nudgeSelection(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QPointF step;
    switch (key) {
    case Qt::Key_Left:
        step = QPointF(-m_d.pixelPitch, 0);
        break;
    case Qt::Key_Up:
        step = QPointF(0, -m_d.pixelPitch);
        break;
    case Qt::Key_Right:
        step = QPointF(m_d.pixelPitch, 0);
        break;
    case Qt::Key_Down:
        step = QPointF(0, m_d.pixelPitch);
        break;
    default:
        return false;
    }
    if (m_d.isSelectionLocked())
        return true;
    if (m_d.state() != CanvasScenePrivate::Idle)
        return false;
    if (m_d.selection().selectedGroupsLiveControlled())
        return true;
    // Shift gives the fine step. With a pitch of 10 and a grid spacing of 4, Right moves by 40, or
    // by 10 with Shift; a spacing of 0 also gives 10.
    if (!modifiers.testFlag(Qt::ShiftModifier))
        step *= m_d.gridSpacing > 0 ? m_d.gridSpacing : 1;
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return false;
    unsigned int const array = m_d.selection().selectedArrayId();
    if (array == Halcyte::FIXTURE_ARRAY_ID) {
        // noId takes the place of a drag number, so a nudge does not carry that of the last or
        // next drag.
        canvasDraggingRun(
            std::make_unique<MoveFixturesCommand>(selection->getSelection(Halcyte::FIXTURE_ARRAY_ID), step,
                                                  CanvasScenePrivate::noId));
        return true;
    }
    if (array == Halcyte::GROUP_ARRAY_ID) {
        canvasDraggingRun(
            std::make_unique<SetGroupOffsetCommand>(selection->getSelection(Halcyte::GROUP_ARRAY_ID), step,
                                                    CanvasScenePrivate::noId));
        return true;
    }
    return false;
}
