#pragma once

#include "direct_connect_entry.h"

#include <processor_comms/models/discovered_processors_model.h>

#include <QAbstractListModel>
#include <QPointer>

namespace DirectConnect {

class Model;

// The listed processors that are not online now, one row per address, in
// address order, with what was last known of each (kept in the cache file,
// read when made and written when destroyed). Answers the roles of the
// discovered-processors list, with the state Offline and a last-seen time.
// Watches both models, which are owned elsewhere; GUI thread only.
class OfflineProcessorsModel : public QAbstractListModel
{
public:
    static constexpr int LastSeenRole = Qt::UserRole + 9;

    // cacheFile: the cache (empty: the one in the local data folder).
    OfflineProcessorsModel(Model& entries, DiscoveredProcessorsModel& discovered, QObject* parent = nullptr,
                           QString const& cacheFile = QString());
    ~OfflineProcessorsModel() override;

    QModelIndex index(int row, int column = 0, QModelIndex const& parent = QModelIndex()) const override;
    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;

    LastKnownCache const& cache() const { return m_cache; }

private:
    void reset();
    void hideOnlineProcessor(DiscoveredProcessor const& processor);
    void storeOfflineProcessor(DiscoveredProcessor const& processor);
    void storeProcessors(DiscoveredProcessors const& processors);
    int rowOf(LastKnownCache::const_iterator it) const;

    QPointer<Model> m_entries;
    QPointer<DiscoveredProcessorsModel> m_discovered;
    LastKnownCache m_cache;
    QString m_cacheFile;
};

} // namespace DirectConnect
