/*
 * Keeps the canvas's graphics items in step with the project's fixtures, groups and layers,
 * creating, refreshing and deleting one item per object in tables looked up by id. Fixture items
 * hang under their layer's item; while that layer has no item they wait in an orphan list keyed by
 * layer id, so fixtures and layers can arrive in either order. Group items sit directly in the
 * scene, and their lock, colour and selection are pushed onto the member fixtures. Selection and
 * locks are bit sets by fixture id, with a cached lock answer that is recomputed on demand once
 * marked dirty.
 */
#include "canvas_scene_private.h"
#include "halcyte_ivra_mode_tool.h"
#include "halcyte_association_tool.h"

#include "canvas_fixture.h"
#include "canvas_group.h"
#include "canvas_layer.h"
#include "canvas_tool_tip.h"
#include "rotate_tool.h"
#include "halcyte_edit_topology_tool.h"
#include "halcyte_fixture_painter.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/layer_cache/layer_cache.h>
#include <appengine/parts/association_tool.h>
#include <models/presets/preset_editor.h>
#include <appengine/processor_ui_core.h>

#include <models/canvas/geometry/geometry_cache.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/object_access.h>

#include <os/logging.h>

#include <QGraphicsScene>
#include <QGraphicsView>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>

namespace {

// Group id of a fixture that belongs to no group; compare with it before asking about the
// fixture's group.
constexpr unsigned int canvasContentNoId = 0xFFFFFFFF;

// The result can be null, for instance for a group already gone from the database, so callers test
// it before use.
Archive::ConstObjectPtr<Group> canvasContentGroup(unsigned int id)
{
    return Archive::ConstObjectPtr<Group>(Archive::get(Halcyte::GROUP_ARRAY_ID, id, Archive::CurrentDatabase));
}

// Whether the selection holds the group. The group item's own selected
// state is not used: a hidden item cannot be selected.
bool canvasContentGroupSelected(unsigned int groupId)
{
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    return selection && selection->isSelected(Halcyte::GROUP_ARRAY_ID, groupId);
}

} // namespace

// ---- Fixtures ---------------------------------------------------------------

CanvasFixture* CanvasScenePrivate::fixtureItem(unsigned int fixtureId) const
{
    // Ids past the table give null instead of an out-of-range read, so member ids can be passed in
    // straight from a group.
    return fixtureId < m_fixtureItems.size() ? m_fixtureItems[fixtureId] : nullptr;
}

// Returns the new item, which stays in the table until removeFixture or clear deletes it, or null
// when the id is out of range.
CanvasFixture* CanvasScenePrivate::addFixture(Fixture const& fixture, CanvasFixtureLookups* lookups)
{
    unsigned int const id = fixture.getObjectId();
    if (id >= fixtureCapacity) {
        // A damaged project can hold ids past the canvas's tables.
        Logging::_gLog(Logging::UserError,
                       QStringLiteral("Fixture %1 lies beyond the canvas's %2 fixtures and is not shown")
                           .arg(id)
                           .arg(fixtureCapacity));
        return nullptr;
    }
    // Adding an id twice replaces the item. The old one goes through removeFixture first, so its
    // links, lock bit and orphan entry go with it and its pointer is not lost when the slot is
    // overwritten.
    if (m_fixtureItems[id])
        removeFixture(fixture);
    auto* const item = new CanvasFixture;
    // A fixture can come before its layer. It then has no parent and is in no scene until addLayer
    // adopts it from the orphan list.
    auto const layer = m_layerItems.find(fixture.layerId());
    if (layer != m_layerItems.end())
        item->setParentItem(layer->second);
    else
        m_orphanFixtureItems[fixture.layerId()].push_back(item);
    item->setPreferredZValue(fixture.zValue());
    if (!m_onlineStateVisible)
        item->clear(CanvasFixture::OnlineStateVisible);
    item->initialise(fixture, lookups);
    // If the group was selected before this item existed, the selection change found no item to
    // flag, so the state is fetched from the selection manager here.
    if (fixture.groupId() != canvasContentNoId) {
        HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
        if (selection && selection->isSelected(Halcyte::GROUP_ARRAY_ID, fixture.groupId()))
            item->set(CanvasFixture::GroupSelected);
    }
    item->setCanvasDisplayMode(m_displayMode);
    m_fixtureItems[id] = item;
    if (fixture.isLocked()) {
        m_lockedFixtures.set(id);
        m_selectionLockDirty = true;
    }
    // Told last, when the item is already in the table and fixtureItem finds it.
    if (m_state == EditTopology)
        if (HalcyteEditTopologyTool* const tool = editTopology().editTopologyTool())
            tool->addFixture(id);
    return item;
}

