#pragma once

#include <functional>
#include <shared_mutex>

class QVariant;

namespace Comm {

class MessageIn;
class MessageOut;

// The transport that carries replication messages to the peer and back; the
// application derives its own from it. Sending may happen on any thread and
// on several at once. The receiving side calls receive() once per complete
// message, on a thread of its own, with the message at its first byte.
class MessageConduit
{
public:
    using ReceiveHandler = std::function<void(MessageIn& message, QVariant const& peer)>;
    // Told when the receiving side begins (true) and ends (false) a burst.
    using BurstHandler = std::function<void(bool begins)>;

    MessageConduit();
    virtual ~MessageConduit();
    MessageConduit(MessageConduit const&) = delete;
    MessageConduit& operator=(MessageConduit const&) = delete;

    // Hands the whole message to the peer; true when it was sent. The
    // message is left unchanged.
    virtual bool sendMessage(QVariant const& peer, MessageOut const& message) = 0;

    // Installed by the replication module while it runs; an empty handler
    // removes it, after waiting for a call in progress to return.
    void setReceiveHandler(ReceiveHandler handler, BurstHandler burst = BurstHandler());
    bool hasReceiveHandler() const;

protected:
    // Calls the handler; does nothing while none is installed.
    void receive(MessageIn& message, QVariant const& peer);
    // Bracket a burst: messages received one after another, with nothing
    // else done and no wait in between (what one read of the connection
    // brought). The handler may hand them on together at its end, so the
    // receiving side ends every burst it begins, on the same thread, before
    // it waits or does anything else.
    void beginReceiveBurst();
    void endReceiveBurst();

private:
    mutable std::shared_mutex m_handlerLock;
    ReceiveHandler m_handler;
    BurstHandler m_burstHandler;
};

} // namespace Comm
