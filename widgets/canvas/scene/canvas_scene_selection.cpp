// The press side of the canvas: hit testing, click counting, selection
// clicks, the rubber band and the arming of drags.

#include "canvas_scene_private.h"
#include "halcyte_ivra_mode_tool.h"
#include "halcyte_fixture_painter.h"

#include "canvas_fixture.h"
#include "canvas_group.h"
#include "canvas_group_anchor.h"
#include "halcyte_edit_topology_tool.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <models/presets/preset_editor.h>
#include <appengine/parts/video_frame_eye_dropper.h>
#include <appengine/processor_ui_core.h>

#include <commands/fixture_template_operations.h>
#include <commands/live_control_tracker.h>

#include <topology/fixture_topology.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QString canvasSelectionText(char const* text)
{
    return QCoreApplication::translate("CanvasScenePrivate", text);
}

// A tag is unset when its array id is noId, as in canvasSelectionNoTag; the object id is not
// looked at.
bool canvasSelectionTagSet(Archive::ObjectTag const& tag)
{
    return tag.getArrayId() != CanvasScenePrivate::noId;
}

Archive::ObjectTag canvasSelectionTag(unsigned int arrayId, unsigned int objectId)
{
    return Archive::ObjectTag(0, arrayId, objectId);
}

Archive::ObjectTag const canvasSelectionNoTag{CanvasScenePrivate::noId, CanvasScenePrivate::noId,
                                              CanvasScenePrivate::noId};

} // namespace

void CanvasScenePrivate::handleMousePress(QGraphicsSceneMouseEvent* event)
{
    updateClickCount(event);
    handleMousePress(event, static_cast<unsigned int>(clickCount));
}

// Counts presses of one button that stay within 2 pixels, across plus down, of the first press of
// the run. After a press at (100, 100), one at (101, 101) is 2 away and counts on, while one at
// (102, 101) is 3 away and starts again at 1. The position is kept from the first press, so slow
// drift adds up, but the time is measured from the previous press. The count has no upper limit.
void CanvasScenePrivate::updateClickCount(QGraphicsSceneMouseEvent* event)
{
    QPoint const screen = event->screenPos();
    int const distance = std::abs(screen.x() - clickScreenPos.x()) + std::abs(screen.y() - clickScreenPos.y());
    qint64 const time = now();
    if (static_cast<unsigned int>(event->button()) != clickButton || distance > 2) {
        clickButton = event->button();
        clickScreenPos = screen;
        clickCount = 1;
    } else if (time - clickTime > QApplication::doubleClickInterval()) {
        clickCount = 1;
    } else {
        ++clickCount;
    }
    clickTime = time;
}

// Returns noId without a selection manager, so callers can compare the result with an array id
// directly.
unsigned int CanvasScenePrivate::selectedArrayId() const
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return noId;
    unsigned int const array = selection->selectedArrayId();
    // Panels stand for their fixtures on the canvas.
    return array == Halcyte::PANEL_ARRAY_ID ? Halcyte::FIXTURE_ARRAY_ID : array;
}

bool CanvasScenePrivate::selectedGroupsLiveControlled() const
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (!liveControlEnabled || !selection)
        return false;
    return LiveControlTracker::get().isAnyGroupGeometryControlled(selection->getSelection(Halcyte::GROUP_ARRAY_ID));
}

