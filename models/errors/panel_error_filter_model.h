#pragma once

#include <QSortFilterProxyModel>

// One panel's rows of a PanelErrorModel: errors first, then warnings, then
// information, each in ascending PID. Its owner sets the source model and
// the panel; no row passes until a panel is set. GUI thread only.
class PanelErrorFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    static constexpr unsigned int noPanel = 0xFFFFFFFF;

    explicit PanelErrorFilterModel(QObject* parent = nullptr);

    void setPanelId(unsigned int panelId);
    unsigned int panelId() const { return m_panelId; }

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;
    bool lessThan(QModelIndex const& left, QModelIndex const& right) const override;

private:
    unsigned int m_panelId = noPanel;
};
