/*
 * Turns the settings into XML and back. While reading, condition entries go straight into the
 * target, but recipients are gathered in members and appended together at the end. Entries that
 * fail a check are left out with a message, whereas too many recipient elements raise an error on
 * the reader. Writing emits the recipients first and then the conditions, and delegates each
 * recipient to EmailSettingsStreamer, as reading does.
 */
#include "notifications_settings_streamer.h"

#include "email_settings_streamer.h"
#include "notifications_settings.h"
#include "notifications_settings_file_names.h"

#include <iterator>
#include <utility>

namespace {

// What EmailSettings::isDuplicateOf compares: recipients of one key are one.
QPair<QString, QString> notificationsRecipientKey(EmailSettings const& recipient)
{
    return qMakePair(recipient.smtpServer, recipient.emailAddress);
}

} // namespace

NotificationsSettingsStreamer::NotificationsSettingsStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<NotificationsSettings>(streamVersion, QXmlStreamReader::SkipChildElements)
{
}

void NotificationsSettingsStreamer::parse(QXmlStreamReader& reader, NotificationsSettings& target)
{
    using namespace NotificationsSettingsFileNames;
    ElementParserMap const addressParsers{
        {emailAddress(), [this](QXmlStreamReader& inner, NotificationsSettings& settings) {
             parseEmailAddress(inner, settings);
         }}};
    // The outer parser holds addressParsers by reference, so both maps have to live until
    // parseElements returns.
    ElementParserMap const parsers{
        {emailAddresses(), [this, &addressParsers](QXmlStreamReader& inner, NotificationsSettings& settings) {
             parseElements(inner, settings, addressParsers);
         }},
        {notificationSettings(), [this](QXmlStreamReader& inner, NotificationsSettings& settings) {
             parseNotificationSettings(inner, settings);
         }}};
    // These members carry state between the callbacks of one parse; clearing them keeps an earlier
    // run's recipients and count out of this one.
    m_recipientKeys.clear();
    m_recipients.clear();
    m_recipientElements = 0;
    // Recipients the target already has count as taken, so a file entry with the same server and
    // address is reported as a repeat.
    for (EmailSettings const& recipient : target.data().emailSettings)
        m_recipientKeys.insert(notificationsRecipientKey(recipient));
    parseElements(reader, target, parsers);
    if (m_recipients.empty())
        return;
    // Appended in one step: inserting one by one looks each up in the list.
    NotificationsSettingsData data = target.data();
    // The copy is taken after parsing, so it includes the condition entries added meanwhile;
    // setData then replaces the whole value without losing them.
    data.emailSettings.insert(data.emailSettings.end(), std::make_move_iterator(m_recipients.begin()),
                              std::make_move_iterator(m_recipients.end()));
    m_recipients.clear();
    target.setData(std::move(data));
}

void NotificationsSettingsStreamer::parseEmailAddress(QXmlStreamReader& reader, NotificationsSettings&)
{
    // Counted before any check, so invalid and repeated elements use up the limit too: the 1000th
    // is still read, the 1001st raises the error.
    if (++m_recipientElements > maximumRecipients) {
        reader.raiseError(QStringLiteral("The file holds more than %1 email addresses.").arg(maximumRecipients));
        return;
    }
    EmailSettings recipient;
    EmailSettingsStreamer streamer(getStreamVersion());
    streamer.parse(reader, recipient);
    m_messages << streamer.messages();
    // After an XML error the recipient may be only partly filled, so it is neither judged nor
    // kept.
    if (reader.hasError())
        return;
    if (!recipient.isValid()) {
        m_messages << QStringLiteral("Invalid data in email address '%1'.").arg(recipient.emailAddress);
        return;
    }
    QPair<QString, QString> const key = notificationsRecipientKey(recipient);
    if (m_recipientKeys.contains(key)) {
        m_messages << QStringLiteral("Email address '%1' already defined.").arg(recipient.emailAddress);
        return;
    }
    // The key is recorded only for a recipient that is taken; an invalid one does not block a
    // later valid one with the same key.
    m_recipientKeys.insert(key);
    m_recipients.push_back(std::move(recipient));
}

void NotificationsSettingsStreamer::parseNotificationSettings(QXmlStreamReader& reader, NotificationsSettings& target)
{
    using namespace NotificationsSettingsFileNames;
    QString conditionText;
    NotificationsSystem::Settings entry;
    // The parsers fill the locals above, and the checks wait until the element has been read,
    // because they need the condition and the delay together.
    ElementParserMap const parsers{{condition(), makeElementParser(conditionText)},
                                   {notifyAfter(), makeElementParser(entry.notifyAfter)},
                                   {notifyOnErrorCleared(), makeElementParser(entry.notifyOnErrorCleared)}};
    parseElements(reader, target, parsers);
    if (reader.hasError())
        return;
    std::optional<Condition> const found = conditionFromString(conditionText);
    if (!found) {
        m_messages << QStringLiteral("Invalid notification condition in notification settings(invalid name = '%1'.")
                          .arg(conditionText);
        return;
    }
    // The first entry for a condition wins; later ones are dropped whole, not merged.
    if (target.containsSettingsForCondition(*found)) {
        m_messages << QStringLiteral("Notification condition '%1' already defined.")
                          .arg(notificationConditionString(*found));
        return;
    }
    if (!isNotificationConditionTimeBased(*found) && entry.notifyAfter) {
        m_messages << QStringLiteral("Notification condition '%1' is not time-based. It should not have a "
                                     "'NotifyAfter' setting.")
                          .arg(conditionText);
        // Only the delay is dropped: the entry and its cleared flag are still added.
        entry.notifyAfter.reset();
    }
    target.addNotificationSetting(*found, std::move(entry));
}

void NotificationsSettingsStreamer::write(QXmlStreamWriter& writer, NotificationsSettings const& source)
{
    using namespace NotificationsSettingsFileNames;
    NotificationsSettingsData const& data = source.data();
    // Not even the root element is written in this case.
    if (data.emailSettings.empty() && data.notificationSettings.empty())
        return;
    writer.writeStartElement(root());
    if (!data.emailSettings.empty()) {
        writer.writeStartElement(emailAddresses());
        EmailSettingsStreamer recipients(getStreamVersion());
        for (EmailSettings const& recipient : data.emailSettings)
            recipients.write(writer, recipient);
        writer.writeEndElement();
    }
    for (auto const& [entryCondition, settings] : data.notificationSettings) {
        // The test condition is kept out of the file even when the value holds an entry for it.
        if (entryCondition == Condition::TestNotification)
            continue;
        writer.writeStartElement(notificationSettings());
        writer.writeTextElement(condition(), notificationConditionString(entryCondition));
        // A missing delay is expressed by leaving the element out, so it differs from a delay of
        // 0, which is written as "0".
        if (settings.notifyAfter)
            writer.writeTextElement(notifyAfter(), QString::number(qlonglong(settings.notifyAfter->count())));
        writer.writeTextElement(notifyOnErrorCleared(),
                                settings.notifyOnErrorCleared ? QStringLiteral("1") : QStringLiteral("0"));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}
