/*
 * Pins down how NetAddress stores, prints, compares and converts an IPv4 address with its port.
 * Addresses go in as plain integers with the first dotted number in the highest byte, and the
 * tests check that order both in text and against the system's own conversion. The port value
 * 0xFFFF gets special attention, because it acts differently in the constructor and in setAddress.
 */
#include <os/net_address.h>

#include <gtest/gtest.h>

#include <QVariant>

#include <arpa/inet.h>

namespace {

TEST(NetAddress, PrintsDottedAddressMostSignificantByteFirst)
{
    // withPort is also the trace label, so a failing row shows its full text. The first row passes
    // port 0xFFFF and expects ":0".
    struct Case {
        unsigned int address;
        unsigned short port;
        char const* withoutPort;
        char const* withPort;
    };
    Case const cases[] = {
        {0x0A000001u, 0xFFFF, "10.0.0.1", "10.0.0.1:0"},
        {0xC0A8010Au, 37564, "192.168.1.10", "192.168.1.10:37564"},
        {0, 0, "0.0.0.0", "0.0.0.0:0"},
        {0xFFFFFFFFu, 65534, "255.255.255.255", "255.255.255.255:65534"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.withPort);
        NetAddress const address(c.address, c.port);
        EXPECT_EQ(address.toString(false), c.withoutPort);
        EXPECT_EQ(address.toString(true), c.withPort);
    }
}

TEST(NetAddress, PortFFFFMeansNoPort)
{
    // A new object has no earlier port to keep, so 0xFFFF becomes 0 here.
    EXPECT_EQ(NetAddress(0x0A000001u, 0xFFFF).getPort(), 0);

    NetAddress address(0x0A000001u, 80);
    address.setAddress(0x0A000002u, 0xFFFF);
    EXPECT_EQ(address.getIp(), 0x0A000002u);
    EXPECT_EQ(address.getPort(), 80);
    address.setAddress(0x0A000003u, 81);
    EXPECT_EQ(address.getPort(), 81);

    // These steps build on each other. Clearing the address keeps port 81, and clearing the port
    // as well makes the object equal to a default one.
    address.setAnyAddress();
    EXPECT_EQ(address.toString(true), "0.0.0.0:81");
    address.setAnyPort();
    EXPECT_EQ(address, NetAddress());
    address.setBroadcast(9);
    EXPECT_EQ(address.toString(true), "255.255.255.255:9");
}

TEST(NetAddress, GivesNetworkByteOrderForTheSystem)
{
    NetAddress const address(0xC0A80102u, 0x1234);
    in_addr expected{};
    // inet_pton writes the bytes in network order, so the comparison holds whatever the byte order
    // of the machine.
    ASSERT_EQ(inet_pton(AF_INET, "192.168.1.2", &expected), 1);
    EXPECT_EQ(address.getNetIp(), expected.s_addr);
    EXPECT_EQ(address.getNetPort(), htons(0x1234));
}

TEST(NetAddress, ClassifiesAddresses)
{
    struct Case {
        unsigned int address;
        bool multicast;
        bool broadcast;
        bool loopback;
    };
    Case const cases[] = {
        {0xE0000001u, true, false, false},  // 224.0.0.1
        {0xEFFFFFFEu, true, false, false},  // 239.255.255.254
        {0xDFFFFFFEu, false, false, false}, // 223.255.255.254
        {0xF0000000u, false, false, false}, // 240.0.0.0
        {0x0A0000FFu, false, true, false},  // 10.0.0.255: only the last number counts
        {0xFFFFFF00u, false, false, false}, // 255.255.255.0
        {0x7F000001u, false, false, true},  // 127.0.0.1
        {0x7FFFFFFFu, false, true, true},   // 127.255.255.255
        {0x80000001u, false, false, false}, // 128.0.0.1
    };
    for (Case const& c : cases) {
        NetAddress const address(c.address, 0);
        SCOPED_TRACE(address.toString(false));
        EXPECT_EQ(address.isMulticast(), c.multicast);
        EXPECT_EQ(address.isBroadcast(), c.broadcast);
        EXPECT_EQ(address.isLoopback(), c.loopback);
    }
}

TEST(NetAddress, OrdersByAddressThenPortAndTravelsInVariants)
{
    // Port 9 against 1 would give the opposite answer, so this shows that the address decides
    // first.
    EXPECT_LT(NetAddress(1, 9), NetAddress(2, 1));
    EXPECT_LT(NetAddress(1, 1), NetAddress(1, 2));
    EXPECT_FALSE(NetAddress(1, 2) < NetAddress(1, 2));
    EXPECT_NE(NetAddress(1, 2), NetAddress(1, 3));

    QVariant const value = QVariant::fromValue(NetAddress(0x0A000001u, 5));
    EXPECT_STREQ(value.typeName(), "NetAddress");
    EXPECT_EQ(value.value<NetAddress>(), NetAddress(0x0A000001u, 5));
}

} // namespace
