/*
 * Moves the selection across fixtures with the cursor keys, drops items on hidden layers and opens
 * the module context menu. A key becomes an edge and a dx/dy offset; each selected item is looked
 * up at that offset, first within its fixture and then on the neighbour across the edge, and the
 * results are gathered in a select and a deselect map. Both are applied together, so an arrow
 * press moves the whole selection or nothing. m_seamSwitchOffsets carries the way back from one
 * seam switch to the next.
 */
#include "halcyte_ivra_mode_tool.h"

#include "canvas_fixture.h"
#include "canvas_layer.h"
#include "canvas_scene_private.h"

#include <appengine/action_context.h>
#include <appengine/action_manager.h>
#include <appengine/parts/ivra_application_link.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_items.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QMetaObject>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

constexpr int ivraNavigationSeamBits = 0x3c;

Archive::ConstObjectPtr<IvraAdjacentFixtures> ivraNavigationAdjacency()
{
    return Archive::ConstObjectPtr<IvraAdjacentFixtures>(Archive::get(Halcyte::ivraAdjacentFixturesTag));
}

// A seam-switch offset: dx in the low 32 bits, dy in the high 32 bits.
qint64 ivraNavigationPack(int dx, int dy)
{
    // The casts through quint32 keep a negative dx from spreading ones into the upper half: dx -1
    // and dy 1 give 0x00000001FFFFFFFF, which ivraNavigationUnpack turns back into -1 and 1.
    return qint64(quint64(quint32(dy)) << 32 | quint64(quint32(dx)));
}

std::pair<int, int> ivraNavigationUnpack(qint64 packed)
{
    return {qint32(quint32(quint64(packed) & 0xFFFFFFFFu)), qint32(quint32(quint64(packed) >> 32))};
}

bool ivraNavigationIsSwitchKey(Qt::Key key)
{
    return key == Qt::Key_QuoteLeft || key == Qt::Key_section;
}

} // namespace

void HalcyteIvraModeTool::handleCursorKey(Qt::Key key)
{
    if (!ivraNavigationAdjacency() || m_selectedSeams.empty())
        return;
    // Fixtures can stay in the map with an empty list, so a non-empty map does not prove that a
    // seam is selected. The first seam found sets the offset for the whole selection.
    auto const anchor = std::find_if(m_selectedSeams.begin(), m_selectedSeams.end(),
                                     [](auto const& entry) { return !entry.second.empty(); });
    if (anchor == m_selectedSeams.end())
        return;
    bool const switchKey = ivraNavigationIsSwitchKey(key);
    if (switchKey && multipleSeamsSelected())
        return;
    HalcyteIvraModeCache const* const cache = HalcyteIvraModeCache::instance();
    // Copies: the moves below rewrite the selection the anchor points into.
    HalcyteIvraModeCache::Seam const seam = cache->getSeam(anchor->second.front());
    HalcyteIvraModeCache::IvraGeometry const& geometry = cache->getIvraGeometry(anchor->first);
    for (bool firstPass : {true, false}) {
        if (switchKey && !validModeAndSeam(seam, geometry))
            return;
        ItemsOffset const offset = getItemsOffset(key, seam, geometry, firstPass);
        FixtureToIvraMap toSelect;
        FixtureToIvraMap toDeselect;
        if (!getItemsToSelectAndDeselect(offset.edges, offset.dx, offset.dy, switchKey, toSelect, toDeselect))
            return;
        // The lists can overlap: with the vertical seams at x 1 and 2 selected, a step of 1 to the
        // right selects 2 and 3 and deselects 1 and 2, so 2 is in both.
        removeSelectionDuplicates(toSelect, toDeselect);
        setItemsSelection(toSelect, toDeselect);
        // A second pass only when the switch found no seam on the first.
        if (!firstPass || !switchKey || !m_seamSwitchOffsets.empty())
            break;
    }
    m_scene->scene()->update();
}

