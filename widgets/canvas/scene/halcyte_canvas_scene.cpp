/*
 * Keeps the canvas items in step with the project database and hands Qt's scene events to the
 * gesture or tool in charge. Opening a project builds layers, fixtures, links and groups in that
 * order; the change handlers then patch the same items by comparing old and new objects. The state
 * in the shared private object decides where input goes, and fixture, group and preset changes are
 * passed over while a drag commit runs. Background pictures take a detour: bytes without a ready
 * image go to a reader and come back through a slot, which checks that they are still the
 * project's picture.
 */
#include "halcyte_canvas_scene.h"

#include "array_tool.h"
#include "halcyte_fixture_painter.h"

#include "canvas_fixture.h"
#include "canvas_fixture_lookups.h"
#include "canvas_group.h"
#include "canvas_scene_private.h"
#include "halcyte_ivra_mode_tool.h"
#include "graphics_scene_enter_event.h"
#include "graphics_scene_leave_event.h"
#include "halcyte_edit_topology_tool.h"
#include "rotate_tool.h"

#include <appengine/action_context.h>
#include <appengine/action_manager.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <appengine/topology/fixture_topology.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/video_mode_state.h>

#include <archive/array_change.h>
#include <archive/array_change_signal.h>
#include <archive/array_object_change.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/typed_object_iterator.h>

#include <models/canvas/geometry/geometry_cache.h>
#include <models/project/canvas_background_images.h>
#include <models/project/canvas_background_reads.h>

#include <QAction>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QGraphicsView>
#include <QImage>
#include <QWidget>

#include <vector>

namespace {

// Stands for no fixture, no group and no panel alike. It is the largest 32-bit value, so a range
// check such as groupId < size() turns it away together with ids out of range.
constexpr unsigned int canvasSceneNoId = 0xFFFFFFFF;

// Gives a typed pointer to an object of a change signal. The handlers test the result for null: in
// an array change, no old object means an addition and no new object a removal.
template <typename T>
Archive::ConstObjectPtr<T> canvasSceneObject(Archive::PointerBase const& pointer)
{
    return Archive::ConstObjectPtr<T>(pointer);
}

} // namespace

HalcyteCanvasScene::HalcyteCanvasScene(HalcyteAppEngine& engine, bool bspIndex, QObject* parent)
    : QGraphicsScene(parent)
    , m_d(std::make_unique<CanvasScenePrivate>(this, engine))
    , m_backgroundReads(new CanvasBackgroundReads(this))
{
    // Runs after the private object has been built, so this choice of index method is the one that
    // stands at the end of construction.
    if (bspIndex)
        setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    // A read ends later than the call that asked for it, so the bytes come back by signal. The
    // reads object is a child of the scene and is deleted with it.
    connect(m_backgroundReads, &CanvasBackgroundReads::backgroundRead, this, &HalcyteCanvasScene::onBackgroundRead);
}

HalcyteCanvasScene::~HalcyteCanvasScene()
{
    // The controller's items go before the scene that holds them.
    m_d->detachFixturePainter();
    // The items are cleared while m_d still points to a whole private object. Resetting it here,
    // rather than leaving it to member destruction, ends it while the scene's other members are
    // still alive.
    m_d->clear();
    m_d.reset();
}

// Compares whole arguments with case, in the one-dash and two-dash spellings, so an argument like
// --enable_bsp_index=1 does not count.
bool HalcyteCanvasScene::bspIndexRequested(QStringList const& arguments)
{
    return arguments.contains(QStringLiteral("--enable_bsp_index")) ||
           arguments.contains(QStringLiteral("-enable_bsp_index"));
}

void HalcyteCanvasScene::setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration)
{
    m_d->setPlatformConfiguration(configuration);
}

CanvasFixture* HalcyteCanvasScene::fixtureItem(unsigned int fixtureId) const
{
    return m_d->fixtureItem(fixtureId);
}

void HalcyteCanvasScene::setCanvasDisplayMode(int mode)
{
    m_d->setCanvasDisplayMode(mode);
}

// The private object takes in the new selection before the rotate tool is initialised for it; the
// tool's action is updated last, from the result.
void HalcyteCanvasScene::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    m_d->handleSelectionChange(deselected, selected);
    m_d->rotation().initialiseRotateTool(true, true, true);
    m_d->rotation().updateRotateToolAction();
}

void HalcyteCanvasScene::setMouseView(QWidget* view)
{
    m_d->statusTips().setMouseView(view);
}

