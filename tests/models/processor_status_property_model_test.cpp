#include <models/processor_status/dropped_packets.h>
#include <models/processor_status/pc_processor_status_property_model.h>
#include <models/processor_status/pelgrave_processor_status_property_model.h>
#include <models/processor_status/processor_status_property.h>
#include <models/processor_status/w6_processor_status_property_model.h>
#include <models/processor_status/welk_processor_status_property_model.h>

#include <gorvik_widgets/notifications/notification_controller.h>
#include <halcyte_objects/processor/fan_health.h>
#include <halcyte_objects/processor/processor_status_texts.h>
#include <processor_comms/processor_status.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace P = ProcessorStatusProperty;

namespace {

enum class Family { W6, Pelgrave, Welk, Pc };

char const* familyName(Family family)
{
    switch (family) {
    case Family::W6:
        return "W6";
    case Family::Pelgrave:
        return "Pelgrave";
    case Family::Welk:
        return "Welk";
    case Family::Pc:
        return "Pc";
    }
    return "";
}

std::unique_ptr<ProcessorStatusPropertyModel> makeModel(Family family, ProcessorStatus& record)
{
    switch (family) {
    case Family::W6:
        return std::make_unique<W6ProcessorStatusPropertyModel>(record, nullptr);
    case Family::Pelgrave:
        return std::make_unique<PelgraveProcessorStatusPropertyModel>(record, nullptr);
    case Family::Welk:
        return std::make_unique<WelkProcessorStatusPropertyModel>(record, nullptr);
    case Family::Pc:
        return std::make_unique<PcProcessorStatusPropertyModel>(record, nullptr);
    }
    return nullptr;
}

// A new record of the family's own layout.
ProcessorStatus recordOf(Family family)
{
    ProcessorStatus record;
    switch (family) {
    case Family::W6:
        record.initialiseAsW6();
        break;
    case Family::Pelgrave:
        record.initialiseAsPelgrave();
        break;
    case Family::Welk:
        record.initialiseAsWelk();
        break;
    case Family::Pc:
        record.initialiseAsPc();
        break;
    }
    return record;
}

MacAddress mac(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint8_t e, std::uint8_t f)
{
    return MacAddress{{a, b, c, d, e, f}};
}

constexpr unsigned int shown = 0x3;
constexpr unsigned int hidden = 0x1;
constexpr unsigned int fault = 0x1003;

// The signals a model sent, in order: "V<id>" for valueChanged, "F<id>" for flagsChanged.
class SignalLog
{
public:
    explicit SignalLog(AbstractPropertyModel& model)
    {
        QObject::connect(&model, &AbstractPropertyModel::valueChanged, &m_context,
            [this](int id, QVariant const&) { m_entries.push_back("V" + std::to_string(id)); });
        QObject::connect(&model, &AbstractPropertyModel::flagsChanged, &m_context,
            [this](int id, AbstractPropertyModel::Flags) { m_entries.push_back("F" + std::to_string(id)); });
    }
    std::vector<std::string> take() { return std::exchange(m_entries, {}); }

private:
    QObject m_context;
    std::vector<std::string> m_entries;
};

// Builds an expected signal list from id lists and inclusive ranges.
class Expected
{
public:
    Expected& values(std::initializer_list<int> ids) { return add('V', ids); }
    Expected& valueRange(int first, int last) { return range('V', first, last); }
    Expected& flags(std::initializer_list<int> ids) { return add('F', ids); }
    Expected& flagRange(int first, int last) { return range('F', first, last); }
    std::vector<std::string> const& list() const { return m_list; }

private:
    Expected& add(char kind, std::initializer_list<int> ids)
    {
        for (int id : ids)
            m_list.push_back(kind + std::to_string(id));
        return *this;
    }
    Expected& range(char kind, int first, int last)
    {
        for (int id = first; id <= last; ++id)
            m_list.push_back(kind + std::to_string(id));
        return *this;
    }
    std::vector<std::string> m_list;
};

Expected baseEmitAll()
{
    Expected e;
    e.values({0, 1, 9, 10, 16, 17, 18, 19, 20, 21, 22, 23, 24, 51, 52, 53, 25, 26, 27, 44}).flags({21, 23});
    return e;
}

// Records what reaches the notification controller's listeners.
class NotificationLog
{
public:
    NotificationLog()
    {
        m_handle = NotificationController::installCallback(
            [this](QUuid const& id, NotificationController::SignalType type, void*) { m_entries.push_back({id, type}); },
            nullptr);
    }
    ~NotificationLog() { NotificationController::removeCallback(m_handle); }

