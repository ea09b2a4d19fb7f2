#include <halcyte_session_data/email_settings.h>
#include <halcyte_session_data/notifications_settings_data.h>
#include <halcyte_session_data/session_notifications_settings.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

EmailSettings recipient(QString const& server, QString const& address)
{
    EmailSettings settings;
    settings.smtpServer = server;
    settings.emailAddress = address;
    return settings;
}

} // namespace

TEST(EmailSettingsTest, AddressPattern)
{
    struct Case {
        QString address;
        bool valid;
    };
    Case const cases[] = {
        {"ops@example.com", true},
        {"first.last@example.com", true},
        {"last.@example.com", true},
        {"a@b.c", true},
        {"under_score9@host_1.co_uk", true},
        {"  ops@example.com\t", true},
        {"ops @example.com", false},
        {"o ps@example.com", false},
        {"a.b.c@example.com", false},
        {"a..b@example.com", false},
        {"ops@mail.example.com", false},
        {"ops@example", false},
        {"ops@example.", false},
        {"ops@.com", false},
        {".ops@example.com", false},
        {"@example.com", false},
        {"ops.example.com", false},
        {"ops@@example.com", false},
        {"first-last@example.com", false},
        {"ops@ex-ample.com", false},
        {"ops+tag@example.com", false},
        {QString::fromUtf8("j\xc3\xbcrgen@example.com"), false},
        {QString::fromUtf8("ops@ex\xc3\xa4mple.com"), false},
        {"", false},
        {"   ", false},
        // The longest a mail path allows is still matched; one byte more is not.
        {QString(249, 'a') + "@b.cd", true},
        {QString(250, 'a') + "@b.cd", false},
        {QString(100000, 'a') + "@b.cd", false},
        {QString(100000, 'a'), false},
        {"a@" + QString(100000, 'b') + ".c", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.address.left(40).toStdString());
        EmailSettings const settings = recipient(QStringLiteral("smtp"), c.address);
        EXPECT_EQ(settings.isAddressValid(), c.valid);
        EXPECT_EQ(settings.isValid(), c.valid);
    }
}

TEST(EmailSettingsTest, ServerMustNotBeBlank)
{
    EXPECT_FALSE(recipient(QString(), QStringLiteral("a@b.c")).isValid());
    EXPECT_FALSE(recipient(QStringLiteral("   "), QStringLiteral("a@b.c")).isValid());
    EXPECT_TRUE(recipient(QStringLiteral(" smtp "), QStringLiteral("a@b.c")).isValid());
    EXPECT_TRUE(recipient(QStringLiteral("   "), QStringLiteral("a@b.c")).isAddressValid());
}

TEST(EmailSettingsTest, ConditionsDuplicatesAndEquality)
{
    EmailSettings a = recipient(QStringLiteral("smtp"), QStringLiteral("a@b.c"));
    EmailSettings b = a;
    EXPECT_FALSE(a.isEnabledForCondition(Condition::DeviceError));
    b.setEnabledForCondition(Condition::DeviceError, false);
    EXPECT_FALSE(b.isEnabledForCondition(Condition::DeviceError));
    EXPECT_TRUE(a.isDuplicateOf(b));
    EXPECT_FALSE(a == b);
    a.setEnabledForCondition(Condition::DeviceError, false);
    EXPECT_TRUE(a == b);
    b.setEnabledForCondition(Condition::DeviceError, true);
    EXPECT_TRUE(b.isEnabledForCondition(Condition::DeviceError));
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a.isDuplicateOf(b));

    EmailSettings const otherCase = recipient(QStringLiteral("SMTP"), QStringLiteral("a@b.c"));
    EXPECT_FALSE(a.isDuplicateOf(otherCase));
    EXPECT_FALSE(a.isDuplicateOf(recipient(QStringLiteral("smtp"), QStringLiteral("A@b.c"))));
}

TEST(EmailSettingsTest, ConditionSettingsEquality)
{
    using NotificationsSystem::Settings;
    EXPECT_TRUE(Settings() == Settings());
    EXPECT_FALSE((Settings{std::chrono::seconds(0), false}) == Settings());
    EXPECT_TRUE((Settings{std::chrono::seconds(5), true}) == (Settings{std::chrono::seconds(5), true}));
    EXPECT_FALSE((Settings{std::chrono::seconds(5), true}) == (Settings{std::chrono::seconds(6), true}));
    EXPECT_FALSE((Settings{std::chrono::seconds(5), true}) == (Settings{std::chrono::seconds(5), false}));
}

TEST(EmailSettingsTest, SessionObjectClonesItsValue)
{
    SessionNotificationsSettings object;
    object.data.emailSettings.push_back(recipient(QStringLiteral("smtp"), QStringLiteral("a@b.c")));
    object.data.notificationSettings[Condition::OvertempState].notifyOnErrorCleared = true;
    std::unique_ptr<SessionNotificationsSettings> const copy(object.clone());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->data == object.data);
}
