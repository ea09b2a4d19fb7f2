/*
 * Keeps the discovered processors in one container that can be reached by row, by key and by
 * platform with serial number, and shows them as a one-column list. An empty list still shows one
 * placeholder row, whose text depends on whether a search is running. Changes look up the row by
 * key, alter the entry and then notify the views. Reports refresh the time an entry was last seen,
 * and the purge removes entries whose time is too old. Time comes from a replaceable clock, and
 * last-seen times must be on that same clock.
 */
#include "discovered_processors_model.h"

#include <os/time.h>

#include <QTimer>

namespace {
// Positions of the container's indices, passed to get and project; they must follow the order in
// which the container declares them.
enum Index { ByRow, ByKey, ByIdentity };
}

DiscoveredProcessorsModel::DiscoveredProcessorsModel(QObject* parent)
    : QAbstractListModel(parent), m_clock(&Time::millisecsSinceBoot)
{
    qRegisterMetaType<DiscoveredProcessor::State>("DiscoveredProcessor::State");
}

void DiscoveredProcessorsModel::addProcessor(DiscoveredProcessor const& processor)
{
    auto const& byKey = m_processors.get<ByKey>();
    auto const& byIdentity = m_processors.get<ByIdentity>();
    // The callers look a processor up before adding it; a second row for
    // one key or one processor would make every lookup ambiguous.
    if (byKey.count(processor.key) || byIdentity.count(std::make_tuple(processor.platform, processor.serialNumber)))
        return;
    // A search counts as running only while the list is empty: the first find ends it here, and
    // clear is the other place that sets it.
    m_searching = false;
    // Sent before the insertion, so a listener that queries the model does not find the processor
    // yet.
    emit processorAdded(processor);
    // The placeholder already counts as one row, so going from no processor to one leaves rowCount
    // at 1. Announcing an inserted row would contradict that; a reset replaces the placeholder
    // instead.
    if (m_processors.empty()) {
        beginResetModel();
        m_processors.push_back(processor);
        endResetModel();
    } else {
        int const row = int(m_processors.size());
        beginInsertRows(QModelIndex(), row, row);
        m_processors.push_back(processor);
        endInsertRows();
    }
}

void DiscoveredProcessorsModel::removeProcessor(unsigned int key)
{
    int const row = rowOf(key);
    if (row < 0)
        return;
    // Sent while the entry is still stored, so listeners can look it up by key.
    emit processorRemoved(m_processors[std::size_t(row)]);
    // Removing the last processor brings the placeholder back and rowCount stays at 1, hence a
    // reset rather than a row removal.
    if (m_processors.size() == 1) {
        beginResetModel();
        m_processors.clear();
        endResetModel();
    } else {
        beginRemoveRows(QModelIndex(), row, row);
        m_processors.erase(m_processors.begin() + row);
        endRemoveRows();
    }
}

void DiscoveredProcessorsModel::clear(bool searching)
{
    // An empty list still needs the reset when the search flag changes, because the placeholder's
    // text depends on it.
    if (m_processors.empty() && m_searching == searching)
        return;
    emit processorsCleared(m_processors);
    beginResetModel();
    m_processors.clear();
    m_searching = searching;
    endResetModel();
}

void DiscoveredProcessorsModel::setProperties(unsigned int key, DiscoveredProcessor::Properties const& properties)
{
    int const row = rowOf(key);
    if (row < 0)
        return;
    bool changed = false;
    // Entries are changed through modify so that the container can keep its indices right. The
    // key, platform and serial number are left alone here, so the entry cannot collide with
    // another one.
    m_processors.modify(m_processors.begin() + row, [&](DiscoveredProcessor& p) {
        DiscoveredProcessor::Properties& mine = p.properties;
        mine.lastSeen = properties.lastSeen;
        // Compared before the copies below overwrite the old values. A newer last-seen time alone
        // does not count as a change, so a report that repeats the same facts causes no repaint.
        changed = mine.userName != properties.userName || mine.projectName != properties.projectName
                  || mine.version != properties.version || mine.versionText != properties.versionText
                  || mine.state != properties.state;
        mine.userName = properties.userName;
        mine.projectName = properties.projectName;
        mine.version = properties.version;
        mine.versionText = properties.versionText;
        mine.state = properties.state;
        // Seen answering past the time going down takes: it did not go down.
        if (DiscoveredProcessor::isGoingDown(mine.state) && mine.lastSeen - p.goingDownSince >= m_goingDownMs) {
            mine.state = DiscoveredProcessor::Online;
            p.goingDownSince = 0;
            // Needed even when the report matched the stored state: Rebooting reported over
            // Rebooting compares equal, yet the row now shows Online.
            changed = true;
        }
    });
    if (changed)
        emitRowChanged(row);
}