// Works from the difference between the two states: moving to another layer, the error state and
// the lock bit are touched only when their value changed. A fixture without an item is ignored.
void CanvasScenePrivate::syncFixture(Fixture const& oldFixture, Fixture const& newFixture)
{
    unsigned int const id = newFixture.getObjectId();
    CanvasFixture* const item = fixtureItem(id);
    if (!item)
        return;
    item->sync(oldFixture, newFixture);
    // What the item draws from the fixture (its address's temperature, its
    // stamps, its group's colour) does not always move or flag it.
    item->update();
    if (oldFixture.layerId() != newFixture.layerId()) {
        item->setLayerId(newFixture.layerId());
        // An item lives in one place: off any orphan list before it moves.
        removeFromOrphans(item);
        auto const layer = m_layerItems.find(newFixture.layerId());
        if (layer != m_layerItems.end()) {
            item->setParentItem(layer->second);
        } else {
            // Clearing the parent alone would leave the item in the scene as a top-level item,
            // drawn without regard to its layer, so it is taken out of the scene as well.
            item->setParentItem(nullptr);
            if (item->scene())
                item->scene()->removeItem(item);
            m_orphanFixtureItems[newFixture.layerId()].push_back(item);
        }
    }
    if (oldFixture.address() != newFixture.address())
        m_panelStates.updateErrorState(newFixture, item);
    m_links.syncFixture(oldFixture, newFixture);
    m_links.updateGeometry(id, item);
    if (oldFixture.isLocked() != newFixture.isLocked()) {
        m_lockedFixtures[id] = newFixture.isLocked();
        m_selectionLockDirty = true;
    }
    if (m_state == EditTopology)
        if (HalcyteEditTopologyTool* const tool = editTopology().editTopologyTool())
            tool->syncFixture(id);
}

// The links, the orphan lists and the table let go of the item before it is deleted, so none of
// them is left with its pointer. The topology tool hears afterwards, by id, when fixtureItem
// already gives null.
void CanvasScenePrivate::removeFixture(Fixture const& fixture)
{
    unsigned int const id = fixture.getObjectId();
    CanvasFixture* const item = fixtureItem(id);
    if (!item)
        return;
    m_links.removeFixture(fixture);
    if (m_lockedFixtures.test(id)) {
        m_lockedFixtures.reset(id);
        m_selectionLockDirty = true;
    }
    removeFromOrphans(item);
    m_links.forgetPending(item);
    m_fixtureItems[id] = nullptr;
    delete item;
    if (m_state == EditTopology)
        if (HalcyteEditTopologyTool* const tool = editTopology().editTopologyTool())
            tool->removeFixture(id);
}

// Searches every list instead of going by the item's layer id, which syncFixture has already
// changed when it calls this. Lists left empty are dropped, and erase hands back the next iterator
// so the loop can go on.
void CanvasScenePrivate::removeFromOrphans(CanvasFixture* item)
{
    for (auto it = m_orphanFixtureItems.begin(); it != m_orphanFixtureItems.end();) {
        it->second.remove(item);
        if (it->second.empty())
            it = m_orphanFixtureItems.erase(it);
        else
            ++it;
    }
}

// ---- Visibility of links and groups ----------------------------------------

void CanvasScenePrivate::syncFixtureVisibility()
{
    if (m_state == IvraMode)
        return;
    m_links.updateVisibility();
    updateGroupVisibility();
}

// Narrow form for a known change: it visits the one line into each listed fixture and the lines
// out of it, then the listed groups. A line between two listed fixtures is updated from both ends.
void CanvasScenePrivate::syncFixtureVisibility(std::vector<unsigned int> const& fixtureIds, bitvector const& groupIds)
{
    if (m_state == IvraMode)
        return;
    bitvector const* visible = LayerCache::exists() ? &LayerCache::get()->visibleFixtures : nullptr;
    for (unsigned int id : fixtureIds) {
        if (CanvasLines::Line* const in = m_links.lineTo(id))
            m_links.updateVisibility(*in, visible);
        for (CanvasLines::Line* out : m_links.linesFrom(id))
            m_links.updateVisibility(*out, visible);
    }
    m_links.invalidate();
    updateGroupVisibility(groupIds);
}

