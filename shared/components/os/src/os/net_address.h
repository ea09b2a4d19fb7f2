#pragma once

#include <QMetaType>

#include <cstdint>
#include <string>

// An IPv4 endpoint: address and port, both kept in host byte order (the first
// dotted number is the address's most significant byte). A plain value passed
// between the socket layer, the processor connection and discovery; usable on
// any thread.
class NetAddress
{
public:
    // A port of 0xFFFF given to the constructor or to setAddress stands for
    // "no port": the constructor then gives port 0, setAddress keeps the port.
    static constexpr unsigned short NoPort = 0xFFFF;

    NetAddress() = default;
    NetAddress(unsigned int address, unsigned short port);

    void setAddress(unsigned int address, unsigned short port);
    void setPort(unsigned short port) { m_port = port; }
    void setAnyAddress() { m_address = 0; }
    void setAnyPort() { m_port = 0; }
    // 255.255.255.255 with the given port.
    void setBroadcast(unsigned short port);

    unsigned int getIp() const { return m_address; }
    unsigned short getPort() const { return m_port; }
    // Address and port in network byte order, as sockaddr_in holds them.
    unsigned int getNetIp() const;
    unsigned short getNetPort() const;

    // 224.0.0.0 to 239.255.255.255.
    bool isMulticast() const;
    // Only the last dotted number is tested: it is 255.
    bool isBroadcast() const;
    // The first dotted number is 127.
    bool isLoopback() const;

    // "a.b.c.d", followed by ":port" when withPort is true.
    std::string toString(bool withPort) const;

    // Ordered by address, then port.
    friend bool operator==(NetAddress const& a, NetAddress const& b)
    {
        return a.m_address == b.m_address && a.m_port == b.m_port;
    }
    friend bool operator!=(NetAddress const& a, NetAddress const& b) { return !(a == b); }
    friend bool operator<(NetAddress const& a, NetAddress const& b)
    {
        return a.m_address != b.m_address ? a.m_address < b.m_address : a.m_port < b.m_port;
    }

private:
    std::uint16_t m_port = 0;
    std::uint32_t m_address = 0;
};

Q_DECLARE_METATYPE(NetAddress)