void HalcyteCanvasScene::retranslate()
{
    m_d->retranslate();
}

// ---- Project life -----------------------------------------------------------

void HalcyteCanvasScene::onProjectOpened()
{
    // The order matters: settings first, then layers, fixtures, links and groups, so that a later
    // step finds the items it refers to. Visibility and the active area follow when all items
    // exist. A settings object that is missing is skipped, which leaves the values it would have
    // set as they were.
    CanvasScenePrivate& d = *m_d;
    Archive::ConstObjectPtr<CanvasProperties> const properties(Archive::get(Halcyte::canvasPropertiesTag));
    if (properties)
        d.refreshCanvasProperties(*properties);
    if (Archive::ConstObjectPtr<LiveControlProfile> const profile = Archive::get(Halcyte::liveControlProfileTag))
        d.liveControlEnabled = profile->enabled;
    if (properties)
        applyBackgroundImage(*properties);
    if (Archive::ConstObjectPtr<VideoModeState> const video = Archive::get(Halcyte::videoModeStateTag))
        d.refreshVideoModeState(*video);

    Archive::TypedObjectIterator<Layer> layers(Archive::getIterator(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase));
    while (layers.next())
        d.addLayer(*layers);

    Archive::ConstObjectPtr<ConfiguredFixtures> const configured(Archive::get(Halcyte::configuredFixturesTag));
    // The linked fixtures are kept from this walk for the links below,
    // rather than walking the whole array again.
    std::vector<Archive::ConstObjectPtr<Fixture>> linked;
    // One lookups object is shared by the addFixture calls of this walk; the handler for fixture
    // changes calls addFixture without one.
    CanvasFixtureLookups lookups;
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next()) {
        if (!fixtures->links().empty())
            linked.push_back(fixtures.current());
        CanvasFixture* const item = d.addFixture(*fixtures, &lookups);
        if (!item || !configured)
            continue;
        unsigned int const id = fixtures->getObjectId();
        // Root nodes and other fixtures are recorded in separate maps, so the kind of item decides
        // where its id is sought. Asking the wrong map would leave the item unmarked.
        ConfiguredFixtures::FixtureMap const& map =
            item->isRootNode() ? configured->onlineRootNodes() : configured->fixtures();
        if (map.count(id))
            item->set(CanvasFixture::Configured);
    }
    // Links only once every fixture has its item, so their order does not matter.
    for (Archive::ConstObjectPtr<Fixture> const& fixture : linked)
        d.links().addFixture(*fixture, false);

    Archive::TypedObjectIterator<Group> groups(Archive::getIterator(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase));
    while (groups.next())
        d.addGroup(groups.current());

    // In Ivra mode the visibility of links and groups is not worked out here; the group change
    // handler makes the same exception.
    if (d.state() != CanvasScenePrivate::IvraMode) {
        d.links().updateVisibility();
        d.updateGroupVisibility();
    }
    d.activeArea().followActiveArea();
}

void HalcyteCanvasScene::onProjectClosed()
{
    // A read asked for by the closing project is of no more use. Should its bytes arrive all the
    // same, onBackgroundRead still compares them with the picture of the project then open.
    m_backgroundReads->forget();
    m_d->clear();
    m_d->videoBlanked = false;
}

// ---- Database changes -------------------------------------------------------

