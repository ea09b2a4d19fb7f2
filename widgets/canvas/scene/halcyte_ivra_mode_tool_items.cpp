/*
 * Keeps the flags of the stored seams, modules and panels (selected, highlighted, visible,
 * enabled) in step with the tool's mode, its selection and the set of configured fixtures. Writes
 * pass through helpers that make one edit for many fixtures, touch a list only when an item in it
 * changes, and commit only if something did. Mode and fixture changes first gather the ids to
 * alter, by fixture, and then post the writes to run later from the event loop, while clean-up and
 * saturation detection write at once. The canvas items carry flags of their own that choose which
 * kind is drawn, and those are set directly.
 */
#include "halcyte_ivra_mode_tool.h"

#include "canvas_fixture.h"
#include "canvas_scene_private.h"

#include <widgets/ivra/halcyte_ivra_mode_cache.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_items.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <os/logging.h>

#include <QGraphicsScene>
#include <QMetaObject>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Covers the four seam bits of the mode; the two bits below them stand for modules (0x1) and
// panels (0x2).
constexpr int ivraItemsSeamBits = 0x3c;
constexpr CanvasFixture::CanvasFixtureFlags ivraItemsAllFlags =
    CanvasFixture::CanvasFixtureFlags(CanvasFixture::IvraSeams) | CanvasFixture::IvraModules | CanvasFixture::IvraPanel;

Archive::ConstObjectPtr<IvraItems> ivraItemsOf(unsigned int fixtureId)
{
    return Archive::ConstObjectPtr<IvraItems>(
        Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
}

// The listed item ids of one fixture, as listed: selecting every seam of a
// large fixture lists hundreds of ids.
using IvraItemsIdSet = std::vector<int>;

// This overload and the next let one template walk both plain fixture ids and maps from fixture to
// item ids.
unsigned int ivraItemsFixtureOf(unsigned int fixtureId)
{
    return fixtureId;
}

unsigned int ivraItemsFixtureOf(FixtureToIvraMap::value_type const& entry)
{
    return entry.first;
}

// Writes the items of every listed fixture (fixture ids, or fixture ids with
// item ids) in one direct (not undoable) edit, committed only when `write`
// changed a flag.
template <class Entries, class Write>
void ivraItemsWriteEach(Entries const& entries, Write const& write)
{
    if (entries.empty())
        return;
    try {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        bool changed = false;
        for (auto const& entry : entries) {
            unsigned int const fixtureId = ivraItemsFixtureOf(entry);
            // The read-only look comes first, so a fixture without stored items is never opened
            // for writing.
            if (!ivraItemsOf(fixtureId))
                continue;
            Archive::ObjectPtr<IvraItems> const items(
                Archive::getMod(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
            if (!items)
                continue;
            // The write must stand to the left of ||. The other way round, the first change would
            // short-circuit and the remaining fixtures would be skipped.
            changed = write(*items, entry) || changed;
        }
        if (changed)
            context.commit();
    } catch (Archive::archive_exception const& error) {
        Logging::_gLog(Logging::UserError, QStringLiteral("The colour adjustment items could not be written: %1")
                                               .arg(QString::fromUtf8(error.what())));
    }
}

// Sets one flag on the listed items of every listed fixture in one edit.
void ivraItemsWrite(FixtureToIvraMap const& itemIds,
                    std::function<bool(IvraItems& items, IvraItemsIdSet const& ids)> const& write)
{
    ivraItemsWriteEach(itemIds, [&write](IvraItems& items, FixtureToIvraMap::value_type const& entry) {
        return write(items, entry.second);
    });
}

template <class Item>
bool ivraItemsSet(Item& item, bool Item::*flag, IvraItemsIdSet const& ids, bool state)
{
    // An item that already has the state reports no change, which keeps needless commits away.
    if (item.*flag == state || std::find(ids.begin(), ids.end(), item.id) == ids.end())
        return false;
    item.*flag = state;
    return true;
}

// Whether the ids of the list run on from its first item's, as IvraItems
// builds them; then an id's place is its distance from the first id.
template <class Item>
bool ivraItemsConsecutive(std::vector<Item> const& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (qint64(list[i].id) != qint64(list.front().id) + qint64(i))
            return false;
    }
    return true;
}

// Sets the flag on the listed items of one list. The list is read until an
// item changes and taken for writing (`writable`) only then: a fixture's
// lists are shared with the stored items until written, and a list in which
// nothing changes stays shared. Each id is found at its place in the list;
// a list whose ids do not run on (not as built) is searched item by item.
template <class Item, class Writable>
bool ivraItemsSetList(std::vector<Item> const& read, Writable const& writable, bool Item::*flag,
                      IvraItemsIdSet const& ids, bool state)
{
    if (read.empty())
        return false;
    std::vector<Item>* written = nullptr;
    auto const set = [&](std::size_t index) {
        // Once the list has been taken for writing, the state is read from the written list. An id
        // listed twice is thus set once and then passed over.
        if ((written ? (*written)[index] : read[index]).*flag == state)
            return;
        // Copies the list if it is shared; `read` stays the list it was,
        // with the same ids.
        if (!written)
            written = &writable();
        (*written)[index].*flag = state;
    };
    if (ivraItemsConsecutive(read)) {
        for (int id : ids) {
            qint64 const offset = qint64(id) - qint64(read.front().id);
            // Ids of another kind fall outside the range and are ignored. Callers depend on this,
            // as they offer the same id list to seams, modules and the panel in turn.
            if (offset >= 0 && offset < qint64(read.size()))
                set(std::size_t(offset));
        }
    } else {
        // Sorting once lets each item be looked up by binary search instead of a scan through all
        // the ids.
        IvraItemsIdSet sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < read.size(); ++i) {
            if (std::binary_search(sorted.begin(), sorted.end(), read[i].id))
                set(i);
        }
    }
    return written != nullptr;
}

// Sets the flag on the items of one list that `chosen` picks, each of which
// it changes. As in ivraItemsSetList, the list is taken for writing only
// once an item is picked.
template <class Item, class Writable, class Chosen>
bool ivraItemsSetChosen(std::vector<Item> const& read, Writable const& writable, bool Item::*flag,
                        Chosen const& chosen)
{
    std::vector<Item>* written = nullptr;
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (!chosen(read[i]))
            continue;
        if (!written)
            written = &writable();
        (*written)[i].*flag = true;
    }
    return written != nullptr;
}