bool HalcyteIvraModeTool::multipleSeamsSelected() const
{
    std::size_t fixtures = 0;
    for (auto const& entry : m_selectedSeams)
        fixtures += entry.second.empty() ? 0 : 1;
    // A seam on a shared edge has an id on each side, so two fixtures with one id each may still
    // be a single seam. Three fixtures cannot be.
    if (fixtures > 2)
        return true;
    if (fixtures == 0)
        return false;
    for (auto const& [fixtureId, ids] : m_selectedSeams) {
        if (ids.empty())
            continue;
        if (ids.size() >= 2)
            return true;
        if (fixtures == 1)
            return false;
        // One seam with its twin on the neighbour still counts as one.
        std::pair<int, int> const twin = HalcyteIvraModeCache::instance()->getAdjacentSeam(ids.front());
        if (twin.first < 0 || twin.second < 0)
            return true;
    }
    return false;
}

HalcyteIvraModeTool::ItemsOffset HalcyteIvraModeTool::getItemsOffset(Qt::Key key,
                                                                     HalcyteIvraModeCache::Seam const& seam,
                                                                     HalcyteIvraModeCache::IvraGeometry const& geometry,
                                                                     bool firstPass)
{
    // Without the 0xc mode bits, a seam moving across its own direction jumps the whole panel.
    // With modulesAcross 4, Left takes a vertical seam from x 4 to x 0, while a horizontal one
    // still steps by 1.
    bool const innerOff = (int(m_mode) & 0xc) == 0;
    ItemsOffset offset;
    offset.edges = Halcyte::IvraEdges::Interior;
    switch (key) {
    case Qt::Key_Left:
        offset.edges = Halcyte::IvraEdges::FirstColumnLine;
        offset.dx = innerOff && seam.vertical ? -geometry.modulesAcross : -1;
        break;
    case Qt::Key_Up:
        offset.edges = Halcyte::IvraEdges::FirstRowLine;
        offset.dy = innerOff && !seam.vertical ? -geometry.modulesDown : -1;
        break;
    case Qt::Key_Right:
        offset.edges = Halcyte::IvraEdges::LastColumnLine;
        offset.dx = innerOff && seam.vertical ? geometry.modulesAcross : 1;
        break;
    case Qt::Key_Down:
        offset.edges = Halcyte::IvraEdges::LastRowLine;
        offset.dy = innerOff && !seam.vertical ? geometry.modulesDown : 1;
        break;
    case Qt::Key_QuoteLeft:
    case Qt::Key_section:
        // The stored offset is the reverse of the last switch. Once it is read and cleared,
        // getItemsToSelectAndDeselect stores the reverse of the new move, so repeated presses go
        // back and forth.
        if (!m_seamSwitchOffsets.empty()) {
            // Switching again returns to the seam switched from.
            std::tie(offset.dx, offset.dy) = ivraNavigationUnpack(m_seamSwitchOffsets.back());
            m_seamSwitchOffsets.clear();
        } else {
            std::tie(offset.dx, offset.dy) = getHvOffsetsOfSeamToSwitchTo(seam, geometry, firstPass);
        }
        return offset;
    default:
        return offset;
    }
    // Only arrow keys get here. After they move the selection, the stored way back would start
    // from the wrong seam.
    m_seamSwitchOffsets.clear();
    return offset;
}

// Picks where the crossing seam should lie, with a second guess for when the first spot holds
// none. In AllEdgeSeams mode on a 4 by 4 panel, the vertical seam at (4, 3) gets (0, 1), then (-1,
// 1), which points to (4, 4), then (3, 4). The horizontal seam at (3, 0) gets (1, -1), then (1,
// 0), which ends at (4, 0).
std::pair<int, int> HalcyteIvraModeTool::getHvOffsetsOfSeamToSwitchTo(HalcyteIvraModeCache::Seam const& seam,
                                                                      HalcyteIvraModeCache::IvraGeometry const& geometry,
                                                                      bool firstPass) const
{
    int const bits = int(m_mode);
    if (seam.vertical) {
        if (bits == int(Halcyte::IvraModes::AllSeams))
            return firstPass ? std::make_pair(0, 1) : std::make_pair(-1, 1);
        int const dy = seam.y == geometry.modulesDown - 1 ? 1 : 0;
        int const dx = !firstPass && seam.x == geometry.modulesAcross ? -1 : 0;
        return {dx, dy};
    }
    int const dy = firstPass ? -1 : 0;
    int const dx = bits == int(Halcyte::IvraModes::AllEdgeSeams) && seam.x == geometry.modulesAcross - 1 ? 1 : 0;
    return {dx, dy};
}

