#include <halcyte_session_data/notification_condition.h>

#include "marking_translator.h"
#include "stream_test_helpers.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

struct ConditionCase {
    quint8 value;
    char const* name;
    bool aggregable;
    bool reversible;
    bool timeBased;
};

ConditionCase const conditionCases[] = {
    {0, "Processor Boot", false, false, false},
    {1, "Video Source Lost", true, true, true},
    {2, "Timing Source Lost", true, true, true},
    {3, "Panel Offline", true, true, true},
    {4, "Device Error Event", true, true, true},
    {5, "Overtemp State Increased", false, true, false},
    {6, "Processor Fan Failure", true, true, true},
    {7, "Cable Redundant Loop Error", true, true, true},
    {8, "Redundant Partner Lost", true, true, true},
    {9, "Failover", false, false, false},
    {10, "Test Notification Event", false, false, false},
    // Values read unchecked from a stream name no condition.
    {11, "", false, false, false},
    {255, "", false, false, false},
};

} // namespace

TEST(NotificationConditionTest, NamesAndClassification)
{
    for (ConditionCase const& c : conditionCases) {
        SCOPED_TRACE(c.value);
        Condition const condition = Condition(c.value);
        EXPECT_EQ(notificationConditionString(condition), QString::fromLatin1(c.name));
        EXPECT_EQ(isNotificationConditionAggregable(condition), c.aggregable);
        EXPECT_EQ(isNotificationConditionReversible(condition), c.reversible);
        EXPECT_EQ(isNotificationConditionTimeBased(condition), c.timeBased);
    }
}

TEST(NotificationConditionTest, TranslatesNamesInTheirOwnContext)
{
    MarkingTranslator const translator;
    EXPECT_EQ(notificationConditionTranslatedString(Condition::PanelConnectivity),
              QStringLiteral("[NotificationEvents]Panel Offline"));
    EXPECT_EQ(notificationConditionString(Condition::PanelConnectivity), QStringLiteral("Panel Offline"));
    EXPECT_EQ(notificationConditionTranslatedString(Condition(11)), QString());
}

TEST(NotificationConditionTest, ConditionFromString)
{
    for (quint8 value = 0; value <= lastNotificationCondition; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(conditionFromString(notificationConditionString(Condition(value))), Condition(value));
    }
    struct Case {
        char const* text;
        std::optional<Condition> expected;
    };
    Case const cases[] = {
        {"Panel Offline", Condition::PanelConnectivity},
        // Clearing names are not condition names.
        {"Panel Online", std::nullopt},
        {"Device Error Cleared", std::nullopt},
        {"panel offline", std::nullopt},
        {"Panel Offline ", std::nullopt},
        {"[NotificationEvents]Panel Offline", std::nullopt},
        {"", std::nullopt},
    };
    MarkingTranslator const translator;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(conditionFromString(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(NotificationConditionTest, StreamsAsOneByteKeptUnchecked)
{
    EXPECT_EQ(streamBytes([](BinaryOutStream& out) { out << Condition::Failover << Condition(200); }),
              hexBytes("09c8"));
    Condition read = Condition::ProcessorBoot;
    readBytes(hexBytes("c8"), [&](BinaryInStream& in) { in >> read; });
    EXPECT_EQ(quint8(read), 200);
    EXPECT_THROW(readBytes(QByteArray(), [&](BinaryInStream& in) { in >> read; }), std::runtime_error);
}