void HalcyteCanvasScene::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    // New items come first, then removals, edits, visibility and outlines. Groups are only marked
    // on the way and their outlines updated near the end, so ten edited members of one group cost
    // one update of it.
    CanvasScenePrivate& d = *m_d;
    // Changes reported while a drag commit runs are dropped whole, not queued: nothing in this
    // handler brings the items up to date for them afterwards.
    if (d.dragCommitRunning)
        return;
    bitvector dirtyGroups(CanvasScenePrivate::groupCapacity);
    // Ids past the capacity are ignored instead of growing the vector. That covers the value for
    // no group as well, so the loop over removed fixtures can mark without testing.
    auto markGroup = [&dirtyGroups](unsigned int groupId) {
        if (groupId < dirtyGroups.size())
            dirtyGroups.set(groupId);
    };
    for (Archive::ConstObjectPtr<Fixture> const& fixture : change.added) {
        if (CanvasFixture* const item = d.addFixture(*fixture))
            d.panelStates().updateErrorState(*fixture, item);
        if (fixture->groupId() != canvasSceneNoId)
            markGroup(fixture->groupId());
    }
    // Every new item exists before any of their links is drawn.
    for (Archive::ConstObjectPtr<Fixture> const& fixture : change.added)
        d.links().addFixture(*fixture, true);
    for (Archive::ConstObjectPtr<Fixture> const& fixture : change.removed) {
        d.removeFixture(*fixture);
        markGroup(fixture->groupId());
    }
    // A removed fixture may be part of what is being dragged. The gesture is called off in these
    // four states whichever fixture went, so that it does not go on with an item that is gone.
    if (!change.removed.empty()) {
        CanvasScenePrivate::State const state = d.state();
        if (state == CanvasScenePrivate::DragSelection || state == CanvasScenePrivate::DragDuplicate ||
            state == CanvasScenePrivate::DragGroupAnchor || state == CanvasScenePrivate::BlockedPress)
            d.drag().cancelDrag();
    }
    // An edit that adds, removes or moves no fixture to another layer or
    // group leaves every other fixture's links and every other group as
    // they were: only the edited fixtures' own are looked at again.
    bool sameLayersAndGroups = change.added.empty() && change.removed.empty();
    std::vector<unsigned int> edited;
    edited.reserve(change.changed.size());
    for (auto const& [before, after] : change.changed) {
        // Each edited item is synced before visibility and outlines are looked at below, since
        // both are worked out from the items' new state.
        d.syncFixture(*before, *after);
        bool const sameGroup = after->groupId() == before->groupId();
        // A group's outline follows where its members lie and which they
        // are: an edit of anything else leaves it as it was.
        if (!sameGroup || GeometryCache::movesFixture(*before, *after))
            markGroup(before->groupId());
        // A fixture that changes group alters two outlines. Moving from group 3 to group 4 marks
        // both; leaving group 3 for none marks just 3, and an edit inside group 3 that moves
        // nothing marks neither.
        if (!sameGroup && after->groupId() != canvasSceneNoId)
            markGroup(after->groupId());
        // Once false this stays false for the rest of the loop: a single fixture on a new layer or
        // in a new group makes the whole change take the full visibility pass below.
        sameLayersAndGroups = sameLayersAndGroups && sameGroup && after->layerId() == before->layerId();
        edited.push_back(after->getObjectId());
    }
    d.links().addPending();
    // Whether a group is shown follows its members' layers: with no member
    // come, gone or on another layer, every group stays as it was.
    if (sameLayersAndGroups)
        d.syncFixtureVisibility(edited, bitvector());
    else
        d.syncFixtureVisibility();
    d.links().invalidate();
    d.updateGroupGeometry(dirtyGroups, false);
    // The tool takes the fixtures' angle without telling anyone: its handle
    // is repainted here.
    RotateTool* const tool = d.rotateTool();
    // Read before the tool is initialised again, so that the two angles can be compared: going
    // from 30 to 45 repaints the handle, while 30 to 30 costs nothing. The tool may be null, hence
    // the stand-by value 0.
    double const angle = tool ? tool->angle() : 0;
    d.rotation().initialiseRotateTool(false, true, false);
    if (tool && tool->isVisible() && tool->angle() != angle)
        d.invalidateRotateTool();
    d.rotation().updateRotateToolAction();
}

// Follows one parameter of the panels, the one read through the PID below; other edits are
// skipped. Added and removed panels are not looked at here, as ties between panels and fixtures
// arrive through onConfiguredFixturesChange.
void HalcyteCanvasScene::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    Archive::ConstObjectPtr<ConfiguredFixtures> const configured(Archive::get(Halcyte::configuredFixturesTag));
    if (!configured)
        return;
    PID const beacon(7, 0);
    for (auto const& [before, after] : change.changed) {
        // Comparing the raw data first spares the fixture lookup for panels whose edit left this
        // parameter alone.
        if (before->getRawParameterData(beacon, true) == after->getRawParameterData(beacon, true))
            continue;
        // The change names a panel but items are found by fixture, so the id is translated through
        // the configured fixtures. A panel tied to no fixture has nothing to update.
        unsigned int const fixtureId = configured->getConfiguredFixture(after->getObjectId());
        if (fixtureId != canvasSceneNoId)
            m_d->panelStates().updateBeacon(fixtureId, after);
    }
}

