// The press side of the canvas: hit testing, click counting, selection
// clicks, the rubber band and the arming of drags.

#include "selection_interaction.h"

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

#include <commands/operations/fixture_template_operations.h>
#include <commands/live_control_tracker.h>

#include <appengine/topology/fixture_topology.h>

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

// The context string is part of the translation lookup, so changing it would lose the existing
// translations of these texts.
QString canvasSelectionText(char const* text)
{
    return QCoreApplication::translate("CanvasScenePrivate", text);
}

// The array id alone decides whether a tag is set; the other two ids are not looked at.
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

void SelectionInteraction::mouseMove(QGraphicsSceneMouseEvent& event)
{
    switch (m_d.state()) {
    case CanvasScenePrivate::RubberBandSelect:
    case CanvasScenePrivate::RubberBandZoom: {
        QRectF const old = m_d.rubberBandRect;
        // Built afresh from the press point, and normalised so that dragging up or left works: a
        // press at (50, 50) moved to (20, 80) gives a 30 by 30 band at (20, 50).
        m_d.rubberBandRect = QRectF(m_d.pressScenePos, event.scenePos()).normalized();
        // The old band is included so that the strip it no longer covers is repainted when the
        // band shrinks.
        invalidateRubberBand(old | m_d.rubberBandRect);
        break;
    }
    case CanvasScenePrivate::BlockedPress:
        // Moving during a blocked press makes it an attempted drag instead of a click, so the
        // clicks put off by the press are dropped and applyPendingClicks() finds nothing to
        // select.
        m_d.statusTips().setCursor(QCursor(Qt::ForbiddenCursor));
        m_d.pendingClickObject = Archive::ObjectTag(CanvasScenePrivate::noId, CanvasScenePrivate::noId,
                                                    CanvasScenePrivate::noId);
        m_d.pendingToggleClickObject = Archive::ObjectTag(CanvasScenePrivate::noId, CanvasScenePrivate::noId,
                                                          CanvasScenePrivate::noId);
        break;
    default:
        break;
    }
}

void SelectionInteraction::mouseRelease(QGraphicsSceneMouseEvent& event)
{
    switch (m_d.state()) {
    case CanvasScenePrivate::RubberBandSelect:
        finishRubberBandSelect(&event);
        break;
    case CanvasScenePrivate::RubberBandZoom:
        // The zoom band ends only with the middle button that began it; releasing another button
        // leaves it running.
        if (event.button() == Qt::MiddleButton) {
            m_d.setState(CanvasScenePrivate::Idle);
            invalidateRubberBand(m_d.rubberBandRect);
        }
        break;
    case CanvasScenePrivate::BlockedPress:
        // The pending clicks are left alone here, so a blocked press that never moved can still
        // count as a click.
        m_d.statusTips().unsetCursor();
        m_d.setState(CanvasScenePrivate::Idle);
        break;
    default:
        break;
    }
}

void SelectionInteraction::invalidateRubberBand(QRectF const& rect)
{
    // True when exactly one side is zero, as in a straight horizontal or vertical drag. Such a
    // rectangle has no area to repaint, so it grows by one unit on every side: 40 by 0 becomes 42
    // by 2.
    bool const thin = (rect.width() == 0) != (rect.height() == 0);
    m_d.scene()->invalidate(thin ? rect.adjusted(-1, -1, 1, 1) : rect);
}

void SelectionInteraction::handleMousePress(QGraphicsSceneMouseEvent* event)
{
    // The count has to be brought up to date first, because the overload below takes it as the
    // number of clicks this press completes.
    updateClickCount(event);
    handleMousePress(event, static_cast<unsigned int>(m_d.clickCount));
}

