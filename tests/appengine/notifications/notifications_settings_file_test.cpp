/*
 * Checks how notification settings are written to an XML file and read back. Exports are compared
 * byte for byte, while imports are judged by the pair that loadFromFile() returns: the settings
 * and a list of messages. There are two grades of trouble. A wrong entry costs only that entry and
 * adds a message, and the conditions are still completed to ten; a file that cannot be opened or
 * parsed, or that passes a bound, gives a single message and empty settings. The helpers write the
 * input files, either from raw bytes or through the settings' own export.
 */
#include <appengine/notifications/notifications_settings.h>
#include <appengine/notifications/notifications_settings_streamer.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace NotificationsSettingsFileTestCases {
namespace {

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readAll(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An existing file of that name is overwritten, which lets a loop use one name for all its cases.
// The content is complete on disk once the function returns, because the QFile closes itself when
// it is destroyed.
QString writeFile(QTemporaryDir const& dir, QString const& name, QByteArray const& content)
{
    QString const path = dir.filePath(name);
    QFile file(path);
    // An EXPECT, because ASSERT cannot be used in a function that returns a value.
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
    // Settings without conditions or recipients produce no root element, only the two header
    // lines.
    EXPECT_EQ(readAll(emptyPath), head + "\n");

    NotificationsSettings settings;
    // Each entry is a delay and a flag for the notice on clearing. A missing delay leaves out the
    // NotifyAfter element, a negative one is written as it is, and the entry for the test
    // condition does not appear in the file at all.
    settings.addNotificationSetting(Condition::ProcessorBoot, {std::nullopt, false});
    settings.addNotificationSetting(Condition::ActiveVideoSource, {std::chrono::seconds(-3), true});
    settings.addNotificationSetting(Condition::TestNotification, {std::chrono::seconds(1), true});
    EmailSettings mailed;
    mailed.smtpServer = QStringLiteral("smtp.example");
    mailed.emailAddress = QStringLiteral("ops@example.test");
    // Set in the opposite order to the one expected in the file: conditions are written in their
    // own order, not in the order of the calls. The one set to false is left out.
    mailed.setEnabledForCondition(Condition::Failover, true);
    mailed.setEnabledForCondition(Condition::ProcessorBoot, true);
    mailed.setEnabledForCondition(Condition::DeviceError, false);
    settings.insertEmailSetting(std::move(mailed));
    // This recipient has no condition enabled, so its element must come without an
    // EnabledForConditions block.
    EmailSettings quiet;
    quiet.smtpServer = QStringLiteral("s");
    quiet.emailAddress = QStringLiteral("q@r.s");
    settings.insertEmailSetting(std::move(quiet));
    QString const path = dir.filePath(QStringLiteral("settings.xml"));
    ASSERT_TRUE(settings.saveToFile(path));
    // The condition names are taken from the function that supplies them, so the expected text
    // depends only on the layout.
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
    // Loading completes the conditions, so the original has to go through the same step before the
    // two can be equal.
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
        // Tells whether the ten conditions are expected to be complete after loading.
        bool fixedUp;
    };
    // The file content is built from bytes and the messages from strings, so both forms of the
    // names are needed.
    QByteArray const b = boot.toUtf8();
    QByteArray const v = video.toUtf8();
    // None of these problems stops the reading. The name of the root element does not matter, and
    // a delay of abc passes without a message. In the last case four recipients are given; the
    // repeated one and the one with a blank server are dropped, which leaves two. Its third
    // message has an empty address between the quotes because the unknown condition is met before
    // the address has been read.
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
    // Even a root element without content leads to the default delay of 5 seconds.
    EXPECT_EQ(NotificationsSettings::loadFromFile(writeFile(dir, "a.xml", "<N/>")).first->getNotifyAfter(
                  Condition::ActiveVideoSource),
              std::chrono::seconds(5));
}

TEST(NotificationsSettingsFile, FilesThatCannotBeReadGiveOneMessageAndEmptySettings)
{
    QTemporaryDir dir;
    QString const empty = writeFile(dir, "empty.xml", "");
    // The flag has to be a number, so the word true makes the whole file fail instead of costing
    // one entry.
    QString const bad = writeFile(dir, "bad.xml", "<N><NotificationSettings><NotifyOnErrorCleared>true"
                                                  "</NotifyOnErrorCleared></NotificationSettings></N>");
    QString const nested = writeFile(dir, "nested.xml", "<N><NotificationSettings><Condition><x/></Condition>"
                                                        "</NotificationSettings></N>");
    QString const broken = writeFile(dir, "broken.xml", "<N><NotificationSettings>");
    QString const unreadable = writeFile(dir, "unreadable.xml", "<N/>");
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
    // Some users, such as root, can read the file in spite of its permissions. Opening it shows
    // whether the case can be tested here.
    bool const canRestrict = !QFile(unreadable).open(QIODevice::ReadOnly);
    struct Case {
        char const* name;
        QString path;
        QString message;
    };
    // The first place takes the bare file name, whereas the message for a missing or empty file
    // has the full path. The second takes the reason.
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
    // Added only where the permissions really keep the file from being opened.
    if (canRestrict)
        cases.push_back({"unreadable", unreadable, "Could not open notifications settings file 'unreadable.xml'"});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const [loaded, messages] = NotificationsSettings::loadFromFile(c.path);
        ASSERT_EQ(messages.size(), 1);
        // An expected message that ends in this word was built without a reason. The reason then
        // comes from the XML parser, so only the part before it is compared.
        if (c.message.endsWith(QLatin1String("loaded. ")))
            EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
        else
            EXPECT_EQ(messages[0], c.message);
        // After such a failure the conditions are not completed to ten either; the data equals a
        // newly made object.
        EXPECT_EQ(loaded->data(), NotificationsSettingsData());
    }
}

