/*
 * Maps one recipient to XML and back. Writing puts the server and the address first and then the
 * enabled conditions, if there are any; reading hands each known child element to a parser that
 * fills the target directly. Unknown condition names do not stop the reading: they end up in
 * m_messages, which parse adds to and does not clear, so one streamer gathers the messages of
 * several recipients.
 */
#include "email_settings_streamer.h"

#include "notifications_settings_file_names.h"

EmailSettingsStreamer::EmailSettingsStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<EmailSettings>(streamVersion, QXmlStreamReader::SkipChildElements)
{
}

void EmailSettingsStreamer::parse(QXmlStreamReader& reader, EmailSettings& target)
{
    using namespace NotificationsSettingsFileNames;
    // The lambda for the condition list below refers to this map, so it has to stay alive until
    // the last parseElements call returns.
    ElementParserMap const conditionParsers{
        {condition(), [this](QXmlStreamReader& conditionReader, EmailSettings& settings) {
             QString const text = conditionReader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
             // A child element inside the condition sets the reader's error. That error stays with
             // the reader, so no message is added for it.
             if (conditionReader.hasError())
                 return;
             if (std::optional<Condition> const found = conditionFromString(text)) {
                 // Reading only switches conditions on; one that the file does not name keeps the
                 // state it had in the target.
                 settings.setEnabledForCondition(*found, true);
                 return;
             }
             // The address is the one read so far, which is why write puts it before the
             // conditions. Both texts go into a single arg call, so a "%2" within the address is
             // not taken for a place marker.
             m_messages << QStringLiteral("Invalid notification condition in email address setting '%1'(invalid name = '%2').")
                               .arg(settings.emailAddress, text);
         }}};
    ElementParserMap const parsers{
        {smtpServer(), makeElementParser(target.smtpServer)},
        {address(), makeElementParser(target.emailAddress)},
        {enabledForConditions(), [this, &conditionParsers](QXmlStreamReader& inner, EmailSettings& settings) {
             parseElements(inner, settings, conditionParsers);
         }}};
    parseElements(reader, target, parsers);
}

void EmailSettingsStreamer::write(QXmlStreamWriter& writer, EmailSettings const& source)
{
    using namespace NotificationsSettingsFileNames;
    writer.writeStartElement(emailAddress());
    writer.writeTextElement(smtpServer(), source.smtpServer);
    writer.writeTextElement(address(), source.emailAddress);
    bool anyEnabled = false;
    for (auto const& [condition, enabled] : source.enabledForConditions)
        anyEnabled = anyEnabled || enabled;
    // Disabled conditions are left out, and with none enabled the surrounding list element is too.
    // A recipient whose map holds just one disabled condition is written as server and address
    // alone.
    if (anyEnabled) {
        writer.writeStartElement(enabledForConditions());
        for (auto const& [enabledCondition, enabled] : source.enabledForConditions) {
            if (enabled)
                writer.writeTextElement(condition(), notificationConditionString(enabledCondition));
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}