void HalcyteCanvasScene::onGroupArrayChange(Archive::ArrayChangeSignal const& signal)
{
    CanvasScenePrivate& d = *m_d;
    if (d.dragCommitRunning || !signal.changes)
        return;
    bitvector shownGroups(CanvasScenePrivate::groupCapacity);
    for (Archive::ArrayObjectChange const& change : *signal.changes) {
        auto const before = canvasSceneObject<Group>(change.oldObject);
        auto const after = canvasSceneObject<Group>(change.newObject);
        if (!before)
            d.addGroup(after);
        else if (!after)
            d.removeGroup(before);
        else
            d.syncGroup(before, after);
        // Removed groups are left out, since they have no item to show any more. A group id past
        // the capacity is still added or synced but gets no visibility update here.
        if (after && change.objectId < shownGroups.size())
            shownGroups.set(change.objectId);
    }
    // A new or changed group is shown by its members' layers, as every
    // group is when the fixtures' layers change.
    if (d.state() != CanvasScenePrivate::IvraMode)
        d.updateGroupVisibility(shownGroups);
}

void HalcyteCanvasScene::onLayerArrayChange(Archive::ArrayChangeSignal const& signal)
{
    CanvasScenePrivate& d = *m_d;
    // The selection stays locked from before the first layer change until visibility has been
    // settled. There is no early return in between, and one added later would have to unlock
    // first.
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (selection)
        selection->lock();
    if (signal.changes) {
        for (Archive::ArrayObjectChange const& change : *signal.changes) {
            auto const before = canvasSceneObject<Layer>(change.oldObject);
            auto const after = canvasSceneObject<Layer>(change.newObject);
            if (!before && after)
                d.addLayer(*after);
            else if (before && !after)
                d.removeLayer(*before);
            else if (before && after)
                d.syncLayer(*before, *after);
        }
    }
    // Visibility is worked out once after all layer changes rather than per layer, and also when
    // the signal carries no list of changes. Layers come first because what their links and
    // fixtures show depends on them.
    d.updateLayerVisibility();
    d.links().updateVisibility();
    d.syncFixtureVisibility();
    if (selection)
        selection->unlock();
}

// A project without a stored picture passes empty bytes on, which shows no image instead of
// keeping the last one.
void HalcyteCanvasScene::applyBackgroundImage(CanvasProperties const& properties)
{
    Archive::ConstObjectPtr<ArchiveImageData> const background(Archive::get(Halcyte::canvasBackgroundTag));
    showBackgroundImage(properties, background ? background->imageData : QByteArray());
}

void HalcyteCanvasScene::showBackgroundImage(CanvasProperties const& properties, QByteArray const& bytes)
{
    // The window's thread never reads: the image is the one a worker read
    // (the picture's choice, the project's open, or this scene's reads).
    QImage image;
    // There are three cases. Empty bytes show no image, and bytes whose image is found show it at
    // once; both drop a read asked for earlier, which would be out of date. Bytes not found are
    // sent to be read, and a null image is set until onBackgroundRead calls this method again.
    if (!bytes.isEmpty() && !CanvasBackgroundImages::find(bytes, image))
        m_backgroundReads->read(bytes);
    else
        m_backgroundReads->forget();
    m_d->setBackgroundImage(properties.backgroundScale, properties.backgroundPosition, image);
}

void HalcyteCanvasScene::onBackgroundRead(QByteArray const& bytes)
{
    Archive::ConstObjectPtr<CanvasProperties> const properties(Archive::get(Halcyte::canvasPropertiesTag));
    Archive::ConstObjectPtr<ArchiveImageData> const background(Archive::get(Halcyte::canvasBackgroundTag));
    // The picture may have been replaced or the project closed while the read ran, so the result
    // counts only if its bytes equal the current ones. If A is replaced by B during the read of A,
    // the bytes of A are ignored here.
    if (properties && background && background->imageData == bytes)
        showBackgroundImage(*properties, bytes);
}

void HalcyteCanvasScene::onCanvasBackgroundChange(Archive::ObjectChangeSignal const& signal)
{
    auto const before = canvasSceneObject<ArchiveImageData>(signal.oldObject);
    auto const after = canvasSceneObject<ArchiveImageData>(signal.newObject);
    QByteArray const oldBytes = before ? before->imageData : QByteArray();
    QByteArray const newBytes = after ? after->imageData : QByteArray();
    // Bytes are compared by content, and a missing object counts as empty bytes. A new object with
    // the same picture therefore causes no read or repaint.
    if (oldBytes == newBytes)
        return;
    Archive::ConstObjectPtr<CanvasProperties> const properties(Archive::get(Halcyte::canvasPropertiesTag));
    if (properties)
        showBackgroundImage(*properties, newBytes);
}