// Handles a press according to m_state. Modes other than Idle deal with it in the switch and
// return. An idle press is hit tested, may change the selection, and then either starts a rubber
// band, arms a drag or ends. Selection changes that would spoil a drag are left in the pending
// tags for applyPendingClicks.
void CanvasScenePrivate::handleMousePress(QGraphicsSceneMouseEvent* event, unsigned int count)
{
    // Another button is already held, so this press is ignored and the gesture under way keeps its
    // state. The click count has been updated by then.
    if (event->buttons() != event->button())
        return;
    Qt::MouseButton const button = event->button();
    Qt::KeyboardModifiers const modifiers = event->modifiers();
    QPointF const scenePos = event->scenePos();
    pressedButton = button;
    shiftAtPress = modifiers.testFlag(Qt::ShiftModifier);
    // The fixture painter's array tool sees the press first.
    if (painterPress(*event))
        return;
    bool const edit = m_displayMode == Edit || m_displayMode == RearEdit;
    // Qt reports the Command key as ControlModifier on macOS, hence the name.
    bool const cmd = modifiers.testFlag(Qt::ControlModifier);
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();

    switch (m_state) {
    case Idle:
        break;
    case EditTopology:
        if (HalcyteEditTopologyTool* const tool = editTopologyTool())
            tool->mousePressEvent(event, count);
        pressScenePos = scenePos;
        return;
    case AddOfflineFixture:
        if (HalcyteFixturePainter* const painter = fixturePainter())
            painter->handleMousePress(scenePos);
        pressScenePos = scenePos;
        return;
    case AssociateFixture:
        // Once a press has hit a fixture, the painter gets no more presses until
        // applyPendingClicks clears the flag.
        if (topMostItem(scenePos, HitFixtures).type == CanvasItem::FixtureItem)
            pressedOnFixtureInAssociate = true;
        else if (!pressedOnFixtureInAssociate)
            if (HalcyteFixturePainter* const painter = fixturePainter())
                painter->handleMousePress(scenePos);
        pressScenePos = scenePos;
        return;
    case RecordPreset:
        if (button == Qt::LeftButton) {
            // Asking for groups alone still needs a fixture or anchor under the pointer, as
            // topMostItem demands, so a press in a gap of the group's outline toggles nothing.
            HitTestFlags flags = HitGroups;
            if (shiftAtPress)
                flags |= ChooseOverlapping;
            CanvasItem const hit = topMostItem(scenePos, flags);
            if (hit.type == CanvasItem::GroupItem)
                toggleGroupMask(static_cast<CanvasGroup*>(hit.item)->groupId());
        }
        pressScenePos = scenePos;
        return;
    case IvraMode:
        pressScenePos = scenePos;
        m_ivraModeTool->mousePressEvent(event);
        return;
    case ColourPicker:
        // The eye dropper samples the shown frame under the press.
        if (ProcessorUiCore* const core = m_engine.processorUiCore.get())
            if (VideoFrameEyeDropper* const dropper = core->videoFrameEyeDropper.get())
                dropper->handleMouse(scenePos);
        pressScenePos = scenePos;
        return;
    default:
        pressScenePos = scenePos;
        return;
    }

    // The idle press.
    CanvasFixture* armedFixture = nullptr;
    CanvasGroup* armedGroup = nullptr;
    bool armed = false;
    bool fromClick = false;
    // A double click selects the fixture's string, and a triple click on a root node selects it
    // with its sub-fixtures. Higher counts, and a triple click elsewhere, select nothing and end
    // the press here.
    if (button == Qt::LeftButton && count >= 2) {
        CanvasItem const hit = topMostItem(scenePos, HitFixtures);
        if (hit.type != CanvasItem::FixtureItem)
            return;
        auto* const fixture = static_cast<CanvasFixture*>(hit.item);
        FixtureTopology const* const topology = m_engine.fixtureTopology.get();
        bool selected = false;
        if (count == 2 && topology && selection) {
            selection->selectFixtures(topology->fixtureIdsInString(fixture->fixtureId(), false),
                                      SelectionManager::Flags(cmd ? 1 : 5));
            selected = true;
        } else if (count == 3 && topology && selection && fixture->isRootNode()) {
            bitvector ids = topology->subFixtureIds(fixture->fixtureId());
            if (ids.any()) {
                // Bit n exists only if the size is above n: a vector of size 12 ends at bit 11, so
                // fixture 12 needs the resize before set().
                if (ids.size() <= fixture->fixtureId())
                    ids.resize(fixtureCapacity);
                ids.set(fixture->fixtureId());
                selection->selectFixtures(ids, SelectionManager::Flags(5));
                selected = true;
            }
        }
        if (!selected)
            return;
        pressScenePos = scenePos;
        if (!edit)
            return;
        armedFixture = fixture;
        armed = true;
        // Exempts multiple clicks from the live control test below; the edit and selection lock
        // tests still apply.
        fromClick = true;
    } else if (button == Qt::LeftButton && hoveredActiveAreaEdges) {
        startActiveAreaEdit(cmd);
        return;
    } else if (button == Qt::MiddleButton) {
        QRectF const old = rubberBandRect;
        rubberBandRect = QRectF(scenePos, QSizeF(0, 0));
        setState(RubberBandZoom);
        // Redraws the old band's area together with the new one. The new band has no size yet, so
        // it is grown by one unit on each side to give the redraw an area.
        m_scene->invalidate(old | rubberBandRect.adjusted(-1, -1, 1, 1));
        pressScenePos = scenePos;
        return;
    } else {
        HitTestFlags flags = HitFixtures | HitGroups | HitGroupAnchors;
        if (button == Qt::LeftButton && shiftAtPress)
            flags |= ChooseOverlapping;
        // With cut set, groups and anchors are left out of the hit test and single fixtures are
        // picked. This holds outside the edit modes, for Ctrl while fixtures or panels are the
        // selected array, and for a right click with Shift.
        bool const cut = !edit || (cmd && selectedArrayId() == Halcyte::FIXTURE_ARRAY_ID) ||
                         (button == Qt::RightButton && shiftAtPress);
        if (cut)
            flags &= HitTestFlags(HitFixtures | ChooseOverlapping);
        bool menuShown = false;
        CanvasItem const hit = topMostItem(scenePos, flags, &menuShown);
        // A press that went through the overlap menu never arms a drag, since the menu has taken
        // over the mouse in the meantime.
        bool const mayArm = edit && button == Qt::LeftButton && !menuShown;
        switch (hit.type) {
        case CanvasItem::FixtureItem: {
            auto* const fixture = static_cast<CanvasFixture*>(hit.item);
            unsigned int const groupId = fixture->groupId();
            // A fixture in a group normally stands for its whole group. It is picked by itself
            // when cut is set, when Shift is held or when it has no group.
            if (cut || shiftAtPress || groupId == noId) {
                handleSelectionClick(Halcyte::FIXTURE_ARRAY_ID, fixture->fixtureId(), button, modifiers, menuShown);
            } else if (fixture->isSelected() || fixture->has(CanvasFixture::GroupSelected)) {
                if (button != Qt::LeftButton) {
                    pressScenePos = scenePos;
                    return;
                }
                pendingClickObject = canvasSelectionTag(Halcyte::GROUP_ARRAY_ID, groupId);
            } else {
                handleSelectionClick(Halcyte::GROUP_ARRAY_ID, groupId, button, modifiers, menuShown);
                armedGroup = groupItem(groupId);
            }
            armedFixture = fixture;
            armed = mayArm;
            break;
        }
        case CanvasItem::GroupAnchorItem: {
            auto* const anchor = static_cast<CanvasGroupAnchor*>(hit.item);
            if (isSelectionLocked()) {
                setState(BlockedPress);
                return;
            }
            if (button == Qt::LeftButton && canvasEditsEnabled && !menuShown) {
                if (!(liveControlEnabled && LiveControlTracker::get().isGroupGeometryControlled(anchor->groupId()))) {
                    pressedAnchorItem = anchor;
                    // Where within the anchor it was grabbed: a press at (105, 52) on an anchor at
                    // (100, 50) gives (5, 2).
                    anchorGrabOffset = scenePos - anchor->pos();
                    setState(DragGroupAnchor);
                }
            }
            if (button == Qt::RightButton)
                suppressContextMenu = true;
            return;
        }
        case CanvasItem::GroupItem: {
            auto* const group = static_cast<CanvasGroup*>(hit.item);
            handleSelectionClick(Halcyte::GROUP_ARRAY_ID, group->groupId(), button, modifiers, menuShown);
            armedGroup = group;
            armed = mayArm;
            break;
        }
        default:
            // Nothing was hit, or the overlap menu was closed without a choice. A right click must
            // not start a band, and neither must a press the menu has used up.
            if (button == Qt::RightButton || menuShown)
                return;
            rubberBandRect = QRectF(scenePos, QSizeF(0, 0));
            setState(RubberBandSelect);
            m_scene->invalidate(rubberBandRect.adjusted(-1, -1, 1, 1));
            pressScenePos = scenePos;
            return;
        }
        pressScenePos = scenePos;
    }

    if (!armed)
        return;
    // The selection change above stands even if the drag is refused here. BlockedPress takes the
    // place of DragSelection, so the movement that follows does not move fixtures.
    if (!canvasEditsEnabled || (!fromClick && selectedGroupsLiveControlled()) || isSelectionLocked()) {
        setState(BlockedPress);
        return;
    }
    pressedFixtureItem = armedFixture;
    pressedGroupItem = armedGroup;
    setState(DragSelection);
    pushStatusTip([] { return canvasSelectionText("Hold Cmd and drag to duplicate the selected fixtures"); });
    lastScenePos = scenePos;
}

