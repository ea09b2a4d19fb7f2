/*
 * Keeps, per layer, one bit vector of ordinary fixtures and one of root-node fixtures, and derives
 * from them the set of fixtures to show. The handlers for project opening and array changes first
 * bring the two maps and visibleLayers up to date, then call cacheFixtureVisibility, which
 * rebuilds the set from scratch and stores and emits it if it changed. A fixture's template
 * decides which map it goes into, and a layer without an entry counts as empty.
 */
#include "layer_cache.h"

#include <gorvik_core/bitvector_meta_type.h>

#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <os/debug.h>

namespace {

// The name under which the cache's fatal assertions report themselves.
constexpr char const* layerCacheSourceName = "appengine/layer_cache";

LayerCache* layerCacheInstance = nullptr;

bitvector const& layerCacheEmptyVector()
{
    // The getters return references, so a missing layer needs an object that outlives the call.
    static bitvector const empty;
    return empty;
}

bool layerCacheIsRootNode(unsigned int templateId)
{
    // A template id that is not found in the current database yields false, so such a fixture is
    // filed with the ordinary ones.
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase));
    return fixtureTemplate && fixtureTemplate->fixtureClass() == FixtureClass::RootNode;
}

void layerCacheSetBit(std::map<unsigned int, bitvector>& map, unsigned int layerId, unsigned int fixtureId)
{
    // Makes the layer's entry on demand, so a fixture may be filed before its layer is announced.
    // Valid fixture ids run from 0 to 2199; a larger one trips the assertion and sets nothing.
    auto found = map.find(layerId);
    if (found == map.end())
        found = map.emplace(layerId, bitvector(LayerCache::fixtureCapacity)).first;
    if (G_LOGIC_ASSERT(fixtureId < found->second.size()))
        found->second.set(fixtureId);
}

void layerCacheResetBit(std::map<unsigned int, bitvector>& map, unsigned int layerId, unsigned int fixtureId)
{
    // Unlike setting, clearing tolerates a missing layer or an id out of range without asserting,
    // so callers may clear a bit in both maps without knowing which one holds it.
    auto const found = map.find(layerId);
    if (found != map.end() && fixtureId < found->second.size())
        found->second.reset(fixtureId);
}

} // namespace

void LayerCache::create()
{
    if (layerCacheInstance)
        _gFatalError("Assert: '!instance' is FALSE", __LINE__, layerCacheSourceName);
    layerCacheInstance = new LayerCache;
}

void LayerCache::cleanup()
{
    delete layerCacheInstance;
    layerCacheInstance = nullptr;
}

LayerCache* LayerCache::get()
{
    if (!layerCacheInstance)
        _gFatalError("Assert: 'instance' is FALSE", __LINE__, layerCacheSourceName);
    return layerCacheInstance;
}

bool LayerCache::exists()
{
    return layerCacheInstance != nullptr;
}

LayerCache::LayerCache()
    : QObject(nullptr)
    , visibleFixtures(fixtureCapacity)
    , visibleLayers(layerCapacity)
{
    // By name, so that queued connections and signal spies can carry the sets.
    qRegisterMetaType<bitvector>("bitvector");
}

void LayerCache::addLayer(unsigned int layerId)
{
    // emplace leaves an existing entry alone, so calling this for a known layer keeps its
    // fixtures.
    m_fixturesOnLayer.emplace(layerId, bitvector(fixtureCapacity));
    m_rootNodesOnLayer.emplace(layerId, bitvector(fixtureCapacity));
}

// Adds to the maps without emptying them first, so onProjectClosed must have run for the previous
// project. Visibility is computed once, after layers and fixtures are both in.
void LayerCache::onProjectOpened()
{
    Archive::TypedObjectIterator<Layer> layers = Archive::getIterator(Halcyte::LAYER_ARRAY_ID, Archive::CurrentDatabase);
    while (layers.next()) {
        unsigned int const id = layers->getObjectId();
        addLayer(id);
        if (G_LOGIC_ASSERT(id < visibleLayers.size()))
            visibleLayers.set(id, layers->isVisible());
    }
    Archive::TypedObjectIterator<Fixture> fixtures =
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase);
    while (fixtures.next()) {
        auto& map = layerCacheIsRootNode(fixtures->templateId()) ? m_rootNodesOnLayer : m_fixturesOnLayer;
        layerCacheSetBit(map, fixtures->layerId(), fixtures->getObjectId());
    }
    cacheFixtureVisibility(false);
}

void LayerCache::onProjectClosed()
{
    // The sets are emptied without a signal, and m_rootNodesVisible keeps its value for the next
    // project.
    visibleFixtures.reset();
    visibleLayers.reset();
    m_fixturesOnLayer.clear();
    m_rootNodesOnLayer.clear();
}

