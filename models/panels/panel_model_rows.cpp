/*
 * Keeps the panel model's row vector and its three sorted look-ups in step. Single rows go in
 * through append; assign replaces the whole set and sorts the look-ups in bulk; erase drops a run
 * of rows and renumbers those after it. A row number got from a look-up holds until the next
 * erase, clear or assign. No signals are sent to views here, so the caller has to bracket the
 * calls.
 */
#include "panel_model_rows_p.h"

#include <algorithm>

void PanelModel::Rows::clear()
{
    rows.clear();
    byAddress.clear();
    byFixture.clear();
    byPanel.clear();
}

bool PanelModel::Rows::append(RowDatum&& row)
{
    if (byAddress.find(row.nodeAddress) >= 0)
        return false;
    int const number = int(rows.size());
    byAddress.insert(row.nodeAddress, number);
    byFixture.insert(row.fixtureId, number);
    byPanel.insert(row.panelId, number);
    rows.push_back(std::move(row));
    return true;
}

void PanelModel::Rows::assign(std::vector<RowDatum>&& fresh,
                              std::vector<std::pair<NodeAddress, quint32>> const& fixtureIds)
{
    clear();
    rows = std::move(fresh);
    auto const addressOf = [this](int row) { return rows[std::size_t(row)].nodeAddress; };
    auto const rowOrder = [](int row) { return quint64(row); };
    byAddress.build(int(rows.size()), addressOf, rowOrder);
    // A second row at an address gets none: the later rows go.
    std::vector<bool> repeated(rows.size(), false);
    bool anyRepeated = false;
    // Equal addresses lie side by side, earliest row first, so every entry but the first of a run
    // is a repeat: addresses A, B, A give A0, A2, B1, and row 2 goes.
    for (std::size_t entry = 1; entry < byAddress.size(); ++entry) {
        if (byAddress[entry].key == byAddress[entry - 1].key) {
            repeated[std::size_t(byAddress[entry].row)] = true;
            anyRepeated = true;
        }
    }
    if (anyRepeated) {
        std::size_t kept = 0;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (!repeated[row])
                rows[kept++] = std::move(rows[row]);
        }
        rows.erase(rows.begin() + std::ptrdiff_t(kept), rows.end());
        byAddress.build(int(rows.size()), addressOf, rowOrder);
    }
    // Each fixture id given counts as a later change of its row's key.
    quint64 const count = rows.size();
    std::vector<quint64> fixtureOrder(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        fixtureOrder[row] = row;
    // Numbers from here on sort after those of untouched rows with the same key: with three rows,
    // holding 0 to 2, the first id given gets 3.
    quint64 next = count;
    for (auto const& [address, fixtureId] : fixtureIds) {
        int const row = byAddress.find(address);
        if (row < 0)
            continue;
        RowDatum& datum = rows[std::size_t(row)];
        if (datum.fixtureId == fixtureId)
            continue;
        datum.fixtureId = fixtureId;
        fixtureOrder[std::size_t(row)] = next++;
    }
    byFixture.build(
        int(rows.size()), [this](int row) { return rows[std::size_t(row)].fixtureId; },
        [&fixtureOrder](int row) { return fixtureOrder[std::size_t(row)]; });
    byPanel.build(int(rows.size()), [this](int row) { return rows[std::size_t(row)].panelId; }, rowOrder);
}

void PanelModel::Rows::erase(int first, int last)
{
    rows.erase(rows.begin() + first, rows.begin() + last + 1);
    byAddress.eraseRows(first, last);
    byFixture.eraseRows(first, last);
    byPanel.eraseRows(first, last);
}

std::vector<int> PanelModel::Rows::rowsOfDevice(NodeAddress device) const
{
    std::vector<int> found;
    // The upper bits of an address are the device, so its rows are neighbours: device 0x12 starts
    // at 0x120000, takes 0x120003 and ends before 0x130000.
    for (auto it = byAddress.lowerBound(device << 16); it != byAddress.end() && (it->key >> 16) == device; ++it)
        found.push_back(it->row);
    return found;
}