void CanvasScenePrivate::updateGroupVisibility()
{
    // The keys fit this set because addGroup refuses ids of groupCapacity and above.
    bitvector all(groupCapacity);
    for (auto const& entry : m_groupItems)
        all.set(entry.first);
    updateGroupVisibility(all);
}

void CanvasScenePrivate::updateGroupVisibility(bitvector const& groupIds)
{
    // The manager stays locked for the whole loop. Keep the loop free of early returns, or the
    // unlock at the end is skipped.
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (selection)
        selection->lock();
    bitvector const* visible = LayerCache::exists() ? &LayerCache::get()->visibleFixtures : nullptr;
    for (std::size_t id : make_bitvector_range(groupIds)) {
        unsigned int const groupId = static_cast<unsigned int>(id);
        auto const found = m_groupItems.find(groupId);
        if (found == m_groupItems.end())
            continue;
        CanvasGroup* const item = found->second;
        // Shown while any member lies on a visible layer.
        bool shown = m_displayMode < WholeVideo;
        // Without a layer cache the display mode decides alone. With one, a single visible member
        // is enough: for members 3 and 7 with only 7 visible, 3 fails the test, 7 sets shown and
        // the search stops. A group that is missing or has no members ends up hidden.
        if (shown && visible) {
            Archive::ConstObjectPtr<Group> const group = canvasContentGroup(groupId);
            shown = false;
            if (group)
                for (quint32 member : group->fixtures())
                    if (member < Halcyte::FIXTURE_CAPACITY && member < visible->size() && visible->test(member)) {
                        shown = true;
                        break;
                    }
        }
        bool const wasVisible = item->isVisible();
        // Hiding repaints the item's bounds only, which the name outgrows.
        if (wasVisible != shown)
            invalidateGroup(*item);
        item->setVisible(shown);
        // The selection manager is called only on the step from shown to hidden; a group that was
        // hidden already is not sent again.
        if (wasVisible && !shown && selection)
            selection->selectGroup(groupId, SelectionManager::Flags(2));
    }
    if (selection)
        selection->unlock();
}

// ---- Groups -----------------------------------------------------------------

void CanvasScenePrivate::addGroup(Archive::ConstObjectPtr<Group> const& group)
{
    if (!group)
        return;
    unsigned int const id = group->getObjectId();
    if (id >= groupCapacity) {
        Logging::_gLog(Logging::UserError,
                       QStringLiteral("Group %1 lies beyond the canvas's %2 groups and is not shown")
                           .arg(id)
                           .arg(groupCapacity));
        return;
    }
    // Replacing goes through removeGroup, so members that the old item held and the new group
    // lacks give up its state.
    if (m_groupItems.count(id))
        removeGroup(group);
    auto* const item = new CanvasGroup;
    item->initialise(group);
    item->setShowName(groupNamesShown);
    // Starts from the display mode alone; the members' layers are weighed when
    // updateGroupVisibility next runs.
    item->setVisible(m_displayMode < WholeVideo);
    m_groupItems[id] = item;
    // An unlocked group writes nothing here, so it cannot clear a lock bit that a shared member
    // got from another group.
    if (group->isLocked())
        updateGroupedFixtureLock(group, true);
    m_scene->addItem(item);
    invalidateGroup(*item);
}

