#pragma once

#include "panel_model.h"
#include "panel_model_row_index_p.h"

#include <vector>

// The rows of the panel model in row order (new rows at the end), with
// sorted look-ups by node address (one row each), by fixture id and by panel
// id. Every change of a row's key goes through modifyRow, which keeps the
// look-ups right. Shared by the model's source files.
struct PanelModel::Rows {
    std::vector<RowDatum> rows;

    void clear();
    // Appends the row unless a row has its address already; whether it did.
    bool append(RowDatum&& row);
    // Replaces every row at once; of rows sharing an address, only the first
    // is kept. `fixtureIds` are then given to the rows at their addresses,
    // in turn, as modifyRow would.
    void assign(std::vector<RowDatum>&& fresh, std::vector<std::pair<NodeAddress, quint32>> const& fixtureIds);
    // Erases rows first to last.
    void erase(int first, int last);

    // Null when the panel id has no row.
    RowDatum const* findPanel(unsigned int panelId) const
    {
        int const row = rowOfPanel(panelId);
        return row < 0 ? nullptr : &rows[std::size_t(row)];
    }
    int rowOfPanel(unsigned int panelId) const { return byPanel.find(panelId); }
    int rowOfAddress(NodeAddress address) const { return byAddress.find(address); }
    int rowOfFixture(unsigned int fixtureId) const { return byFixture.find(fixtureId); }
    // The rows of a device's node addresses, by address.
    std::vector<int> rowsOfDevice(NodeAddress device) const;
    // By panel id; rows without a panel (vanished devices) last, in the
    // order they lost it.
    PanelModelRowIndex<quint32> const& panelIndex() const { return byPanel; }

    template <typename Edit>
    void modifyRow(int row, Edit const& edit)
    {
        RowDatum& datum = rows[std::size_t(row)];
        quint32 const panelId = datum.panelId;
        quint32 const fixtureId = datum.fixtureId;
        NodeAddress const address = datum.nodeAddress;
        edit(datum);
        byPanel.change(row, panelId, datum.panelId);
        byFixture.change(row, fixtureId, datum.fixtureId);
        byAddress.change(row, address, datum.nodeAddress);
    }

private:
    PanelModelRowIndex<NodeAddress> byAddress;
    PanelModelRowIndex<quint32> byFixture;
    PanelModelRowIndex<quint32> byPanel;
};