// Counts presses of one button at nearly one spot. The spot is that of the press which last
// restarted the count for its button or distance, so slow drift adds up against it, while the time
// is measured from the previous press. With a distance of |dx| + |dy|, an offset of (1, 1)
// continues the count and (2, 1) restarts it.
void SelectionInteraction::updateClickCount(QGraphicsSceneMouseEvent* event)
{
    QPoint const screen = event->screenPos();
    int const distance = std::abs(screen.x() - m_d.clickScreenPos.x()) + std::abs(screen.y() - m_d.clickScreenPos.y());
    qint64 const time = m_d.now();
    if (static_cast<unsigned int>(event->button()) != m_d.clickButton || distance > 2) {
        m_d.clickButton = event->button();
        m_d.clickScreenPos = screen;
        m_d.clickCount = 1;
    } else if (time - m_d.clickTime > QApplication::doubleClickInterval()) {
        m_d.clickCount = 1;
    } else {
        ++m_d.clickCount;
    }
    m_d.clickTime = time;
}

unsigned int SelectionInteraction::selectedArrayId() const
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return CanvasScenePrivate::noId;
    unsigned int const array = selection->selectedArrayId();
    // Panels stand for their fixtures on the canvas.
    return array == Halcyte::PANEL_ARRAY_ID ? Halcyte::FIXTURE_ARRAY_ID : array;
}

// Looks at the groups in the selection as it stands at the call, so a press has to change the
// selection before asking. With live control off the answer is false without consulting the
// tracker.
bool SelectionInteraction::selectedGroupsLiveControlled() const
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (!m_d.liveControlEnabled || !selection)
        return false;
    return LiveControlTracker::get().isAnyGroupGeometryControlled(selection->getSelection(Halcyte::GROUP_ARRAY_ID));
}