void CanvasScenePrivate::syncGroup(Archive::ConstObjectPtr<Group> const& oldGroup,
                                   Archive::ConstObjectPtr<Group> const& newGroup)
{
    if (!newGroup)
        return;
    auto const it = m_groupItems.find(newGroup->getObjectId());
    if (it == m_groupItems.end())
        return;
    CanvasGroup* const item = it->second;
    // Taken before initialise replaces the item's member list. The old group's own list is added,
    // since the two can differ.
    std::set<quint32> former = item->members();
    if (oldGroup)
        former.insert(oldGroup->fixtures().begin(), oldGroup->fixtures().end());
    invalidateGroup(*item);
    item->initialise(newGroup);
    invalidateGroup(*item);
    // Members come and go: the ones that left give up this group's state,
    // and every member now carries its lock and selection, not only when the
    // lock flips.
    std::set<quint32> left;
    // With former members 1, 2, 3 and new members 2, 3, 4 this leaves 1, which is released, while
    // 2, 3 and 4 are refreshed below. Both ranges must be sorted for set_difference.
    std::set_difference(former.begin(), former.end(), newGroup->fixtures().begin(), newGroup->fixtures().end(),
                        std::inserter(left, left.end()));
    releaseGroupMembers(left, it->first);
    updateGroupedFixtures(newGroup, GroupFlags(UpdateColour) | UpdateGeometry | UpdateLock);
    changeFixtureFlag(newGroup->fixtureIds(), CanvasFixture::GroupSelected, canvasContentGroupSelected(it->first));
}

void CanvasScenePrivate::removeGroup(Archive::ConstObjectPtr<Group> const& group)
{
    if (!group)
        return;
    unsigned int const id = group->getObjectId();
    auto const it = m_groupItems.find(id);
    if (it == m_groupItems.end()) {
        // With no item there is no colour or selection to hand back, just the lock bits that a
        // locked group may have set.
        if (group->isLocked())
            updateGroupedFixtureLock(group, false);
        return;
    }
    // The members the item was shown with, which a replacing group object
    // need not list.
    std::set<quint32> members = it->second->members();
    members.insert(group->fixtures().begin(), group->fixtures().end());
    // Must come before the delete, as the painted area is asked of the item itself. Deleting a
    // graphics item also takes it out of its scene, so no removeItem call is needed.
    invalidateGroup(*it->second);
    delete it->second;
    m_groupItems.erase(it);
    releaseGroupMembers(members, id);
}

// Gives fixtures that left a group the state of another group that still lists them, the first one
// found in m_groupItems. If fixture 12 leaves group 3 and a locked group 5 lists it, its group
// lock bit ends up set; with no such group the bit and the GroupSelected flag are cleared and the
// colour is left as it was.
void CanvasScenePrivate::releaseGroupMembers(std::set<quint32> const& former, unsigned int groupId)
{
    for (quint32 id : former) {
        if (id >= fixtureCapacity)
            continue;
        Archive::ConstObjectPtr<Group> current;
        for (auto const& entry : m_groupItems) {
            // In syncGroup the group being left is still in the table, so it has to be passed over
            // here.
            if (entry.first == groupId)
                continue;
            Archive::ConstObjectPtr<Group> const group = canvasContentGroup(entry.first);
            if (group && group->fixtures().count(id)) {
                current = group;
                break;
            }
        }
        m_groupLockedFixtures[id] = current && current->isLocked();
        if (CanvasFixture* const item = fixtureItem(id)) {
            if (current)
                item->syncGroupColour(current);
            item->change(CanvasFixture::GroupSelected,
                         current && canvasContentGroupSelected(current->getObjectId()));
        }
    }
    m_selectionLockDirty = true;
}

void CanvasScenePrivate::updateGroupedFixtures(Archive::ConstObjectPtr<Group> const& group, GroupFlags flags)
{
    if (!group)
        return;
    for (quint32 id : group->fixtures()) {
        // Ids past the canvas's table have no item either, so this skip also keeps the lock bit
        // index below in range.
        CanvasFixture* const item = fixtureItem(id);
        if (!item)
            continue;
        if (flags.testFlag(UpdateColour))
            item->syncGroupColour(group);
        if (flags.testFlag(UpdateGeometry)) {
            item->updateGeometry();
            m_links.updateGeometry(id, item);
        }
        if (flags.testFlag(UpdateLock)) {
            m_groupLockedFixtures[id] = group->isLocked();
            m_selectionLockDirty = true;
        }
    }
    m_links.invalidate();
}

// Unlike updateGroupedFixtures this also writes the bits of members that have no item yet, so a
// locked group that arrives before its fixtures still locks them.
void CanvasScenePrivate::updateGroupedFixtureLock(Archive::ConstObjectPtr<Group> const& group, bool locked)
{
    if (!group)
        return;
    for (quint32 id : group->fixtures())
        if (id < fixtureCapacity)
            m_groupLockedFixtures[id] = locked;
    m_selectionLockDirty = true;
}