bool ivraItemsSetSeams(IvraItems& items, bool IvraSeam::*flag, IvraItemsIdSet const& ids, bool state)
{
    // std::as_const picks the reading accessor, so looking at the seams does not take them for
    // writing. The lambda needs its explicit reference type, since a deduced return type would
    // yield a copy.
    return ivraItemsSetList(
        std::as_const(items).seams(), [&items]() -> std::vector<IvraSeam>& { return items.seams(); }, flag, ids,
        state);
}

// Offers every id to all three kinds, so one list may mix seams, modules and the panel; this works
// as long as the ids differ between kinds. The panel is an IvraModule and uses the module flag.
bool ivraItemsSetAll(IvraItems& items, bool IvraSeam::*seamFlag, bool IvraModule::*moduleFlag,
                     IvraItemsIdSet const& ids, bool state)
{
    bool changed = ivraItemsSetSeams(items, seamFlag, ids, state);
    // As in ivraItemsWriteEach, the call stands before || so that modules and panel are handled
    // even after a seam has changed.
    changed = ivraItemsSetList(
                  std::as_const(items).modules(), [&items]() -> std::vector<IvraModule>& { return items.modules(); },
                  moduleFlag, ids, state)
              || changed;
    return ivraItemsSet(items.panel(), moduleFlag, ids, state) || changed;
}

void ivraItemsAppend(FixtureToIvraMap& out, unsigned int fixtureId, int id)
{
    out[fixtureId].push_back(id);
}

} // namespace