// Works in three stages. A state other than Idle hands the press to its tool and returns. An idle
// press then goes by click count, button and hit item, changing the selection or putting the
// change off in a pending tag. The last part turns an armed press into DragSelection, or into
// BlockedPress when the selection may not be moved; paths that arm nothing end without a selection
// drag.
void SelectionInteraction::handleMousePress(QGraphicsSceneMouseEvent* event, unsigned int count)
{
    // buttons() holds what is down now and button() what went down, so they differ when another
    // button was already held. Such a press is ignored and cannot disturb the one in progress.
    if (event->buttons() != event->button())
        return;
    Qt::MouseButton const button = event->button();
    Qt::KeyboardModifiers const modifiers = event->modifiers();
    QPointF const scenePos = event->scenePos();
    m_d.pressedButton = button;
    m_d.shiftAtPress = modifiers.testFlag(Qt::ShiftModifier);
    // The fixture painter's array tool sees the press first.
    if (m_d.painterInteraction().painterPress(*event))
        return;
    bool const edit = m_d.displayMode() == CanvasScenePrivate::Edit || m_d.displayMode() == CanvasScenePrivate::RearEdit;
    bool const cmd = modifiers.testFlag(Qt::ControlModifier);
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();

    switch (m_d.state()) {
    case CanvasScenePrivate::Idle:
        break;
    case CanvasScenePrivate::EditTopology:
        if (HalcyteEditTopologyTool* const tool = m_d.editTopology().editTopologyTool())
            tool->mousePressEvent(event, count);
        m_d.pressScenePos = scenePos;
        return;
    case CanvasScenePrivate::AddOfflineFixture:
        if (HalcyteFixturePainter* const painter = m_d.painterInteraction().fixturePainter())
            painter->handleMousePress(scenePos);
        m_d.pressScenePos = scenePos;
        return;
    case CanvasScenePrivate::AssociateFixture:
        // A press on a fixture sets the flag, and from then on presses beside fixtures are kept
        // from the painter until applyPendingClicks() clears it.
        if (topMostItem(scenePos, SelectionInteraction::HitFixtures).type == CanvasItem::FixtureItem)
            m_d.pressedOnFixtureInAssociate = true;
        else if (!m_d.pressedOnFixtureInAssociate)
            if (HalcyteFixturePainter* const painter = m_d.painterInteraction().fixturePainter())
                painter->handleMousePress(scenePos);
        m_d.pressScenePos = scenePos;
        return;
    case CanvasScenePrivate::RecordPreset:
        if (button == Qt::LeftButton) {
            SelectionInteraction::HitTestFlags flags = SelectionInteraction::HitGroups;
            if (m_d.shiftAtPress)
                flags |= SelectionInteraction::ChooseOverlapping;
            // Only groups can be returned here, yet topMostItem() still wants a fixture or group
            // anchor under the point, so a press in an empty part of a group's outline toggles
            // nothing.
            CanvasItem const hit = topMostItem(scenePos, flags);
            if (hit.type == CanvasItem::GroupItem)
                toggleGroupMask(static_cast<CanvasGroup*>(hit.item)->groupId());
        }
        m_d.pressScenePos = scenePos;
        return;
    case CanvasScenePrivate::IvraMode:
        m_d.pressScenePos = scenePos;
        m_d.ivraModeTool()->mousePressEvent(event);
        return;
    case CanvasScenePrivate::ColourPicker:
        // The eye dropper samples the shown frame under the press.
        if (ProcessorUiCore* const core = m_d.engine().processorUiCore.get())
            if (VideoFrameEyeDropper* const dropper = core->videoFrameEyeDropper.get())
                dropper->handleMouse(scenePos);
        m_d.pressScenePos = scenePos;
        return;
    default:
        m_d.pressScenePos = scenePos;
        return;
    }

    // The idle press.
    CanvasFixture* armedFixture = nullptr;
    CanvasGroup* armedGroup = nullptr;
    bool armed = false;
    // Set by a double or triple click, which has just selected fixtures. The check at the end then
    // leaves out live control of the selected groups.
    bool fromClick = false;
    if (button == Qt::LeftButton && count >= 2) {
        CanvasItem const hit = topMostItem(scenePos, SelectionInteraction::HitFixtures);
        if (hit.type != CanvasItem::FixtureItem)
            return;
        auto* const fixture = static_cast<CanvasFixture*>(hit.item);
        FixtureTopology const* const topology = m_d.engine().fixtureTopology.get();
        bool selected = false;
        // Two clicks select the fixtures the topology gives for this one's string. Three clicks on
        // a root node select its sub-fixtures and the node itself.
        if (count == 2 && topology && selection) {
            selection->selectFixtures(topology->fixtureIdsInString(fixture->fixtureId(), false),
                                      SelectionManager::Flags(cmd ? 1 : 5));
            selected = true;
        } else if (count == 3 && topology && selection && fixture->isRootNode()) {
            bitvector ids = topology->subFixtureIds(fixture->fixtureId());
            if (ids.any()) {
                // The topology's set may be too short to hold the root's own id, so it is enlarged
                // before that bit is set.
                if (ids.size() <= fixture->fixtureId())
                    ids.resize(CanvasScenePrivate::fixtureCapacity);
                ids.set(fixture->fixtureId());
                selection->selectFixtures(ids, SelectionManager::Flags(5));
                selected = true;
            }
        }
        // Reached with nothing selected when there is no topology or selection manager, on a third
        // click on a fixture that is not a root or has no sub-fixtures, and from the fourth click
        // on.
        if (!selected)
            return;
        m_d.pressScenePos = scenePos;
        // Outside the two edit modes the clicks still select, but no drag is armed.
        if (!edit)
            return;
        armedFixture = fixture;
        armed = true;
        fromClick = true;
    } else if (button == Qt::LeftButton && m_d.hoveredActiveAreaEdges) {
        // The hover state decides this before a hit test is made, so the edge wins over a fixture
        // lying under it.
        m_d.activeArea().startActiveAreaEdit(cmd);
        return;
    } else if (button == Qt::MiddleButton) {
        QRectF const old = m_d.rubberBandRect;
        m_d.rubberBandRect = QRectF(scenePos, QSizeF(0, 0));
        m_d.setState(CanvasScenePrivate::RubberBandZoom);
        // The previous band's area is added so that its remains are cleared, and the new
        // zero-sized band is widened because an empty rectangle would repaint nothing.
        m_d.scene()->invalidate(old | m_d.rubberBandRect.adjusted(-1, -1, 1, 1));
        m_d.pressScenePos = scenePos;
        return;
    } else {
        SelectionInteraction::HitTestFlags flags = SelectionInteraction::HitFixtures | SelectionInteraction::HitGroups | SelectionInteraction::HitGroupAnchors;
        if (button == Qt::LeftButton && m_d.shiftAtPress)
            flags |= SelectionInteraction::ChooseOverlapping;
        // Narrows the hit test to fixtures in three cases: outside the edit modes, on a Cmd press
        // while fixtures are selected, so that the press stays with fixtures instead of switching
        // to a group, and on a right press with Shift. Selected panels count as fixtures through
        // selectedArrayId().
        bool const cut = !edit || (cmd && selectedArrayId() == Halcyte::FIXTURE_ARRAY_ID) ||
                         (button == Qt::RightButton && m_d.shiftAtPress);
        // ChooseOverlapping survives the mask, so a Shift press can still offer the menu among
        // overlapping fixtures.
        if (cut)
            flags &= SelectionInteraction::HitTestFlags(SelectionInteraction::HitFixtures | SelectionInteraction::ChooseOverlapping);
        bool menuShown = false;
        CanvasItem const hit = topMostItem(scenePos, flags, &menuShown);
        // A press that went through the overlap menu arms no drag: the menu ran its own event
        // loop, so the button may long since be up.
        bool const mayArm = edit && button == Qt::LeftButton && !menuShown;
        switch (hit.type) {
        case CanvasItem::FixtureItem: {
            auto* const fixture = static_cast<CanvasFixture*>(hit.item);
            unsigned int const groupId = fixture->groupId();
            // The fixture itself is the target when groups are cut out, when Shift is held or when
            // it has no group. Otherwise its group is selected in its place.
            if (cut || m_d.shiftAtPress || groupId == CanvasScenePrivate::noId) {
                handleSelectionClick(Halcyte::FIXTURE_ARRAY_ID, fixture->fixtureId(), button, modifiers, menuShown);
            } else if (fixture->isSelected() || fixture->has(CanvasFixture::GroupSelected)) {
                // The item is already part of the selection. Other buttons leave the selection
                // alone; a left press may be the start of a drag of everything selected, so
                // narrowing it to this group waits as a pending click.
                if (button != Qt::LeftButton) {
                    m_d.pressScenePos = scenePos;
                    return;
                }
                m_d.pendingClickObject = canvasSelectionTag(Halcyte::GROUP_ARRAY_ID, groupId);
            } else {
                handleSelectionClick(Halcyte::GROUP_ARRAY_ID, groupId, button, modifiers, menuShown);
                armedGroup = m_d.groupItem(groupId);
            }
            armedFixture = fixture;
            armed = mayArm;
            break;
        }
        case CanvasItem::GroupAnchorItem: {
            auto* const anchor = static_cast<CanvasGroupAnchor*>(hit.item);
            // Tested ahead of the button, so with a locked selection a right press on an anchor is
            // blocked as well.
            if (m_d.isSelectionLocked()) {
                m_d.setState(CanvasScenePrivate::BlockedPress);
                return;
            }
            if (button == Qt::LeftButton && m_d.canvasEditsEnabled && !menuShown) {
                // When the group's geometry is under live control the press ends here without a
                // change of state, so the anchor does not move.
                if (!(m_d.liveControlEnabled && LiveControlTracker::get().isGroupGeometryControlled(anchor->groupId()))) {
                    m_d.pressedAnchorItem = anchor;
                    // Remembers where within the anchor the press landed, so that a drag can keep
                    // that point under the cursor.
                    m_d.anchorGrabOffset = scenePos - anchor->pos();
                    m_d.setState(CanvasScenePrivate::DragGroupAnchor);
                }
            }
            if (button == Qt::RightButton)
                m_d.suppressContextMenu = true;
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
            // On empty canvas, or when the overlap menu was dismissed, a right press or a used
            // menu starts no band. Other presses that reach this point do, even if the mouse never
            // moves.
            if (button == Qt::RightButton || menuShown)
                return;
            m_d.rubberBandRect = QRectF(scenePos, QSizeF(0, 0));
            m_d.setState(CanvasScenePrivate::RubberBandSelect);
            m_d.scene()->invalidate(m_d.rubberBandRect.adjusted(-1, -1, 1, 1));
            m_d.pressScenePos = scenePos;
            return;
        }
        m_d.pressScenePos = scenePos;
    }

    if (!armed)
        return;
    // Comes after the selection change on purpose: a press on a locked or live-controlled item
    // still selects it, and selectedGroupsLiveControlled() has to see the new selection. Only the
    // drag is refused.
    if (!m_d.canvasEditsEnabled || (!fromClick && selectedGroupsLiveControlled()) || m_d.isSelectionLocked()) {
        m_d.setState(CanvasScenePrivate::BlockedPress);
        return;
    }
    // The pressed items are stored before the state changes, so code reacting to DragSelection
    // finds them. Either may be null: a group hit has no fixture, and a fixture may have no armed
    // group.
    m_d.pressedFixtureItem = armedFixture;
    m_d.pressedGroupItem = armedGroup;
    m_d.setState(CanvasScenePrivate::DragSelection);
    m_d.statusTips().push([] { return canvasSelectionText("Hold Cmd and drag to duplicate the selected fixtures"); });
    m_d.lastScenePos = scenePos;
}

// Collects what lies under the point from the top down, limited to the kinds asked for, then picks
// one by rule or by menu. A default CanvasItem means nothing was hit.
CanvasItem SelectionInteraction::topMostItem(QPointF const& scenePos, SelectionInteraction::HitTestFlags flags, bool* menuShown)
{
    if (menuShown)
        *menuShown = false;
    QList<QGraphicsView*> const views = m_d.scene()->views();
    // The scene needs the view's transform to find items that ignore the view's scaling. Only the
    // first view counts, and without one the identity is used.
    QTransform const device = views.isEmpty() ? QTransform() : views.first()->viewportTransform();
    QList<QGraphicsItem*> const items =
        m_d.scene()->items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder, device);
    QList<CanvasItem> candidates;
    bool seen = false;
    for (QGraphicsItem* item : items) {
        if (auto* const group = dynamic_cast<CanvasGroup*>(item)) {
            if (flags.testFlag(SelectionInteraction::HitGroups))
                candidates.append(CanvasItem{CanvasItem::GroupItem, group});
        } else if (auto* const anchor = dynamic_cast<CanvasGroupAnchor*>(item)) {
            // Marked before the flags are looked at, so an anchor makes a group below it
            // selectable even when anchors themselves were not asked for. Fixtures do the same
            // further down.
            seen = true;
            if (flags.testFlag(SelectionInteraction::HitGroupAnchors))
                candidates.append(CanvasItem{CanvasItem::GroupAnchorItem, anchor});
        } else if (item->type() == CanvasFixture::itemType) {
            auto* const fixture = static_cast<CanvasFixture*>(item);
            // The painter's translucent ghost is never hit.
            if (fixture->has(CanvasFixture::Ghost))
                continue;
            seen = true;
            if (flags.testFlag(SelectionInteraction::HitFixtures))
                candidates.append(CanvasItem{CanvasItem::FixtureItem, fixture});
        }
    }
    // A group alone is never hit: its outline encloses gaps between fixtures.
    if (!seen || candidates.isEmpty())
        return CanvasItem();
    if (candidates.size() == 1)
        return candidates.first();
    if (flags.testFlag(SelectionInteraction::ChooseOverlapping)) {
        // A fixture beneath its own group's outline is the ordinary case, not a real overlap, so
        // the fixture is returned without a menu.
        if (candidates.size() == 2 && candidates[0].type == CanvasItem::GroupItem &&
            candidates[1].type == CanvasItem::FixtureItem &&
            static_cast<CanvasFixture*>(candidates[1].item)->groupId() ==
                static_cast<CanvasGroup*>(candidates[0].item)->groupId())
            return candidates[1];
        // Set before the menu opens and kept when it is dismissed, so the caller can tell a
        // cancelled choice from a press on empty canvas.
        if (menuShown)
            *menuShown = true;
        int const chosen = selectItem(candidates);
        return chosen < 0 ? CanvasItem() : candidates[chosen];
    }
    SelectionInteraction::HitTestFlags const all = SelectionInteraction::HitTestFlags(SelectionInteraction::HitFixtures | SelectionInteraction::HitGroups | SelectionInteraction::HitGroupAnchors);
    // If one of the three kinds was left out, the topmost candidate wins. With all three, groups
    // are passed over, so an outline lying on top does not hide the fixture or anchor inside it.
    if ((flags & all) != all)
        return candidates.first();
    for (CanvasItem const& candidate : candidates)
        if (candidate.type != CanvasItem::GroupItem)
            return candidate;
    return CanvasItem();
}

