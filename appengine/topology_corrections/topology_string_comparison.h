#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <QtGlobal>

#include <vector>

struct FixtureStringInfo;
class PanelString;

// One stretch of a fixture string set against a discovered string: either a
// common run (fixtures and panels at equal node addresses, as many of each)
// or the changed run of unmatched fixtures and panels between two common
// runs. A count of 0 has first index -1.
struct TopologyStringRun {
    int firstFixture = -1;
    int fixtureCount = 0;
    int firstPanel = -1;
    int panelCount = 0;
    bool common = false;
};

// The runs of a comparison, in string order.
struct TopologyStringComparison {
    std::vector<TopologyStringRun> runs;

    // One run, and that run common: the strings agree at every place.
    bool isPerfect() const { return runs.size() == 1 && runs.front().common; }
};

// The node addresses and types of one string's places side by side, so that
// comparing a string with many others reads two plain arrays.
struct TopologyStringPlaces {
    std::vector<NodeAddress> addresses;
    std::vector<FixTemplateKey> keys;

    std::size_t size() const { return addresses.size(); }
};

TopologyStringPlaces topologyStringPlaces(FixtureStringInfo const& fixtures);
TopologyStringPlaces topologyStringPlaces(PanelString const& panels);

// Sets the fixtures of a project string against the panels of a discovered
// string by their node addresses along a longest common subsequence.
TopologyStringComparison compareTopologyStrings(FixtureStringInfo const& fixtures, PanelString const& panels);
// The same into `result`, whose storage is reused, with `table` as the
// working space, which keeps its storage for the next comparison.
void compareTopologyStrings(TopologyStringPlaces const& fixtures, TopologyStringPlaces const& panels,
                            TopologyStringComparison& result, std::vector<quint32>& table);
// What compareTopologyStrings gives two strings without a node address in
// common (one changed run over both), without working through the table.
void compareDisjointTopologyStrings(std::size_t fixtureCount, std::size_t panelCount, TopologyStringComparison& result);

// 2 for every pair of a common run, and for a changed run with as many
// fixtures as panels 1 for every place where the types agree.
quint32 scoreTopologyComparison(TopologyStringComparison const& comparison, FixtureStringInfo const& fixtures,
                                PanelString const& panels);
quint32 scoreTopologyComparison(TopologyStringComparison const& comparison, TopologyStringPlaces const& fixtures,
                                TopologyStringPlaces const& panels);