void LayerCache::cacheFixtureVisibility(bool withDeselect)
{
    bitvector visible(fixtureCapacity);
    for (std::size_t layerId : make_bitvector_range(visibleLayers)) {
        unsigned int const id = static_cast<unsigned int>(layerId);
        bitvector const& fixtures = getFixturesOnLayer(id);
        // A layer without an entry gives a vector of size 0, which must not be combined with one
        // of 2200 bits.
        if (fixtures.size() == fixtureCapacity)
            visible |= fixtures;
        if (m_rootNodesVisible) {
            bitvector const& rootNodes = getRootNodesOnLayer(id);
            if (rootNodes.size() == fixtureCapacity)
                visible |= rootNodes;
        }
    }
    bitvector deselect;
    if (withDeselect) {
        // Old set minus new: if 3, 5 and 8 were visible and now 5 and 9 are, deselect holds 3 and
        // 8.
        deselect = visibleFixtures;
        deselect.resize(fixtureCapacity);
        deselect -= visible;
    }
    if (visible == visibleFixtures && deselect.none())
        return;
    // Stored before the signal, so a directly connected slot that reads visibleFixtures sees the
    // new set.
    visibleFixtures = std::move(visible);
    emit visibleFixturesChanged(visibleFixtures, deselect);
}

void LayerCache::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    for (Archive::ConstObjectPtr<Fixture> const& fixture : change.added) {
        auto& map = layerCacheIsRootNode(fixture->templateId()) ? m_rootNodesOnLayer : m_fixturesOnLayer;
        layerCacheSetBit(map, fixture->layerId(), fixture->getObjectId());
    }
    for (Archive::ConstObjectPtr<Fixture> const& fixture : change.removed) {
        layerCacheResetBit(m_fixturesOnLayer, fixture->layerId(), fixture->getObjectId());
        layerCacheResetBit(m_rootNodesOnLayer, fixture->layerId(), fixture->getObjectId());
    }
    bool moved = false;
    for (auto const& [before, after] : change.changed) {
        if (before->layerId() == after->layerId())
            continue;
        auto& map = layerCacheIsRootNode(after->templateId()) ? m_rootNodesOnLayer : m_fixturesOnLayer;
        // A fixture 7 moved from layer 2 to layer 4 loses bit 7 in the vector of 2 and gains it in
        // that of 4.
        layerCacheResetBit(map, before->layerId(), after->getObjectId());
        if (map.find(after->layerId()) == map.end())
            addLayer(after->layerId());
        layerCacheSetBit(map, after->layerId(), after->getObjectId());
        moved = true;
    }
    // A fixture that came, went or changed layers is shown by its layer now,
    // and its links and group with it.
    if (moved || !change.added.empty() || !change.removed.empty())
        cacheFixtureVisibility(false);
}

void LayerCache::onLayerArrayChange(Archive::ArrayChangeSignal const& signal)
{
    // Becomes true only when an existing layer turns from visible to hidden; removing a layer
    // hides its fixtures too but does not ask for the deselect set.
    bool withDeselect = false;
    if (signal.changes) {
        for (Archive::ArrayObjectChange const& change : *signal.changes) {
            Archive::ConstObjectPtr<Layer> const after = change.newObject;
            Archive::ConstObjectPtr<Layer> const before = change.oldObject;
            unsigned int const id = change.objectId;
            bool const inRange = G_LOGIC_ASSERT(id < visibleLayers.size());
            if (before && !after) {
                if (inRange)
                    visibleLayers.reset(id);
                m_fixturesOnLayer.erase(id);
                m_rootNodesOnLayer.erase(id);
            } else if (after && !before) {
                addLayer(id);
                if (inRange)
                    visibleLayers.set(id, after->isVisible());
            } else if (after && before) {
                if (inRange)
                    visibleLayers.set(id, after->isVisible());
                if (before->isVisible() && !after->isVisible())
                    withDeselect = true;
            }
        }
    }
    cacheFixtureVisibility(withDeselect);
}

void LayerCache::setRootNodesVisible(bool visible)
{
    if (visible == m_rootNodesVisible)
        return;
    m_rootNodesVisible = visible;
    // Asks for the deselect set, so that hiding root nodes reports those that vanish.
    cacheFixtureVisibility(true);
}

bitvector const& LayerCache::getFixturesOnLayer(unsigned int layerId) const
{
    auto const found = m_fixturesOnLayer.find(layerId);
    return found == m_fixturesOnLayer.end() ? layerCacheEmptyVector() : found->second;
}

bitvector const& LayerCache::getRootNodesOnLayer(unsigned int layerId) const
{
    auto const found = m_rootNodesOnLayer.find(layerId);
    return found == m_rootNodesOnLayer.end() ? layerCacheEmptyVector() : found->second;
}