QString SelectionInteraction::overlapMenuText(CanvasFixture const& item)
{
    FixtureTemplate const* const fixtureTemplate = HalcyteOperations::getFixtureTemplate(item.templateKey());
    QString text = fixtureTemplate ? fixtureTemplate->name() : canvasSelectionText("Unknown fixture");
    NodeAddress const address = item.address();
    if (address != 0) {
        // Index 0 is the highest byte. Six bytes are printed in hex and the low 16 bits follow in
        // decimal when not zero: 0x0011223344550003 gives 00:11:22:33:44:55,3.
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

// Returns an index into the candidates, not a menu row. The two differ because group anchors, and
// groups without an action, get no entry. The result is -1 when there is nothing to offer or the
// menu is dismissed.
int SelectionInteraction::selectItem(QList<CanvasItem> const& candidates)
{
    QMenu menu(m_d.statusTips().mouseView());
    // Owns only the actions made here for fixtures. Group actions come from the ActionManager, and
    // QMenu::addAction() does not take ownership of an action passed to it.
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
    // Blocks until the menu closes. A dismissed menu gives null, which matches no entry.
    QAction const* const chosen = menu.exec(QCursor::pos());
    for (auto const& [action, index] : entries)
        if (action == chosen)
            return index;
    return -1;
}

// An item not yet selected is selected at once. For one that already is, a left press may begin a
// drag of the whole selection, so the change is stored and made later by applyPendingClicks().
void SelectionInteraction::handleSelectionClick(unsigned int arrayId, unsigned int objectId, Qt::MouseButton button,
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
        // A right press without Cmd on a selected item keeps the whole selection.
        if (button != Qt::LeftButton)
            return;
        // A menu choice cannot turn into a drag, so there is nothing to wait for and the selection
        // changes now.
        if (chosenFromMenu)
            selection->selectObject(tag, SelectionManager::Flags(5));
        else
            m_d.pendingClickObject = tag;
        return;
    }
    if (chosenFromMenu)
        selection->selectObject(tag, SelectionManager::Flags(2));
    else
        m_d.pendingToggleClickObject = tag;
    // Cmd with the right button has been used up as a toggle, so the context menu is held back.
    // For other buttons the same assignment clears the flag.
    m_d.suppressContextMenu = button == Qt::RightButton;
}

// Carries out the selection changes put off at the press and resets what the press recorded. The
// press flags and both tags are reset even when there is no selection manager.
void SelectionInteraction::applyPendingClicks()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    m_d.pressedButton = Qt::NoButton;
    m_d.shiftAtPress = false;
    m_d.pressedOnFixtureInAssociate = false;
    if (selection) {
        selection->lock();
        if (canvasSelectionTagSet(m_d.pendingClickObject))
            selection->selectObject(m_d.pendingClickObject, SelectionManager::Flags(5));
        if (canvasSelectionTagSet(m_d.pendingToggleClickObject))
            selection->selectObject(m_d.pendingToggleClickObject, SelectionManager::Flags(2));
    }
    // Cleared before unlock(), so code that runs as a result of it finds no click still pending.
    m_d.pendingClickObject = canvasSelectionNoTag;
    m_d.pendingToggleClickObject = canvasSelectionNoTag;
    if (selection)
        selection->unlock();
}

