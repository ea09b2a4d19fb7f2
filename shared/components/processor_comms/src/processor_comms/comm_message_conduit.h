#pragma once

#include <comm/message_conduit.h>

#include <QByteArray>
#include <QUuid>
#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>

class CommMessagePacket;

namespace Comm {
class MessageIn;
}

// The replication layer's transport over the processor connection: each
// outgoing message is cut into "COMM_MESSAGE" packets (one per block of the
// message's buffer, so at most 1014 bytes each) for the connected peer, and
// the incoming packets are joined back into whole messages by their id and
// handed to the receive handler.
//
// Owned by the connection manager. sendMessage() runs on whichever thread the
// replication layer sends from; the send function given at construction does
// its own locking. buildMessage() and dropPartialMessages() run on the GUI
// thread inside packet dispatch, which is the only user of the partial
// messages, so they take no lock.
//
// Reassembly trusts nothing the peer announces: a message's buffer grows as
// its fragments arrive rather than by the total its first fragment claims, a total
// above MaxMessageSize is refused, all partial messages together may hold at
// most MaxPendingBytes and be at most MaxPendingMessages in number (an empty
// fragment holds no bytes but still starts a message), and the partial
// messages of a peer are dropped when the peer changes.
class CommMessageConduit : public Comm::MessageConduit
{
public:
    // Sends one fragment to the connected peer with the given time-out; true when it went out.
    using SendFragment = std::function<bool(CommMessagePacket& packet, unsigned int timeoutMs)>;

    // Bounds each wait for room in the socket while a fragment is sent.
    static constexpr unsigned int SendTimeoutMs = 10000;
    // The largest message accepted from the peer. Replication messages carry
    // object edits and array digests; a whole-array synchronisation of a big
    // project stays well below this.
    static constexpr quint32 MaxMessageSize = 128u * 1024u * 1024u;
    // What all partial messages together may hold, so that a peer that
    // starts many messages and never ends them cannot exhaust memory.
    static constexpr quint64 MaxPendingBytes = 2ull * MaxMessageSize;
    // How many messages may be partial at once. The peer sends each message's
    // fragments in order, so only messages sent by several of its threads at
    // the same time interleave: a handful, far below this.
    static constexpr std::size_t MaxPendingMessages = 256;

    // The limits may be lowered (tests, a peer known to send less).
    explicit CommMessageConduit(SendFragment send, quint32 maxMessageSize = MaxMessageSize,
                                quint64 maxPendingBytes = MaxPendingBytes,
                                std::size_t maxPendingMessages = MaxPendingMessages);
    ~CommMessageConduit() override;

    // Every message goes to the connected peer: `peer` is not used. False when
    // the message is not valid or a fragment failed (fragments already sent stay
    // sent); true for an empty message, which sends nothing.
    bool sendMessage(QVariant const& peer, Comm::MessageOut const& message) override;

    // One fragment received from the peer: `total` is the whole message's length
    // as the fragment announces it; a message is refused (logged at 130) when it
    // announces more than the largest message, grows past its total, would
    // take the partial messages past their bound in bytes, or would start
    // while as many messages as allowed are partial already. A complete message goes to the receive
    // handler with an invalid peer; fragments are dropped while no handler is set.
    // A message in one fragment is handed on as that array, not copied (the
    // handler may keep it): `fragment` must own its bytes, not be fromRawData().
    void buildMessage(QUuid const& id, quint32 total, QByteArray const& fragment);

    // Forgets every partial message (the peer that sent them is gone).
    void dropPartialMessages();

    // Around fragments read in one go, on the thread that builds messages.
    using Comm::MessageConduit::beginReceiveBurst;
    using Comm::MessageConduit::endReceiveBurst;

    // Partial messages and the bytes they hold.
    bool isPending(QUuid const& id) const { return m_pending.count(id) != 0; }
    std::size_t pendingCount() const { return m_pending.size(); }
    quint64 pendingBytes() const { return m_pendingBytes; }

private:
    struct Pending {
        quint32 total = 0;
        QByteArray data;
    };

    void drop(std::map<QUuid, Pending>::iterator entry);
    // Hands a complete message to the receive handler.
    void deliver(QByteArray const& bytes);

    SendFragment m_send;
    quint32 m_maxMessageSize;
    quint64 m_maxPendingBytes;
    std::size_t m_maxPendingMessages;
    std::map<QUuid, Pending> m_pending;
    quint64 m_pendingBytes = 0;
    // The reader of complete messages, kept between them.
    std::unique_ptr<Comm::MessageIn> m_spareMessage;
};
