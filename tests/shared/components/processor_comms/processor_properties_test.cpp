#include "connected_properties_test.h"

#include <processor_comms/authentication_checker.h>
#include <processor_comms/processor_comms.h>
#include <processor_comms/processor_properties.h>
#include <processor_comms/processor_properties_packet.h>
#include <processor_comms/single_value_packet.h>

#include "qt_printers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Data = ProcessorProperties::Data;
using Types = std::vector<ProcessorCommsPacket::Type>;

// The process's communications, answering digest checks from a table.
class CheckingComms : public ProcessorComms, public AuthenticationChecker
{
public:
    explicit CheckingComms(ProcessorCommsDelegate* delegate) : ProcessorComms(delegate) { setInstance(this); }
    ~CheckingComms() override { setInstance(nullptr); }

    bool checkAuthentication(QByteArray const& digest) override { return digest == "right"; }
};

using ProcessorPropertiesTest = ConnectedPropertiesTest<CheckingComms>;

TEST_F(ProcessorPropertiesTest, NetworkSettingsCompareAddressesAndPort)
{
    Data const base;
    struct Case
    {
        char const* name;
        std::function<void(Data&)> edit;
        bool changed;
    } const cases[] = {
        {"same", [](Data&) {}, false},
        {"port set on one side", [](Data& d) { d.commsPort = 37564; }, true},
        {"user name", [](Data& d) { d.userName = QStringLiteral("Left"); }, false},
        {"dhcp", [](Data& d) { d.dhcpEnabled = !d.dhcpEnabled; }, true},
        {"address", [](Data& d) { d.ipAddress += 1; }, true},
        {"mask", [](Data& d) { d.subnetMask = 0xFFFF0000; }, true},
        {"gateway", [](Data& d) { d.defaultGateway = 1; }, true},
        {"log level", [](Data& d) { d.logLevel = ProcessorProps::Debug; }, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Data edited = base;
        c.edit(edited);
        EXPECT_EQ(ProcessorProperties::networkSettingsChanged(base, edited), c.changed);
        EXPECT_EQ(ProcessorProperties::get()->networkSettingsWillChange(edited), c.changed);
    }
    Data a = base, b = base;
    a.commsPort = 5000;
    b.commsPort = 5001;
    EXPECT_TRUE(ProcessorProperties::networkSettingsChanged(a, b));
}

TEST_F(ProcessorPropertiesTest, WithoutAProcessorNothingIsSentNorClaimed)
{
    ProcessorProperties& props = *ProcessorProperties::get();
    Data withPassword;
    withPassword.hasPassword = true;
    props = withPassword;
    // The cached flag follows only what the processor was told.
    EXPECT_FALSE(props.setAuthDigest(QByteArray()));
    EXPECT_TRUE(props.data().hasPassword);
    props = Data();
    EXPECT_FALSE(props.setAuthDigest(QByteArray(16, 'x')));
    EXPECT_FALSE(props.data().hasPassword);
    EXPECT_FALSE(props.commit());
    Data named;
    named.userName = QStringLiteral("Unsent");
    QSignalSpy changed(&props, &ProcessorProperties::changed);
    EXPECT_FALSE(props.commit(named));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(props.data().userName.isEmpty());
    props.resetToDefaults();
    EXPECT_TRUE(m_delegate.packets().empty());
}

TEST_F(ProcessorPropertiesTest, EditsReachTheConnectedProcessor)
{
    connectPeer();
    ProcessorProperties& props = *ProcessorProperties::get();
    Data named;
    named.userName = QStringLiteral("Stage");
    QSignalSpy changed(&props, &ProcessorProperties::changed);
    props = named;
    EXPECT_EQ(changed.count(), 1);

    props.setLogLevel(props.data().logLevel);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(received(), Types{ProcessorPropertiesPacket::TypeCode});

    props.resetToDefaults();
    EXPECT_EQ(received(), Types{ProcessorPropertiesPacket::TypeCode});
    EXPECT_EQ(props.data().userName, QStringLiteral("Stage"));

    // The pages hear of the new password flag.
    EXPECT_TRUE(props.setAuthDigest(QByteArray(16, 'd')));
    EXPECT_EQ(received(), Types{SetProcessorAuthPacket::TypeCode});
    EXPECT_TRUE(props.data().hasPassword);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_FALSE(changed.at(2).at(0).value<Data>().hasPassword);
    EXPECT_TRUE(changed.at(2).at(1).value<Data>().hasPassword);
    EXPECT_TRUE(props.commit());
    EXPECT_EQ(received(), Types{ProcessorPropertiesPacket::TypeCode});
    Data renamed = props.data();
    renamed.userName = QStringLiteral("Renamed");
    EXPECT_TRUE(props.commit(renamed));
    EXPECT_EQ(received(), Types{ProcessorPropertiesPacket::TypeCode});
    EXPECT_EQ(props.data().userName, QStringLiteral("Renamed"));
}

TEST_F(ProcessorPropertiesTest, DigestChecksGoToTheCommunications)
{
    EXPECT_TRUE(ProcessorProperties::get()->checkAuthentication("right"));
    EXPECT_FALSE(ProcessorProperties::get()->checkAuthentication("wrong"));
}

} // namespace
