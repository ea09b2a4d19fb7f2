#include "topology_string_comparison.h"

#include <topology/fixture_info.h>
#include <topology/panel_string.h>

#include <algorithm>

namespace {

enum class TopologyStep { Common, Fixture, Panel };

void appendTopologyStep(std::vector<TopologyStringRun>& runs, TopologyStep step, int fixture, int panel)
{
    bool const common = step == TopologyStep::Common;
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

TopologyStringComparison compareTopologyStrings(FixtureStringInfo const& fixtures, PanelString const& panels)
{
    auto const& f = fixtures.fixtures;
    auto const& d = panels.panels();
    std::size_t const n = static_cast<std::size_t>(f.size());
    std::size_t const m = static_cast<std::size_t>(d.size());
    std::size_t const width = m + 1;
    std::vector<quint32> table((n + 1) * width, 0);
    auto const at = [&](std::size_t i, std::size_t j) -> quint32& { return table[i * width + j]; };
    auto const matches = [&](std::size_t i, std::size_t j) {
        return f[static_cast<int>(i)].address == d[static_cast<int>(j)].address();
    };
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j)
            at(i, j) = matches(i - 1, j - 1) ? at(i - 1, j - 1) + 1 : std::max(at(i, j - 1), at(i - 1, j));

    TopologyStringComparison result;
    std::size_t i = n;
    std::size_t j = m;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && matches(i - 1, j - 1)) {
            appendTopologyStep(result.runs, TopologyStep::Common, static_cast<int>(i - 1), static_cast<int>(j - 1));
            --i;
            --j;
        } else if (j == 0 || (i > 0 && at(i, j - 1) < at(i - 1, j))) {
            appendTopologyStep(result.runs, TopologyStep::Fixture, static_cast<int>(i - 1), -1);
            --i;
        } else {
            appendTopologyStep(result.runs, TopologyStep::Panel, -1, static_cast<int>(j - 1));
            --j;
        }
    }
    std::reverse(result.runs.begin(), result.runs.end());
    return result;
}

quint32 scoreTopologyComparison(TopologyStringComparison const& comparison, FixtureStringInfo const& fixtures,
                                PanelString const& panels)
{
    quint32 score = 0;
    for (TopologyStringRun const& run : comparison.runs) {
        if (run.common) {
            score += 2 * static_cast<quint32>(run.fixtureCount);
            continue;
        }
        if (run.fixtureCount != run.panelCount || run.fixtureCount < 1)
            continue;
        for (int t = 0; t < run.fixtureCount; ++t)
            if (fixtures.fixtures[run.firstFixture + t].key == panels.panels()[run.firstPanel + t].key())
                ++score;
    }
    return score;
}