TEST(NotificationsSettingsFile, AFailedExportKeepsTheOldFile)
{
    QTemporaryDir dir;
    QString const path = writeFile(dir, "old.xml", "old");
    NotificationsSettings settings;
    settings.resetToDefaults();
    // The parent folders do not exist, and the export is expected to fail rather than create them.
    EXPECT_FALSE(settings.saveToFile(dir.filePath("no/such/folder.xml")));
    // Without write permission on the folder no new file can be made beside the old one, though
    // the old one itself stays writable.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    bool const failed = !settings.saveToFile(path);
    // The permission comes back before anything is checked, as the temporary folder could not be
    // cleaned up without it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Where the export succeeds in spite of the permissions, as it can for root, there is nothing
    // to compare.
    if (failed) {
        EXPECT_EQ(readAll(path), QByteArray("old"));
    }
}

// Makes a recipient with exactly one condition enabled, so that two with the same address can
// still differ.
EmailSettings recipient(QString const& server, QString const& address, Condition enabled)
{
    EmailSettings made;
    made.smtpServer = server;
    made.emailAddress = address;
    made.setEnabledForCondition(enabled, true);
    return made;
}

// A file, written by the settings' own export, that holds the recipients as
// given, repeats and all.
QString exportRecipients(QTemporaryDir const& dir, std::vector<EmailSettings> recipients)
{
    // The list is handed over as a whole with setData(), which keeps the repeats. No condition
    // entries are added, so the file holds recipients only.
    NotificationsSettingsData data;
    data.emailSettings = std::move(recipients);
    NotificationsSettings settings;
    settings.setData(std::move(data));
    QString const path = dir.filePath(QStringLiteral("recipients.xml"));
    EXPECT_TRUE(settings.saveToFile(path));
    return path;
}

