#include <appengine/notifications/notifications_settings.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace NotificationsSettingsFileTestCases {
namespace {

QByteArray readAll(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeFile(QTemporaryDir const& dir, QString const& name, QByteArray const& content)
{
    QString const path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

QByteArray const head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<?StreamVersion 60?>";

TEST(NotificationsSettingsFile, ExportWritesTheDocumentLayout)
{
    QTemporaryDir dir;
    NotificationsSettings empty;
    QString const emptyPath = dir.filePath(QStringLiteral("empty.xml"));
    ASSERT_TRUE(empty.saveToFile(emptyPath));
    EXPECT_EQ(readAll(emptyPath), head + "\n");

    NotificationsSettings settings;
    settings.addNotificationSetting(Condition::ProcessorBoot, {std::nullopt, false});
    settings.addNotificationSetting(Condition::ActiveVideoSource, {std::chrono::seconds(-3), true});
    settings.addNotificationSetting(Condition::TestNotification, {std::chrono::seconds(1), true});
    EmailSettings mailed;
    mailed.smtpServer = QStringLiteral("smtp.example");
    mailed.emailAddress = QStringLiteral("ops@example.test");
    mailed.setEnabledForCondition(Condition::Failover, true);
    mailed.setEnabledForCondition(Condition::ProcessorBoot, true);
    mailed.setEnabledForCondition(Condition::DeviceError, false);
    settings.insertEmailSetting(std::move(mailed));
    EmailSettings quiet;
    quiet.smtpServer = QStringLiteral("s");
    quiet.emailAddress = QStringLiteral("q@r.s");
    settings.insertEmailSetting(std::move(quiet));
    QString const path = dir.filePath(QStringLiteral("settings.xml"));
    ASSERT_TRUE(settings.saveToFile(path));
    QByteArray const expected = head + "\n"
        "<NotificationsSettings>\n"
        "    <EmailAddresses>\n"
        "        <EmailAddress>\n"
        "            <SmtpServer>smtp.example</SmtpServer>\n"
        "            <Address>ops@example.test</Address>\n"
        "            <EnabledForConditions>\n"
        "                <Condition>" + notificationConditionString(Condition::ProcessorBoot).toUtf8() + "</Condition>\n"
        "                <Condition>" + notificationConditionString(Condition::Failover).toUtf8() + "</Condition>\n"
        "            </EnabledForConditions>\n"
        "        </EmailAddress>\n"
        "        <EmailAddress>\n"
        "            <SmtpServer>s</SmtpServer>\n"
        "            <Address>q@r.s</Address>\n"
        "        </EmailAddress>\n"
        "    </EmailAddresses>\n"
        "    <NotificationSettings>\n"
        "        <Condition>" + notificationConditionString(Condition::ProcessorBoot).toUtf8() + "</Condition>\n"
        "        <NotifyOnErrorCleared>0</NotifyOnErrorCleared>\n"
        "    </NotificationSettings>\n"
        "    <NotificationSettings>\n"
        "        <Condition>" + notificationConditionString(Condition::ActiveVideoSource).toUtf8() + "</Condition>\n"
        "        <NotifyAfter>-3</NotifyAfter>\n"
        "        <NotifyOnErrorCleared>1</NotifyOnErrorCleared>\n"
        "    </NotificationSettings>\n"
        "</NotificationsSettings>\n";
    EXPECT_EQ(readAll(path), expected);

    auto const [loaded, messages] = NotificationsSettings::loadFromFile(path);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    settings.fixupData();
    // The disabled entry of a condition is not written.
    settings.getEmailSetting(0)->get().enabledForConditions.erase(Condition::DeviceError);
    EXPECT_TRUE(*loaded == settings);
}

TEST(NotificationsSettingsFile, ImportReportsEachProblem)
{
    QTemporaryDir dir;
    QString const boot = notificationConditionString(Condition::ProcessorBoot);
    QString const video = notificationConditionString(Condition::ActiveVideoSource);
    struct Case {
        char const* name;
        QByteArray content;
        QStringList messages;
        int recipients;
        bool fixedUp;
    };
    QByteArray const b = boot.toUtf8();
    QByteArray const v = video.toUtf8();
    Case const cases[] = {
        {"another root, unknown elements skipped", "<Other><Unknown><x/></Unknown><NotificationSettings><Condition>" + v
             + "</Condition><NotifyAfter>abc</NotifyAfter><Extra/></NotificationSettings></Other>", {}, 0, true},
        {"condition twice", "<N><NotificationSettings><Condition>" + b + "</Condition></NotificationSettings>"
             "<NotificationSettings><Condition>" + b + "</Condition></NotificationSettings></N>",
         {"Notification condition '" + boot + "' already defined."}, 0, true},
        {"delay on a condition that is not time-based", "<N><NotificationSettings><Condition>" + b
             + "</Condition><NotifyAfter>4</NotifyAfter></NotificationSettings></N>",
         {"Notification condition '" + boot + "' is not time-based. It should not have a 'NotifyAfter' setting."}, 0,
         true},
        {"unknown condition", "<N><NotificationSettings><Condition>Nope</Condition></NotificationSettings></N>",
         {"Invalid notification condition in notification settings(invalid name = 'Nope'."}, 0, true},
        {"recipients: duplicate, invalid, unknown condition before the address",
         "<N><EmailAddresses><EmailAddress><SmtpServer>s</SmtpServer><Address>a@b.c</Address></EmailAddress>"
         "<EmailAddress><SmtpServer>s</SmtpServer><Address>a@b.c</Address></EmailAddress>"
         "<EmailAddress><SmtpServer> </SmtpServer><Address>d@e.f</Address></EmailAddress>"
         "<EmailAddress><EnabledForConditions><Condition>Nope</Condition></EnabledForConditions>"
         "<SmtpServer>s</SmtpServer><Address>g@h.i</Address></EmailAddress></EmailAddresses></N>",
         {"Email address 'a@b.c' already defined.", "Invalid data in email address 'd@e.f'.",
          "Invalid notification condition in email address setting ''(invalid name = 'Nope')."},
         2, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const [loaded, messages] = NotificationsSettings::loadFromFile(writeFile(dir, "case.xml", c.content));
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(loaded->emailSettingCount(), c.recipients);
        EXPECT_EQ(loaded->conditionEntryCount(), c.fixedUp ? 10 : 0);
    }
    EXPECT_EQ(NotificationsSettings::loadFromFile(writeFile(dir, "a.xml", "<N/>")).first->getNotifyAfter(
                  Condition::ActiveVideoSource),
              std::chrono::seconds(5));
}

TEST(NotificationsSettingsFile, FilesThatCannotBeReadGiveOneMessageAndEmptySettings)
{
    QTemporaryDir dir;
    QString const empty = writeFile(dir, "empty.xml", "");
    QString const bad = writeFile(dir, "bad.xml", "<N><NotificationSettings><NotifyOnErrorCleared>true"
                                                  "</NotifyOnErrorCleared></NotificationSettings></N>");
    QString const nested = writeFile(dir, "nested.xml", "<N><NotificationSettings><Condition><x/></Condition>"
                                                        "</NotificationSettings></N>");
    QString const broken = writeFile(dir, "broken.xml", "<N><NotificationSettings>");
    QString const unreadable = writeFile(dir, "unreadable.xml", "<N/>");
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
    bool const canRestrict = !QFile(unreadable).open(QIODevice::ReadOnly);
    struct Case {
        char const* name;
        QString path;
        QString message;
    };
    QString const parse = QStringLiteral("Errors while parsing XML data in notifications settings file '%1'. This "
                                         "data will not be loaded. %2");
    std::vector<Case> cases = {
        {"no name", QString(), "Invalid notifications settings file name"},
        {"missing", dir.filePath("missing.xml"),
         "Notifications settings file '" + dir.filePath("missing.xml") + "' does not exist or is empty"},
        {"empty", empty, "Notifications settings file '" + empty + "' does not exist or is empty"},
        {"flag that is no number", bad,
         parse.arg("bad.xml", "Invalid element NotifyOnErrorCleared got: true")},
        {"element inside a text element", nested, parse.arg("nested.xml", QString())},
        {"truncated", broken, parse.arg("broken.xml", QString())},
    };
    if (canRestrict)
        cases.push_back({"unreadable", unreadable, "Could not open notifications settings file 'unreadable.xml'"});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const [loaded, messages] = NotificationsSettings::loadFromFile(c.path);
        ASSERT_EQ(messages.size(), 1);
        if (c.message.endsWith(QLatin1String("loaded. ")))
            EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
        else
            EXPECT_EQ(messages[0], c.message);
        EXPECT_EQ(loaded->data(), NotificationsSettingsData());
    }
}

TEST(NotificationsSettingsFile, AFailedExportKeepsTheOldFile)
{
    QTemporaryDir dir;
    QString const path = writeFile(dir, "old.xml", "old");
    NotificationsSettings settings;
    settings.resetToDefaults();
    EXPECT_FALSE(settings.saveToFile(dir.filePath("no/such/folder.xml")));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    bool const failed = !settings.saveToFile(path);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (failed) {
        EXPECT_EQ(readAll(path), QByteArray("old"));
    }
}

} // namespace
} // namespace NotificationsSettingsFileTestCases