void DiscoveredProcessorsModel::setState(unsigned int key, DiscoveredProcessor::State state)
{
    int const row = rowOf(key);
    // Setting the same state again leaves goingDownSince as it was, so repeated calls do not
    // prolong the time allowed for going down.
    if (row < 0 || m_processors[std::size_t(row)].properties.state == state)
        return;
    m_processors.modify(m_processors.begin() + row, [&](DiscoveredProcessor& p) {
        // The start time that setProperties measures against. With a start of 10000 and a limit of
        // 60000, a report last seen at 70000 or later puts the state back to Online.
        p.goingDownSince = DiscoveredProcessor::isGoingDown(state) ? m_clock() : 0;
        p.properties.state = state;
    });
    emitRowChanged(row);
}

void DiscoveredProcessorsModel::setTemporaryState(unsigned int key, DiscoveredProcessor::State state)
{
    // The timer holds the key and not the row, since rows shift when others are removed. If the
    // processor is gone by then, setState finds no row and does nothing.
    setState(key, state);
    // The model is the timer's context, so the timer dies with it.
    QTimer::singleShot(m_temporaryStateMs, Qt::CoarseTimer, this, [this, key] { setState(key, DiscoveredProcessor::Online); });
}

void DiscoveredProcessorsModel::purgeExpiredProcessors()
{
    // The first purge during a search only ends the search. The list is empty then, so row 0 is
    // the placeholder, and its text changes from searching to none found.
    if (m_searching) {
        m_searching = false;
        emit dataChanged(index(0, 0), index(0, 0));
        return;
    }
    qint64 const now = m_clock();
    int row = 0;
    while (row < int(m_processors.size())) {
        DiscoveredProcessor const& p = m_processors[std::size_t(row)];
        // An entry exactly ExpiryMs old is kept; it goes once it is older than that.
        if (now - p.properties.lastSeen <= ExpiryMs) {
            ++row;
            continue;
        }
        emit processorRemoved(p);
        // After earlier removals in this same pass a single entry may be left, so the switch to
        // the placeholder is tested for each removal.
        if (m_processors.size() == 1) {
            beginResetModel();
            m_processors.clear();
            endResetModel();
            return;
        }
        beginRemoveRows(QModelIndex(), row, row);
        // The row number stays put because the next entry moves into it. With rows A, B, C and B
        // expired, C becomes row 1 and is checked next.
        m_processors.erase(m_processors.begin() + row);
        endRemoveRows();
    }
}

unsigned int DiscoveredProcessorsModel::key(unsigned char platform, QString const& serialNumber) const
{
    auto const& byIdentity = m_processors.get<ByIdentity>();
    auto const it = byIdentity.find(std::make_tuple(quint8(platform), serialNumber));
    return it == byIdentity.end() ? NoKey : it->key;
}

DiscoveredProcessor const* DiscoveredProcessorsModel::getProcessor(unsigned int key) const
{
    auto const& byKey = m_processors.get<ByKey>();
    auto const it = byKey.find(key);
    // The pointer refers to the stored entry, so it must not be used after that processor is
    // removed or the list is cleared.
    return it == byKey.end() ? nullptr : &*it;
}

quint8 DiscoveredProcessorsModel::platform(unsigned int key) const
{
    DiscoveredProcessor const* p = getProcessor(key);
    return p ? p->platform : DiscoveredProcessor::NoPlatform;
}