// Only a second recipient with the same server and the same address (both
// compared exactly) is left out; the first one stays, with its conditions.
TEST(NotificationsSettingsFile, ImportDropsOnlyRepeatedRecipients)
{
    QTemporaryDir dir;
    EmailSettings const first = recipient("smtp.a", "ops@a.test", Condition::ProcessorBoot);
    struct Case {
        char const* name;
        EmailSettings second;
        bool dropped;
    };
    // The second case shows that conditions play no part in the comparison: the recipient is
    // dropped although it differs in them. The last two show that upper and lower case do count.
    Case const cases[] = {
        {"same server and address", recipient("smtp.a", "ops@a.test", Condition::ProcessorBoot), true},
        {"same server and address, other conditions", recipient("smtp.a", "ops@a.test", Condition::Failover), true},
        {"another server", recipient("smtp.b", "ops@a.test", Condition::ProcessorBoot), false},
        {"another address", recipient("smtp.a", "ops@b.test", Condition::ProcessorBoot), false},
        {"the server in other case", recipient("SMTP.a", "ops@a.test", Condition::ProcessorBoot), false},
        {"the address in other case", recipient("smtp.a", "OPS@a.test", Condition::ProcessorBoot), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EmailSettings const third = recipient("smtp.c", "x@c.test", Condition::DeviceError);
        // The second recipient is given twice, with the third between the two, so a repeat is also
        // met when it does not directly follow its match.
        auto const [loaded, messages] =
            NotificationsSettings::loadFromFile(exportRecipients(dir, {first, c.second, third, c.second}));
        std::vector<EmailSettings> const expected =
            c.dropped ? std::vector<EmailSettings>{first, third} : std::vector<EmailSettings>{first, c.second, third};
        // The comparison covers the order and the enabled conditions, so it would also notice if a
        // dropped recipient had passed its conditions on to the first one.
        EXPECT_TRUE(loaded->data().emailSettings == expected);
        QString const repeated = QStringLiteral("Email address '%1' already defined.").arg(c.second.emailAddress);
        // If the second repeats the first, both of its copies are reported. If not, it is taken
        // the first time and only its second copy gives a message.
        QStringList const expectedMessages = c.dropped ? QStringList{repeated, repeated} : QStringList{repeated};
        EXPECT_EQ(messages, expectedMessages);
    }
}

TEST(NotificationsSettingsFile, ImportRefusesMoreRecipientsThanTheBound)
{
    QTemporaryDir dir;
    // Read from the streamer, so the test follows when the bound is changed.
    int const bound = NotificationsSettingsStreamer::maximumRecipients;
    std::vector<EmailSettings> recipients;
    // The running number keeps the addresses r0, r1 and so on apart; a repeat would be dropped and
    // the count below would fall short.
    for (int i = 0; i < bound; ++i)
        recipients.push_back(recipient("smtp.a", QStringLiteral("r%1@a.test").arg(i), Condition::ProcessorBoot));
    auto const [taken, none] = NotificationsSettings::loadFromFile(exportRecipients(dir, recipients));
    EXPECT_TRUE(none.isEmpty()) << none.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(taken->emailSettingCount(), bound);

    // One more is refused even when it repeats one read before.
    recipients.push_back(recipients.front());
    // Recipients are counted as they are read, before repeats are sorted out. That is why the file
    // is refused as a whole here, where a repeat within the bound would only be dropped with a
    // message.
    auto const [refused, messages] = NotificationsSettings::loadFromFile(exportRecipients(dir, recipients));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Errors while parsing XML data in notifications settings file "
                                                   "'recipients.xml'. This data will not be loaded. The file holds "
                                                   "more than %1 email addresses.")
                                        .arg(bound)});
    EXPECT_EQ(refused->data(), NotificationsSettingsData());
}

TEST(NotificationsSettingsFile, ImportRefusesAFileLargerThanTheBound)
{
    QTemporaryDir dir;
    qint64 const bound = NotificationsSettingsStreamer::maximumFileBytes;
    QByteArray const document = head + "\n<N/>";
    // The bound itself is still allowed, and one byte more is not.
    for (qint64 size : {bound, bound + 1}) {
        SCOPED_TRACE(size);
        // Spaces after the root element are allowed in XML, so the two files differ in nothing but
        // their length.
        QByteArray const content = document + QByteArray(int(size - document.size()), ' ');
        auto const [loaded, messages] = NotificationsSettings::loadFromFile(writeFile(dir, "large.xml", content));
        if (size == bound) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
            // At the bound the file is read like any other, and the conditions are completed to
            // ten.
            EXPECT_EQ(loaded->conditionEntryCount(), 10);
        } else {
            // The message names the bound in whole megabytes, from an integer division by 1024
            // twice, and not the size of the file.
            EXPECT_EQ(messages, QStringList{QStringLiteral("Notifications settings file 'large.xml' is larger than "
                                                           "%1 MB")
                                                .arg(bound / (1024 * 1024))});
            EXPECT_EQ(loaded->data(), NotificationsSettingsData());
        }
    }
}

} // namespace
} // namespace NotificationsSettingsFileTestCases
