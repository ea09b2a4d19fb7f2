#include "comm_message_conduit.h"
#include "comm_message_packet.h"

#include <comm/message_in.h>
#include <comm/message_out.h>

#include <gorvik_core/block_buffer.h>
#include <os/logging.h>

#include <QList>
#include <QPair>
#include <QVariant>

#include <utility>

CommMessageConduit::CommMessageConduit(SendFragment send, quint32 maxMessageSize, quint64 maxPendingBytes,
                                       std::size_t maxPendingMessages)
    : m_send(std::move(send))
    , m_maxMessageSize(maxMessageSize)
    , m_maxPendingBytes(maxPendingBytes)
    , m_maxPendingMessages(maxPendingMessages)
{
}

CommMessageConduit::~CommMessageConduit() = default;

bool CommMessageConduit::sendMessage(QVariant const&, Comm::MessageOut const& message)
{
    if (!message.isValid())
        return false;
    if (message.size() > m_maxMessageSize) {
        // The peer would refuse it after taking every fragment.
        Logging::_gLog(135, "Comm message of %u bytes is too large to send", unsigned(message.size()));
        return false;
    }
    QList<QPair<unsigned char const*, unsigned int>> segments;
    message.buffer().getDataSegments(segments);

    CommMessagePacket packet;
    packet.messageId = QUuid::createUuid();
    packet.messageSize = message.size();
    for (auto const& segment : segments) {
        // The fragment refers to the block while the packet is written: no copy.
        packet.data = QByteArray::fromRawData(reinterpret_cast<char const*>(segment.first), int(segment.second));
        if (!m_send || !m_send(packet, SendTimeoutMs)) {
            Logging::_gLog(135, "Failed to send comm message");
            return false;
        }
    }
    return true;
}

void CommMessageConduit::buildMessage(QUuid const& id, quint32 total, QByteArray const& fragment)
{
    if (!hasReceiveHandler())
        return;
    auto entry = m_pending.find(id);
    if (entry == m_pending.end() && quint64(fragment.size()) == total && total <= m_maxMessageSize
        && m_pendingBytes + total <= m_maxPendingBytes) {
        // A message that came in one fragment (most edits) would pass every
        // check below: it goes on as it came, without being gathered.
        deliver(fragment);
        return;
    }
    if (entry == m_pending.end()) {
        if (total > m_maxMessageSize) {
            Logging::_gLog(130, "Refused comm message of %u bytes (at most %u)", unsigned(total),
                           unsigned(m_maxMessageSize));
            return;
        }
        if (m_pending.size() >= m_maxPendingMessages) {
            // Counted apart from the bytes: fragments of no bytes make
            // messages that hold nothing yet cost an entry each.
            Logging::_gLog(130, "Refused comm message: %u partial messages are pending already",
                           unsigned(m_pending.size()));
            return;
        }
        // No room is reserved for the announced total: the buffer grows only
        // by what actually arrives.
        entry = m_pending.emplace(id, Pending{total, QByteArray()}).first;
    } else if (entry->second.total != total) {
        Logging::_gLog(130, "Total length changed in comm transaction");
    }

    Pending& pending = entry->second;
    quint64 const length = quint64(pending.data.size()) + quint64(fragment.size());
    if (length > pending.total) {
        Logging::_gLog(130, "Dropped comm message: %llu bytes received of %u announced", (unsigned long long)length,
                       unsigned(pending.total));
        drop(entry);
        return;
    }
    if (m_pendingBytes + quint64(fragment.size()) > m_maxPendingBytes) {
        Logging::_gLog(130, "Dropped comm message: partial messages would hold more than %llu bytes",
                       (unsigned long long)m_maxPendingBytes);
        drop(entry);
        return;
    }
    pending.data.append(fragment);
    m_pendingBytes += quint64(fragment.size());
    if (quint64(pending.data.size()) < pending.total)
        return;

    QByteArray const bytes = pending.data;
    drop(entry);
    deliver(bytes);
}

void CommMessageConduit::deliver(QByteArray const& bytes)
{
    // The reader is made once and reused; a handler that builds another
    // message before it returns gets a reader of its own.
    std::unique_ptr<Comm::MessageIn> message = std::move(m_spareMessage);
    if (!message)
        message = std::make_unique<Comm::MessageIn>();
    message->setData(bytes);
    receive(*message, QVariant());
    // Holds no message's bytes while it waits.
    message->setData(QByteArray());
    m_spareMessage = std::move(message);
}

void CommMessageConduit::dropPartialMessages()
{
    m_pending.clear();
    m_pendingBytes = 0;
}

void CommMessageConduit::drop(std::map<QUuid, Pending>::iterator entry)
{
    m_pendingBytes -= quint64(entry->second.data.size());
    m_pending.erase(entry);
}
