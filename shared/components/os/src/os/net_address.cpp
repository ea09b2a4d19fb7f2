/*
 * Implements an IPv4 endpoint kept in host byte order, which lets the address tests be plain
 * shifts and masks, and registers the type with Qt during static initialisation.
 */
#include "net_address.h"

#include "network.h"

#include <arpa/inet.h>

namespace {

// Addresses cross queued connections and are looked up by name in QVariants.
[[maybe_unused]] int const registeredMetaType = qRegisterMetaType<NetAddress>("NetAddress");

} // namespace

NetAddress::NetAddress(unsigned int address, unsigned short port)
    : m_port(port == NoPort ? 0 : port)
    , m_address(address)
{
}

void NetAddress::setAddress(unsigned int address, unsigned short port)
{
    m_address = address;
    if (port != NoPort)
        m_port = port;
}

void NetAddress::setBroadcast(unsigned short port)
{
    m_address = 0xFFFFFFFFu;
    m_port = port;
}

unsigned int NetAddress::getNetIp() const
{
    return htonl(m_address);
}

unsigned short NetAddress::getNetPort() const
{
    return htons(m_port);
}

bool NetAddress::isMulticast() const
{
    // The top four bits are 1110 exactly when the first number is 224 (0xE0) to 239 (0xEF).
    return (m_address >> 28) == 0xEu;
}

bool NetAddress::isBroadcast() const
{
    return (m_address & 0xFFu) == 0xFFu;
}

bool NetAddress::isLoopback() const
{
    return (m_address >> 24) == 127u;
}

std::string NetAddress::toString(bool withPort) const
{
    std::string text = Network::ipAddressToStdString(m_address);
    if (withPort)
        text += ':' + std::to_string(m_port);
    return text;
}
