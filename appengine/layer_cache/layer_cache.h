#pragma once

#include <archive/array_change.h>

#include <gorvik_core/bitvector.h>

#include <QObject>

#include <map>

class Fixture;

// Which fixtures lie on which canvas layer, which layers are visible and,
// from these, which fixtures are visible. Root-node fixtures are kept apart
// so that they can be shown or hidden as a whole. The visible set is
// recomputed when layers change, fixtures come, go or change layers, root
// nodes are shown or hidden, or a project opens, and visibleFixturesChanged reports it with the fixtures that became
// invisible when asked for. One per process: create() once at start-up,
// never deleted before exit. GUI thread only.
class LayerCache : public QObject
{
    Q_OBJECT

public:
    static constexpr unsigned int fixtureCapacity = 2200;
    static constexpr unsigned int layerCapacity = 999;

    // A second creation, or get() before create(), aborts.
    static void create();
    static LayerCache* get();
    // Whether create() has run, for readers that may come first.
    static bool exists();
    // Deletes the instance, if any, so that another may be created.
    static void cleanup();

    void onProjectOpened();
    void onProjectClosed();
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change);
    void onLayerArrayChange(Archive::ArrayChangeSignal const& signal);
    void setRootNodesVisible(bool visible);
    bool rootNodesVisible() const { return m_rootNodesVisible; }

    // An empty (size 0) vector for a layer without an entry.
    bitvector const& getFixturesOnLayer(unsigned int layerId) const;
    bitvector const& getRootNodesOnLayer(unsigned int layerId) const;

    void addLayer(unsigned int layerId);
    void cacheFixtureVisibility(bool withDeselect);

    // The fixtures on visible layers (root nodes only while they are shown).
    bitvector visibleFixtures;
    // One bit per visible layer id.
    bitvector visibleLayers;

signals:
    // `fixtureIds` is the new visible set; `deselectFixtureIds` the fixtures
    // that stopped being visible when asked for, else a vector of size 0.
    void visibleFixturesChanged(bitvector fixtureIds, bitvector deselectFixtureIds);

private:
    LayerCache();

    bool m_rootNodesVisible = true;
    std::map<unsigned int, bitvector> m_fixturesOnLayer;
    std::map<unsigned int, bitvector> m_rootNodesOnLayer;
};