// postItems calls this by its name, so renaming it means changing those strings too. The selection
// state is reported afterwards even when no flag had to change.
void HalcyteIvraModeTool::setItemsSelected(FixtureToIvraMap itemIds, bool state)
{
    if (itemIds.empty())
        return;
    ivraItemsWrite(itemIds, [state](IvraItems& items, IvraItemsIdSet const& ids) {
        return ivraItemsSetAll(items, &IvraSeam::selected, &IvraModule::selected, ids, state);
    });
    std::vector<unsigned int> fixtureIds;
    fixtureIds.reserve(itemIds.size());
    for (auto const& entry : itemIds)
        fixtureIds.push_back(entry.first);
    selectionWritten(fixtureIds);
}

// Selects by the current mode and works straight on the stored lists, without building id lists
// first. Panels and modules need the mode to be exactly that one kind, while seams need just one
// of their bits.
void HalcyteIvraModeTool::selectAllOf(std::vector<unsigned int> const& fixtureIds)
{
    if (fixtureIds.empty())
        return;
    int const bits = int(m_mode);
    ivraItemsWriteEach(fixtureIds, [this, bits](IvraItems& items, unsigned int) {
        if (bits == int(Halcyte::IvraModes::Panels)) {
            // Read through the const accessor first, so a panel that needs no change is not taken
            // for writing.
            IvraModule const& panel = std::as_const(items).panel();
            if (!selectsOnSelectAll(panel, true))
                return false;
            items.panel().selected = true;
            return true;
        }
        if (bits == int(Halcyte::IvraModes::Modules))
            return ivraItemsSetChosen(
                std::as_const(items).modules(),
                [&items]() -> std::vector<IvraModule>& { return items.modules(); }, &IvraModule::selected,
                [](IvraModule const& module) { return selectsOnSelectAll(module, false); });
        if (bits & ivraItemsSeamBits)
            return ivraItemsSetChosen(
                std::as_const(items).seams(), [&items]() -> std::vector<IvraSeam>& { return items.seams(); },
                &IvraSeam::selected, [this](IvraSeam const& seam) { return selectsOnSelectAll(seam); });
        return false;
    });
    selectionWritten(fixtureIds);
}

bool HalcyteIvraModeTool::selectsOnSelectAll(IvraSeam const& seam) const
{
    // Leaving out seams already selected is what makes each pick a real change, as
    // ivraItemsSetChosen expects.
    return !seam.selected && seam.enabled && seamBelongsToMode(seam.vertical, seam.edge, m_mode);
}

bool HalcyteIvraModeTool::selectsOnSelectAll(IvraModule const& item, bool panel)
{
    // An id of -1 marks a fixture without a panel. The test applies to panels alone.
    return !item.selected && (!panel || item.id != -1);
}

// Reads the flags back from the archive, so it has to run after the write. The seam directions
// come from the given fixtures, whereas the module count comes from the tool's whole map of
// selected modules.
void HalcyteIvraModeTool::selectionWritten(std::vector<unsigned int> const& fixtureIds)
{
    bool verticalSelected = false;
    bool horizontalSelected = false;
    for (unsigned int fixtureId : fixtureIds) {
        // Once both are found, the rest of a whole wall need not be read.
        if (verticalSelected && horizontalSelected)
            break;
        if (Archive::ConstObjectPtr<IvraItems> const items = ivraItemsOf(fixtureId)) {
            for (IvraSeam const& seam : items->seams()) {
                if (!seam.selected)
                    continue;
                (seam.vertical ? verticalSelected : horizontalSelected) = true;
            }
        }
    }
    std::size_t modules = 0;
    for (auto const& entry : m_selectedModules)
        modules += entry.second.size();
    setCopyActionsState(modules);
    emit onSeamSelectionStateChanged(verticalSelected, horizontalSelected);
}

void HalcyteIvraModeTool::setItemsHighlighted(FixtureToIvraMap itemIds, bool state)
{
    ivraItemsWrite(itemIds, [state](IvraItems& items, IvraItemsIdSet const& ids) {
        return ivraItemsSetAll(items, &IvraSeam::highlighted, &IvraModule::highlighted, ids, state);
    });
}

