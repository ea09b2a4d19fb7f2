#pragma once

#include <QSortFilterProxyModel>

class DiscoveredProcessorsModel;

// The discovered processors in the order the connect page lists them: those
// with a user name first, by name, then those without one, by serial number;
// equal names by serial number. Sorting is dynamic, so rows move as names
// change. The list's placeholder row can be left out while it reads "No
// processors found", for a page that lists other processors after it. GUI
// thread only.
class ProcessorConnectProxyModel : public QSortFilterProxyModel
{
public:
    // Over the remote communications' discovered processors.
    explicit ProcessorConnectProxyModel(QObject* parent);
    // Over the given list (which outlives the proxy).
    ProcessorConnectProxyModel(DiscoveredProcessorsModel* source, QObject* parent);

    // Shown at first.
    void setPlaceholderShown(bool shown);
    bool isPlaceholderShown() const { return m_placeholderShown; }

protected:
    bool lessThan(QModelIndex const& left, QModelIndex const& right) const override;
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;

private:
    bool m_placeholderShown = true;
};