    int count(QUuid const& id, NotificationController::SignalType type) const
    {
        int n = 0;
        for (auto const& entry : m_entries)
            n += entry.first == id && entry.second == type ? 1 : 0;
        return n;
    }
    bool empty() const { return m_entries.empty(); }

private:
    unsigned int m_handle = 0;
    std::vector<std::pair<QUuid, NotificationController::SignalType>> m_entries;
};

class ProcessorStatusModel : public ::testing::Test
{
protected:
    void SetUp() override { NotificationController::cleanup(); }
    void TearDown() override
    {
        NotificationController::cleanup();
        ProcessorStatus::setClock(nullptr);
    }

    ProcessorStatus m_engineRecord;
};

TEST_F(ProcessorStatusModel, EmitAllListsPerFamily)
{
    struct Case {
        Family family;
        Expected expected;
    };
    Case const cases[] = {
        {Family::W6,
            baseEmitAll()
                .values({2, 3, 4, 5, 6, 11, 12, 13, 30, 31, 32, 33, 45, 46, 48, 49})
                .valueRange(54, 65)
                .values({67})
                .valueRange(69, 72)
                .valueRange(77, 88)
                .flags({45, 46, 48, 49, 77, 87, 88})},
        {Family::Pelgrave,
            baseEmitAll()
                .values({2, 5, 11, 33, 45, 46, 48, 49})
                .valueRange(69, 72)
                .valueRange(83, 88)
                .flags({45, 46, 48, 49, 84, 85, 86})},
        {Family::Welk,
            baseEmitAll()
                .values({7, 8, 5, 11, 14, 15, 28, 29, 32})
                .valueRange(34, 42)
                .valueRange(45, 50)
                .valueRange(64, 76)
                .valueRange(83, 86)
                .valueRange(89, 93)
                .flagRange(37, 43)
                .flags({68})
                .flagRange(73, 76)
                .flagRange(45, 50)
                .flagRange(91, 93)},
        {Family::Pc, baseEmitAll()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(familyName(c.family));
        auto model = makeModel(c.family, m_engineRecord);
        SignalLog log(*model);
        ProcessorStatus received = recordOf(c.family);
        received.portCount = 255;
        model->setProcessorStatus(received);
        EXPECT_EQ(log.take(), c.expected.list());
        // A language change makes the views re-read the same properties.
        model->retranslate();
        EXPECT_EQ(log.take(), c.expected.list());
    }
}

// The port count is not bounded by the stream: the dropped-packet rows stop
// at those the family's block holds, so no id passes the last port's.
TEST_F(ProcessorStatusModel, EmitChangesListsStopAtTheBlocksRows)
{
    auto w6 = [](std::initializer_list<int> ports) {
        Expected e;
        e.values({30, 31, 32, 33, 44, 45, 46, 48, 49}).flags({45, 46, 48, 49}).values(ports).values({21, 23}).flags(
            {21, 23});
        return e;
    };
    auto pelgrave = [](std::initializer_list<int> ports) {
        Expected e;
        e.values({33, 44, 45, 46, 48, 49}).flags({45, 46, 48, 49}).values(ports).values({21, 23}).flags({21, 23});
        return e;
    };
    Expected welk;
    welk.values({28, 29, 32})
        .valueRange(34, 42)
        .values({44})
        .valueRange(45, 50)
        .flagRange(45, 50)
        .valueRange(83, 86)
        .valueRange(89, 93)
        .values({21, 23})
        .flags({21, 23});

    struct Case {
        Family family;
        quint8 portCount;
        Expected expected;
    };
    Case const cases[] = {
        {Family::W6, 0, w6({})},
        {Family::W6, 2, w6({83, 84})},
        {Family::W6, 6, w6({83, 84, 85, 86, 87, 88})},
        {Family::W6, 255, w6({83, 84, 85, 86, 87, 88})},
        {Family::Pelgrave, 1, pelgrave({83})},
        {Family::Pelgrave, 4, pelgrave({83, 84, 85, 86})},
        {Family::Pelgrave, 255, pelgrave({83, 84, 85, 86})},
        {Family::Welk, 255, welk},
        {Family::Pc, 255, Expected()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(familyName(c.family)) + " with ports " + std::to_string(c.portCount));
        m_engineRecord = recordOf(c.family);
        m_engineRecord.portCount = c.portCount;
        auto model = makeModel(c.family, m_engineRecord);
        SignalLog log(*model);
        model->emitChanges();
        EXPECT_EQ(log.take(), c.expected.list());
    }
}

TEST_F(ProcessorStatusModel, StorageFaultBelowATenthFree)
{
    struct Case {
        quint32 capacity;
        quint32 available;
        unsigned int flags;
    };
    Case const cases[] = {{1000, 99, fault}, {1000, 100, shown}, {0, 0, shown}, {10, 0, fault}, {0xFFFFFFFF, 0, fault}};
    for (Family family : {Family::W6, Family::Pelgrave, Family::Welk, Family::Pc}) {
        auto model = makeModel(family, m_engineRecord);
        for (Case const& c : cases) {
            SCOPED_TRACE(std::string(familyName(family)) + " " + std::to_string(c.capacity) + "/" +
                std::to_string(c.available));
            ProcessorStatus received = recordOf(family);
            received.userStorageCapacity = c.capacity;
            received.userStorageAvailable = c.available;
            received.systemStorageCapacity = c.capacity;
            received.systemStorageAvailable = c.available;
            model->setProcessorStatus(received);
            unsigned int const expected = family == Family::Pc ? shown : c.flags;
            EXPECT_EQ(unsigned(model->flags(P::UserStorageAvailable)), expected);
            EXPECT_EQ(unsigned(model->flags(P::SystemStorageAvailable)), expected);
            EXPECT_EQ(unsigned(model->flags(P::UserStorageCapacity)), shown);
            EXPECT_EQ(model->value(P::UserStorageAvailable), QVariant(uint(c.available)));
        }
    }
}

TEST_F(ProcessorStatusModel, FanFaultsAtTheirThresholds)
{
    struct Case {
        bool ok;
        quint16 rpm;
        unsigned int statusFlags;
        unsigned int speedFlags;
    };
    Case const cases[] = {{true, 999, shown, fault}, {true, 1000, shown, shown}, {false, 1000, fault, shown},
        {false, 0, fault, fault}};
    struct FamilyFans {
        Family family;
        int fans;
    };
    for (FamilyFans const f : {FamilyFans{Family::W6, 2}, FamilyFans{Family::Pelgrave, 2}, FamilyFans{Family::Welk, 3}}) {
        auto model = makeModel(f.family, m_engineRecord);
        for (Case const& c : cases) {
            // The last fan fails; the others run well.
            SCOPED_TRACE(std::string(familyName(f.family)) + " at " + std::to_string(c.rpm));
            ProcessorStatus received = recordOf(f.family);
            for (int fan = 0; fan < f.fans; ++fan) {
                bool const last = fan == f.fans - 1;
                bool const ok = last ? c.ok : true;
                quint16 const rpm = last ? c.rpm : 3000;
                if (f.family == Family::W6) {
                    received.w6.fanStatus[std::size_t(fan)] = ok;
                    received.w6.fanSpeed[std::size_t(fan)] = rpm;
                } else if (f.family == Family::Pelgrave) {
                    received.pelgrave.fanStatus[std::size_t(fan)] = ok;
                    received.pelgrave.fanSpeed[std::size_t(fan)] = rpm;
                } else {
                    received.welk.fanStatus[std::size_t(fan)] = ok;
                    received.welk.fanSpeed[std::size_t(fan)] = rpm;
                }
            }
            model->setProcessorStatus(received);
            int const lastSpeed = P::Fan1Speed + f.fans - 1;
            int const lastStatus = P::Fan1Status + f.fans - 1;
            EXPECT_EQ(unsigned(model->flags(lastSpeed)), c.speedFlags);
            EXPECT_EQ(unsigned(model->flags(lastStatus)), c.statusFlags);
            EXPECT_EQ(unsigned(model->flags(P::Fan1Speed)), shown);
            EXPECT_EQ(model->value(lastSpeed), QVariant(int(c.rpm)));
            EXPECT_EQ(model->value(lastStatus), QVariant(c.ok));

            std::vector<Hardware::SingleFanHealth> expected(std::size_t(f.fans));
            expected.back() = {!c.ok, c.rpm < 1000};
            EXPECT_EQ(model->fanHealth(), expected);
        }
    }
    EXPECT_TRUE(makeModel(Family::Pc, m_engineRecord)->fanHealth().empty());
}

TEST_F(ProcessorStatusModel, RowsHiddenByPortCountAndCards)
{
    struct Case {
        char const* name;
        Family family;
        void (*prepare)(ProcessorStatus&);
        std::vector<std::pair<int, unsigned int>> flags;
    };
    Case const cases[] = {
        {"W6, 4 ports", Family::W6, [](ProcessorStatus& s) { s.portCount = 4; },
            {{83, shown}, {86, shown}, {87, hidden}, {88, hidden}, {77, hidden}}},
        {"W6, 5 ports", Family::W6, [](ProcessorStatus& s) { s.portCount = 5; }, {{87, shown}, {88, hidden}}},
        {"W6, 255 ports and an expansion card", Family::W6,
            [](ProcessorStatus& s) {
                s.portCount = 255;
                s.w6.ethExpansionCard.present = true;
            },
            {{87, shown}, {88, shown}, {77, shown}}},
        {"Pelgrave, 1 port", Family::Pelgrave, [](ProcessorStatus& s) { s.portCount = 1; },
            {{83, shown}, {84, hidden}, {85, hidden}, {86, hidden}, {87, shown}, {88, shown}}},
        {"Pelgrave, 3 ports", Family::Pelgrave, [](ProcessorStatus& s) { s.portCount = 3; },
            {{84, shown}, {85, shown}, {86, hidden}, {77, shown}}},
        {"Welk without card", Family::Welk, [](ProcessorStatus& s) { s.welk.ethCardPresent = false; },
            {{37, hidden}, {42, hidden}, {43, shown}, {68, shown}, {73, shown}, {91, shown}, {84, shown}}},
        {"Welk, card type 0", Family::Welk,
            [](ProcessorStatus& s) {
                s.welk.ethCardPresent = true;
                s.welk.ethCardType = 0;
            },
            {{37, shown}, {42, shown}, {43, shown}, {68, shown}, {73, hidden}, {76, hidden}, {93, shown}}},
        {"Welk, card type 1", Family::Welk,
            [](ProcessorStatus& s) {
                s.welk.ethCardPresent = true;
                s.welk.ethCardType = 1;
            },
            {{37, hidden}, {42, hidden}, {43, hidden}, {68, hidden}, {73, shown}, {90, shown}, {91, hidden},
                {93, hidden}}},
        {"Welk, card type 15", Family::Welk,
            [](ProcessorStatus& s) {
                s.welk.ethCardPresent = true;
                s.welk.ethCardType = 15;
            },
            {{37, shown}, {43, shown}, {73, shown}, {92, shown}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = makeModel(c.family, m_engineRecord);
        ProcessorStatus received = recordOf(c.family);
        c.prepare(received);
        model->setProcessorStatus(received);
        for (auto const& [id, flags] : c.flags)
            EXPECT_EQ(unsigned(model->flags(id)), flags) << "id " << id;
    }
}

TEST_F(ProcessorStatusModel, CommonValues)
{
    ProcessorStatus received;
    received.firmwareVersion = SoftwareVersion(4, 1, 2, 0);
    received.buildRevision.set(QByteArray("r77"));
    received.productType = 9;
    received.serialNumber.set(QByteArray("SN-9"));
    received.dipSwitches = 0xA;
    received.bootSource = 2;
    received.bootReason = 200;
    received.cryptoProgrammed = true;
    received.ipAddress = 0xC0A80102;
    received.overtempState = 3;
    received.uptimeAtSend = 3661000;

    ProcessorStatus::setClock([] { return quint64(5000); });
    PcProcessorStatusPropertyModel model(m_engineRecord, nullptr);
    model.setProcessorStatus(received);
    EXPECT_EQ(m_engineRecord.receivedAt, 5000u);
    EXPECT_EQ(m_engineRecord.serialNumber, received.serialNumber);

    EXPECT_EQ(model.value(P::FirmwareVersion).value<SoftwareVersion>(), received.firmwareVersion);
    EXPECT_EQ(model.value(P::FirmwareVersion).userType(), QMetaType::type("SoftwareVersion"));
    EXPECT_EQ(model.value(P::FirmwareBuildRevision), QVariant(QStringLiteral("r77")));
    EXPECT_EQ(model.value(P::ProductType), QVariant(9));
    EXPECT_EQ(model.value(P::SerialNumber), QVariant(QStringLiteral("SN-9")));
    EXPECT_EQ(model.value(P::DipSwitches), QVariant(10u));
    EXPECT_EQ(model.value(P::BootSource), QVariant(2u));
    EXPECT_EQ(model.value(P::BootReason), QVariant(200u));
    EXPECT_EQ(model.value(P::Uptime), QVariant(QStringLiteral("01h 01m 01s")));
    EXPECT_EQ(model.value(P::CryptoStatus), QVariant(true));
    EXPECT_EQ(model.value(P::IpAddress), QVariant(0xC0A80102u));
    EXPECT_EQ(model.value(P::OvertempState).userType(), QMetaType::type("Hardware::OvertempState"));
    EXPECT_EQ(model.value(P::OvertempState).value<Hardware::OvertempState>().state, 3u);
    // The Pc model answers nothing of the families.
    for (int id : {2, 5, 11, 30, 45, 51, 52, 83, 89})
        EXPECT_FALSE(model.value(id).isValid()) << "id " << id;
    EXPECT_EQ(unsigned(model.flags(P::Port6DroppedPackets)), shown);
}

TEST_F(ProcessorStatusModel, W6Values)
{
    ProcessorStatus received = recordOf(Family::W6);
    W6Status& w6 = received.w6;
    received.bootLoaderVersion = {3, 14};
    w6.hubPicVersion = {1, 2};
    w6.mainFpgaVersion = 0x00020001;
    w6.managementMac = mac(0, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e);
    w6.temperatures = {330, 8, 4, 100, 1};
    w6.dviCard = {true, 7, {}};
    w6.dviCard.serial.set(QByteArray("D1"));
    w6.ethCard.present = true;
    w6.droppedPackets[0][5] = 1;
    w6.droppedPackets[3][5] = 4;

    W6ProcessorStatusPropertyModel model(m_engineRecord, nullptr);
    model.setProcessorStatus(received);
    EXPECT_EQ(model.value(P::BootLoaderVersion), QVariant(3 * 256 + 14));
    EXPECT_EQ(model.value(P::HubPicVersion), QVariant(258));
    EXPECT_EQ(model.value(P::FrontPanelVersion), QVariant(0));
    EXPECT_EQ(model.value(P::MainFpgaVersion), QVariant(QStringLiteral("1.2")));
    EXPECT_FALSE(model.value(P::DspFpgaVersion).isValid());
    EXPECT_EQ(model.value(P::ManagementMac), QVariant(QStringLiteral("00:1a:2b:3c:4d:5e")));
    EXPECT_FALSE(model.value(P::DspMac2).isValid());
    EXPECT_EQ(model.value(P::FrontTemperature), QVariant(41.25f));
    EXPECT_EQ(model.value(P::DspTemperature), QVariant(0.125f));
    EXPECT_EQ(model.value(P::DviCardPresent), QVariant(true));
    EXPECT_EQ(model.value(P::DviCardRevision), QVariant(7));
    EXPECT_EQ(model.value(P::DviCardSerial), QVariant(QStringLiteral("D1")));
    EXPECT_EQ(model.value(P::DviCardFpgaVersion), QVariant(QStringLiteral("65535.65535")));
    EXPECT_EQ(model.value(P::SdiCardPresent), QVariant(false));
    EXPECT_FALSE(model.value(P::SdiCardRevision).isValid());
    EXPECT_FALSE(model.value(P::SdiCardSerial).isValid());
    // A fitted card shows its addresses also when they are zero.
    EXPECT_EQ(model.value(P::EthCardMac4), QVariant(QStringLiteral("00:00:00:00:00:00")));
    EXPECT_FALSE(model.value(P::EthExpansionCardMac1).isValid());
    EXPECT_FALSE(model.value(P::EthExpansionCardFpgaVersion).isValid());
    EXPECT_EQ(model.value(P::Port6DroppedPackets).value<DroppedPackets>().counters,
        (std::array<quint32, 4>{1, 0, 0, 4}));
    EXPECT_EQ(model.value(P::Port6DroppedPackets).userType(), QMetaType::type("DroppedPackets"));
    // Ids the family does not list go to the base.
    EXPECT_FALSE(model.value(P::MainMcuVersion).isValid());
    EXPECT_EQ(model.value(P::ProductType), QVariant(0));
    EXPECT_FALSE(model.value(P::BufferFlipDelay).isValid());
}

TEST_F(ProcessorStatusModel, PelgraveValues)
{
    ProcessorStatus received = recordOf(Family::Pelgrave);
    received.pelgrave.fpgaVersion = 0x00030004;
    received.pelgrave.ethernetIoMacs[2] = mac(1, 2, 3, 4, 5, 6);
    received.pelgrave.temperature = 330;
    PelgraveProcessorStatusPropertyModel model(m_engineRecord, nullptr);
    model.setProcessorStatus(received);
    EXPECT_EQ(model.value(P::MainFpgaVersion), QVariant(QStringLiteral("4.3")));
    EXPECT_FALSE(model.value(P::EthCardMac1).isValid());
    EXPECT_EQ(model.value(P::EthCardMac3), QVariant(QStringLiteral("01:02:03:04:05:06")));
    EXPECT_EQ(model.value(P::DspTemperature), QVariant(41.25f));
    EXPECT_FALSE(model.value(P::HubPicVersion).isValid());
    EXPECT_EQ(model.value(P::Port5DroppedPackets).value<DroppedPackets>(), DroppedPackets());
}

TEST_F(ProcessorStatusModel, WelkValues)
{
    ProcessorStatus received = recordOf(Family::Welk);
    WelkStatus& welk = received.welk;
    welk.mainMcuVersion = {1, 2, 3};
    welk.fpgaMacA = mac(0xAA, 0, 0, 0, 0, 1);
    welk.temperatures[5] = 330;
    welk.temperatures[10] = 16;
    welk.ethCardPresent = true;
    welk.ethCardType = 0;
    welk.ethCardRevision = 5;
    welk.phyFirmwareVersion = {0x81, 2, 3, 4};
    welk.cpuVendor = 0;
    welk.cpuModel = 1;
    welk.mainBoardRevision = 6;
    welk.bufferFlipDelay = 1500;
    welk.maxFrameTime[3] = 16683333;

    WelkProcessorStatusPropertyModel model(m_engineRecord, nullptr);
    model.setProcessorStatus(received);
    EXPECT_EQ(model.value(P::MainMcuVersion), QVariant(0x010203));
    EXPECT_EQ(model.value(P::HdmiMcuVersion), QVariant(0));
    EXPECT_FALSE(model.value(P::MainFpgaVersion).isValid());
    EXPECT_EQ(model.value(P::FpgaMacA), QVariant(QStringLiteral("aa:00:00:00:00:01")));
    EXPECT_FALSE(model.value(P::FpgaMacB).isValid());
    EXPECT_EQ(model.value(P::AmbientTemperature), QVariant(41.25f));
    EXPECT_EQ(model.value(P::CopperPhyATemperature), QVariant(2.0f));
    EXPECT_EQ(model.value(P::MainBoardRevision), QVariant(6));
    EXPECT_EQ(model.value(P::CexVendor), QVariant(QStringLiteral("Intel")));
    EXPECT_EQ(model.value(P::CexModel), QVariant(QStringLiteral("Steppe-Eagle")));
    EXPECT_EQ(model.value(P::EthCardRevision), QVariant(5));
    EXPECT_EQ(model.value(P::EthCardBomRevision), QVariant(0));
    EXPECT_EQ(model.value(P::PhyFirmwareVersion), QVariant(int(0x81020304u)));
    EXPECT_EQ(model.value(P::EthCardMac8), QVariant(QStringLiteral("00:00:00:00:00:00")));
    EXPECT_EQ(model.value(P::BufferFlipDelay), QVariant(1500u));
    EXPECT_EQ(model.value(P::MaxFrameTime4), QVariant(16683333u));
    for (int id : {2, 3, 30, 43, 54, 83})
        EXPECT_FALSE(model.value(id).isValid()) << "id " << id;

    // Without a sensor card the card's temperatures, revisions and addresses go.
    received.welk.ethCardType = 1;
    received.welk.ethCardPresent = false;
    model.setProcessorStatus(received);
    EXPECT_FALSE(model.value(P::CopperPhyATemperature).isValid());
    EXPECT_FALSE(model.value(P::SfpDTemperature).isValid());
    EXPECT_FALSE(model.value(P::EthCardRevision).isValid());
    EXPECT_FALSE(model.value(P::EthCardMac1).isValid());
    EXPECT_EQ(model.value(P::EthCardPresent), QVariant(false));
    EXPECT_EQ(model.value(P::AmbientTemperature), QVariant(41.25f));
}

TEST_F(ProcessorStatusModel, RecordOfAnotherLayout)
{
    ProcessorStatus received = recordOf(Family::Welk);
    received.serialNumber.set(QByteArray("KV-1"));
    received.welk.managementMac = mac(1, 1, 1, 1, 1, 1);
    received.welk.temperatures[5] = 330;
    received.userStorageCapacity = 1000;
    received.userStorageAvailable = 1;

    W6ProcessorStatusPropertyModel w6(m_engineRecord, nullptr);
    w6.setProcessorStatus(received);
    EXPECT_EQ(w6.value(P::SerialNumber), QVariant(QStringLiteral("KV-1")));
    EXPECT_EQ(unsigned(w6.flags(P::UserStorageAvailable)), fault);
    EXPECT_FALSE(w6.value(P::MainFpgaVersion).isValid());
    EXPECT_FALSE(w6.value(P::ManagementMac).isValid());
    EXPECT_EQ(w6.value(P::FrontTemperature), QVariant(0.0f));
    EXPECT_EQ(w6.value(P::DviCardPresent), QVariant(false));

    // The temperatures follow the record's layout: the Welk model finds none in a W6 record.
    ProcessorStatus w6Record = recordOf(Family::W6);
    w6Record.w6.temperatures[2] = 80;
    WelkProcessorStatusPropertyModel welk(m_engineRecord, nullptr);
    welk.setProcessorStatus(w6Record);
    EXPECT_FALSE(welk.value(P::AmbientTemperature).isValid());
    EXPECT_EQ(welk.value(P::FpgaTemperature), QVariant(10.0f));
    EXPECT_FALSE(welk.value(P::CexVendor).toString().isEmpty());
}

TEST_F(ProcessorStatusModel, SetValueChangesOnlyTheManagementAddresses)
{
    W6ProcessorStatusPropertyModel model(m_engineRecord, nullptr);
    QSignalSpy spy(&model, &AbstractPropertyModel::valueChanged);

    EXPECT_TRUE(model.setValue(P::IpAddress, 0xC0A80101u));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), int(P::IpAddress));
    EXPECT_EQ(spy.at(0).at(1), QVariant(0xC0A80101u));
    EXPECT_EQ(m_engineRecord.ipAddress, 0xC0A80101u);

    EXPECT_FALSE(model.setValue(P::IpAddress, 0xC0A80101u));
    EXPECT_EQ(spy.count(), 1);

    // A text that is no number stores 0.
    EXPECT_TRUE(model.setValue(P::IpAddress, QStringLiteral("not an address")));
    EXPECT_EQ(m_engineRecord.ipAddress, 0u);
    EXPECT_TRUE(model.setValue(P::SubnetMask, QStringLiteral("4294967040")));
    EXPECT_EQ(m_engineRecord.subnetMask, 0xFFFFFF00u);
    EXPECT_TRUE(model.setValue(P::DefaultGateway, 7));
    EXPECT_EQ(m_engineRecord.defaultGateway, 7u);
    EXPECT_EQ(spy.count(), 4);

    for (int id : std::initializer_list<int>{P::CryptoStatus, P::SerialNumber, P::Fan1Speed, 28, -1, 1000}) {
        EXPECT_FALSE(model.setValue(id, 5)) << "id " << id;
    }
    EXPECT_FALSE(model.offsetValue(P::IpAddress, 1.0));
    EXPECT_EQ(spy.count(), 4);
}

TEST_F(ProcessorStatusModel, ReceivingARecordRaisesNoNotification)
{
    NotificationLog notifications;
    W6ProcessorStatusPropertyModel model(m_engineRecord, nullptr);
    ProcessorStatus received = recordOf(Family::W6);
    received.overtempState = 3;
    model.setProcessorStatus(received);
    EXPECT_TRUE(notifications.empty());
}

TEST_F(ProcessorStatusModel, OvertempWarningOnlyWhenRising)
{
    using Hardware::OvertempState;
    struct Case {
        quint32 previous;
        quint32 current;
        bool raised;
        bool mandatory;
    };
    Case const cases[] = {
        {1, 0, false, false},
        {0, 3, true, true},
        {0, 1, true, false},
        {2, 2, false, false},
        {3, 99, true, false},
    };
    W6ProcessorStatusPropertyModel model(m_engineRecord, nullptr);
    QUuid const id = ProcessorStatusPropertyModel::overtempStatusNotificationId;
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " to " + std::to_string(c.current));
        NotificationController::cleanup();
        model.refreshOvertempNotification(OvertempState{c.previous}, OvertempState{c.current});
        ASSERT_EQ(NotificationController::exists(id), c.raised);
        if (!c.raised)
            continue;
        auto const notification = NotificationController::notification(id);
        EXPECT_EQ(notification->type, Notification::Warning);
        EXPECT_EQ((notification->flags & Notification::NotDismissable) != 0, c.mandatory);
        EXPECT_EQ(notification->text(),
            QStringLiteral("The temperature state of the processor increased from %1 to %2.")
                .arg(Hardware::overtempStateToQString(OvertempState{c.previous}),
                    Hardware::overtempStateToQString(OvertempState{c.current})));
    }

