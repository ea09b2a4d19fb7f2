#include "fake_session_settings.h"

#include <appengine/notifications/notifications_settings.h>

#include <archive/array_change.h>

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace NotificationsSettingsTestCases {
namespace {

EmailSettings recipient(QString const& server, QString const& address)
{
    EmailSettings settings;
    settings.smtpServer = server;
    settings.emailAddress = address;
    return settings;
}

QStringList addresses(NotificationsSettings const& settings)
{
    QStringList list;
    for (EmailSettings const& s : settings.data().emailSettings)
        list << s.emailAddress;
    return list;
}

Archive::ConstObjectPtr<SessionNotificationsSettings> sessionObject(NotificationsSettingsData const& data)
{
    auto* object = new SessionNotificationsSettings;
    object->data = data;
    return Archive::ConstObjectPtr<SessionNotificationsSettings>(Archive::ObjectPtr<SessionNotificationsSettings>(object));
}

TEST(NotificationsSettings, ReplacingExchangesTheValuesAndSignalsOnlyADifference)
{
    NotificationsSettings settings;
    QSignalSpy changed(&settings, &NotificationsSettings::changed);
    NotificationsSettingsData same;
    EXPECT_FALSE(settings.setData(std::move(same)));
    EXPECT_EQ(changed.count(), 0);

    NotificationsSettingsData other;
    other.emailSettings.push_back(recipient("smtp", "a@b.c"));
    NotificationsSettings replacement;
    replacement.setData(NotificationsSettingsData(other));
    EXPECT_TRUE(settings.replaceData(replacement));
    EXPECT_EQ(settings.data(), other);
    EXPECT_EQ(replacement.data(), NotificationsSettingsData());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<NotificationsSettingsData>(), NotificationsSettingsData());
    EXPECT_EQ(changed[0][1].value<NotificationsSettingsData>(), other);
}

TEST(NotificationsSettings, FixupGivesConditionsZeroToNineWithDelaysOnTheTimeBasedOnes)
{
    NotificationsSettings settings;
    settings.addNotificationSetting(Condition::TestNotification, {});
    // A delay on a condition that is not time-based stays.
    settings.setNotifyAfter(std::chrono::seconds(7), Condition::ProcessorBoot);
    settings.fixupData();
    EXPECT_EQ(settings.conditionEntryCount(), 10);
    EXPECT_FALSE(settings.containsSettingsForCondition(Condition::TestNotification));
    for (int row = 0; row < 10; ++row) {
        Condition const condition = *settings.getCondition(row);
        SCOPED_TRACE(row);
        bool const timeBased = row == 1 || row == 2 || row == 3 || row == 4 || row == 6 || row == 7 || row == 8;
        EXPECT_EQ(isNotificationConditionTimeBased(condition), timeBased);
        if (row == 0)
            EXPECT_EQ(settings.getNotifyAfter(condition), std::chrono::seconds(7));
        else if (timeBased)
            EXPECT_EQ(settings.getNotifyAfter(condition), std::chrono::seconds(5));
        else
            EXPECT_FALSE(settings.getNotifyAfter(condition));
        EXPECT_FALSE(settings.getNotifyOnErrorCleared(condition));
    }
    EXPECT_EQ(settings.getCondition(10), Condition::TestNotification);
    EXPECT_FALSE(settings.getCondition(11));
    EXPECT_FALSE(settings.getCondition(-1));
}

TEST(NotificationsSettings, InsertingACopyGivesItTheNextFreeSuffixRightAfterTheOriginal)
{
    struct Case {
        char const* name;
        QString copied;
        QStringList expected;
    };
    Case const cases[] = {
        {"one @", "a@b.c", {"a@b.c", "a_2@b.c", "a_1@b.c", "z@b.c"}},
        {"two @", "x@y@z.c", {"x@y@z.c", "x_2@y_2@z.c", "x_1@y_1@z.c", "z@b.c"}},
        // Without an "@" the suffix goes at the end, so blank recipients differ too.
        {"no @", "", {"", "_2", "_1", "z@b.c"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationsSettings settings;
        settings.insertEmailSetting(recipient("smtp", c.copied));
        settings.insertEmailSetting(recipient("smtp", "z@b.c"));
        settings.insertEmailSetting(recipient("smtp", c.copied));
        settings.insertEmailSetting(recipient("smtp", c.copied));
        EXPECT_EQ(addresses(settings), c.expected);
    }
}

TEST(NotificationsSettings, RecipientInputIsCheckedForEmptinessThenFormatThenDuplicates)
{
    NotificationsSettings settings;
    settings.insertEmailSetting(recipient("smtp", "taken@b.c"));
    struct Case {
        char const* name;
        QString input;
        QString address;
        std::optional<NotificationsSettings::ErrorType> expected;
    };
    using E = NotificationsSettings::ErrorType;
    Case const cases[] = {
        {"empty, even when a duplicate", "", "taken@b.c", E::Empty},
        {"duplicate", "taken@b.c", "taken@b.c", E::AlreadyExists},
        {"one dot in the local part", "a.b@c.d", "a.b@c.d", std::nullopt},
        {"local part ending with its dot", "ab.@c.d", "ab.@c.d", std::nullopt},
        {"two dots in the local part", "a.b.c@d.e", "a.b.c@d.e", E::FormatInvalid},
        {"two dots in the domain", "a@b.c.d", "a@b.c.d", E::FormatInvalid},
        {"no dot in the domain", "a@b", "a@b", E::FormatInvalid},
        {"hyphen", "a-b@c.d", "a-b@c.d", E::FormatInvalid},
        {"no @", "ab.cd", "ab.cd", E::FormatInvalid},
        {"leading space", " a@b.c", " a@b.c", E::FormatInvalid},
        {"trailing space", "a@b.c ", "a@b.c ", E::FormatInvalid},
        {"a server is not checked for format", "server", "x@y.z", std::nullopt},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settings.validateEmailInput(c.input, recipient("smtp", c.address)), c.expected);
    }
}

TEST(NotificationsSettings, SettersRefuseInputThatWouldDuplicateAnotherRecipient)
{
    NotificationsSettings settings;
    settings.insertEmailSetting(recipient("one", "a@b.c"));
    settings.insertEmailSetting(recipient("two", "a@b.c"));
    EmailSettings const second = settings.data().emailSettings[1];
    EXPECT_EQ(settings.setSmtpServer(second, "one"), NotificationsSettings::ErrorType::AlreadyExists);
    EXPECT_EQ(settings.data().emailSettings[1].smtpServer, QStringLiteral("two"));
    EXPECT_EQ(settings.setEmailAddress(second, "d@e.f"), std::nullopt);
    EXPECT_EQ(settings.data().emailSettings[1].emailAddress, QStringLiteral("d@e.f"));

    settings.removeEmailSettings(1, 0);
    settings.removeEmailSettings(0, 3);
    EXPECT_EQ(settings.emailSettingCount(), 2);
    settings.removeEmailSettings(0, 2);
    EXPECT_EQ(settings.emailSettingCount(), 0);
    settings.removeEmailSettings(0, 0);
    EXPECT_FALSE(settings.getEmailSetting(0));
}

TEST(NotificationsSettings, TakesTheSessionObjectAndCommitsTheWholeValueBack)
{
    FakeSettingsArray array;
    NotificationsSettingsData stored;
    stored.emailSettings.push_back(recipient("smtp", "stored@b.c"));
    array.objects[0].data = stored;

    NotificationsSettings settings;
    settings.commit(); // without a writer: nothing
    QSignalSpy changed(&settings, &NotificationsSettings::changed);
    settings.initialiseFromSessionArchive(std::make_unique<FakeSettingsReader>(array));
    EXPECT_EQ(settings.data(), stored);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(settings.sessionObjectId().value(), 0u);

    QSignalSpy committed(&settings, &NotificationsSettings::committed);
    settings.setDatabaseWriteInterface(std::make_unique<FakeSettingsWriter>(array));
    settings.setNotifyOnErrorCleared(true, Condition::PanelConnectivity);
    settings.commit();
    EXPECT_EQ(array.commits, 1);
    EXPECT_EQ(committed.count(), 1);
    EXPECT_EQ(array.objects[0].data, settings.data());

    settings.setDatabaseWriteInterface(nullptr);
    settings.setNotifyOnErrorCleared(false, Condition::PanelConnectivity);
    settings.commit();
    EXPECT_EQ(array.commits, 1);
    EXPECT_EQ(committed.count(), 1);
}

TEST(NotificationsSettings, SessionDataBreakingTheOneObjectRuleIsNotTaken)
{
    FakeSettingsArray none;
    FakeSettingsArray two;
    two.objects[0].data.emailSettings.push_back(recipient("smtp", "a@b.c"));
    two.objects[1].data.emailSettings.push_back(recipient("smtp", "d@e.f"));
    NotificationsSettings settings;
    settings.initialiseFromSessionArchive(std::make_unique<FakeSettingsReader>(none));
    settings.initialiseFromSessionArchive(std::make_unique<FakeSettingsReader>(two));
    EXPECT_EQ(settings.data(), NotificationsSettingsData());
    EXPECT_FALSE(settings.sessionObjectId().isValid());

    NotificationsSettingsData next;
    next.emailSettings.push_back(recipient("smtp", "next@b.c"));
    auto reader = std::make_unique<FakeSettingsReader>(none);
    FakeSettingsReader* const raw = reader.get();
    settings.setDatabaseReadInterface(std::move(reader));
    ASSERT_EQ(raw->callbacks.size(), 1u);
    Archive::ArrayChange<SessionNotificationsSettings> added;
    added.added.push_back(sessionObject(next));
    raw->callbacks[0](added);
    Archive::ArrayChange<SessionNotificationsSettings> twoChanged;
    twoChanged.changed.emplace_back(sessionObject({}), sessionObject(next));
    twoChanged.changed.emplace_back(sessionObject({}), sessionObject(next));
    raw->callbacks[0](twoChanged);
    raw->callbacks[0](Archive::ArrayChange<SessionNotificationsSettings>());
    EXPECT_EQ(settings.data(), NotificationsSettingsData());

    Archive::ArrayChange<SessionNotificationsSettings> oneChanged;
    oneChanged.changed.emplace_back(sessionObject({}), sessionObject(next));
    raw->callbacks[0](oneChanged);
    EXPECT_EQ(settings.data(), next);
}

// The session database reports its changes on its synchronisation thread:
// the value is replaced, and `changed` emitted, on the settings' own thread.
TEST(NotificationsSettings, ASessionChangeReportedOnAnotherThreadIsTakenOnTheSettingsThread)
{
    FakeSettingsArray none;
    auto reader = std::make_unique<FakeSettingsReader>(none);
    FakeSettingsReader* const raw = reader.get();
    NotificationsSettings settings;
    settings.setDatabaseReadInterface(std::move(reader));
    NotificationsSettingsData next;
    next.emailSettings.push_back(recipient("smtp", "next@b.c"));
    Archive::ArrayChange<SessionNotificationsSettings> oneChanged;
    oneChanged.changed.emplace_back(sessionObject({}), sessionObject(next));
    QThread* emittedOn = nullptr;
    QObject::connect(
        &settings, &NotificationsSettings::changed, &settings, [&emittedOn] { emittedOn = QThread::currentThread(); },
        Qt::DirectConnection);
    QSignalSpy changed(&settings, &NotificationsSettings::changed);

    std::thread synchronisation([&] { raw->callbacks[0](oneChanged); });
    synchronisation.join();
    EXPECT_EQ(settings.data(), NotificationsSettingsData()) << "nothing was taken on the reporting thread";

    ASSERT_TRUE(changed.count() == 1 || changed.wait());
    EXPECT_EQ(emittedOn, settings.thread());
    EXPECT_EQ(settings.data(), next);
}

} // namespace
} // namespace NotificationsSettingsTestCases