// With relay the members' own geometry and their links are refreshed too; without it only the
// group item's cached shape and rectangle are. Ids without an item are passed over.
void CanvasScenePrivate::updateGroupGeometry(bitvector const& groupIds, bool relay)
{
    if (groupIds.none())
        return;
    for (std::size_t id : make_bitvector_range(groupIds)) {
        auto const it = m_groupItems.find(static_cast<unsigned int>(id));
        if (it == m_groupItems.end())
            continue;
        // Where the outline and the name were, and where they are now: the
        // name keeps its screen size, so it is not within the item's bounds.
        invalidateGroup(*it->second);
        it->second->cacheShape();
        it->second->cacheFixturesRect();
        invalidateGroup(*it->second);
        if (relay)
            updateGroupedFixtures(canvasContentGroup(static_cast<unsigned int>(id)), UpdateGeometry);
    }
}

// The painted area depends on the view's transform, so it is worked out separately for each view.
// It is tested before use because QGraphicsScene::invalidate takes a null rectangle to mean the
// whole scene.
void CanvasScenePrivate::invalidateGroup(CanvasGroup const& group)
{
    for (QGraphicsView const* view : m_scene->views()) {
        QRectF const painted = group.paintedRect(view->viewportTransform());
        if (canvasAreaToRepaint(painted))
            m_scene->invalidate(painted, QGraphicsScene::ItemLayer);
    }
}

void CanvasScenePrivate::invalidateRotateTool()
{
    if (!m_rotateTool)
        return;
    for (QGraphicsView const* view : m_scene->views()) {
        // The handles are sized from the horizontal scale; the absolute value makes a mirrored
        // view with m11 of -2 count as a scale of 2.
        QRectF const covered = m_rotateTool->handlesRect(std::abs(view->transform().m11()));
        if (canvasAreaToRepaint(covered))
            m_scene->invalidate(covered);
    }
}

void CanvasScenePrivate::updateGroupGeometry(bitvector groupIds)
{
    updateGroupGeometry(groupIds, true);
}

void CanvasScenePrivate::setGroupSelected(Archive::ConstObjectPtr<Group> const& group, bool selected)
{
    if (group)
        changeFixtureFlag(group->fixtureIds(), CanvasFixture::GroupSelected, selected);
}

// ---- Layers -----------------------------------------------------------------

CanvasLayer* CanvasScenePrivate::layerItem(unsigned int layerId) const
{
    auto const it = m_layerItems.find(layerId);
    return it == m_layerItems.end() ? nullptr : it->second;
}

void CanvasScenePrivate::addLayer(Layer const& layer)
{
    unsigned int const id = layer.getObjectId();
    // Adding an id again passes through removeLayer, which parks the old item's fixtures in the
    // orphan list; the adoption below then moves them to the new item.
    if (m_layerItems.count(id))
        removeLayer(layer);
    auto* const item = new CanvasLayer(id);
    item->setVisible(layer.isVisible());
    item->setZValue(layer.zValue());
    m_scene->addItem(item);
    m_layerItems[id] = item;
    // The layer item is already in the scene at this point, so giving a waiting fixture this
    // parent brings it into the scene as well.
    auto const orphans = m_orphanFixtureItems.find(id);
    if (orphans != m_orphanFixtureItems.end()) {
        for (CanvasFixture* fixture : orphans->second)
            fixture->setParentItem(item);
        m_orphanFixtureItems.erase(orphans);
    }
    // setCurrentLayerId keeps an id even when its layer has no item yet, so the item pointer is
    // filled in when the layer arrives.
    if (id == m_currentLayerId) {
        m_currentLayerItem = item;
        painterInteraction().syncPainterLayer();
    }
}

