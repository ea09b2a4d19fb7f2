/*
 * Aligns two strings by node address with a longest common subsequence table, walks the table back
 * from its end to collect runs, and scores the runs by type. The overloads for whole strings
 * flatten them into TopologyStringPlaces and pass them on, so a caller with many comparisons can
 * flatten once and reuse the table. Scoring looks places up by the indexes in the runs, so it must
 * get the same strings the comparison was made from.
 */
#include "topology_string_comparison.h"

#include <appengine/topology/fixture_info.h>
#include <appengine/topology/panel_string.h>

#include <algorithm>

namespace {

enum class TopologyStep { Common, Fixture, Panel };

void appendTopologyStep(std::vector<TopologyStringRun>& runs, TopologyStep step, int fixture, int panel)
{
    bool const common = step == TopologyStep::Common;
    // Fixture and Panel steps both count as not common, so neighbouring ones gather in a single
    // changed run whatever their order.
    if (runs.empty() || runs.back().common != common)
        runs.push_back(TopologyStringRun{-1, 0, -1, 0, common});
    TopologyStringRun& run = runs.back();
    // The walk runs backwards, so every step moves the run's start down.
    if (step != TopologyStep::Panel) {
        run.firstFixture = fixture;
        ++run.fixtureCount;
    }
    if (step != TopologyStep::Fixture) {
        run.firstPanel = panel;
        ++run.panelCount;
    }
}

} // namespace

TopologyStringPlaces topologyStringPlaces(FixtureStringInfo const& fixtures)
{
    TopologyStringPlaces places;
    places.addresses.reserve(static_cast<std::size_t>(fixtures.fixtures.size()));
    places.keys.reserve(static_cast<std::size_t>(fixtures.fixtures.size()));
    for (FixtureInfo const& fixture : fixtures.fixtures) {
        places.addresses.push_back(fixture.address);
        places.keys.push_back(fixture.key);
    }
    return places;
}

TopologyStringPlaces topologyStringPlaces(PanelString const& panels)
{
    TopologyStringPlaces places;
    places.addresses.reserve(static_cast<std::size_t>(panels.panels().size()));
    places.keys.reserve(static_cast<std::size_t>(panels.panels().size()));
    for (PanelStringItem const& panel : panels.panels()) {
        places.addresses.push_back(panel.address());
        places.keys.push_back(panel.key());
    }
    return places;
}

TopologyStringComparison compareTopologyStrings(FixtureStringInfo const& fixtures, PanelString const& panels)
{
    TopologyStringComparison result;
    std::vector<quint32> table;
    compareTopologyStrings(topologyStringPlaces(fixtures), topologyStringPlaces(panels), result, table);
    return result;
}

void compareTopologyStrings(TopologyStringPlaces const& fixtures, TopologyStringPlaces const& panels,
                            TopologyStringComparison& result, std::vector<quint32>& table)
{
    std::vector<NodeAddress> const& f = fixtures.addresses;
    std::vector<NodeAddress> const& d = panels.addresses;
    std::size_t const n = f.size();
    std::size_t const m = d.size();
    std::size_t const width = m + 1;
    // Row 0 and column 0 stand for an empty string and stay 0, which lets the loops read i - 1 and
    // j - 1 without a test. assign also wipes what an earlier comparison left in the table.
    table.assign((n + 1) * width, 0);
    auto const at = [&](std::size_t i, std::size_t j) -> quint32& { return table[i * width + j]; };
    auto const matches = [&](std::size_t i, std::size_t j) { return f[i] == d[j]; };
    // at(i, j) becomes the length of the longest common subsequence of the first i fixtures and
    // the first j panels.
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j)
            at(i, j) = matches(i - 1, j - 1) ? at(i - 1, j - 1) + 1 : std::max(at(i, j - 1), at(i - 1, j));

    result.runs.clear();
    std::size_t i = n;
    std::size_t j = m;
    // Fixtures at 1, 2, 3 against panels at 1, 3: the 3s match, fixture 2 is taken alone because
    // at(2, 0) = 0 is below at(1, 1) = 1, then the 1s match. That gives a common, a changed and a
    // common run of one step each.
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && matches(i - 1, j - 1)) {
            appendTopologyStep(result.runs, TopologyStep::Common, static_cast<int>(i - 1), static_cast<int>(j - 1));
            --i;
            --j;
        } else if (j == 0 || (i > 0 && at(i, j - 1) < at(i - 1, j))) {
            appendTopologyStep(result.runs, TopologyStep::Fixture, static_cast<int>(i - 1), -1);
            --i;
        } else {
            // Ties come here, so going backwards a panel is taken before a fixture. So does i ==
            // 0, where only panels are left.
            appendTopologyStep(result.runs, TopologyStep::Panel, -1, static_cast<int>(j - 1));
            --j;
        }
    }
    // Only the order of the runs needs turning, as each run already holds its lowest indexes.
    std::reverse(result.runs.begin(), result.runs.end());
}

void compareDisjointTopologyStrings(std::size_t fixtureCount, std::size_t panelCount, TopologyStringComparison& result)
{
    // With an empty table the walk takes every panel, then every fixture,
    // all into one changed run.
    result.runs.clear();
    // Two empty strings give no run at all, just as the walk would, so isPerfect() is false for
    // them.
    if (fixtureCount == 0 && panelCount == 0)
        return;
    result.runs.push_back(TopologyStringRun{fixtureCount > 0 ? 0 : -1, static_cast<int>(fixtureCount),
                                            panelCount > 0 ? 0 : -1, static_cast<int>(panelCount), false});
}

quint32 scoreTopologyComparison(TopologyStringComparison const& comparison, FixtureStringInfo const& fixtures,
                                PanelString const& panels)
{
    return scoreTopologyComparison(comparison, topologyStringPlaces(fixtures), topologyStringPlaces(panels));
}

quint32 scoreTopologyComparison(TopologyStringComparison const& comparison, TopologyStringPlaces const& fixtures,
                                TopologyStringPlaces const& panels)
{
    quint32 score = 0;
    for (TopologyStringRun const& run : comparison.runs) {
        if (run.common) {
            score += 2 * static_cast<quint32>(run.fixtureCount);
            continue;
        }
        // Types are compared place by place, which needs equal counts. The test also keeps out
        // one-sided runs, whose first index of -1 must not reach the arrays. A changed run of two
        // fixtures and two panels that agree in one type adds 1.
        if (run.fixtureCount != run.panelCount || run.fixtureCount < 1)
            continue;
        for (int t = 0; t < run.fixtureCount; ++t)
            if (fixtures.keys[static_cast<std::size_t>(run.firstFixture + t)]
                == panels.keys[static_cast<std::size_t>(run.firstPanel + t)])
                ++score;
    }
    return score;
}