void HalcyteCanvasScene::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    auto const before = canvasSceneObject<CanvasProperties>(signal.oldObject);
    auto const after = canvasSceneObject<CanvasProperties>(signal.newObject);
    if (!after)
        return;
    m_d->refreshCanvasProperties(*after);
    // Without an old object there is nothing to compare, so the image is applied. Otherwise only a
    // new scale or position does it, since the other properties do not enter into how the image is
    // placed.
    if (!before || before->backgroundScale != after->backgroundScale ||
        before->backgroundPosition != after->backgroundPosition)
        applyBackgroundImage(*after);
}

// Finds the groups whose placement differs between two states of the edited preset and updates
// their outlines alone. A change without both an old and a new preset is not handled here.
void HalcyteCanvasScene::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    CanvasScenePrivate& d = *m_d;
    auto const after = canvasSceneObject<Preset>(signal.newObject);
    auto const before = canvasSceneObject<Preset>(signal.oldObject);
    if (!after || d.dragCommitRunning || !before)
        return;
    // A preset without a position part places no group, and a group placed
    // only now, or no longer, has moved as much as one whose placement
    // changed: the edit that does it need not touch its fixtures.
    static PositionPreset::TransformationMap const none;
    auto const& oldMap = before->positionPreset() ? before->positionPreset()->transformations() : none;
    auto const& newMap = after->positionPreset() ? after->positionPreset()->transformations() : none;
    bitvector dirty(CanvasScenePrivate::groupCapacity);
    auto const mark = [&dirty](quint32 groupId) {
        if (groupId < dirty.size())
            dirty.set(groupId);
    };
    auto o = oldMap.begin();
    auto n = newMap.begin();
    // Walks both maps side by side, which relies on both being ordered by group id. With old ids 2
    // and 5 and new ids 5 and 7, group 2 is marked as gone, 5 is compared, and 7 is marked as new.
    // The tests for an end come first so that no end iterator is read.
    while (o != oldMap.end() || n != newMap.end()) {
        if (n == newMap.end() || (o != oldMap.end() && o->first < n->first)) {
            mark(o->first);
            ++o;
        } else if (o == oldMap.end() || n->first < o->first) {
            mark(n->first);
            ++n;
        } else {
            PositionPreset::Transformation const& was = o->second;
            PositionPreset::Transformation const& is = n->second;
            // Changing one of the three parts is enough to move the group's outline; a placement
            // present in both maps with equal parts marks nothing.
            if (was.offset != is.offset || was.anchor != is.anchor || was.rotation != is.rotation)
                mark(n->first);
            ++o;
            ++n;
        }
    }
    if (dirty.any())
        d.updateGroupGeometry(dirty, true);
}

void HalcyteCanvasScene::onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const profile = canvasSceneObject<LiveControlProfile>(signal.newObject))
        m_d->liveControlEnabled = profile->enabled;
}

void HalcyteCanvasScene::onVideoModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const state = canvasSceneObject<VideoModeState>(signal.newObject))
        m_d->refreshVideoModeState(*state);
}

void HalcyteCanvasScene::drawBackground(QPainter* painter, QRectF const& exposed)
{
    m_d->drawing().drawBackground(*painter, exposed);
}

void HalcyteCanvasScene::drawForeground(QPainter* painter, QRectF const& exposed)
{
    m_d->drawing().drawForeground(*painter, exposed);
}

// Applies one set of changes to the items: added entries take their panel, and removed ones take
// the value for no panel.
void HalcyteCanvasScene::markConfigured(ConfiguredFixtureChanges const& changes)
{
    CanvasScenePrivate& d = *m_d;
    for (auto const& [fixtureId, data] : changes.added)
        d.panelStates().setFixtureConfigured(fixtureId, data.panelId);
    for (auto const& entry : changes.removed)
        d.panelStates().setFixtureConfigured(entry.first, canvasSceneNoId);
    for (auto const& [fixtureId, before, after] : changes.changed) {
        // The fixture was configured before and still is, so its mark stays. Only a different
        // panel behind it matters, and then the beacon is read anew from that panel.
        if (before.panelId == after.panelId)
            continue;
        d.panelStates().updateBeacon(fixtureId, Archive::ConstObjectPtr<Panel>(Archive::get(
                                           Halcyte::PANEL_ARRAY_ID, after.panelId, Archive::CurrentDatabase)));
    }
}

