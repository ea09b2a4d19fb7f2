#include <halcyte_session_data/notification_event_payload.h>

#include <halcyte_objects/device_parameters/parameter_strings.h>
#include <halcyte_objects/processor/fan_health.h>
#include <halcyte_objects/processor/processor_status_texts.h>
#include <halcyte_objects/video/video_common.h>

#include "marking_translator.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <variant>

namespace {

template <std::size_t Index = 0>
NotificationEventPayload defaultAlternative(std::size_t index)
{
    if constexpr (Index < std::variant_size_v<NotificationEventPayload>) {
        if (index == Index)
            return NotificationEventPayload(std::in_place_index<Index>);
        return defaultAlternative<Index + 1>(index);
    } else {
        return NotificationEventPayload();
    }
}

// Records the plural number a text is translated with.
class CountingTranslator : public QTranslator
{
public:
    CountingTranslator() { QCoreApplication::installTranslator(this); }
    ~CountingTranslator() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(char const*, char const* sourceText, char const*, int n) const override
    {
        return QStringLiteral("[n=%1]%2").arg(n).arg(QString::fromUtf8(sourceText));
    }
};

DeviceErrorEventPayload deviceError()
{
    DeviceErrorEventPayload p;
    p.panel = {FixTemplateKey(0x032C, 18, 52), QStringLiteral("Output 1"), QStringLiteral("Panel 3")};
    p.pid = PID(401, 3);
    return p;
}

DeviceErrorEventClearedPayload deviceErrorCleared()
{
    DeviceErrorEventClearedPayload p;
    static_cast<AbstractDeviceErrorEventPayload&>(p) = deviceError();
    return p;
}

} // namespace

TEST(NotificationEventPayloadTest, EveryAlternativeNamesItselfAndItsCondition)
{
    struct Case {
        char const* name;
        Condition condition;
        bool clear;
    };
    Case const cases[] = {
        {"Processor Boot", Condition::ProcessorBoot, false},
        {"Video Source Lost", Condition::ActiveVideoSource, false},
        {"Video Source Found", Condition::ActiveVideoSource, true},
        {"Timing Source Lost", Condition::ActiveTimingSource, false},
        {"Timing Source Found", Condition::ActiveTimingSource, true},
        {"Panel Offline", Condition::PanelConnectivity, false},
        {"Panel Online", Condition::PanelConnectivity, true},
        {"Device Error Event", Condition::DeviceError, false},
        {"Device Error Cleared", Condition::DeviceError, true},
        {"Overtemp State Increased", Condition::OvertempState, false},
        {"Overtemp State Decreased", Condition::OvertempState, true},
        {"Processor Fan Failure", Condition::ProcessorFanFailure, false},
        {"Processor Fan Failure Cleared", Condition::ProcessorFanFailure, true},
        {"Cable Redundant Loop Error", Condition::CableRedundantLoopError, false},
        {"Cable Redundant Loop Error Cleared", Condition::CableRedundantLoopError, true},
        {"Redundant Partner Lost", Condition::RedundantPartnerLoss, false},
        {"Redundant Partner Lost Cleared", Condition::RedundantPartnerLoss, true},
        {"Failover", Condition::Failover, false},
        {"Test Notification Event", Condition::TestNotification, false},
    };
    ASSERT_EQ(std::size(cases), std::variant_size_v<NotificationEventPayload>);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        NotificationEventPayload const payload = defaultAlternative(i);
        ASSERT_EQ(payload.index(), i);
        AbstractNotificationEventPayload const& p = getVisitor(payload);
        EXPECT_STREQ(p.name(), cases[i].name);
        EXPECT_EQ(p.condition(), cases[i].condition);
        EXPECT_EQ(p.isClearEvent(), cases[i].clear);
        EXPECT_EQ(p.behaviour(), isNotificationConditionTimeBased(p.condition()) ? 3
                                 : isNotificationConditionReversible(p.condition()) ? 2 : 0);
        // Default payloads of one alternative are equal and match themselves.
        EXPECT_TRUE(p == getVisitor(defaultAlternative(i)));
        EXPECT_TRUE(p.matches(p));
        EXPECT_FALSE(isRaiseClearPair(p, p));
    }
}