// Finds the item a press means, or an empty CanvasItem. Candidates are gathered topmost first and
// then narrowed: a single one wins, ChooseOverlapping asks the user, and otherwise the order and
// the requested kinds decide. menuShown is set even if the menu ends without a choice, so callers
// can tell that from a press on empty canvas.
CanvasItem CanvasScenePrivate::topMostItem(QPointF const& scenePos, HitTestFlags flags, bool* menuShown)
{
    if (menuShown)
        *menuShown = false;
    QList<QGraphicsView*> const views = m_scene->views();
    // Items that ignore the view's transformations can only be hit correctly with the device
    // transform. The first view supplies it, whichever view was pressed.
    QTransform const device = views.isEmpty() ? QTransform() : views.first()->viewportTransform();
    QList<QGraphicsItem*> const items =
        m_scene->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, device);
    QList<CanvasItem> candidates;
    // Records a fixture or anchor under the point even when the flags do not ask for that kind,
    // because it is what makes a group hittable.
    bool seen = false;
    for (QGraphicsItem* item : items) {
        if (auto* const group = dynamic_cast<CanvasGroup*>(item)) {
            if (flags.testFlag(HitGroups))
                candidates.append(CanvasItem{CanvasItem::GroupItem, group});
        } else if (auto* const anchor = dynamic_cast<CanvasGroupAnchor*>(item)) {
            seen = true;
            if (flags.testFlag(HitGroupAnchors))
                candidates.append(CanvasItem{CanvasItem::GroupAnchorItem, anchor});
        } else if (item->type() == CanvasFixture::itemType) {
            auto* const fixture = static_cast<CanvasFixture*>(item);
            // The painter's translucent ghost is never hit.
            if (fixture->has(CanvasFixture::Ghost))
                continue;
            seen = true;
            if (flags.testFlag(HitFixtures))
                candidates.append(CanvasItem{CanvasItem::FixtureItem, fixture});
        }
    }
    // A group alone is never hit: its outline encloses gaps between fixtures.
    if (!seen || candidates.isEmpty())
        return CanvasItem();
    if (candidates.size() == 1)
        return candidates.first();
    if (flags.testFlag(ChooseOverlapping)) {
        // A group lying over one of its own fixtures leaves no real choice, so the fixture is
        // returned without a menu.
        if (candidates.size() == 2 && candidates[0].type == CanvasItem::GroupItem &&
            candidates[1].type == CanvasItem::FixtureItem &&
            static_cast<CanvasFixture*>(candidates[1].item)->groupId() ==
                static_cast<CanvasGroup*>(candidates[0].item)->groupId())
            return candidates[1];
        if (menuShown)
            *menuShown = true;
        int const chosen = selectItem(candidates);
        return chosen < 0 ? CanvasItem() : candidates[chosen];
    }
    // With fewer kinds requested, drawing order alone decides. With all three, a group gives way
    // to the topmost fixture or anchor even if it is drawn above it; seen guarantees that the loop
    // finds one.
    HitTestFlags const all = HitTestFlags(HitFixtures | HitGroups | HitGroupAnchors);
    if ((flags & all) != all)
        return candidates.first();
    for (CanvasItem const& candidate : candidates)
        if (candidate.type != CanvasItem::GroupItem)
            return candidate;
    return CanvasItem();
}