void CanvasScenePrivate::removeLayer(Layer const& layer)
{
    unsigned int const id = layer.getObjectId();
    auto const it = m_layerItems.find(id);
    if (it == m_layerItems.end())
        return;
    CanvasLayer* const item = it->second;
    // The pointer is dropped and the painter synced before the item is deleted. m_currentLayerId
    // keeps its value, so adding the layer again makes it current once more.
    if (item == m_currentLayerItem) {
        m_currentLayerItem = nullptr;
        painterInteraction().syncPainterLayer();
    }
    // Fixture items still under the layer outlive it: they wait in the
    // layer's orphan list until they move or go, so nothing is left pointing
    // at a deleted item.
    std::list<CanvasFixture*>& orphans = m_orphanFixtureItems[id];
    // childItems returns its own list, so taking children away from the layer inside the loop does
    // not disturb the iteration.
    for (QGraphicsItem* child : item->childItems()) {
        // Children of other kinds stay under the layer and are deleted along with it.
        if (child->type() != CanvasFixture::itemType)
            continue;
        child->setParentItem(nullptr);
        if (child->scene())
            m_scene->removeItem(child);
        orphans.push_back(static_cast<CanvasFixture*>(child));
    }
    // The subscript above creates the list if there was none, so an empty one is dropped again.
    // The orphans reference must not be used after this.
    if (orphans.empty())
        m_orphanFixtureItems.erase(id);
    m_layerItems.erase(it);
    delete item;
}

// The topology and Ivra mode tools are told of a visibility change even when the layer has no
// item, and after the item, if there is one, has been switched.
void CanvasScenePrivate::syncLayer(Layer const& oldLayer, Layer const& newLayer)
{
    CanvasLayer* const item = layerItem(newLayer.getObjectId());
    if (oldLayer.isVisible() != newLayer.isVisible() && item)
        item->setVisible(newLayer.isVisible());
    if (oldLayer.isVisible() != newLayer.isVisible() && m_state == EditTopology)
        if (HalcyteEditTopologyTool* const tool = editTopology().editTopologyTool())
            tool->setLayerVisible(newLayer.getObjectId(), newLayer.isVisible());
    if (oldLayer.isVisible() != newLayer.isVisible() && m_state == IvraMode)
        m_ivraModeTool->layerVisibilityChanged(newLayer.getObjectId());
    if (oldLayer.zValue() != newLayer.zValue() && item)
        item->setZValue(newLayer.zValue());
}

void CanvasScenePrivate::updateLayerVisibility()
{
    for (auto const& entry : m_layerItems)
        updateLayerVisibility(entry.second);
}

void CanvasScenePrivate::updateLayerVisibility(CanvasLayer* item)
{
    if (!item)
        return;
    // The size is checked first because the cache's bit set may be shorter than this id; such a
    // layer counts as hidden. Without a cache the item's present visibility is kept.
    bool const visible = LayerCache::exists() ? LayerCache::get()->visibleLayers.size() > item->layerId() &&
                                                    LayerCache::get()->visibleLayers.test(item->layerId())
                                              : item->isVisible();
    bool const shownForAdding = isAddState() && item->layerId() == m_currentLayerId;
    item->setVisible(visible || shownForAdding);
    // A hidden layer that is current in an add state is shown at 0.4, so new fixtures can be seen
    // on it. Otherwise the opacity returns to 1.0, which also undoes an earlier dimming.
    item->setOpacity(!visible && shownForAdding ? 0.4 : 1.0);
}

void CanvasScenePrivate::setCurrentLayerId(unsigned int layerId)
{
    if (layerId == m_currentLayerId)
        return;
    // The id changes before the previous layer is updated, because updateLayerVisibility compares
    // against it. In the other order a hidden previous layer would still count as current and stay
    // dimly shown.
    m_currentLayerId = layerId;
    CanvasLayer* const previous = m_currentLayerItem;
    updateLayerVisibility(previous);
    m_currentLayerItem = layerItem(layerId);
    updateLayerVisibility(m_currentLayerItem);
    painterInteraction().syncPainterLayer();
}

// ---- Selection and flags ----------------------------------------------------

void CanvasScenePrivate::changeFixtureFlag(bitvector const& fixtureIds, quint32 flags, bool on)
{
    for (std::size_t id : make_bitvector_range(fixtureIds))
        if (CanvasFixture* const item = fixtureItem(static_cast<unsigned int>(id)))
            item->change(CanvasFixture::CanvasFixtureFlags(flags), on);
}

void CanvasScenePrivate::changeAllFixtureFlags(quint32 flags, bool on)
{
    for (CanvasFixture* item : m_fixtureItems)
        if (item)
            item->change(CanvasFixture::CanvasFixtureFlags(flags), on);
}

