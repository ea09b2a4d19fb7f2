#pragma once

#include <halcyte_objects/xml/halcyte_xml_streamer.h>
#include <halcyte_session_data/email_settings.h>

#include <QStringList>

// Reads and writes one e-mail recipient of the notification settings file as
// its "EmailAddress" element. Reading collects messages about conditions it
// had to leave out. A small value, used on one thread.
class EmailSettingsStreamer : public HalcyteXmlStreamer<EmailSettings>
{
public:
    using type = EmailSettings;

    explicit EmailSettingsStreamer(unsigned int streamVersion = currentStreamVersion);
    EmailSettingsStreamer(EmailSettingsStreamer const&) = default;
    EmailSettingsStreamer& operator=(EmailSettingsStreamer const&) = default;
    virtual ~EmailSettingsStreamer() = default;

    void parse(QXmlStreamReader& reader, EmailSettings& target) override;
    void write(QXmlStreamWriter& writer, EmailSettings const& source) override;

    QStringList const& messages() const { return m_messages; }

private:
    QStringList m_messages;
};
