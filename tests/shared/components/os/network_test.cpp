/*
 * Tests the Network functions in two groups. The first works on numbers alone: masks, prefix
 * lengths, address classes, and the checks that correct or reject IP settings. The second reads
 * the machine's real interfaces through a list that Network::initialise fills and Network::cleanup
 * empties, and compares it with what Qt reports. That list is shared by the whole process, so
 * those tests run in a fixture that empties it before and after each one.
 */
#include <os/network.h>

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QString>

#include <cstdio>
#include <string>

namespace {

unsigned int ip(char const* dotted)
{
    return QHostAddress(QString::fromLatin1(dotted)).toIPv4Address();
}

std::string hex(unsigned int value)
{
    // Eleven characters hold "0x", eight hex digits and the ending null.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

TEST(Network, ConvertsBetweenMasksAndPrefixLengths)
{
    struct Case {
        unsigned int mask;
        unsigned char prefix;
    };
    // A prefix of 255 is the answer for a mask whose one bits do not form a single run from the
    // top. 0xFF00FF00 has a hole and 0x00FFFFFF starts with zeros, so both give 255, while 0 is a
    // proper mask of length 0.
    Case const cases[] = {
        {0xFFFFFF00u, 24}, {0xFF00FF00u, 255}, {0, 0},          {0xFFFFFFFFu, 32},
        {0x80000000u, 1},  {0xFFFFFFFEu, 31}, {0x00FFFFFFu, 255}, {0x00000001u, 255},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(hex(c.mask));
        // The casts make a failure print numbers; an unsigned char would be printed as a
        // character.
        EXPECT_EQ(int(Network::getCidrRoutingPrefix(c.mask)), int(c.prefix));
    }

    EXPECT_EQ(Network::buildSubnetMask(0), 0u);
    EXPECT_EQ(Network::buildSubnetMask(1), 0x80000000u);
    EXPECT_EQ(Network::buildSubnetMask(24), 0xFFFFFF00u);
    EXPECT_EQ(Network::buildSubnetMask(31), 0xFFFFFFFEu);
    EXPECT_EQ(Network::buildSubnetMask(32), 0xFFFFFFFFu);
    // A length above 32 is treated as 32 instead of shifting out of range.
    EXPECT_EQ(Network::buildSubnetMask(40), 0xFFFFFFFFu);
    // Going from length to mask and back must return the same length for 0 to 32, including both
    // ends, where a plain shift by 32 would be undefined.
    for (unsigned int prefix = 0; prefix <= 32; ++prefix)
        EXPECT_EQ(Network::getCidrRoutingPrefix(Network::buildSubnetMask(prefix)), prefix);
}

TEST(Network, ClassifiesAddressesAndGivesClassMasks)
{
    struct Case {
        char const* address;
        Network::AddressClass addressClass;
        unsigned int mask;
    };
    // The first number decides the class: up to 127 is A, 128 to 191 is B, 192 to 223 is C, and
    // the rest is ClassOther, which has no mask and gives 0.
    Case const cases[] = {
        {"0.0.0.0", Network::ClassA, 0xFF000000u},     {"127.255.255.255", Network::ClassA, 0xFF000000u},
        {"128.0.0.0", Network::ClassB, 0xFFFF0000u},   {"191.255.0.1", Network::ClassB, 0xFFFF0000u},
        {"192.0.0.0", Network::ClassC, 0xFFFFFF00u},   {"223.255.255.255", Network::ClassC, 0xFFFFFF00u},
        {"224.0.0.1", Network::ClassOther, 0},         {"255.255.255.255", Network::ClassOther, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(Network::getAddressClass(ip(c.address)), c.addressClass);
        EXPECT_EQ(Network::getClassSubnetMask(c.addressClass), c.mask);
    }
    EXPECT_EQ(Network::ipAddressToStdString(ip("192.168.1.20")), "192.168.1.20");
}

TEST(Network, ValidatesAndCorrectsIPSettings)
{
    // mask and gateway are both input and output of the call, so each row also holds their values
    // afterwards. The errors column lists only the bits the call itself adds.
    struct Case {
        char const* name;
        char const* address;
        char const* mask;
        char const* gateway;
        bool valid;
        unsigned int errors;
        char const* maskAfter;
        char const* gatewayAfter;
    };
    Case const cases[] = {
        {"usable as given", "192.168.1.10", "255.255.255.0", "192.168.1.1", true, 0, "255.255.255.0", "192.168.1.1"},
        {"mask widened to the class, gateway outside replaced", "192.168.1.10", "255.255.0.0", "10.0.0.1", true, 0,
         "255.255.255.0", "192.168.1.10"},
        {"gateway is the subnet's broadcast", "192.168.1.10", "255.255.255.0", "192.168.1.255", false, 0x20,
         "255.255.255.0", "192.168.1.255"},
        {"gateway is the subnet itself", "192.168.1.10", "255.255.255.0", "192.168.1.0", false, 0x20, "255.255.255.0",
         "192.168.1.0"},
        {"multicast address", "224.0.0.1", "255.255.255.0", "224.0.0.2", false, 0x04, "255.255.255.0", "224.0.0.2"},
        {"no address", "0.0.0.0", "255.0.0.0", "10.0.0.1", false, 0x01, "255.0.0.0", "10.0.0.1"},
        {"loopback", "127.0.0.1", "255.0.0.0", "127.0.0.2", false, 0x02, "255.0.0.0", "127.0.0.2"},
        {"class network address", "10.0.0.0", "255.0.0.0", "10.0.0.1", false, 0x08, "255.0.0.0", "10.0.0.1"},
        {"class broadcast address", "172.16.255.255", "255.255.255.0", "172.16.255.1", false, 0x10, "255.255.255.0",
         "172.16.255.1"},
        {"longer mask than the class kept", "10.1.2.3", "255.255.255.0", "10.1.2.254", true, 0, "255.255.255.0",
         "10.1.2.254"},
        {"holes in the mask fall back to the class", "10.1.2.3", "255.255.0.255", "10.7.7.7", true, 0, "255.0.0.0",
         "10.7.7.7"},
        {"gateway outside a longer mask", "10.1.2.3", "255.255.255.0", "10.1.3.1", true, 0, "255.255.255.0",
         "10.1.2.3"},
        {"all-ones mask with its own address as gateway", "10.1.2.3", "255.255.255.255", "10.1.2.3", false, 0x20,
         "255.255.255.255", "10.1.2.3"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned int mask = ip(c.mask);
        unsigned int gateway = ip(c.gateway);
        // Starts with a bit that no row expects, to prove that errors are added to the caller's
        // value and do not overwrite it.
        unsigned int errors = 0x80000000u;
        EXPECT_EQ(Network::validateIPSettings(ip(c.address), mask, gateway, &errors), c.valid);
        EXPECT_EQ(errors, 0x80000000u | c.errors) << "earlier bits are kept";
        EXPECT_EQ(Network::ipAddressToStdString(mask), c.maskAfter);
        EXPECT_EQ(Network::ipAddressToStdString(gateway), c.gatewayAfter);

        // Fresh copies are needed because the first call may have corrected mask and gateway. The
        // second call shows that the error output is optional and that the result does not depend
        // on it.
        unsigned int mask2 = ip(c.mask);
        unsigned int gateway2 = ip(c.gateway);
        EXPECT_EQ(Network::validateIPSettings(ip(c.address), mask2, gateway2, nullptr), c.valid);
    }
}

TEST(Network, ChecksGateways)
{
    struct Case {
        char const* gateway;
        bool valid;
    };
    // A gateway must lie in the subnet and be neither its first nor its last address. The host's
    // own address is refused here, although validateIPSettings puts that same address in place of
    // a gateway outside the subnet.
    Case const cases[] = {
        {"192.168.1.1", true},    {"192.168.1.10", false}, // the address itself
        {"192.168.1.0", false},   {"192.168.1.255", false}, {"192.168.2.1", false}, {"0.0.0.0", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.gateway);
        EXPECT_EQ(Network::isValidGateway(ip("192.168.1.10"), 0xFFFFFF00u, ip(c.gateway)), c.valid);
    }
}

// Interfaces pile up when initialise runs again, so entries left by one test would spoil the
// counts of the next. Cleaning up on both sides keeps each test independent of the order they run
// in.
class NetworkInterfaces : public ::testing::Test
{
protected:
    void SetUp() override { Network::cleanup(); }
    void TearDown() override { Network::cleanup(); }
};

TEST_F(NetworkInterfaces, QueriesOutOfRangeGiveNothing)
{
    ASSERT_TRUE(Network::initialise());
    // The count is the first index past the end, so this works on a machine with any number of
    // interfaces, even none.
    unsigned int const beyond = Network::getNumberInterfaces();
    std::string name = "kept";
    EXPECT_FALSE(Network::getInterfaceName(beyond, name));
    // A failed lookup must leave the caller's string as it was.
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(Network::getInterfaceIp(beyond), 0u);
    EXPECT_EQ(Network::getInterfaceSubnetMask(beyond), 0u);
    EXPECT_EQ(Network::getInterfaceGateway(beyond), 0u);
    EXPECT_FALSE(Network::isInterfaceConnected(beyond));
    EXPECT_EQ(Network::getInterfaceMacAddress(beyond), MacAddress());
    // Unlike the other queries, this one answers true for an index that does not exist.
    EXPECT_TRUE(Network::isOnSameNetwork(ip("8.8.8.8"), beyond));
    EXPECT_FALSE(Network::hasValidGateway(beyond));
    EXPECT_EQ(Network::findInterfaceByName("no such interface [0.0.0.0]"), Network::NotFound);
    // The check relies on no interface of the machine having this hardware address.
    MacAddress unknown;
    unknown.bytes = {0x02, 0xAB, 0xCD, 0xEF, 0x01, 0x23};
    EXPECT_EQ(Network::getInterfaceIdx(unknown), Network::NotFound);
}

// The callback receives no context pointer, so a global flag is the way for it to report back to
// the test.
bool g_netEventReported = false;

void recordNetEvent(unsigned int, Network::NetEvent)
{
    g_netEventReported = true;
}

// The desktop never configures interfaces: the calls fail and change nothing
// of what the list reports.
TEST_F(NetworkInterfaces, InterfaceConfigurationIsRefusedWithoutEffect)
{
    ASSERT_TRUE(Network::initialise());
    unsigned int const count = Network::getNumberInterfaces();
    // Covers the first entry and the first index past the end. On a machine without interfaces
    // both are 0, and the expectations still hold.
    for (unsigned int index : {0u, count}) {
        SCOPED_TRACE(index);
        unsigned int const address = Network::getInterfaceIp(index);
        EXPECT_EQ(Network::getInterfaceDHCPServer(index), 0u);
        EXPECT_FALSE(Network::configureInterface(index, Network::InterfaceConfig(), recordNetEvent));
        EXPECT_FALSE(Network::haltInterface(index));
        // The override has no result to check, so its lack of effect is seen in the unchanged
        // address below.
        Network::overrideLinkState(index, false);
        EXPECT_EQ(Network::getInterfaceIp(index), address);
    }
    EXPECT_EQ(Network::getNumberInterfaces(), count);
    EXPECT_FALSE(g_netEventReported);
}

// The system's own interface list, read by Qt, is the reference: every IPv4
// interface but loopback appears with its address, mask and hardware address.
TEST_F(NetworkInterfaces, ListsTheMachinesIPv4InterfacesWithoutLoopback)
{
    ASSERT_TRUE(Network::initialise());
    // Counts IPv4 addresses and not interfaces: a card with two IPv4 addresses adds 2, and one
    // with only IPv6 adds nothing.
    unsigned int expected = 0;
    for (QNetworkInterface const& qtInterface : QNetworkInterface::allInterfaces()) {
        if (qtInterface.flags() & QNetworkInterface::IsLoopBack)
            continue;
        for (QNetworkAddressEntry const& entry : qtInterface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                ++expected;
        }
    }
    ASSERT_EQ(Network::getNumberInterfaces(), expected);

    for (unsigned int i = 0; i < Network::getNumberInterfaces(); ++i) {
        std::string name;
        ASSERT_TRUE(Network::getInterfaceName(i, name));
        SCOPED_TRACE(name);
        unsigned int const address = Network::getInterfaceIp(i);
        std::string const suffix = " [" + Network::ipAddressToStdString(address) + "]";
        // Must stop the test on failure: with a shorter name the unsigned subtraction below would
        // wrap round and substr would throw.
        ASSERT_GT(name.size(), suffix.size());
        EXPECT_EQ(name.substr(name.size() - suffix.size()), suffix);
        // The lookup returns the first match, so an entry whose name occurred earlier gives a
        // smaller index than its own.
        EXPECT_LE(Network::findInterfaceByName(name), i);
        EXPECT_EQ(Network::getInterfaceGateway(i), 0u);
        EXPECT_FALSE(Network::hasValidGateway(i));
        EXPECT_TRUE(Network::isOnSameNetwork(address, i));

        // An extra address can carry a label such as "eth0:1". Qt knows only the interface, so the
        // text from the colon on is cut off; without a colon, find gives npos and the whole name
        // stays.
        std::string const systemName = name.substr(0, name.size() - suffix.size());
        QNetworkInterface const qtInterface =
            QNetworkInterface::interfaceFromName(QString::fromStdString(systemName.substr(0, systemName.find(':'))));
        ASSERT_TRUE(qtInterface.isValid());
        // An interface can have several addresses, so the mask is compared only with the entry
        // that has the same address. The flag catches the case where none matches.
        bool found = false;
        for (QNetworkAddressEntry const& entry : qtInterface.addressEntries()) {
            if (entry.ip().toIPv4Address() == address) {
                found = true;
                EXPECT_EQ(Network::getInterfaceSubnetMask(i), entry.netmask().toIPv4Address());
            }
        }
        EXPECT_TRUE(found);
        // Both flags are required: an interface that is enabled but has no link is up without
        // running, and counts as not connected.
        QNetworkInterface::InterfaceFlags const upAndRunning =
            QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
        EXPECT_EQ(Network::isInterfaceConnected(i), (qtInterface.flags() & upAndRunning) == upAndRunning);

        MacAddress const mac = Network::getInterfaceMacAddress(i);
        // Builds the form Qt uses, capital hex pairs with colons between them. The empty check
        // leaves out the colon before the first pair.
        QString hardware;
        for (unsigned char byte : mac.bytes)
            hardware += QString::asprintf("%s%02X", hardware.isEmpty() ? "" : ":", byte);
        // Interfaces without a hardware address, such as some tunnels, are expected to hold a
        // default MacAddress.
        if (qtInterface.hardwareAddress().isEmpty())
            EXPECT_EQ(mac, MacAddress());
        else
            EXPECT_EQ(hardware.toStdString(), qtInterface.hardwareAddress().toStdString());
        // Entries of one interface share a hardware address, and the search gives the first of
        // them, so the index can be lower than i.
        EXPECT_LE(Network::getInterfaceIdx(mac), i);
    }
    // There is one hardware address for each entry, with repeated ones kept.
    EXPECT_EQ(Network::getMacAddresses().size(), Network::getNumberInterfaces());
}

TEST_F(NetworkInterfaces, InitialisingTwiceListsEveryInterfaceTwiceUntilCleanup)
{
    ASSERT_TRUE(Network::initialise());
    unsigned int const count = Network::getNumberInterfaces();
    ASSERT_TRUE(Network::initialise());
    // A second initialise appends to the list and does not replace it, so code that wants a fresh
    // list has to call cleanup first.
    ASSERT_EQ(Network::getNumberInterfaces(), 2 * count);
    for (unsigned int i = 0; i < count; ++i) {
        std::string first;
        std::string second;
        Network::getInterfaceName(i, first);
        // The second round lists the interfaces in the same order, so entry i appears again at
        // count + i.
        Network::getInterfaceName(count + i, second);
        EXPECT_EQ(first, second);
        // Looking up a repeated name gives one and the same index, whichever copy the name came
        // from.
        EXPECT_EQ(Network::findInterfaceByName(second), Network::findInterfaceByName(first));
    }
    Network::cleanup();
    EXPECT_EQ(Network::getNumberInterfaces(), 0u);
}

} // namespace