TEST(NotificationEventPayloadTest, RaiseAndClearOfOneEvent)
{
    DeviceErrorEventPayload const raise = deviceError();
    DeviceErrorEventClearedPayload const clear = deviceErrorCleared();
    EXPECT_TRUE(raise.matches(clear));
    EXPECT_TRUE(clear.matches(raise));
    EXPECT_FALSE(raise == clear);
    EXPECT_TRUE(isRaiseClearPair(raise, clear));
    EXPECT_FALSE(isRaiseClearPair(clear, raise));
    EXPECT_FALSE(isRaiseClearPair(raise, raise));

    DeviceErrorEventClearedPayload otherInstance = clear;
    otherInstance.pid.instance = 4;
    EXPECT_FALSE(raise.matches(otherInstance));
    EXPECT_FALSE(isRaiseClearPair(raise, otherInstance));
    DeviceErrorEventClearedPayload otherPanel = clear;
    otherPanel.panel.secondaryText = QStringLiteral("Panel 4");
    EXPECT_FALSE(isRaiseClearPair(raise, otherPanel));

    // Same fields, different conditions.
    ActiveVideoSourceLostEventPayload video;
    ActiveTimingSourceFoundEventPayload timing;
    EXPECT_FALSE(video.matches(timing));
    EXPECT_FALSE(isRaiseClearPair(video, timing));
    EXPECT_FALSE(video == timing);
}

TEST(NotificationEventPayloadTest, FieldsThatMatchCompareEveryField)
{
    RedundantPartnerLossEventPayload partner;
    partner.partnerSerial = QStringLiteral("S1");
    RedundantPartnerLossEventClearedPayload partnerBack;
    partnerBack.partnerSerial = QStringLiteral("S1");
    EXPECT_TRUE(isRaiseClearPair(partner, partnerBack));
    partnerBack.partnerRole = FailoverRole::Primary;
    EXPECT_FALSE(partner.matches(partnerBack));
    partner.partnerRole = FailoverRole::Backup;
    EXPECT_FALSE(partner.matches(partnerBack));
    partner.partnerRole = FailoverRole::Primary;
    EXPECT_TRUE(partner.matches(partnerBack));

    OvertempStateIncreasedEventPayload hot;
    hot.readings = {{QStringLiteral("CPU"), 71.5f}};
    OvertempStateDecreasedEventPayload cool;
    cool.readings = {{QStringLiteral("CPU"), 71.5f}, {QStringLiteral("FPGA"), 60.0f}};
    EXPECT_FALSE(hot.matches(cool));
    cool.readings.pop_back();
    EXPECT_TRUE(isRaiseClearPair(hot, cool));
    cool.readings[0].second = 71.0f;
    EXPECT_FALSE(hot.matches(cool));

    ProcessorBootEventPayload boot;
    ProcessorBootEventPayload rebooted;
    // All 32 bits of the boot reason count, though only 8 are streamed.
    rebooted.bootReason = Hardware::BootReason(0x100);
    EXPECT_FALSE(boot == rebooted);

    ProcessorFanFailureEventPayload fans;
    fans.fans = {{true, false}};
    ProcessorFanFailureEventClearedPayload fansBack;
    fansBack.fans = {{true, true}};
    EXPECT_FALSE(fans.matches(fansBack));
    fansBack.fans = {{true, false}};
    EXPECT_TRUE(isRaiseClearPair(fans, fansBack));
}