void HalcyteCanvasScene::onConfiguredFixturesChange(ConfiguredFixtureChanges const& configured,
                                                    ConfiguredFixtureChanges const& onlineRootNodes)
{
    // The items are marked for both sets of changes, but the Ivra tool further down hears of the
    // first set only, and just of ids that were added or removed. An entry that merely changed its
    // panel is not passed on to it.
    markConfigured(configured);
    markConfigured(onlineRootNodes);
    if (m_d->state() == CanvasScenePrivate::IvraMode) {
        std::vector<unsigned int> added;
        std::vector<unsigned int> removed;
        for (auto const& entry : configured.added)
            added.push_back(entry.first);
        for (auto const& entry : configured.removed)
            removed.push_back(entry.first);
        m_d->ivraModeTool()->onConfiguredFixturesChange(added, removed);
    }
}

void HalcyteCanvasScene::onIvraModeChange(Halcyte::IvraModeFlags modes)
{
    emit m_d->ivraModeTool()->emitIvraModeChange(int(modes));
}

IvraModeTool* HalcyteCanvasScene::getIvraModeTool()
{
    return m_d->ivraModeTool();
}

// ---- Events -----------------------------------------------------------------

void HalcyteCanvasScene::returnToIdle()
{
    m_d->setState(CanvasScenePrivate::Idle);
}

void HalcyteCanvasScene::invalidateRubberBand(QRectF const& rect)
{
    m_d->selection().invalidateRubberBand(rect);
}

void HalcyteCanvasScene::handleMousePress(QGraphicsSceneMouseEvent* event)
{
    m_d->selection().handleMousePress(event);
}

// The rotate tool's handle has first claim on a press; only what it does not take can start a
// selection or a drag. Moves and releases ask it first in the same way.
void HalcyteCanvasScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (m_d->rotation().rotateToolPress(*event))
        return;
    handleMousePress(event);
}

// A slower second press is handled as an ordinary press, so two quick clicks act as two separate
// clicks.
void HalcyteCanvasScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // A second press within 50 ms is a bounce, not a double click.
    if (m_d->now() - m_d->clickTime < 51)
        return;
    handleMousePress(event);
}

void HalcyteCanvasScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    CanvasScenePrivate& d = *m_d;
    if (d.rotation().rotateToolMove(*event))
        return;
    if (CanvasInteraction* const interaction = d.activeInteraction())
        interaction->mouseMove(*event);
}

void HalcyteCanvasScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    CanvasScenePrivate& d = *m_d;
    if (d.rotation().rotateToolRelease(*event))
        return;
    // Only the button that began the gesture ends it.
    if (event->button() != d.pressedButton)
        return;
    d.pressedButton = Qt::NoButton;
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    // The lock spans both the gesture's release and the pending clicks, so the selection changes
    // they make fall inside one locked stretch. Pending clicks are applied after the gesture has
    // ended.
    if (selection)
        selection->lock();
    if (CanvasInteraction* const interaction = d.activeInteraction())
        interaction->mouseRelease(*event);
    d.selection().applyPendingClicks();
    if (selection)
        selection->unlock();
}

void HalcyteCanvasScene::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    // Items never see the wheel: it zooms the view or turns the fixture
    // being placed.
    event->setAccepted(m_d->painterInteraction().painterWheel(*event));
}

// Moves the selection from a single selected fixture to its neighbour along port 255. False means
// the key was not for this method: no selection manager, no topology, or not exactly one fixture
// selected.
bool HalcyteCanvasScene::selectAlongPort255(bool next)
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    HalcyteAppEngine& engine = m_d->engine();
    if (!selection || !engine.fixtureTopology)
        return false;
    bitvector const& selected = selection->getSelection(Halcyte::FIXTURE_ARRAY_ID);
    if (selected.count() != 1)
        return false;
    auto const id = static_cast<quint32>(selected.find_first());
    quint32 found = canvasSceneNoId;
    if (next) {
        found = engine.fixtureTopology->getNextFixture(id, 255);
    } else {
        // The topology gives the previous fixture together with a port, and only port 255 counts.
        // A result of fixture 12 on port 255 selects 12; fixture 12 on port 3 leaves the selection
        // as it is.
        std::pair<quint32, quint8> const previous = engine.fixtureTopology->getPreviousFixture(id);
        if (previous.second == 255)
            found = previous.first;
    }
    if (found != canvasSceneNoId)
        selection->selectFixture(found, SelectionManager::Flags(5));
    // True even at the end of the chain, where nothing new is selected. The caller then accepts
    // Tab, which keeps Qt from using it to move the focus.
    return true;
}