    // A falling state leaves an earlier warning standing.
    NotificationController::cleanup();
    model.refreshOvertempNotification(OvertempState{0}, OvertempState{1});
    model.refreshOvertempNotification(OvertempState{1}, OvertempState{0});
    EXPECT_TRUE(NotificationController::exists(id));
}

TEST_F(ProcessorStatusModel, OneFanNotificationHoweverOftenSeen)
{
    NotificationLog notifications;
    PelgraveProcessorStatusPropertyModel model(m_engineRecord, nullptr);
    QUuid const id = ProcessorStatusPropertyModel::fanStatusNotificationId;
    ProcessorStatus received = recordOf(Family::Pelgrave);
    received.pelgrave.fanStatus = {true, true};
    received.pelgrave.fanSpeed = {2000, 2000};
    model.setProcessorStatus(received);
    model.refreshFanNotification();
    EXPECT_FALSE(NotificationController::exists(id));

    received.pelgrave.fanSpeed[1] = 999;
    model.setProcessorStatus(received);
    for (int seen = 0; seen < 3; ++seen)
        model.refreshFanNotification();
    ASSERT_TRUE(NotificationController::exists(id));
    EXPECT_EQ(notifications.count(id, NotificationController::Added), 1);
    EXPECT_EQ(notifications.count(id, NotificationController::Changed), 0);
    auto const notification = NotificationController::notification(id);
    EXPECT_EQ(notification->type, Notification::Warning);
    EXPECT_NE(notification->flags & Notification::NotDismissable, 0u);
    EXPECT_EQ(notification->text(), QStringLiteral("There is a problem with the fans. There is a risk of overheating."));

    // A second model (another configuration) sees the same notification.
    W6ProcessorStatusPropertyModel other(m_engineRecord, nullptr);
    ProcessorStatus w6 = recordOf(Family::W6);
    w6.w6.fanStatus = {false, true};
    w6.w6.fanSpeed = {2000, 2000};
    other.setProcessorStatus(w6);
    other.refreshFanNotification();
    EXPECT_EQ(notifications.count(id, NotificationController::Added), 1);

    w6.w6.fanStatus = {true, true};
    other.setProcessorStatus(w6);
    other.refreshFanNotification();
    EXPECT_FALSE(NotificationController::exists(id));
    EXPECT_EQ(notifications.count(id, NotificationController::Removed), 1);
}

