#pragma once

#include "panel_model.h"

#include <boost/multi_index/mem_fun.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

// The rows of the panel model in five views of the same elements: row order
// (new rows at the end), then by device address, by node address (one row
// each), by fixture id and by panel id. Shared by the model's source files.
struct PanelModel::Rows {
    struct ByDevice {};
    struct ByAddress {};
    struct ByFixture {};
    struct ByPanel {};

    using Container = boost::multi_index_container<
        RowDatum,
        boost::multi_index::indexed_by<
            boost::multi_index::random_access<>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByDevice>,
                boost::multi_index::const_mem_fun<RowDatum, NodeAddress, &RowDatum::deviceAddress>>,
            boost::multi_index::ordered_unique<boost::multi_index::tag<ByAddress>,
                                               boost::multi_index::member<RowDatum, NodeAddress, &RowDatum::nodeAddress>>,
            boost::multi_index::ordered_non_unique<boost::multi_index::tag<ByFixture>,
                                                   boost::multi_index::member<RowDatum, quint32, &RowDatum::fixtureId>>,
            boost::multi_index::ordered_non_unique<boost::multi_index::tag<ByPanel>,
                                                   boost::multi_index::member<RowDatum, quint32, &RowDatum::panelId>>>>;

    Container rows;

    template <typename Iterator>
    int rowOf(Iterator it) const
    {
        return int(rows.template project<0>(it) - rows.begin());
    }

    // Null when the panel id has no row.
    RowDatum const* findPanel(unsigned int panelId) const
    {
        auto const& view = rows.get<ByPanel>();
        auto const found = view.find(panelId);
        return found == view.end() ? nullptr : &*found;
    }
    int rowOfPanel(unsigned int panelId) const
    {
        auto const& view = rows.get<ByPanel>();
        auto const found = view.find(panelId);
        return found == view.end() ? -1 : rowOf(found);
    }
    int rowOfAddress(NodeAddress address) const
    {
        auto const& view = rows.get<ByAddress>();
        auto const found = view.find(address);
        return found == view.end() ? -1 : rowOf(found);
    }
    template <typename Edit>
    void modifyRow(int row, Edit const& edit)
    {
        rows.modify(rows.begin() + row, edit);
    }
};
