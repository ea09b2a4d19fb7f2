#pragma once

#include "discovered_processor.h"

#include <QAbstractListModel>

#include <boost/multi_index/composite_key.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/random_access_index.hpp>
#include <boost/multi_index_container.hpp>

#include <functional>

// Rows in the order added, then unique by key, then unique by platform and
// serial number.
using DiscoveredProcessors = boost::multi_index_container<
    DiscoveredProcessor,
    boost::multi_index::indexed_by<
        boost::multi_index::random_access<>,
        boost::multi_index::ordered_unique<
            boost::multi_index::member<DiscoveredProcessor, unsigned int, &DiscoveredProcessor::key>>,
        boost::multi_index::ordered_unique<boost::multi_index::composite_key<
            DiscoveredProcessor, boost::multi_index::member<DiscoveredProcessor, quint8, &DiscoveredProcessor::platform>,
            boost::multi_index::member<DiscoveredProcessor, QString, &DiscoveredProcessor::serialNumber>>>>>;

// The live list of processors that discovery found, one row per processor,
// each named by the key of the connection opened to it. While empty it shows
// one placeholder row. Owned by the remote processor communications; lives
// on the GUI thread. Signals are emitted before the change they announce.
class DiscoveredProcessorsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        KeyRole = Qt::UserRole,
        PlatformRole,
        SerialNumberRole,
        UserNameRole,
        AddressRole,
        VersionRole,
        OnlineRole,
        ProjectNameRole,
        StateRole,
        // The version as sent, where VersionRole cannot hold it (see
        // DiscoveredProcessor::Properties::versionText); invalid otherwise.
        // After the offline list's last-seen role (Qt::UserRole + 9).
        VersionTextRole = Qt::UserRole + 10,
    };

    static constexpr unsigned int NoKey = 0xFFFFFFFF;
    // Processors not seen for this long are purged.
    static constexpr qint64 ExpiryMs = 25000;
    static constexpr int TemporaryStateMs = 15000;
    // What a reboot or a shutdown takes: a processor that accepted one and
    // is still seen answering this long after did not go down, and its
    // state returns to Online.
    static constexpr int GoingDownMs = 120000;

    explicit DiscoveredProcessorsModel(QObject* parent = nullptr);

    void addProcessor(DiscoveredProcessor const& processor);
    void removeProcessor(unsigned int key);
    void clear(bool searching);
    void setProperties(unsigned int key, DiscoveredProcessor::Properties const& properties);
    void setState(unsigned int key, DiscoveredProcessor::State state);
    void setTemporaryState(unsigned int key, DiscoveredProcessor::State state);
    void purgeExpiredProcessors();

    unsigned int key(unsigned char platform, QString const& serialNumber) const;
    DiscoveredProcessor const* getProcessor(unsigned int key) const;
    quint8 platform(unsigned int key) const;
    DiscoveredProcessor::State processorState(unsigned int key) const;
    QString serial(unsigned int key) const;
    QString userName(unsigned int key) const;
    QString processorIdentity(unsigned int key) const;
    DiscoveredProcessor::NetworkProperties networkProperties(unsigned int key) const;
    bool hasFoundProcessor(NetAddress const& address) const;
    DiscoveredProcessors const& processors() const { return m_processors; }
    bool isSearching() const { return m_searching; }

    static QString processorIdentity(DiscoveredProcessor const& processor);

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;

    // For tests: the clock that purging reads (milliseconds since boot), and
    // how long a temporary state lasts.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }
    void setTemporaryStateDuration(int milliseconds) { m_temporaryStateMs = milliseconds; }
    void setGoingDownDuration(int milliseconds) { m_goingDownMs = milliseconds; }

signals:
    void processorAdded(DiscoveredProcessor const& processor);
    void processorRemoved(DiscoveredProcessor const& processor);
    void processorsCleared(DiscoveredProcessors const& processors);

private:
    int rowOf(unsigned int key) const;
    void emitRowChanged(int row);

    DiscoveredProcessors m_processors;
    bool m_searching = true;
    std::function<qint64()> m_clock;
    int m_temporaryStateMs = TemporaryStateMs;
    int m_goingDownMs = GoingDownMs;
};