// Builds the menu label from the template name and, unless it is zero, the address. The upper six
// bytes are printed in hex and the low 16 bits in decimal, left out when zero: 0x0123456789AB0010
// becomes [01:23:45:67:89:ab,16].
QString CanvasScenePrivate::overlapMenuText(CanvasFixture const& item)
{
    FixtureTemplate const* const fixtureTemplate = HalcyteOperations::getFixtureTemplate(item.templateKey());
    QString text = fixtureTemplate ? fixtureTemplate->name() : canvasSelectionText("Unknown fixture");
    NodeAddress const address = item.address();
    if (address != 0) {
        auto const byte = [address](int index) {
            return QStringLiteral("%1").arg(static_cast<unsigned int>((address >> (56 - 8 * index)) & 0xFF), 2, 16,
                                            QLatin1Char('0'));
        };
        QString printed = QStringLiteral("%1:%2:%3:%4:%5:%6")
                              .arg(byte(0), byte(1), byte(2), byte(3), byte(4), byte(5));
        if (unsigned int const low = static_cast<unsigned int>(address & 0xFFFF))
            printed += QStringLiteral(",%1").arg(low);
        text += QStringLiteral(" [") + printed + QLatin1Char(']');
    }
    return text;
}

// Returns an index into candidates, not a menu position: anchors and groups without an action get
// no entry, so the two can differ. If candidate 0 is such a group and candidate 1 a fixture, the
// only entry stands for 1. Returns -1 if there is nothing to list or the menu is dismissed.
int CanvasScenePrivate::selectItem(QList<CanvasItem> const& candidates)
{
    QMenu menu(m_mouseView);
    // Owns the fixture actions, which have no parent; group actions belong to the action manager
    // and must not be deleted here. Declared after the menu, it is destroyed first, and each
    // action then removes itself from the menu.
    std::vector<std::unique_ptr<QAction>> made;
    std::vector<std::pair<QAction*, int>> entries;
    ActionManager const* const actions = ActionManager::get();
    for (int i = 0; i < candidates.size(); ++i) {
        CanvasItem const& candidate = candidates[i];
        if (candidate.type == CanvasItem::GroupItem) {
            QAction* const action =
                actions ? actions->getGroupAction(static_cast<CanvasGroup*>(candidate.item)->groupId()) : nullptr;
            if (!action)
                continue;
            menu.addAction(action);
            entries.emplace_back(action, i);
        } else if (candidate.type == CanvasItem::FixtureItem) {
            made.push_back(
                std::make_unique<QAction>(overlapMenuText(*static_cast<CanvasFixture*>(candidate.item)), nullptr));
            menu.addAction(made.back().get());
            entries.emplace_back(made.back().get(), i);
        }
    }
    if (entries.empty())
        return -1;
    QAction const* const chosen = menu.exec(QCursor::pos());
    for (auto const& [action, index] : entries)
        if (action == chosen)
            return index;
    return -1;
}

