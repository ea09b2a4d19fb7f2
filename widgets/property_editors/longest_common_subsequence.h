#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The fewest removals and insertions that turn one sequence into another, as runs from the start of the
// sequences: a common run holds elements that stay, a changed run the elements taken out of the old sequence
// and those put into the new one at that place (a removed and an added stretch that meet form one run).
// Elements are compared with ==. Quadratic in time and space, meant for short lists.
template <class T>
class LongestCommonSubsequence
{
public:
    struct Run
    {
        bool common = false;
        // For a common run, `removed` and `added` both hold its elements.
        std::vector<T> removed;
        std::vector<T> added;
    };

    template <class Sequence>
    LongestCommonSubsequence(Sequence const& oldSequence, Sequence const& newSequence)
    {
        std::vector<T> const before(oldSequence.begin(), oldSequence.end());
        std::vector<T> const after(newSequence.begin(), newSequence.end());
        std::size_t const m = before.size();
        std::size_t const n = after.size();
        std::vector<std::vector<int>> table(m + 1, std::vector<int>(n + 1, 0));
        for (std::size_t i = 1; i <= m; ++i)
            for (std::size_t j = 1; j <= n; ++j)
                table[i][j] = before[i - 1] == after[j - 1] ? table[i - 1][j - 1] + 1
                                                            : std::max(table[i][j - 1], table[i - 1][j]);

        // The steps from the ends back to the starts: common, removed or added.
        enum class Step { Common, Removed, Added };
        struct Taken
        {
            Step step;
            T value;
        };
        std::vector<Taken> steps;
        std::size_t i = m;
        std::size_t j = n;
        while (i > 0 || j > 0) {
            if (i > 0 && j > 0 && before[i - 1] == after[j - 1]) {
                steps.push_back({Step::Common, before[i - 1]});
                --i;
                --j;
            } else if (j == 0 || (i != 0 && table[i][j - 1] < table[i - 1][j])) {
                steps.push_back({Step::Removed, before[i - 1]});
                --i;
            } else {
                steps.push_back({Step::Added, after[j - 1]});
                --j;
            }
        }
        std::reverse(steps.begin(), steps.end());

        for (Taken const& taken : steps) {
            bool const common = taken.step == Step::Common;
            if (m_runs.empty() || m_runs.back().common != common) {
                m_runs.emplace_back();
                m_runs.back().common = common;
            }
            Run& run = m_runs.back();
            if (taken.step != Step::Added)
                run.removed.push_back(taken.value);
            if (taken.step != Step::Removed)
                run.added.push_back(taken.value);
        }
    }

    std::vector<Run> const& runs() const { return m_runs; }
    // Whether nothing changed: no runs, or one common run.
    bool unchanged() const { return m_runs.empty() || (m_runs.size() == 1 && m_runs.front().common); }

private:
    std::vector<Run> m_runs;
};
