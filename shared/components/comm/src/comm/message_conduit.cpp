#include "message_conduit.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <utility>

namespace Comm {

MessageConduit::MessageConduit() = default;

MessageConduit::~MessageConduit() = default;

void MessageConduit::setReceiveHandler(ReceiveHandler handler, BurstHandler burst)
{
    QWriteLocker lock(&m_handlerLock);
    m_handler = std::move(handler);
    m_burstHandler = std::move(burst);
}

bool MessageConduit::hasReceiveHandler() const
{
    QReadLocker lock(&m_handlerLock);
    return bool(m_handler);
}

void MessageConduit::receive(MessageIn& message, QVariant const& peer)
{
    // Held through the call, so that the module is not uninstalled under it.
    QReadLocker lock(&m_handlerLock);
    if (m_handler)
        m_handler(message, peer);
}

void MessageConduit::beginReceiveBurst()
{
    QReadLocker lock(&m_handlerLock);
    if (m_burstHandler)
        m_burstHandler(true);
}

void MessageConduit::endReceiveBurst()
{
    QReadLocker lock(&m_handlerLock);
    if (m_burstHandler)
        m_burstHandler(false);
}

} // namespace Comm
