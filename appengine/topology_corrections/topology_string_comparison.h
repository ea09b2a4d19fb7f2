#pragma once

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

// Sets the fixtures of a project string against the panels of a discovered
// string by their node addresses along a longest common subsequence.
TopologyStringComparison compareTopologyStrings(FixtureStringInfo const& fixtures, PanelString const& panels);

// 2 for every pair of a common run, and for a changed run with as many
// fixtures as panels 1 for every place where the types agree.
quint32 scoreTopologyComparison(TopologyStringComparison const& comparison, FixtureStringInfo const& fixtures,
                                PanelString const& panels);