// Deselections run before selections, so a fixture touched by both ends up selected: if group 2
// with member 4 is deselected while fixture 4 itself is selected, the first pass clears bit 4 and
// the second sets it.
void CanvasScenePrivate::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    class CanvasFixtureSelectionVisitor : public IdChangeSet::Visitor
    {
    public:
        CanvasFixtureSelectionVisitor(bool select, bool* groupMissing, CanvasScenePrivate* owner)
            : m_select(select)
            , m_groupMissing(groupMissing)
            , m_owner(owner)
        {
        }
        bool visit(unsigned int arrayId) override
        {
            return arrayId == Halcyte::FIXTURE_ARRAY_ID || arrayId == Halcyte::GROUP_ARRAY_ID;
        }
        void visit(unsigned int arrayId, unsigned int objectId) override
        {
            if (arrayId == Halcyte::GROUP_ARRAY_ID) {
                Archive::ConstObjectPtr<Group> const group = canvasContentGroup(objectId);
                // Without the group its members are unknown and their bits cannot be changed one
                // by one, so the caller is told to rebuild the whole set.
                if (!group) {
                    *m_groupMissing = true;
                    return;
                }
                auto const it = m_owner->m_groupItems.find(objectId);
                if (it != m_owner->m_groupItems.end())
                    it->second->setSelected(m_select);
                bitvector const members = group->fixtureIds();
                // Members get the GroupSelected flag, not the item's own selected state, but they
                // count as selected in the bit set, and so in the lock test.
                m_owner->changeFixtureFlag(members, CanvasFixture::GroupSelected, m_select);
                for (std::size_t id : make_bitvector_range(members))
                    if (id < fixtureCapacity)
                        m_owner->m_selectedFixtures[id] = m_select;
                return;
            }
            if (CanvasFixture* const item = m_owner->fixtureItem(objectId))
                item->setSelected(m_select);
            if (objectId < fixtureCapacity)
                m_owner->m_selectedFixtures[objectId] = m_select;
        }

    private:
        bool m_select;
        // Points at a local of handleSelectionChange shared by both visitors, so a missing group
        // met in either pass is noted.
        bool* m_groupMissing;
        CanvasScenePrivate* m_owner;
    };

    bool groupMissing = false;
    CanvasFixtureSelectionVisitor deselect(false, &groupMissing, this);
    deselected.visit(deselect);
    CanvasFixtureSelectionVisitor select(true, &groupMissing, this);
    selected.visit(select);
    if (groupMissing)
        recacheSelectedFixtures();
    m_selectionLockDirty = true;
}

// Rebuilds the set from the selection manager: with fixture 1 selected and group 2 holding 5 and
// 6, the bits become 1, 5 and 6. It leaves the lock cache flag alone; handleSelectionChange sets
// that afterwards.
void CanvasScenePrivate::recacheSelectedFixtures()
{
    m_selectedFixtures.reset();
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    // A copy, because the group members are merged into it.
    bitvector fixtures = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
    bitvector const& groups = selection->getSelection(Halcyte::GROUP_ARRAY_ID);
    if (groups.any())
        Group::fixtureIdUnion(groups, fixtures);
    for (std::size_t id : make_bitvector_range(fixtures)) {
        if (id >= fixtureCapacity)
            continue;
        m_selectedFixtures.set(id);
        if (CanvasFixture* const item = fixtureItem(static_cast<unsigned int>(id)))
            item->setSelected(true);
    }
}

// Code that changes the selected, locked or group-locked set must mark the cache dirty, or an old
// answer is returned. With 3 and 8 selected, 5 locked and 8 locked through its group, the second
// test finds 8 and the selection is locked.
bool CanvasScenePrivate::isSelectionLocked()
{
    if (m_selectionLockDirty) {
        m_selectionLockedCache =
            (m_selectedFixtures & m_lockedFixtures).any() || (m_selectedFixtures & m_groupLockedFixtures).any();
        m_selectionLockDirty = false;
    }
    return m_selectionLockedCache;
}

