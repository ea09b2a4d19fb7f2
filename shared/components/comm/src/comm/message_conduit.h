#pragma once

#include <QReadWriteLock>

#include <functional>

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

    MessageConduit();
    virtual ~MessageConduit();
    MessageConduit(MessageConduit const&) = delete;
    MessageConduit& operator=(MessageConduit const&) = delete;

    // Hands the whole message to the peer; true when it was sent. The
    // message is left unchanged.
    virtual bool sendMessage(QVariant const& peer, MessageOut const& message) = 0;

    // Installed by the replication module while it runs; an empty handler
    // removes it, after waiting for a call in progress to return.
    void setReceiveHandler(ReceiveHandler handler);
    bool hasReceiveHandler() const;

protected:
    // Calls the handler; does nothing while none is installed.
    void receive(MessageIn& message, QVariant const& peer);

private:
    mutable QReadWriteLock m_handlerLock;
    ReceiveHandler m_handler;
};

} // namespace Comm
