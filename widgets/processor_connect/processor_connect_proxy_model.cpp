/*
 * Orders the discovered processors through lessThan and decides through filterAcceptsRow whether
 * the source's keyless row is listed. Setting the source and sorting once in the constructor is
 * enough, as the proxy then re-sorts and refilters when the source reports changes; only
 * setPlaceholderShown has to ask for a new filter pass itself.
 */
#include "processor_connect_proxy_model.h"

#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/remote_processor_comms.h>

namespace {

DiscoveredProcessorsModel* processorConnectProxyCommsList()
{
    // The cast gives null for another kind of comms and for no instance; the proxy then has no
    // source and no rows.
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    return comms ? comms->discoveredProcessors() : nullptr;
}

} // namespace

ProcessorConnectProxyModel::ProcessorConnectProxyModel(QObject* parent)
    : ProcessorConnectProxyModel(processorConnectProxyCommsList(), parent)
{
}

ProcessorConnectProxyModel::ProcessorConnectProxyModel(DiscoveredProcessorsModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
    // Without a sort column the proxy would keep the source's order and never call lessThan.
    sort(0, Qt::AscendingOrder);
    setDynamicSortFilter(true);
}

bool ProcessorConnectProxyModel::lessThan(QModelIndex const& left, QModelIndex const& right) const
{
    QString const leftName = left.data(DiscoveredProcessorsModel::UserNameRole).toString();
    QString const rightName = right.data(DiscoveredProcessorsModel::UserNameRole).toString();
    // Covers two empty names as well, so the tests below see at most one empty name.
    if (leftName == rightName)
        return left.data(DiscoveredProcessorsModel::SerialNumberRole).toString()
               < right.data(DiscoveredProcessorsModel::SerialNumberRole).toString();
    if (leftName.isEmpty())
        return false;
    if (rightName.isEmpty())
        return true;
    return leftName < rightName;
}

void ProcessorConnectProxyModel::setPlaceholderShown(bool shown)
{
    if (shown == m_placeholderShown)
        return;
    m_placeholderShown = shown;
    invalidateFilter();
}

bool ProcessorConnectProxyModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    if (m_placeholderShown || !sourceModel())
        return true;
    // "Searching for processors..." stays: only "No processors found" would
    // contradict the rows listed after it.
    if (auto const* discovered = qobject_cast<DiscoveredProcessorsModel const*>(sourceModel());
        discovered && discovered->isSearching())
        return true;
    // The placeholder is the one row without a key.
    return sourceModel()->index(sourceRow, 0, sourceParent).data(DiscoveredProcessorsModel::KeyRole).isValid();
}
