#pragma once

#include <QSortFilterProxyModel>

class PanelModel;

// The device table as the online devices page shows it: sorted by the
// processor's output structure in the Port column (distribution units
// first in their trunk, node address as the last tie-break) and filtered by
// use: all devices, those with a configured fixture, or those without.
// Sub-fixtures can be hidden. Sorting and filtering follow every change of
// the panel model. Owned by the platform configuration; GUI thread only.
class PanelFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum Filter {
        AllPanels = 0,
        UsedPanels = 1,
        UnusedPanels = 2,
    };

    PanelFilterModel(PanelModel* source, QObject* parent);
    ~PanelFilterModel() override;

    // Resets the view every time, even when the value stays.
    void setSubDevicesVisible(bool visible);
    bool subDevicesVisible() const { return m_subDevicesVisible; }
    // Resets the view only when the filter changes.
    void setFilter(Filter filter);
    Filter filter() const { return m_filter; }

    // The index in column 0 of the panel's row; invalid when it has none or
    // the row is filtered out.
    QModelIndex panelIdToIndex(unsigned int panelId) const;
    PanelModel* panelModel() const { return m_source; }

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;
    bool lessThan(QModelIndex const& left, QModelIndex const& right) const override;

private:
    PanelModel* m_source;
    bool m_subDevicesVisible = true;
    Filter m_filter = AllPanels;
};