// The monitoring pass as a record that reads local hardware would run it:
// the local over-temperature state here is always Safe.
TEST_F(ProcessorStatusModel, RefreshFollowsTheLocalState)
{
    NotificationLog notifications;
    m_engineRecord = recordOf(Family::Welk);
    m_engineRecord.overtempState = 2;
    m_engineRecord.welk.fanStatus = {true, true, false};
    m_engineRecord.welk.fanSpeed = {1500, 1500, 1500};
    WelkProcessorStatusPropertyModel model(m_engineRecord, nullptr);
    SignalLog log(model);

    model.refresh();
    EXPECT_EQ(m_engineRecord.overtempState, 0u);
    // Falling from Very Hot raises nothing; the failed fan does.
    EXPECT_FALSE(NotificationController::exists(ProcessorStatusPropertyModel::overtempStatusNotificationId));
    EXPECT_TRUE(NotificationController::exists(ProcessorStatusPropertyModel::fanStatusNotificationId));
    std::vector<std::string> const emitted = log.take();
    ASSERT_FALSE(emitted.empty());
    EXPECT_EQ(emitted.front(), "V28");
    EXPECT_EQ(emitted.back(), "F23");

    model.refreshOvertempState();
    EXPECT_EQ(m_engineRecord.overtempState, 0u);
}

} // namespace