// An unselected object is selected at once, so a drag from the same press can carry it. On a
// selected object the change is put off until applyPendingClicks, because the press may turn into
// a drag of the whole selection. A plain right click on a selected object changes nothing, which
// leaves the selection whole for a context menu.
void CanvasScenePrivate::handleSelectionClick(unsigned int arrayId, unsigned int objectId, Qt::MouseButton button,
                                              Qt::KeyboardModifiers modifiers, bool chosenFromMenu)
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    Archive::ObjectTag const tag = canvasSelectionTag(arrayId, objectId);
    bool const cmd = modifiers.testFlag(Qt::ControlModifier);
    if (!selection->isSelected(arrayId, objectId)) {
        selection->selectObject(tag, SelectionManager::Flags(cmd ? 1 : 5));
        return;
    }
    if (!cmd) {
        if (button != Qt::LeftButton)
            return;
        // A choice from the menu cannot become a drag, so there is no reason to wait.
        if (chosenFromMenu)
            selection->selectObject(tag, SelectionManager::Flags(5));
        else
            pendingClickObject = tag;
        return;
    }
    if (chosenFromMenu)
        selection->selectObject(tag, SelectionManager::Flags(2));
    else
        pendingToggleClickObject = tag;
    // A Ctrl right click is used up by the toggle, so no context menu should follow it. Other
    // buttons reset the flag.
    suppressContextMenu = button == Qt::RightButton;
}

// Carries out what the press put off and resets the press state. The reset happens even without a
// selection manager, so no tag is left over for a later click.
void CanvasScenePrivate::applyPendingClicks()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    pressedButton = Qt::NoButton;
    shiftAtPress = false;
    pressedOnFixtureInAssociate = false;
    if (selection) {
        selection->lock();
        if (canvasSelectionTagSet(pendingClickObject))
            selection->selectObject(pendingClickObject, SelectionManager::Flags(5));
        if (canvasSelectionTagSet(pendingToggleClickObject))
            selection->selectObject(pendingToggleClickObject, SelectionManager::Flags(2));
    }
    // Cleared before unlock(), so whatever the unlock sets off finds no click pending.
    pendingClickObject = canvasSelectionNoTag;
    pendingToggleClickObject = canvasSelectionNoTag;
    if (selection)
        selection->unlock();
}

