/*
 * Keeps the two handlers that the replication module installs and passes a transport's messages
 * and burst signals on to them, all under one reader-writer lock.
 */
#include "message_conduit.h"

#include <mutex>
#include <utility>

namespace Comm {

MessageConduit::MessageConduit() = default;

MessageConduit::~MessageConduit() = default;

void MessageConduit::setReceiveHandler(ReceiveHandler handler, BurstHandler burst)
{
    // Exclusive, so it waits for running handler calls and exchanges both handlers as a pair. A
    // handler must not call this itself: its thread still holds the lock shared.
    std::lock_guard<std::shared_mutex> lock(m_handlerLock);
    m_handler = std::move(handler);
    m_burstHandler = std::move(burst);
}

bool MessageConduit::hasReceiveHandler() const
{
    std::shared_lock<std::shared_mutex> lock(m_handlerLock);
    return bool(m_handler);
}

void MessageConduit::receive(MessageIn& message, QVariant const& peer)
{
    // Held through the call, so that the module is not uninstalled under it.
    std::shared_lock<std::shared_mutex> lock(m_handlerLock);
    if (m_handler)
        m_handler(message, peer);
}

void MessageConduit::beginReceiveBurst()
{
    std::shared_lock<std::shared_mutex> lock(m_handlerLock);
    if (m_burstHandler)
        m_burstHandler(true);
}

void MessageConduit::endReceiveBurst()
{
    std::shared_lock<std::shared_mutex> lock(m_handlerLock);
    if (m_burstHandler)
        m_burstHandler(false);
}

} // namespace Comm
