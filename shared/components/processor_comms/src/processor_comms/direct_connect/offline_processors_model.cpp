/*
 * Shows a map from address to last known data as a read-only list, where row n is the nth element
 * in address order. Signals from the discovered processors add or remove addresses as they go
 * offline or online, while a change to the entries makes reset() match the whole map against them
 * again. The map is loaded before the first reset() and saved on destruction, so last known data
 * carries over between runs.
 */
#include "offline_processors_model.h"

#include "direct_connect_files.h"
#include "direct_connect_model.h"

namespace DirectConnect {

OfflineProcessorsModel::OfflineProcessorsModel(Model& entries, DiscoveredProcessorsModel& discovered, QObject* parent,
                                               QString const& cacheFile)
    : QAbstractListModel(parent),
      m_entries(&entries),
      m_discovered(&discovered),
      m_cacheFile(cacheFile.isEmpty() ? Serialisation::path(LastKnownCache()) : cacheFile)
{
    // Has to come before reset(), which keeps loaded records that still belong and drops those of
    // unlisted or online addresses.
    Serialisation::load(m_cache, m_cacheFile);
    connect(&discovered, &DiscoveredProcessorsModel::processorAdded, this,
            [this](DiscoveredProcessor const& p) { hideOnlineProcessor(p); });
    connect(&discovered, &DiscoveredProcessorsModel::processorRemoved, this,
            [this](DiscoveredProcessor const& p) { storeOfflineProcessor(p); });
    connect(&discovered, &DiscoveredProcessorsModel::processorsCleared, this,
            [this](DiscoveredProcessors const& list) { storeProcessors(list); });
    connect(&entries, &QAbstractItemModel::rowsInserted, this, [this] { reset(); });
    connect(&entries, &QAbstractItemModel::rowsRemoved, this, [this] { reset(); });
    connect(&entries, &QAbstractItemModel::dataChanged, this, [this] { reset(); });
    connect(&entries, &QAbstractItemModel::modelReset, this, [this] { reset(); });
    reset();
}

OfflineProcessorsModel::~OfflineProcessorsModel()
{
    Serialisation::save(m_cache, m_cacheFile);
}

QModelIndex OfflineProcessorsModel::index(int row, int column, QModelIndex const& parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= int(m_cache.size()))
        return QModelIndex();
    return createIndex(row, 0);
}

int OfflineProcessorsModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : int(m_cache.size());
}

QVariant OfflineProcessorsModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_cache.size()))
        return QVariant();
    // The map has no access by position, so each call walks from the beginning to the row.
    auto const it = std::next(m_cache.begin(), index.row());
    LastKnownInfo const& info = it->second;
    switch (role) {
    case Qt::DisplayRole: return info.name;
    case DiscoveredProcessorsModel::KeyRole: return -1;
    case DiscoveredProcessorsModel::PlatformRole: return int(info.platform);
    case DiscoveredProcessorsModel::AddressRole: return QVariant::fromValue(it->first);
    case DiscoveredProcessorsModel::VersionRole: return QVariant::fromValue(info.version);
    case DiscoveredProcessorsModel::StateRole: return QVariant::fromValue(DiscoveredProcessor::Offline);
    case LastSeenRole: return info.lastSeen;
    default: return QVariant();
    }
}

Qt::ItemFlags OfflineProcessorsModel::flags(QModelIndex const&) const
{
    // No flags at all: the rows are shown but cannot be enabled, selected or edited.
    return Qt::NoItemFlags;
}

int OfflineProcessorsModel::rowOf(LastKnownCache::const_iterator it) const
{
    // The reverse of the walk in data(); it must be taken while the map still matches the rows the
    // views know.
    return int(std::distance(m_cache.cbegin(), it));
}

void OfflineProcessorsModel::reset()
{
    // The QPointers turn null once a watched model is destroyed; the cache then stays as it is.
    if (!m_entries || !m_discovered)
        return;
    beginResetModel();
    // Merges two sequences in the same address order in one pass. With cached A, C and offline
    // entries A, B, D: A is kept, B is inserted before C, C is erased on reaching D, and D is
    // inserted.
    auto cursor = m_cache.begin();
    for (Entry const& entry : m_entries->entries().get<1>()) {
        NetAddress const a = entry.address();
        // The cursor does not move for an online address, so a record cached for it is erased by a
        // later entry or by the final erase.
        if (m_discovered->hasFoundProcessor(a))
            continue;
        while (cursor != m_cache.end() && cursor->first < a)
            cursor = m_cache.erase(cursor);
        if (cursor != m_cache.end() && cursor->first == a) {
            ++cursor;
            continue;
        }
        // A second offline entry on an address already passed renames it.
        auto const placed = m_cache.emplace_hint(cursor, a, LastKnownInfo());
        placed->second.name = entry.name;
        cursor = std::next(placed);
    }
    // What is left lies beyond the last offline entry and belongs to none.
    m_cache.erase(cursor, m_cache.end());
    endResetModel();
}

void OfflineProcessorsModel::hideOnlineProcessor(DiscoveredProcessor const& processor)
{
    auto const it = m_cache.find(processor.address);
    if (it == m_cache.end())
        return;
    // The row is worked out before the erase, which makes the iterator invalid.
    int const row = rowOf(it);
    beginRemoveRows(QModelIndex(), row, row);
    m_cache.erase(it);
    endRemoveRows();
}

void OfflineProcessorsModel::storeOfflineProcessor(DiscoveredProcessor const& processor)
{
    // An address already cached must stop here: emplace_hint() would add nothing, yet a new row
    // would have been announced.
    if (!m_entries || !m_entries->entries().get<1>().count(processor.address) || m_cache.count(processor.address))
        return;
    // Equal addresses are ruled out above, so this is the first greater one, and its row is where
    // the new one goes. An address between the first and second cached ones gets row 1.
    auto const after = m_cache.lower_bound(processor.address);
    int const row = rowOf(after);
    beginInsertRows(QModelIndex(), row, row);
    m_cache.emplace_hint(after, processor.address, LastKnownInfo(processor));
    endInsertRows();
}

void OfflineProcessorsModel::storeProcessors(DiscoveredProcessors const& processors)
{
    if (!m_entries)
        return;
    // Many addresses may arrive at once in scattered places, so one reset replaces separate row
    // signals. emplace() leaves an address that is already cached unchanged.
    beginResetModel();
    for (DiscoveredProcessor const& p : processors)
        if (m_entries->entries().get<1>().count(p.address))
            m_cache.emplace(p.address, LastKnownInfo(p));
    endResetModel();
}

} // namespace DirectConnect