// Takes a state for each id, so one edit can switch some highlights on and others off. Doing it in
// two edits would commit twice for one hover move.
void HalcyteIvraModeTool::setItemsHighlighted(FixtureToIvraSettingsMap const& changes)
{
    if (changes.empty())
        return;
    try {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        bool changed = false;
        for (auto const& [fixtureId, settings] : changes) {
            if (!ivraItemsOf(fixtureId))
                continue;
            Archive::ObjectPtr<IvraItems> const items(
                Archive::getMod(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
            if (!items)
                continue;
            // The ids go one at a time because each has its own state; the call again stands
            // before || so that none is skipped.
            for (auto const& [id, on] : settings)
                changed = ivraItemsSetAll(*items, &IvraSeam::highlighted, &IvraModule::highlighted, IvraItemsIdSet{id}, on)
                          || changed;
        }
        if (changed)
            context.commit();
    } catch (Archive::archive_exception const&) {
        // Hover is redone on the next move; a failed write is dropped.
    }
}

// Only the seam lists are searched, so module or panel ids in the map have no effect. postItems
// reaches this by name.
void HalcyteIvraModeTool::setSeamsVisible(FixtureToIvraMap seamIds, bool visible)
{
    ivraItemsWrite(seamIds, [visible](IvraItems& items, IvraItemsIdSet const& ids) {
        return ivraItemsSetSeams(items, &IvraSeam::visible, ids, visible);
    });
}

void HalcyteIvraModeTool::setSeamsEnabled(FixtureToIvraMap seamIds, bool enabled)
{
    ivraItemsWrite(seamIds, [enabled](IvraItems& items, IvraItemsIdSet const& ids) {
        return ivraItemsSetSeams(items, &IvraSeam::enabled, ids, enabled);
    });
}

// Runs the named slot later, from the event loop, with its own copy of the map. Calls posted one
// after another run in that order. The lookup happens at run time, so a wrong slot name compiles
// but never runs, and the map type must be known to Qt's meta-object system.
void HalcyteIvraModeTool::postItems(char const* slot, FixtureToIvraMap const& items, bool state)
{
    if (items.empty())
        return;
    QMetaObject::invokeMethod(this, slot, Qt::QueuedConnection, Q_ARG(FixtureToIvraMap, items), Q_ARG(bool, state));
}

void HalcyteIvraModeTool::detectSaturatedSeams()
{
    Archive::ConstObjectPtr<IvraAdjacentFixtures> const adjacency(Archive::get(Halcyte::ivraAdjacentFixturesTag));
    if (!adjacency)
        return;
    HalcyteIvraModeCache const* const cache = HalcyteIvraModeCache::instance();
    FixtureToIvraMap enable;
    FixtureToIvraMap disable;
    for (auto const& [fixtureId, neighbours] : adjacency->adjacent) {
        // Without neighbours there is nothing to judge, and the seams keep their enabled state.
        if (neighbours.empty())
            continue;
        for (Halcyte::IvraEdges edge : {Halcyte::IvraEdges::FirstRowLine, Halcyte::IvraEdges::LastRowLine,
                                        Halcyte::IvraEdges::FirstColumnLine, Halcyte::IvraEdges::LastColumnLine}) {
            // Neighbour edges are bit masks. Two neighbours that both carry the LastRowLine bit
            // give a count of 2 and disable that row of seams; one neighbour or none gives a count
            // below 2 and enables it.
            int count = 0;
            for (IvraAdjacency const& neighbour : neighbours)
                count += (neighbour.edge & int(edge)) != 0;
            // Two panels offset along one edge leave its seams without a
            // one-to-one partner, so they cannot be adjusted.
            std::vector<int>& ids = (count < 2 ? enable : disable)[fixtureId];
            cache->convertEdgeToSeamIds(ids, fixtureId, edge);
        }
    }
    // Indexing the maps above creates an entry even if the edge yields no seams. Such entries go,
    // so that an all-empty map returns early and opens no edit.
    auto const dropEmpty = [](FixtureToIvraMap& map) {
        for (auto it = map.begin(); it != map.end();)
            it = it->second.empty() ? map.erase(it) : std::next(it);
    };
    dropEmpty(enable);
    dropEmpty(disable);
    setSeamsEnabled(enable, true);
    // Written last, so an id that landed in both maps ends up disabled.
    setSeamsEnabled(disable, false);
}

// Applies a new mode in one pass over the fixtures: drawing flags change at once, while the stored
// seam, selection and highlight flags are collected and posted. Setting the same mode again does
// nothing.
void HalcyteIvraModeTool::onIvraModeChange(int newModeValue)
{
    Halcyte::IvraModeFlags const newMode(newModeValue);
    if (newMode == m_mode)
        return;
    // Must be worked out before m_mode is overwritten. Going from vertical and horizontal seams to
    // vertical alone leaves just the horizontal bit here.
    Halcyte::IvraModeFlags const removed = m_mode & ~newMode;
    m_mode = newMode;
    // Held adjustments belong to the kinds shown so far; a mode that merely gains bits keeps them.
    if (removed)
        clearAdjustmentMask();
    bool const newHasSeams = (int(newMode) & ivraItemsSeamBits) != 0;
    FixtureToIvraMap shown;
    FixtureToIvraMap hidden;
    for (unsigned int fixtureId = 0; fixtureId < Halcyte::ivraFixtureCount; ++fixtureId) {
        CanvasFixture* const item = m_scene->fixtureItem(fixtureId);
        if (!item || !item->has(CanvasFixture::Configured))
            continue;
        // The drawn kind switches only when the old one was dropped. Removed modules give way to
        // the panel if the new mode has panels, and otherwise to seams; the two branches below
        // follow the same pattern.
        if (removed.testFlag(Halcyte::IvraModes::Modules)) {
            item->clear(CanvasFixture::IvraModules);
            if (newMode.testFlag(Halcyte::IvraModes::Panels)) {
                item->set(CanvasFixture::IvraPanel);
                item->clear(CanvasFixture::IvraSeams);
            } else {
                item->set(CanvasFixture::IvraSeams);
                item->clear(CanvasFixture::IvraPanel);
            }
        } else if (removed.testFlag(Halcyte::IvraModes::Panels)) {
            item->clear(CanvasFixture::IvraPanel);
            if (newMode.testFlag(Halcyte::IvraModes::Modules)) {
                item->set(CanvasFixture::IvraModules);
                item->clear(CanvasFixture::IvraSeams);
            } else {
                item->clear(CanvasFixture::IvraModules);
                item->set(CanvasFixture::IvraSeams);
            }
        } else if (!newHasSeams && (int(removed) & ivraItemsSeamBits)) {
            item->clear(CanvasFixture::IvraSeams);
            if (newMode.testFlag(Halcyte::IvraModes::Modules)) {
                item->set(CanvasFixture::IvraModules);
                item->clear(CanvasFixture::IvraPanel);
            } else {
                item->clear(CanvasFixture::IvraModules);
                item->set(CanvasFixture::IvraPanel);
            }
        }
        if (Archive::ConstObjectPtr<IvraItems> const items = ivraItemsOf(fixtureId)) {
            for (IvraSeam const& seam : items->seams()) {
                // Only seams whose stored flag differs are listed, so an unchanged fixture adds
                // nothing to the posted writes.
                bool const belongs = seamBelongsToMode(seam.vertical, seam.edge, newMode);
                if (belongs && !seam.visible)
                    ivraItemsAppend(shown, fixtureId, seam.id);
                else if (!belongs && seam.visible)
                    ivraItemsAppend(hidden, fixtureId, seam.id);
            }
        }
    }
    postItems("setSeamsVisible", shown, true);
    postItems("setSeamsVisible", hidden, false);

    FixtureToIvraMap deselect;
    FixtureToIvraMap unhighlight;
    // All three selection maps feed one list, and the highlight maps another, so each flag needs a
    // single edit.
    configureItemsOnModeChange(m_selectedSeams, deselect, removed);
    configureItemsOnModeChange(m_selectedModules, deselect, removed);
    configureItemsOnModeChange(m_selectedPanels, deselect, removed);
    configureItemsOnModeChange(m_highlightedSeams, unhighlight, removed);
    configureItemsOnModeChange(m_highlightedModules, unhighlight, removed);
    configureItemsOnModeChange(m_highlightedPanels, unhighlight, removed);
    postItems("setItemsSelected", deselect, false);
    postItems("setItemsHighlighted", unhighlight, false);
    // The drawing flags have already changed, so a repaint is requested without waiting for the
    // posted writes.
    m_scene->scene()->update();
}

// Adds to `out` the ids from `source` that the removed modes no longer cover. Each source map must
// hold a single kind, as the first id found decides how the whole map is treated.
void HalcyteIvraModeTool::configureItemsOnModeChange(FixtureToIvraMap const& source, FixtureToIvraMap& out,
                                                     Halcyte::IvraModeFlags removed) const
{
    // Entries may have empty lists, so the first one with an id is looked for.
    auto const first = std::find_if(source.begin(), source.end(), [](auto const& entry) { return !entry.second.empty(); });
    if (first == source.end())
        return;
    Halcyte::IvraModeFlags const kind = Halcyte::getIvraMode(first->second.front());
    // Modules and panels have no direction: if their mode was removed, the whole map is taken.
    if (!(int(kind) & ivraItemsSeamBits)) {
        if (!(removed & kind))
            return;
        for (auto const& [fixtureId, ids] : source)
            for (int id : ids)
                ivraItemsAppend(out, fixtureId, id);
        return;
    }
    bool const seamModeRemoved = (int(removed) & ivraItemsSeamBits) != 0;
    for (auto const& [fixtureId, ids] : source) {
        Archive::ConstObjectPtr<IvraItems> const items = ivraItemsOf(fixtureId);
        if (!items)
            continue;
        for (IvraSeam const& seam : items->getSeams(ids)) {
            if (!seamModeRemoved)
                continue;
            // If only the horizontal mode is removed, an inner horizontal seam is taken and an
            // inner vertical one stays. Edge seams go whatever their direction, as soon as any
            // seam bit is removed.
            bool const take = seam.edge || (seam.vertical && removed.testFlag(Halcyte::IvraModes::VerticalSeams))
                              || (!seam.vertical && removed.testFlag(Halcyte::IvraModes::HorizontalSeams));
            if (take)
                ivraItemsAppend(out, fixtureId, seam.id);
        }
    }
}

// New fixtures take on the state of the current mode; removed ones give up their drawing flags,
// selection and highlights. The tool's maps are corrected at once and the stored flags by posted
// writes.
void HalcyteIvraModeTool::onConfiguredFixturesChange(std::vector<unsigned int> const& added,
                                                     std::vector<unsigned int> const& removed)
{
    bool const seamMode = (int(m_mode) & ivraItemsSeamBits) != 0;
    FixtureToIvraMap shown;
    FixtureToIvraMap hidden;
    FixtureToIvraMap deselect;
    FixtureToIvraMap unhighlight;
    for (unsigned int fixtureId : added) {
        if (!isConsideredFixture(fixtureId))
            continue;
        CanvasFixture* const item = m_scene->fixtureItem(fixtureId);
        if (seamMode) {
            // Every seam goes into one of the two lists without a look at its stored flag; the
            // write itself passes over those already right.
            if (Archive::ConstObjectPtr<IvraItems> const items = ivraItemsOf(fixtureId))
                for (IvraSeam const& seam : items->seams())
                    ivraItemsAppend(seamBelongsToMode(seam.vertical, seam.edge, m_mode) ? shown : hidden, fixtureId,
                                    seam.id);
            item->set(CanvasFixture::IvraSeams);
        } else if (m_mode.testFlag(Halcyte::IvraModes::Modules)) {
            item->set(CanvasFixture::IvraModules);
        } else if (m_mode.testFlag(Halcyte::IvraModes::Panels)) {
            item->set(CanvasFixture::IvraPanel);
        }
    }
    // Moves the fixture's ids out of the tool's map into the write list.
    auto const take = [](FixtureToIvraMap& tracked, FixtureToIvraMap& out, unsigned int fixtureId,
                         std::vector<int> const& ids) {
        auto const found = tracked.find(fixtureId);
        for (int id : ids) {
            ivraItemsAppend(out, fixtureId, id);
            if (found != tracked.end())
                found->second.erase(std::remove(found->second.begin(), found->second.end(), id),
                                    found->second.end());
        }
        // A fixture left without ids is dropped, so the maps do not gather empty entries. For a
        // fixture tracked with ids 3 and 4, taking both removes its entry.
        if (found != tracked.end() && found->second.empty())
            tracked.erase(found);
    };
    for (unsigned int fixtureId : removed) {
        if (!isConsideredFixture(fixtureId))
            continue;
        Archive::ConstObjectPtr<IvraItems> const items = ivraItemsOf(fixtureId);
        if (!items)
            continue;
        std::vector<int> selected;
        std::vector<int> highlighted;
        if (seamMode) {
            // The ids come from the stored flags rather than the tool's maps, so a flagged seam is
            // reset even if the maps do not list it.
            for (IvraSeam const& seam : items->seams()) {
                if (seam.selected)
                    selected.push_back(seam.id);
                if (seam.highlighted)
                    highlighted.push_back(seam.id);
            }
            take(m_selectedSeams, deselect, fixtureId, selected);
            take(m_highlightedSeams, unhighlight, fixtureId, highlighted);
        } else if (m_mode.testFlag(Halcyte::IvraModes::Modules)) {
            for (IvraModule const& module : items->modules()) {
                if (module.selected)
                    selected.push_back(module.id);
                if (module.highlighted)
                    highlighted.push_back(module.id);
            }
            take(m_selectedModules, deselect, fixtureId, selected);
            take(m_highlightedModules, unhighlight, fixtureId, highlighted);
        } else if (m_mode.testFlag(Halcyte::IvraModes::Panels)) {
            if (items->panel().selected)
                selected.push_back(items->panel().id);
            if (items->panel().highlighted)
                highlighted.push_back(items->panel().id);
            take(m_selectedPanels, deselect, fixtureId, selected);
            take(m_highlightedPanels, unhighlight, fixtureId, highlighted);
        }
        m_scene->fixtureItem(fixtureId)->clear(ivraItemsAllFlags);
    }
    postItems("setSeamsVisible", shown, true);
    postItems("setSeamsVisible", hidden, false);
    postItems("setItemsSelected", deselect, false);
    postItems("setItemsHighlighted", unhighlight, false);
}

// Ends the drawing of all items. With `keepItems` the stored flags and the tool's maps stay as
// they are, so the selection outlasts the call.
void HalcyteIvraModeTool::cleanUpIvraItems(bool keepItems)
{
    for (unsigned int fixtureId = 0; fixtureId < Halcyte::ivraFixtureCount; ++fixtureId)
        if (CanvasFixture* const item = m_scene->fixtureItem(fixtureId))
            item->clear(ivraItemsAllFlags);
    if (keepItems)
        return;
    // 63 is 0x3f, that is 0x3 and 0x3c together. With every mode counted as removed,
    // configureItemsOnModeChange takes modules, panels and seams of both directions.
    Halcyte::IvraModeFlags const everything(63);
    FixtureToIvraMap deselect;
    FixtureToIvraMap unhighlight;
    configureItemsOnModeChange(m_selectedSeams, deselect, everything);
    configureItemsOnModeChange(m_selectedModules, deselect, everything);
    configureItemsOnModeChange(m_selectedPanels, deselect, everything);
    configureItemsOnModeChange(m_highlightedSeams, unhighlight, everything);
    configureItemsOnModeChange(m_highlightedModules, unhighlight, everything);
    configureItemsOnModeChange(m_highlightedPanels, unhighlight, everything);
    // Called directly rather than posted, so the writes have been made by the time this method
    // returns.
    setItemsSelected(deselect, false);
    setItemsHighlighted(unhighlight, false);
    m_selectedSeams.clear();
    m_selectedModules.clear();
    m_selectedPanels.clear();
    m_highlightedSeams.clear();
    m_highlightedModules.clear();
    m_highlightedPanels.clear();
}
