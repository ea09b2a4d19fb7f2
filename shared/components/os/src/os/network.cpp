/*
 * Keeps a process-wide list of IPv4 interfaces and answers queries about them by index. initialise
 * fills the list from getifaddrs; the address, mask, gateway and link queries then ask the system
 * again and update the record before answering, while the names stay as first listed. Records are
 * only appended, so an index keeps its meaning until cleanup empties the list. The class, mask and
 * settings helpers work on their arguments alone and need no list.
 */
#include "network.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

namespace {

struct Interface {
    std::string systemName;
    // The system name followed by " [address]".
    std::string name;
    unsigned int address = 0;
    unsigned int mask = 0;
    unsigned int gateway = 0;
    bool connected = false;
};

std::vector<Interface>& interfaces()
{
    static std::vector<Interface> list;
    return list;
}

// Owns a list from getifaddrs; empty when the system could not be asked.
class InterfaceAddresses
{
public:
    InterfaceAddresses()
    {
        if (getifaddrs(&m_list) != 0)
            m_list = nullptr;
    }
    ~InterfaceAddresses()
    {
        if (m_list)
            freeifaddrs(m_list);
    }
    InterfaceAddresses(InterfaceAddresses const&) = delete;
    InterfaceAddresses& operator=(InterfaceAddresses const&) = delete;

    bool isValid() const { return m_list != nullptr; }
    ifaddrs const* first() const { return m_list; }

private:
    ifaddrs* m_list = nullptr;
};

unsigned int hostOrderAddress(sockaddr const* address)
{
    // Gives 0 for a null pointer or another address family, so callers can pass the optional
    // fields of an ifaddrs entry unchecked.
    if (!address || address->sa_family != AF_INET)
        return 0;
    sockaddr_in inet;
    std::memcpy(&inet, address, sizeof inet);
    return ntohl(inet.sin_addr.s_addr);
}

bool isListedInterface(ifaddrs const* entry)
{
    // ifa_addr is null for an interface without an address, so it is tested before the family is
    // read.
    return entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET && !(entry->ifa_flags & IFF_LOOPBACK);
}

void readState(ifaddrs const* entry, Interface& record)
{
    unsigned int const upAndRunning = IFF_UP | IFF_RUNNING;
    // An enabled interface without a link has IFF_UP but not IFF_RUNNING, so both bits must be
    // set, not just one of them.
    record.connected = (entry->ifa_flags & upAndRunning) == upAndRunning;
    record.address = hostOrderAddress(entry->ifa_addr);
    record.mask = hostOrderAddress(entry->ifa_netmask);
}

// Updates the record from the first listed entry of the same system name;
// without one the record keeps its values.
void refresh(Interface& record)
{
    InterfaceAddresses const list;
    for (ifaddrs const* entry = list.first(); entry; entry = entry->ifa_next) {
        if (isListedInterface(entry) && record.systemName == entry->ifa_name) {
            readState(entry, record);
            return;
        }
    }
}

// Returns null for an index out of range. The pointer leads into the vector, so it must not be
// kept across initialise or cleanup, which can move or destroy the records.
Interface* refreshedInterface(unsigned int index)
{
    if (index >= interfaces().size())
        return nullptr;
    Interface& record = interfaces()[index];
    refresh(record);
    return &record;
}

// An address label such as "eth0:1" names an extra address of the device
// "eth0", which holds the hardware address.
std::string deviceName(std::string const& systemName)
{
    // Without a colon find returns npos and substr takes the whole name: "eth0:1" gives "eth0",
    // and "eth0" stays as it is.
    return systemName.substr(0, systemName.find(':'));
}

// Counts the one bits from the top down to the first zero: 0xFFFFFF00 gives 24, 0xFF00FF00 gives
// 8. Testing count < 32 first keeps the shift within the width of the type.
unsigned int leadingOnes(unsigned int mask)
{
    unsigned int count = 0;
    while (count < 32 && (mask & (0x80000000u >> count)))
        ++count;
    return count;
}

} // namespace

