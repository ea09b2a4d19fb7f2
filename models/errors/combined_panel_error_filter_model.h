#pragma once

#include <QSortFilterProxyModel>

class CombinedPanelErrorModel;

// One panel's rows of the combined panel error model, the worst first; at
// equal severity the panel's own errors (ascending PID) come before its
// fixture's errors (ascending type). No row passes until a panel is set.
// GUI thread only.
class CombinedPanelErrorFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    static constexpr unsigned int noPanel = 0xFFFFFFFF;

    CombinedPanelErrorFilterModel(CombinedPanelErrorModel* source, QObject* parent);

    void setPanelId(unsigned int panelId);
    unsigned int panelId() const { return m_panelId; }

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;
    bool lessThan(QModelIndex const& left, QModelIndex const& right) const override;

private:
    unsigned int m_panelId = noPanel;
};
