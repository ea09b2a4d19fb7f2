#pragma once

#include "mac_address.h"

#include <list>
#include <string>

// The machine's IPv4 network interfaces, listed once at start-up of the remote
// client, with per-interface queries, and pure helpers for address classes,
// subnet masks and the validation of typed IP settings. All addresses and
// masks are unsigned 32-bit in host order. The list is process-wide and
// unguarded: it is built, read and cleaned up on the main thread.
class Network
{
public:
    enum AddressClass {
        ClassA = 0,
        ClassB = 1,
        ClassC = 2,
        // Multicast and reserved: 224.0.0.0 and above.
        ClassOther = 3,
    };

    // Problem bits of validateIPSettings.
    enum IPSettingsError : unsigned int {
        InvalidAddress = 0x01,
        LoopbackAddress = 0x02,
        UnknownClass = 0x04,
        LocalAddress = 0x08,
        BroadcastAddress = 0x10,
        InvalidGateway = 0x20,
    };

    static constexpr unsigned int NotFound = 0xFFFFFFFFu;

    // The settings and the events of configuring an interface, which only a
    // processor's own system does; the desktop has nothing to hold in them.
    struct InterfaceConfig
    {
    };
    struct NetEvent
    {
    };
    using NetEventCallback = void (*)(unsigned int index, NetEvent event);

    Network() = delete;

    // Appends every IPv4 interface except loopback to the list, in the order
    // the system reports them; a second call without cleanup() lists them
    // again. True also when the system cannot be asked (the list then stays).
    static bool initialise();
    static void cleanup();

    static unsigned int getNumberInterfaces();
    // The decorated name, e.g. "eth0 [192.168.1.20]"; false for an index out
    // of range, leaving the string alone.
    static bool getInterfaceName(unsigned int index, std::string& name);
    // The index of the first interface with that decorated name, or NotFound.
    static unsigned int findInterfaceByName(std::string const& name);

    // Each reads the interface's current state first; 0 or false for an index
    // out of range. No gateway is read: the gateway is always 0.
    static unsigned int getInterfaceIp(unsigned int index);
    static unsigned int getInterfaceSubnetMask(unsigned int index);
    static unsigned int getInterfaceGateway(unsigned int index);
    // Up and running.
    static bool isInterfaceConnected(unsigned int index);

    // All zero when the interface or its hardware address is not found.
    static MacAddress getInterfaceMacAddress(unsigned int index);
    static std::list<MacAddress> getMacAddresses();
    // The index of the first interface with that hardware address, or NotFound.
    static unsigned int getInterfaceIdx(MacAddress const& mac);

    // Whether the address lies in the interface's subnet; true for an index
    // out of range, whose mask counts as 0.
    static bool isOnSameNetwork(unsigned int address, unsigned int index);
    static bool hasValidGateway(unsigned int index);
    // The gateway differs from the address, lies in its subnet and its host
    // part is neither 0 nor all host bits.
    static bool isValidGateway(unsigned int address, unsigned int mask, unsigned int gateway);

    static AddressClass getAddressClass(unsigned int address);
    // The class's natural mask; 0 for ClassOther.
    static unsigned int getClassSubnetMask(AddressClass addressClass);
    // The prefix length of a contiguous mask, 0 for the mask 0, 255 for a
    // mask that is not contiguous.
    static unsigned char getCidrRoutingPrefix(unsigned int mask);
    // The mask of that many leading one bits; 32 or more give all ones.
    static unsigned int buildSubnetMask(unsigned char prefixLength);

    // Whether address, mask and gateway are usable. The mask is replaced by
    // the address's class mask when it lacks bits of it or is not contiguous;
    // a gateway outside the subnet is replaced by the address itself. The
    // IPSettingsError bits of each problem are ORed into *errors when errors
    // is not null.
    static bool validateIPSettings(unsigned int address, unsigned int& mask, unsigned int& gateway,
                                   unsigned int* errors);

    // Interfaces are configured by the desktop's own system, never by this
    // program: these do nothing. No DHCP server is known (0); configuring
    // and halting report failure without calling the callback.
    static unsigned int getInterfaceDHCPServer(unsigned int index);
    static bool configureInterface(unsigned int index, InterfaceConfig const& config, NetEventCallback callback);
    static bool haltInterface(unsigned int index);
    static void overrideLinkState(unsigned int index, bool up);

    // "a.b.c.d", most significant byte first.
    static std::string ipAddressToStdString(unsigned int address);
};