bool Network::initialise()
{
    InterfaceAddresses const list;
    for (ifaddrs const* entry = list.first(); entry; entry = entry->ifa_next) {
        if (!isListedInterface(entry))
            continue;
        Interface record;
        record.systemName = entry->ifa_name;
        readState(entry, record);
        // The name holds the address at listing time. refresh leaves it alone, so a name handed
        // out earlier is still found after the interface's address has changed.
        record.name = record.systemName + " [" + ipAddressToStdString(record.address) + "]";
        interfaces().push_back(std::move(record));
    }
    return true;
}

void Network::cleanup()
{
    interfaces().clear();
}

unsigned int Network::getNumberInterfaces()
{
    return static_cast<unsigned int>(interfaces().size());
}

bool Network::getInterfaceName(unsigned int index, std::string& name)
{
    if (index >= interfaces().size())
        return false;
    name = interfaces()[index].name;
    return true;
}

unsigned int Network::findInterfaceByName(std::string const& name)
{
    std::vector<Interface> const& list = interfaces();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name)
            return static_cast<unsigned int>(i);
    }
    return NotFound;
}

unsigned int Network::getInterfaceIp(unsigned int index)
{
    Interface const* record = refreshedInterface(index);
    return record ? record->address : 0;
}

unsigned int Network::getInterfaceSubnetMask(unsigned int index)
{
    Interface const* record = refreshedInterface(index);
    return record ? record->mask : 0;
}

unsigned int Network::getInterfaceGateway(unsigned int index)
{
    Interface const* record = refreshedInterface(index);
    return record ? record->gateway : 0;
}

bool Network::isInterfaceConnected(unsigned int index)
{
    Interface const* record = refreshedInterface(index);
    return record && record->connected;
}

MacAddress Network::getInterfaceMacAddress(unsigned int index)
{
    MacAddress mac;
    if (index >= interfaces().size())
        return mac;
    std::string const device = deviceName(interfaces()[index].systemName);
    InterfaceAddresses const list;
    for (ifaddrs const* entry = list.first(); entry; entry = entry->ifa_next) {
        // Linux reports the hardware address in a separate AF_PACKET entry under the device's
        // name, so the system's list is searched again instead of using the IPv4 record.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || device != entry->ifa_name)
            continue;
        sockaddr_ll link;
        std::memcpy(&link, entry->ifa_addr, sizeof link);
        // Only a six-byte hardware address fits; with another length the result stays all zero.
        // The first matching entry decides either way.
        if (link.sll_halen == mac.bytes.size())
            std::memcpy(mac.bytes.data(), link.sll_addr, mac.bytes.size());
        break;
    }
    return mac;
}

std::list<MacAddress> Network::getMacAddresses()
{
    std::list<MacAddress> macs;
    // One element for each record keeps positions equal to interface indexes, so "eth0" and
    // "eth0:1" yield the same hardware address twice.
    for (unsigned int i = 0; i < getNumberInterfaces(); ++i)
        macs.push_back(getInterfaceMacAddress(i));
    return macs;
}

unsigned int Network::getInterfaceIdx(MacAddress const& mac)
{
    for (unsigned int i = 0; i < getNumberInterfaces(); ++i) {
        if (getInterfaceMacAddress(i) == mac)
            return i;
    }
    return NotFound;
}

bool Network::isOnSameNetwork(unsigned int address, unsigned int index)
{
    unsigned int const mask = getInterfaceSubnetMask(index);
    return (address & mask) == (getInterfaceIp(index) & mask);
}

bool Network::hasValidGateway(unsigned int index)
{
    // The gateway is 0 here, which makes its host part 0 as well, so the result is false.
    return isValidGateway(getInterfaceIp(index), getInterfaceSubnetMask(index), getInterfaceGateway(index));
}