bool HalcyteCanvasScene::event(QEvent* event)
{
    CanvasScenePrivate& d = *m_d;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Tab has to be caught here, because QGraphicsScene::event uses it for focus changes
        // before keyPressEvent would see it. While an offline fixture is being placed it picks the
        // painter's port, otherwise it walks the chain of fixtures.
        auto* const key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            d.state() == CanvasScenePrivate::AddOfflineFixture) {
            // Backward means Backtab, or Tab with Shift as the sole modifier; Tab with Control and
            // Shift together still goes forward.
            bool const previous = key->key() == Qt::Key_Backtab || key->modifiers() == Qt::ShiftModifier;
            if (d.painterInteraction().selectPainterPort(previous)) {
                key->accept();
                return true;
            }
            break;
        }
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            d.state() != CanvasScenePrivate::AddOfflineFixture) {
            bool const previous = key->key() == Qt::Key_Backtab || key->modifiers() == Qt::ShiftModifier;
            if (selectAlongPort255(!previous)) {
                key->accept();
                return true;
            }
        }
        break;
    }
    case QEvent::Enter:
        d.ghostVisible = true;
        d.painterInteraction().setPainterVisible(true);
        break;
    case QEvent::Leave:
        d.ghostVisible = false;
        d.painterInteraction().setPainterVisible(false);
        break;
    case QEvent::ShortcutOverride: {
        auto* const key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Escape && d.painterInteraction().arrayTool()) ||
            d.association().associationOverridesShortcut(*key)) {
            // Accepting the override makes Qt deliver the key as a normal key press instead of
            // triggering a shortcut, so keyPressEvent gets to handle it.
            key->accept();
            return true;
        }
        break;
    }
    default:
        // The scene's own enter and leave events have type numbers found at run time, so they
        // cannot be case labels. Unlike Qt's Enter and Leave above, they end here and do not reach
        // the base class.
        if (event->type() == GraphicsSceneEnterEvent::eventType) {
            d.statusTips().setMouseView(static_cast<GraphicsSceneEnterEvent*>(event)->view);
            d.ghostVisible = true;
            d.painterInteraction().setPainterVisible(true);
            return true;
        }
        if (event->type() == GraphicsSceneLeaveEvent::eventType) {
            if (ArrayTool* const tool = d.painterInteraction().arrayTool())
                tool->handleLeaveEvent();
            if (d.state() == CanvasScenePrivate::IvraMode)
                d.ivraModeTool()->leaveEvent();
            d.statusTips().setMouseView(nullptr);
            d.ghostVisible = false;
            d.painterInteraction().setPainterVisible(false);
            return true;
        }
        // The scroll of a drag at the view's edge moves what is dragged,
        // which the dragging gestures follow.
        break;
    }
    return QGraphicsScene::event(event);
}