TEST(NotificationEventPayloadTest, DetailLines)
{
    ProcessorBootEventPayload boot;
    boot.managementIpAddress = 0x01020304;
    boot.bootReason = Hardware::BootReason::Brownout;
    ProcessorBootEventPayload bootWithErrors = boot;
    bootWithErrors.processorName = QStringLiteral("Stage Left");
    bootWithErrors.initErrors = 0x5;

    ActiveTimingSourceLostEventPayload timing;
    timing.source = {VideoInputType::Hdmi, 1};

    PanelOfflineEventPayload anonymousPanel;
    PanelOnlineEventPayload namedPanel;
    namedPanel.panel = {FixTemplateKey(0x032C, 18, 52), QStringLiteral("Output 1"), QStringLiteral("Panel 3")};

    OvertempStateIncreasedEventPayload hot;
    hot.stateText = QStringLiteral("Hot");
    hot.readings = {{QStringLiteral("CPU"), 71.5f}, {QStringLiteral("Board"), 1.0f / 3.0f}, {QString(), 2.0f}};
    OvertempStateDecreasedEventPayload cool;

    ProcessorFanFailureEventPayload noFans;
    ProcessorFanFailureEventClearedPayload noFansCleared;
    ProcessorFanFailureEventPayload fan;
    fan.fans = {{false, false}, {true, false}};

    CableRedundantLoopErrorEventPayload loop;
    loop.subject = QStringLiteral("Loop A");
    loop.fromText = QStringLiteral("%2");
    loop.toText = QStringLiteral("Port 2");
    CableRedundantLoopErrorEventClearedPayload emptyLoop;

    RedundantPartnerLossEventPayload noRole;
    RedundantPartnerLossEventPayload primary;
    primary.partnerSerial = QStringLiteral("SN42");
    primary.partnerName = QStringLiteral("Backup Box");
    primary.partnerRole = FailoverRole::Primary;
    RedundantPartnerLossEventClearedPayload backup;
    backup.partnerRole = FailoverRole(7);

    FailoverEventPayload taking;
    taking.partnerSerial = QStringLiteral("SN42");
    taking.takingControl = true;
    FailoverEventPayload yielding;

    TestNotificationEventPayload test;
    test.firstLine = QStringLiteral("a");
    TestNotificationEventPayload emptyTest;

    DeviceErrorEventPayload const device = deviceError();
    QString const panelPrefix = FixTemplateKey().toUserString();
    struct Case {
        char const* what;
        AbstractNotificationEventPayload const& payload;
        QStringList lines;
    };
    Case const cases[] = {
        {"boot without errors", boot,
         {"Processor Name: (not set)", "Management IP Address: 1.2.3.4",
          "Boot Reason: " + Hardware::toString(Hardware::BootReason::Brownout), "No Init Errors"}},
        {"boot with errors", bootWithErrors,
         {"Processor Name: Stage Left", "Management IP Address: 1.2.3.4",
          "Boot Reason: " + Hardware::toString(Hardware::BootReason::Brownout),
          "Init Error(s): " + Hardware::toStringList(Hardware::InitResult(0x5)).join(", ")}},
        {"timing source", timing, {"Source: " + VideoCommon::videoInputDebugString({VideoInputType::Hdmi, 1})}},
        {"unnamed panel", anonymousPanel, {panelPrefix + " (?\?\?), ???"}},
        {"named panel", namedPanel, {"0x032c,18,52 (Output 1), Panel 3"}},
        {"device error", device,
         {"0x032c,18,52 (Output 1), Panel 3", pidToStr(PID(401, 3), true).first}},
        {"overtemperature", hot, {"Hot", "CPU: 71.5", "Board: 0.333333", "???: 2"}},
        {"overtemperature empty", cool, {"???"}},
        {"no fans", noFans, {Hardware::toString({}, false)}},
        {"no fans cleared", noFansCleared, {"???"}},
        {"one fan", fan, {Hardware::toString(fan.fans, false)}},
        {"loop", loop, {"Loop A: %2->Port 2"}},
        {"empty loop", emptyLoop, {": ->"}},
        {"partner without role", noRole, {"Partner Serial: ???", "Partner Name: (not set)", "???"}},
        {"primary partner", primary, {"Partner Serial: SN42", "Partner Name: Backup Box", "(Primary)"}},
        {"backup partner", backup, {"Partner Serial: ???", "Partner Name: (not set)", "(Backup)"}},
        {"taking control", taking, {"Partner Serial: SN42", "Partner Name: (not set)", "(Taking control)"}},
        {"yielding control", yielding, {"Partner Serial: ???", "Partner Name: (not set)", "(Yielding control)"}},
        {"test event", test, {"a", ""}},
        {"empty test event", emptyTest, {"", ""}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.payload.contents(), c.lines);
    }
    EXPECT_EQ(Hardware::toString({}, false), QStringLiteral("No errors"));
}

TEST(NotificationEventPayloadTest, TranslatesInTheirContexts)
{
    MarkingTranslator const translator;
    TestNotificationEventPayload test;
    test.firstLine = QStringLiteral("a");
    test.secondLine = QStringLiteral("b");
    EXPECT_EQ(test.text(), (QStringList{"[NotificationEvents]Test Notification Event", "a", "b"}));

    FailoverEventPayload failover;
    EXPECT_EQ(failover.text(), (QStringList{"[NotificationEvents]Failover", "[QObject]Partner Serial: ???",
                                            "[QObject]Partner Name: [QObject](not set)",
                                            "[QObject](Yielding control)"}));
    ProcessorFanFailureEventPayload noFans;
    EXPECT_EQ(noFans.contents(), QStringList{"[Hardware::FanHealth]No errors"});
}

TEST(NotificationEventPayloadTest, InitErrorsTranslateWithTheirCount)
{
    CountingTranslator const translator;
    for (quint32 flags : {0x1u, 0x7u}) {
        SCOPED_TRACE(flags);
        ProcessorBootEventPayload boot;
        boot.initErrors = flags;
        int const count = Hardware::toStringList(Hardware::InitResult(flags)).size();
        EXPECT_TRUE(boot.contents().at(3).startsWith(QStringLiteral("[n=%1]Init Error(s): ").arg(count)))
            << boot.contents().at(3).toStdString();
    }
}

TEST(NotificationEventPayloadTest, ValuelessVariantIsAnError)
{
    struct Thrower {
        operator ProcessorBootEventPayload() const { throw std::runtime_error("no payload"); }
    };
    NotificationEventPayload payload;
    EXPECT_THROW(payload.emplace<0>(Thrower{}), std::runtime_error);
    ASSERT_TRUE(payload.valueless_by_exception());
    EXPECT_THROW(getVisitor(payload), std::bad_variant_access);
}