CanvasGroup* CanvasScenePrivate::groupItem(unsigned int groupId) const
{
    auto const found = m_groupItems.find(groupId);
    return found == m_groupItems.end() ? nullptr : found->second;
}

// Rebuilds the mask from the groups that have a canvas item, flips the one given and hands the
// whole mask back to the editor. With 2 and 5 masked, toggling 5 leaves 2, and toggling 3 gives 2,
// 3 and 5. Ids at or above groupCapacity are refused, as they have no bit in the mask.
void CanvasScenePrivate::toggleGroupMask(unsigned int groupId)
{
    PresetEditor* const editor = m_engine.presetEditor.get();
    if (!editor || groupId >= groupCapacity)
        return;
    bitvector mask(groupCapacity);
    for (auto const& entry : m_groupItems)
        if (entry.first < groupCapacity && editor->isGroupInMask(entry.first))
            mask.set(entry.first);
    bool const add = !mask.test(groupId);
    mask[groupId] = add;
    editor->setGroupMask(mask);
    if (CanvasGroup* const item = groupItem(groupId)) {
        // Updates the mark on the members' canvas items to match; members without an item are
        // skipped.
        for (quint32 fixtureId : item->members())
            if (CanvasFixture* const fixture = fixtureItem(fixtureId))
                fixture->change(CanvasFixture::GroupMasked, add);
    }
}

// Selects whole groups if each fixture in the band has a group, and single fixtures otherwise. A
// band over group 3 with fixtures 10 and 11 selects the group; if it also takes in the ungrouped
// fixture 20, it selects 10, 11 and 20. Unlike a press, a band that touches just a group's outline
// does select it. After lock() no path may return early, or unlock() would be missed.
void CanvasScenePrivate::selectItemsInRubberBand(bool additive, bool fixturesOnly, Qt::ItemSelectionMode mode)
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    selection->lock();
    // Runs before the size test, so a plain click on empty canvas, which leaves a band without
    // area, clears the selection.
    if (!additive)
        selection->clear(noId);
    if (rubberBandRect.width() > 0 && rubberBandRect.height() > 0) {
        bitvector groups(groupCapacity);
        bitvector fixtures(fixtureCapacity);
        bool groupsForbidden = false;
        for (QGraphicsItem* item : m_scene->items(rubberBandRect, mode)) {
            if (auto* const group = dynamic_cast<CanvasGroup*>(item)) {
                if (group->groupId() < groupCapacity)
                    groups.set(group->groupId());
            } else if (item->type() == CanvasFixture::itemType) {
                auto* const fixture = static_cast<CanvasFixture*>(item);
                if (fixture->has(CanvasFixture::Ghost) || fixture->fixtureId() >= fixtureCapacity)
                    continue;
                fixtures.set(fixture->fixtureId());
                if (fixture->groupId() == noId)
                    groupsForbidden = true;
            }
        }
        if (!fixturesOnly && !groupsForbidden && groups.any())
            selection->selectGroups(groups, SelectionManager::Flags(1));
        else if (fixtures.any())
            selection->selectFixtures(fixtures, SelectionManager::Flags(1));
    }
    selection->unlock();
}

// Ctrl adds to the selection and Shift limits the band to fixtures. The press and release points
// both go into the choice of mode, so pressScenePos must still hold the start of the band.
void CanvasScenePrivate::finishRubberBandSelect(QGraphicsSceneMouseEvent* event)
{
    Qt::ItemSelectionMode const mode = selectionModeToQt(selectionMode, pressScenePos, event->scenePos());
    Qt::KeyboardModifiers const modifiers = event->modifiers();
    selectItemsInRubberBand(modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::ShiftModifier), mode);
    setState(Idle);
    QRectF const band = rubberBandRect;
    // Redrawn after the state has left RubberBandSelect, so the band is no longer current when its
    // area is repainted. A band without area is grown by one unit on each side, as when it was
    // started.
    m_scene->invalidate(band.isEmpty() ? band.adjusted(-1, -1, 1, 1) : band);
}