void CanvasScenePrivate::setAssociationTargetVisible(bool visible)
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    AssociationTool* const tool = core ? core->associationTool.get() : nullptr;
    // Left empty when hiding or when there is no tool, which makes the loop below clear the flag
    // on each item.
    std::optional<FixTemplateKey> const proposed =
        visible && tool ? tool->nextFixtureTemplateKey(0) : std::optional<FixTemplateKey>();
    for (CanvasFixture* item : m_fixtureItems) {
        if (!item)
            continue;
        // A candidate has the template the tool wants next and no line leading into it yet.
        bool const candidate = proposed && item->templateKey() == *proposed && !m_links.lineTo(item->fixtureId());
        item->change(CanvasFixture::AssociationCandidate, candidate);
    }
}

// Showing marks each item with GroupMask and adds GroupMasked where the fixture's group is in the
// mask. With no editor or no group that second flag is cleared, and hiding clears both.
void CanvasScenePrivate::setGroupMaskVisible(bool visible)
{
    if (!visible) {
        changeAllFixtureFlags(CanvasFixture::GroupMask | CanvasFixture::GroupMasked, false);
        return;
    }
    PresetEditor const* const editor = m_engine.presetEditor.get();
    for (CanvasFixture* item : m_fixtureItems) {
        if (!item)
            continue;
        item->set(CanvasFixture::GroupMask);
        bool const masked =
            editor && item->groupId() != canvasContentNoId && editor->isGroupInMask(item->groupId());
        item->change(CanvasFixture::GroupMasked, masked);
    }
}

void CanvasScenePrivate::clear()
{
    painterInteraction().releaseArrayTool();
    // The adjustment tool's flags live on the items about to go.
    if (m_state == IvraMode)
        m_ivraModeTool->cleanup();
    // The association holds items about to go.
    if (HalcyteAssociationTool* const tool = association().associationTool())
        tool->cleanup();
    // Fixtures go before layers: a layer item deletes its children, so the other order would leave
    // this table holding pointers to deleted fixtures.
    for (CanvasFixture*& item : m_fixtureItems) {
        delete item;
        item = nullptr;
    }
    for (auto const& entry : m_groupItems)
        delete entry.second;
    m_groupItems.clear();
    for (auto const& entry : m_layerItems)
        delete entry.second;
    m_layerItems.clear();
    m_currentLayerItem = nullptr;
    m_currentLayerId = noId;
    painterInteraction().syncPainterLayer();
    m_orphanFixtureItems.clear();
    // The queued links name deleted items and go with the lines.
    m_links.clear();
    m_selectedFixtures.reset();
    m_lockedFixtures.reset();
    m_groupLockedFixtures.reset();
    // The three sets are empty now, so a false answer is already correct and needs no recount.
    m_selectionLockDirty = false;
    m_selectionLockedCache = false;
    // A drag commit still waiting is dropped with the items; -1 means that no timer runs.
    if (dragCommitTimerId != -1) {
        m_scene->killTimer(dragCommitTimerId);
        dragCommitTimerId = -1;
    }
}

// ---- The fixture painter's ghost items -------------------------------------------

void CanvasScenePrivate::attachFixturePainter()
{
    HalcyteFixturePainter* const painter = painterInteraction().fixturePainter();
    if (!painter)
        return;
    // Remembers what is added to the scene, so that detachFixturePainter can take the same items
    // out again.
    m_painterItems = {painter->ghostFixture(), painter->ghostToolTip()};
    for (QGraphicsItem* item : m_painterItems)
        m_scene->addItem(item);
    painter->ghostFixture()->setZValue(CanvasFixture::ghostZ);
    setGhostFixtureItem(painter->ghostFixture());
    // Passing this as the context ends the connection when this object goes, and the captured
    // painter is the sender, so the lambda cannot run after either is destroyed.
    connect(painter, &HalcyteFixturePainter::ghostLinkChanged, this, [this, painter] {
        invalidateGhostLink(QLineF(painter->ghostLinkStart(), painter->ghostLinkEnd()));
    });
}

void CanvasScenePrivate::detachFixturePainter()
{
    // The array tool's items live in this scene; it goes before the scene does.
    painterInteraction().releaseArrayTool();
    // The painter owns its ghost items; they leave the scene before it
    // deletes its items, whichever of the two goes first.
    setGhostFixtureItem(nullptr);
    // An item that has already left this scene is passed over, since removeItem expects an item of
    // its own scene.
    for (QGraphicsItem* item : m_painterItems)
        if (item && item->scene() == m_scene)
            m_scene->removeItem(item);
    m_painterItems.clear();
}