bool Network::isValidGateway(unsigned int address, unsigned int mask, unsigned int gateway)
{
    unsigned int const hostBits = ~mask;
    unsigned int const host = gateway & hostBits;
    return gateway != address && host != 0 && host != hostBits && ((gateway ^ address) & mask) == 0;
}

// The leading bits decide: 0 is class A (first number 0 to 127), 10 is B (128 to 191), 110 is C
// (192 to 223).
Network::AddressClass Network::getAddressClass(unsigned int address)
{
    if ((address & 0x80000000u) == 0)
        return ClassA;
    if ((address & 0xC0000000u) == 0x80000000u)
        return ClassB;
    if ((address & 0xE0000000u) == 0xC0000000u)
        return ClassC;
    return ClassOther;
}

unsigned int Network::getClassSubnetMask(AddressClass addressClass)
{
    switch (addressClass) {
    case ClassA:
        return 0xFF000000u;
    case ClassB:
        return 0xFFFF0000u;
    case ClassC:
        return 0xFFFFFF00u;
    case ClassOther:
        break;
    }
    return 0;
}

unsigned char Network::getCidrRoutingPrefix(unsigned int mask)
{
    unsigned int const ones = leadingOnes(mask);
    // Shifting out the leading ones must leave nothing: 0xFF00FF00 has 8 of them and leaves
    // 0x00FF0000, so it gives 255. A full mask skips the test, as a shift by 32 is undefined.
    if (ones < 32 && (mask << ones) != 0)
        return 255;
    return static_cast<unsigned char>(ones);
}

unsigned int Network::buildSubnetMask(unsigned char prefixLength)
{
    if (prefixLength >= 32)
        return 0xFFFFFFFFu;
    // Handled apart because the shift below would be by 32, which is undefined. A prefix of 24
    // shifts by 8 and gives 0xFFFFFF00.
    if (prefixLength == 0)
        return 0;
    return 0xFFFFFFFFu << (32 - prefixLength);
}

bool Network::validateIPSettings(unsigned int address, unsigned int& mask, unsigned int& gateway, unsigned int* errors)
{
    // Bits are only added, so the caller sets *errors to 0 beforehand. Each failure returns at
    // once, so one call reports at most one problem.
    auto fail = [errors](unsigned int bit) {
        if (errors)
            *errors |= bit;
        return false;
    };

    if (address == 0)
        return fail(InvalidAddress);
    if ((address >> 24) == 127u)
        return fail(LoopbackAddress);
    AddressClass const addressClass = getAddressClass(address);
    if (addressClass == ClassOther)
        return fail(UnknownClass);
    unsigned int const classMask = getClassSubnetMask(addressClass);
    unsigned int const classHost = address & ~classMask;
    if (classHost == 0)
        return fail(LocalAddress);
    if (classHost == ~classMask)
        return fail(BroadcastAddress);

    if ((mask & classMask) != classMask)
        mask = classMask;
    unsigned int const ones = leadingOnes(mask);
    unsigned int const hostMask = ones >= 32 ? 0 : 0xFFFFFFFFu >> ones;
    if (mask & hostMask)
        mask = classMask;

    if ((gateway ^ address) & mask) {
        gateway = address;
        return true;
    }
    unsigned int const gatewayHost = gateway & hostMask;
    if (gatewayHost == 0 || gatewayHost == hostMask)
        return fail(InvalidGateway);
    return true;
}

std::string Network::ipAddressToStdString(unsigned int address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xFFu, (address >> 8) & 0xFFu,
                  address & 0xFFu);
    return text;
}

unsigned int Network::getInterfaceDHCPServer(unsigned int)
{
    return 0;
}

bool Network::configureInterface(unsigned int, InterfaceConfig const&, NetEventCallback)
{
    return false;
}

bool Network::haltInterface(unsigned int)
{
    return false;
}

void Network::overrideLinkState(unsigned int, bool)
{
}