// Null for a group without an item on the canvas, so callers have to allow for that.
CanvasGroup* CanvasScenePrivate::groupItem(unsigned int groupId) const
{
    auto const found = m_groupItems.find(groupId);
    return found == m_groupItems.end() ? nullptr : found->second;
}

void SelectionInteraction::toggleGroupMask(unsigned int groupId)
{
    PresetEditor* const editor = m_d.engine().presetEditor.get();
    // The bound keeps the mask access below in range, as the mask holds exactly groupCapacity
    // bits.
    if (!editor || groupId >= CanvasScenePrivate::groupCapacity)
        return;
    bitvector mask(CanvasScenePrivate::groupCapacity);
    // setGroupMask() takes a complete mask, so the present one is first read back from the editor,
    // group by group, and then a single bit is flipped.
    for (auto const& entry : m_d.groupItems())
        if (entry.first < CanvasScenePrivate::groupCapacity && editor->isGroupInMask(entry.first))
            mask.set(entry.first);
    bool const add = !mask.test(groupId);
    mask[groupId] = add;
    editor->setGroupMask(mask);
    if (CanvasGroup* const item = m_d.groupItem(groupId)) {
        // The member fixtures carry the mark that shows the mask, so it is changed along with the
        // editor. Members without an item on the canvas are skipped.
        for (quint32 fixtureId : item->members())
            if (CanvasFixture* const fixture = m_d.fixtureItem(fixtureId))
                fixture->change(CanvasFixture::GroupMasked, add);
    }
}

