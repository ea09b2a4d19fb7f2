#pragma once

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

#include <QStringList>

class NotificationsSettings;

// Reads and writes the notification settings file's root element: the
// recipients, then one entry per condition. Reading leaves out what cannot
// be taken (invalid or repeated recipients, unknown or repeated conditions)
// and says so in its messages. A small value, used on one thread.
class NotificationsSettingsStreamer : public HalcyteXmlStreamer<NotificationsSettings>
{
public:
    using type = NotificationsSettings;

    explicit NotificationsSettingsStreamer(unsigned int streamVersion = currentStreamVersion);
    NotificationsSettingsStreamer(NotificationsSettingsStreamer const&) = default;
    NotificationsSettingsStreamer& operator=(NotificationsSettingsStreamer const&) = default;
    virtual ~NotificationsSettingsStreamer() = default;

    void parse(QXmlStreamReader& reader, NotificationsSettings& target) override;
    // Writes nothing for settings without recipients and condition entries.
    void write(QXmlStreamWriter& writer, NotificationsSettings const& source) override;

    QStringList const& messages() const { return m_messages; }

private:
    void parseEmailAddress(QXmlStreamReader& reader, NotificationsSettings& target);
    void parseNotificationSettings(QXmlStreamReader& reader, NotificationsSettings& target);

    QStringList m_messages;
};