// AllEdgeSeams mode allows the switch only near panel corners, where an edge seam of the other
// direction meets this one. With modulesDown 4, a vertical edge seam passes in rows 0 and 3 and is
// refused in rows 1 and 2. With one or two rows there is no middle to refuse.
bool HalcyteIvraModeTool::validModeAndSeam(HalcyteIvraModeCache::Seam const& seam,
                                           HalcyteIvraModeCache::IvraGeometry const& geometry) const
{
    int const bits = int(m_mode);
    if (bits == int(Halcyte::IvraModes::AllSeams))
        return true;
    if (bits != int(Halcyte::IvraModes::AllEdgeSeams))
        return false;
    int const across = geometry.modulesAcross;
    int const down = geometry.modulesDown;
    if (seam.vertical) {
        bool const onEdge = seam.x == 0 || seam.x == across;
        bool const interior = down >= 3 && seam.y >= 1 && seam.y <= down - 2;
        return onEdge && !interior;
    }
    bool const onEdge = seam.y == 0 || seam.y == down;
    bool const interior = across >= 3 && seam.x >= 1 && seam.x <= across - 2;
    return onEdge && !interior;
}

// Returns false when an arrow key leaves some item with nowhere to go; handleCursorKey then
// discards both maps, so no selection moves in part. The switch key gets true regardless, because
// an empty result has to lead on to the second pass.
bool HalcyteIvraModeTool::getItemsToSelectAndDeselect(Halcyte::IvraEdgeFlags edges, int dx, int dy, bool switchKey,
                                                      FixtureToIvraMap& toSelect, FixtureToIvraMap& toDeselect)
{
    int const bits = int(m_mode);
    bool const seamMode = (bits & ivraNavigationSeamBits) != 0;
    bool const moduleMode = !seamMode && (bits & 0x1);
    bool const panelMode = !seamMode && !moduleMode && (bits & 0x2);
    FixtureToIvraMap const* const map =
        seamMode ? &m_selectedSeams : moduleMode ? &m_selectedModules : panelMode ? &m_selectedPanels : nullptr;
    if (!map || map->empty())
        return true;
    HalcyteIvraModeCache const* const cache = HalcyteIvraModeCache::instance();
    bool result = true;
    std::vector<int> leftOver;
    for (auto const& [fixtureId, ids] : *map) {
        if (ids.empty())
            continue;
        if (!m_scene->fixtureItem(fixtureId)) {
            result = false;
            continue;
        }
        for (int id : ids) {
            int x = 0;
            int y = 0;
            bool onEdge = false;
            int next = -1;
            unsigned int newFixture = fixtureId;
            if (seamMode) {
                HalcyteIvraModeCache::Seam const& seam = cache->getSeam(id);
                x = seam.x;
                y = seam.y;
                onEdge = seam.onPanelEdge;
            } else if (moduleMode) {
                HalcyteIvraModeCache::Module const& module = cache->getModule(id);
                x = module.x;
                y = module.y;
            }
            if (!panelMode)
                next = cache->getNextItem(dx, dy, fixtureId, id, m_mode, switchKey);
            // -1 means no target inside this fixture. Panel mode arrives here directly, as a panel
            // can only move to another fixture.
            if (next == -1) {
                qint64 const packed = getNewFixtureIdAndItemId(edges, fixtureId, id, x, y, dx, dy);
                newFixture = quint32(quint64(packed) & 0xFFFFFFFFu);
                next = qint32(quint32(quint64(packed) >> 32));
            }
            // Only the first hit stores the reversed offset, for example (0, -1) after a move by
            // (0, 1). A twin handled later finds the list filled and is selected as usual.
            if (switchKey && m_seamSwitchOffsets.empty() && next != -1) {
                m_seamSwitchOffsets.push_back(ivraNavigationPack(-dx, -dy));
            } else if (next == -1) {
                if (seamMode && onEdge) {
                    leftOver.push_back(id);
                    continue;
                }
                result = false;
                break;
            }
            toSelect[newFixture].push_back(next);
            toDeselect[fixtureId].push_back(id);
            if (seamMode) {
                // A target on a shared edge is selected on both sides. When both sides are moving,
                // this can list the same seam twice.
                std::pair<int, int> const twin = cache->getAdjacentSeam(next);
                if (twin.first >= 0 && twin.second >= 0)
                    toSelect[unsigned(twin.first)].push_back(twin.second);
            }
        }
    }
    // An edge seam that cannot move goes when its twin moves away.
    for (int id : leftOver) {
        // This waits for the main loop to end because the twin's fixture may come later in the
        // map, and only now does toDeselect hold every move. A stranded seam whose twin stays put
        // blocks an arrow press.
        std::pair<int, int> const twin = cache->getAdjacentSeam(id);
        bool twinMoves = false;
        if (twin.first >= 0 && twin.second >= 0) {
            auto const found = toDeselect.find(unsigned(twin.first));
            twinMoves = found != toDeselect.end()
                        && std::find(found->second.begin(), found->second.end(), twin.second) != found->second.end();
        }
        if (!twinMoves) {
            result = false;
            break;
        }
        toDeselect[unsigned(HalcyteIvraModeCache::getFixtureId(id))].push_back(id);
    }
    return switchKey || result;
}