void SelectionInteraction::selectItemsInRubberBand(bool additive, bool fixturesOnly, Qt::ItemSelectionMode mode)
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    selection->lock();
    // Comes before the size test below, so a plain click on empty canvas, whose band has no area,
    // clears the selection and selects nothing.
    if (!additive)
        selection->clear(CanvasScenePrivate::noId);
    if (m_d.rubberBandRect.width() > 0 && m_d.rubberBandRect.height() > 0) {
        bitvector groups(CanvasScenePrivate::groupCapacity);
        bitvector fixtures(CanvasScenePrivate::fixtureCapacity);
        bool groupsForbidden = false;
        for (QGraphicsItem* item : m_d.scene()->items(m_d.rubberBandRect, mode)) {
            if (auto* const group = dynamic_cast<CanvasGroup*>(item)) {
                if (group->groupId() < CanvasScenePrivate::groupCapacity)
                    groups.set(group->groupId());
            } else if (item->type() == CanvasFixture::itemType) {
                auto* const fixture = static_cast<CanvasFixture*>(item);
                if (fixture->has(CanvasFixture::Ghost) || fixture->fixtureId() >= CanvasScenePrivate::fixtureCapacity)
                    continue;
                fixtures.set(fixture->fixtureId());
                // One fixture without a group rules out selecting by group, since it would be left
                // out. A band over part of group 3 and a loose fixture 12 selects the touched
                // fixtures, not group 3.
                if (fixture->groupId() == CanvasScenePrivate::noId)
                    groupsForbidden = true;
            }
        }
        // Unlike in topMostItem(), a group's outline is enough here, with no fixture in the band.
        // Fixtures are the fallback, and the only choice when fixturesOnly is set.
        if (!fixturesOnly && !groupsForbidden && groups.any())
            selection->selectGroups(groups, SelectionManager::Flags(1));
        else if (fixtures.any())
            selection->selectFixtures(fixtures, SelectionManager::Flags(1));
    }
    selection->unlock();
}

void SelectionInteraction::finishRubberBandSelect(QGraphicsSceneMouseEvent* event)
{
    // The press and release points go in together with the setting, so the mode can depend on how
    // the band was drawn.
    Qt::ItemSelectionMode const mode = CanvasScenePrivate::selectionModeToQt(m_d.selectionMode, m_d.pressScenePos, event->scenePos());
    Qt::KeyboardModifiers const modifiers = event->modifiers();
    selectItemsInRubberBand(modifiers.testFlag(Qt::ControlModifier), modifiers.testFlag(Qt::ShiftModifier), mode);
    // Leaves the band state before the repaint is requested, but after the selection has read the
    // band's rectangle.
    m_d.setState(CanvasScenePrivate::Idle);
    QRectF const band = m_d.rubberBandRect;
    // isEmpty() also covers a band with both sides zero, left by a click without movement, which
    // invalidateRubberBand() would not widen.
    m_d.scene()->invalidate(band.isEmpty() ? band.adjusted(-1, -1, 1, 1) : band);
}