void HalcyteCanvasScene::keyPressEvent(QKeyEvent* event)
{
    CanvasScenePrivate& d = *m_d;
    // Key events arrive accepted. Ignoring this one first lets the test at the end tell whether
    // somebody took the key; without it the base class would not get the keys left over.
    event->ignore();
    CanvasScenePrivate::State const state = d.state();
    switch (event->key()) {
    case Qt::Key_Shift:
        d.painterInteraction().painterShift(true);
        break;
    case Qt::Key_Escape:
        // Escape undoes one thing per press, in this order: the array tool, a rubber band, then
        // the rotate tool. With an array tool open and the rotate tool visible, the first press
        // discards the array and leaves the rotate tool.
        if (d.painterInteraction().arrayTool()) {
            if (HalcyteFixturePainter* const painter = d.painterInteraction().fixturePainter())
                painter->discardArrayTool();
            event->accept();
            return;
        }
        if (state == CanvasScenePrivate::RubberBandSelect || state == CanvasScenePrivate::RubberBandZoom) {
            returnToIdle();
            // The rectangle the band last covered is invalidated so that the view paints that area
            // again.
            invalidateRubberBand(d.rubberBandRect);
            event->accept();
            return;
        }
        if (d.rotateTool()->isVisible() && state == CanvasScenePrivate::Idle) {
            d.rotation().setRotationToolVisible(false);
            d.rotation().updateRotateToolAction();
            if (ActionManager* const actions = ActionManager::get())
                if (QAction* const rotate = actions->getAction(ActionManager::RotateSelection))
                    rotate->setChecked(false);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (d.painterInteraction().arrayTool()) {
            if (HalcyteFixturePainter* const painter = d.painterInteraction().fixturePainter())
                painter->commitArrayTool();
            event->accept();
            return;
        }
        // Ending the placement is asked of the state machine by a posted event, so the state has
        // not necessarily changed when this returns. The key counts as handled even without a
        // state machine.
        if (state == CanvasScenePrivate::AddOfflineFixture || state == CanvasScenePrivate::AddOnlineFixture) {
            ProcessorUiCore* const core = d.engine().processorUiCore.get();
            if (core && core->stateMachine)
                core->stateMachine->postEvent(new QEvent(EnterIdleModeEventType));
            event->accept();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (d.drag().nudgeSelection(static_cast<Qt::Key>(event->key()), event->modifiers())) {
            // The key is consumed although the selection is locked. The flag remembers that the
            // forbidden cursor was set here, so that keyReleaseEvent knows to take it back.
            if (d.isSelectionLocked()) {
                d.statusTips().setCursor(QCursor(Qt::ForbiddenCursor));
                d.nudgeCursorShown = true;
            }
            event->accept();
            return;
        }
        break;
    case Qt::Key_Control:
        if (state == CanvasScenePrivate::EditActiveArea &&
            d.activeArea().activeAreaCommandKeyPressed(event->modifiers().testFlag(Qt::AltModifier))) {
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    // Reached only by keys that no case above returned for, so an open array tool gets Escape and
    // Return before the association does.
    if (state == CanvasScenePrivate::AssociateFixture && d.association().associationKey(*event)) {
        event->accept();
        return;
    }
    if (state == CanvasScenePrivate::EditTopology)
        if (HalcyteEditTopologyTool* const tool = d.editTopology().editTopologyTool())
            tool->keyPressEvent(event);
    if (!event->isAccepted())
        QGraphicsScene::keyPressEvent(event);
}

void HalcyteCanvasScene::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        m_d->painterInteraction().painterShift(false);
    CanvasScenePrivate& d = *m_d;
    if (event->key() == Qt::Key_Control && d.state() == CanvasScenePrivate::EditActiveArea)
        d.activeArea().activeAreaCommandKeyReleased();
    // A held key sends a release with every repeat. Waiting for the real one keeps the forbidden
    // cursor steady instead of making it flicker.
    if (d.nudgeCursorShown && !event->isAutoRepeat()) {
        d.nudgeCursorShown = false;
        d.statusTips().unsetCursor();
    }
    QGraphicsScene::keyReleaseEvent(event);
}

void HalcyteCanvasScene::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    CanvasScenePrivate& d = *m_d;
    if (d.state() == CanvasScenePrivate::IvraMode && !d.suppressContextMenu) {
        d.ivraModeTool()->contextMenuEvent(event);
        return;
    }
    // The suppression serves once: it swallows one menu request and is then cleared. It applies in
    // Ivra mode too, since the branch above requires it to be off. In other states than Idle no
    // menu opens.
    if (d.suppressContextMenu || d.state() != CanvasScenePrivate::Idle) {
        d.suppressContextMenu = false;
        return;
    }
    // Items under the pointer get the first chance at the menu. The event is ignored beforehand so
    // that acceptance afterwards means an item took it; otherwise the general menu opens.
    event->ignore();
    QGraphicsScene::contextMenuEvent(event);
    if (event->isAccepted())
        return;
    if (ActionManager* const actions = ActionManager::get())
        actions->execContextMenu(ActionContext(event->scenePos(), 0, 0), event->screenPos());
}

void HalcyteCanvasScene::timerEvent(QTimerEvent* event)
{
    // The heat map's timer repaints the whole scene, while the drag commit's timer lets the drag
    // code finish its work. Other timers go to the base class, which may have its own.
    if (event->timerId() == m_d->heatMapTimerId) {
        invalidate(sceneRect());
        return;
    }
    if (event->timerId() == m_d->dragCommitTimerId) {
        m_d->drag().dragCommitTimerFired();
        return;
    }
    QGraphicsScene::timerEvent(event);
}

// Tells whether the view may scroll when the pointer nears its edge. Placing and associating
// fixtures allow it only while an array tool is open; states not listed, such as drags and rubber
// bands, allow it, and so will a state added later.
bool HalcyteCanvasScene::shouldAutoScroll(QPointF const&) const
{
    switch (m_d->state()) {
    case CanvasScenePrivate::Idle:
    case CanvasScenePrivate::BlockedPress:
    case CanvasScenePrivate::IvraMode:
        return false;
    case CanvasScenePrivate::AddOfflineFixture:
    case CanvasScenePrivate::AddOnlineFixture:
    case CanvasScenePrivate::AssociateFixture:
        return m_d->painterInteraction().arrayTool() != nullptr;
    default:
        return true;
    }
}