// Returns the neighbouring fixture in the low 32 bits and its item in the high 32. The item is -1
// when there is no adjacency data or no neighbour on that edge.
qint64 HalcyteIvraModeTool::getNewFixtureIdAndItemId(Halcyte::IvraEdgeFlags edges, unsigned int fixtureId,
                                                     int itemId, int x, int y, int dx, int dy) const
{
    auto const pack = [](unsigned int fixture, int item) {
        return qint64(quint64(quint32(item)) << 32 | quint64(fixture));
    };
    Archive::ConstObjectPtr<IvraAdjacentFixtures> const adjacency = ivraNavigationAdjacency();
    if (!adjacency)
        return pack(fixtureId, -1);
    IvraAdjacency const* candidate = nullptr;
    // If several entries name the same edge, the last one is used.
    for (IvraAdjacency const& entry : adjacency->getAdjacentFixtures(fixtureId))
        if (entry.edge == int(edges))
            candidate = &entry;
    if (!candidate)
        return pack(fixtureId, -1);
    if (m_mode.testFlag(Halcyte::IvraModes::Panels))
        return pack(candidate->fixture, Halcyte::ivraPanelId(candidate->fixture));
    HalcyteIvraModeCache const* const cache = HalcyteIvraModeCache::instance();
    HalcyteIvraModeCache::IvraGeometry const& geometry = cache->getIvraGeometry(fixtureId);
    bool const vertical = cache->getSeam(itemId).vertical;
    bool const seamMode = (int(m_mode) & ivraNavigationSeamBits) != 0;
    int nx = x;
    int ny = y;
    // Rebases the position onto the neighbour. Moving right, a vertical seam lands on x |dx|, not
    // 0, because x 0 is the shared edge it may already stand on; modules and horizontal seams land
    // in column 0. Moving left with modulesAcross 4 and dx -1 gives x 3: the last column for a
    // module, or the first vertical seam past the shared edge at x 4.
    switch (int(edges)) {
    case int(Halcyte::IvraEdges::LastRowLine):
        ny = seamMode && !vertical ? std::abs(dy) : 0;
        break;
    case int(Halcyte::IvraEdges::FirstRowLine):
        ny = geometry.modulesDown - std::abs(dy);
        break;
    case int(Halcyte::IvraEdges::LastColumnLine):
        nx = seamMode && vertical ? std::abs(dx) : 0;
        break;
    case int(Halcyte::IvraEdges::FirstColumnLine):
        nx = geometry.modulesAcross - std::abs(dx);
        break;
    default:
        break;
    }
    return pack(candidate->fixture, cache->convertIndexToItem(candidate->fixture, nx, ny, vertical, m_mode));
}