DiscoveredProcessor::State DiscoveredProcessorsModel::processorState(unsigned int key) const
{
    DiscoveredProcessor const* p = getProcessor(key);
    return p ? p->properties.state : DiscoveredProcessor::Unknown;
}

QString DiscoveredProcessorsModel::serial(unsigned int key) const
{
    DiscoveredProcessor const* p = getProcessor(key);
    return p ? p->serialNumber : QString();
}

QString DiscoveredProcessorsModel::userName(unsigned int key) const
{
    DiscoveredProcessor const* p = getProcessor(key);
    return p ? p->properties.userName : QString();
}

QString DiscoveredProcessorsModel::processorIdentity(unsigned int key) const
{
    DiscoveredProcessor const* p = getProcessor(key);
    return p ? processorIdentity(*p) : QString();
}

DiscoveredProcessor::NetworkProperties DiscoveredProcessorsModel::networkProperties(unsigned int key) const
{
    DiscoveredProcessor const* p = getProcessor(key);
    return p ? p->properties.network : DiscoveredProcessor::NetworkProperties();
}

bool DiscoveredProcessorsModel::hasFoundProcessor(NetAddress const& address) const
{
    // No index covers the address, so this walks all the entries.
    for (DiscoveredProcessor const& p : m_processors)
        if (p.address == address)
            return true;
    return false;
}

QString DiscoveredProcessorsModel::processorIdentity(DiscoveredProcessor const& processor)
{
    if (processor.properties.userName.isEmpty())
        return processor.serialNumber;
    if (processor.serialNumber.isEmpty())
        return processor.properties.userName;
    // The two-argument form fills both places in one pass, so a user name that itself contains %2
    // stays as typed. "Stage" with serial "123" gives "Stage (123)".
    return QStringLiteral("%1 (%2)").arg(processor.properties.userName, processor.serialNumber);
}

int DiscoveredProcessorsModel::rowCount(QModelIndex const& parent) const
{
    // A list row has no children; only the invalid root index has rows.
    if (parent.isValid())
        return 0;
    return m_processors.empty() ? 1 : int(m_processors.size());
}

int DiscoveredProcessorsModel::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant DiscoveredProcessorsModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (m_processors.empty()) {
        // The placeholder answers the display role alone. Asking it for a key or another role
        // gives an invalid value, which tells it apart from a processor.
        if (index.row() != 0 || role != Qt::DisplayRole)
            return QVariant();
        return m_searching ? tr("Searching for processors...") : tr("No processors found");
    }
    if (index.row() < 0 || index.row() >= int(m_processors.size()))
        return QVariant();
    DiscoveredProcessor const& p = m_processors[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return processorIdentity(p);
    case KeyRole: return p.key;
    case PlatformRole: return int(p.platform);
    case SerialNumberRole: return p.serialNumber;
    case UserNameRole: return p.properties.userName;
    case AddressRole: return QVariant::fromValue(p.address);
    case VersionRole: return QVariant::fromValue(p.properties.version);
    case OnlineRole: return p.properties.online;
    case ProjectNameRole: return p.properties.projectName;
    case StateRole: return QVariant::fromValue(p.properties.state);
    // An invalid value tells the view that the version from VersionRole is complete.
    case VersionTextRole: return p.properties.versionText.isEmpty() ? QVariant() : QVariant(p.properties.versionText);
    default: return QVariant();
    }
}

Qt::ItemFlags DiscoveredProcessorsModel::flags(QModelIndex const& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The placeholder is enabled but not selectable, so a selection cannot land on a row without a
    // processor.
    if (m_processors.empty())
        return index.row() == 0 ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    if (index.row() < 0 || index.row() >= int(m_processors.size()))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

int DiscoveredProcessorsModel::rowOf(unsigned int key) const
{
    auto const& byKey = m_processors.get<ByKey>();
    auto const it = byKey.find(key);
    if (it == byKey.end())
        return -1;
    // Projects the key's iterator onto the row order; its distance from the start is the row
    // number that views use.
    return int(m_processors.project<ByRow>(it) - m_processors.begin());
}

void DiscoveredProcessorsModel::emitRowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, 0));
}