// Acts when a layer is hidden, not when it is shown. The ids of its fixtures leave the tracked
// maps of the current mode at once, and the same ids are passed on to postItems.
void HalcyteIvraModeTool::layerVisibilityChanged(unsigned int layerId)
{
    CanvasLayer const* const layer = m_scene->layerItem(layerId);
    if (!layer || layer->isVisible())
        return;
    int const bits = int(m_mode);
    FixtureToIvraMap unhighlight;
    FixtureToIvraMap deselect;
    bool processed = false;
    // Emptied lists keep their map entry, so readers of these maps have to test the list and not
    // just look for the fixture.
    auto const drop = [](FixtureToIvraMap& tracked, unsigned int fixtureId, std::vector<int> const& ids) {
        auto const found = tracked.find(fixtureId);
        if (found == tracked.end())
            return;
        for (int id : ids)
            found->second.erase(std::remove(found->second.begin(), found->second.end(), id), found->second.end());
    };
    for (unsigned int fixtureId = 0; fixtureId < Halcyte::ivraFixtureCount; ++fixtureId) {
        CanvasFixture const* const item = m_scene->fixtureItem(fixtureId);
        if (!item || item->layerId() != layerId)
            continue;
        Archive::ConstObjectPtr<IvraItems> const items(
            Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
        if (!items)
            continue;
        processed = true;
        if (bits & ivraNavigationSeamBits) {
            std::vector<int> ids;
            for (IvraSeam const& seam : items->seams())
                ids.push_back(seam.id);
            unhighlight[fixtureId] = ids;
            deselect[fixtureId] = ids;
            drop(m_highlightedSeams, fixtureId, ids);
            drop(m_selectedSeams, fixtureId, ids);
        } else if (bits & 0x1) {
            std::vector<int> ids;
            for (IvraModule const& module : items->modules())
                ids.push_back(module.id);
            unhighlight[fixtureId] = ids;
            deselect[fixtureId] = ids;
            drop(m_highlightedModules, fixtureId, ids);
            drop(m_selectedModules, fixtureId, ids);
        } else if (bits & 0x2) {
            unhighlight[fixtureId].push_back(items->panel().id);
            deselect[fixtureId].push_back(items->panel().id);
            m_highlightedPanels[fixtureId].clear();
            m_selectedPanels[fixtureId].clear();
        }
    }
    // The methods are named by strings, so the compiler does not notice when one is renamed.
    postItems("setItemsSelected", deselect, false);
    postItems("setItemsHighlighted", unhighlight, false);
    if (processed)
        if (IvraApplicationLink* const link = IvraApplicationLink::get())
            link->sendIvraRedrawEvent(clearedRedraw());
}

// Opens the menu only if a selected module is among the hits at the click position, and accepts
// the event only then; otherwise the event is left as it came.
void HalcyteIvraModeTool::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (int(m_mode) != int(Halcyte::IvraModes::Modules))
        return;
    FixtureToIvraMap hits;
    hitTest(event->scenePos(), hits);
    for (auto const& [fixtureId, selected] : m_selectedModules) {
        auto const hit = hits.find(fixtureId);
        if (hit == hits.end())
            continue;
        bool const common = std::any_of(selected.begin(), selected.end(), [&hit](int id) {
            return std::find(hit->second.begin(), hit->second.end(), id) != hit->second.end();
        });
        if (!common)
            continue;
        if (ActionManager* const actions = ActionManager::get())
            actions->execContextMenu(ActionContext(event->scenePos(), 0, 5), event->screenPos());
        event->accept();
        return;
    }
}
