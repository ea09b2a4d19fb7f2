#pragma once

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

#include <halcyte_session_data/email_settings.h>

#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class NotificationsSettings;

// Reads and writes the notification settings file's root element: the
// recipients, then one entry per condition. Reading leaves out what cannot
// be taken (invalid or repeated recipients, unknown or repeated conditions)
// and says so in its messages. Repeated recipients are told by a set of
// those read, so that reading takes time in step with the file's size. A
// small value, used on one thread.
class NotificationsSettingsStreamer : public HalcyteXmlStreamer<NotificationsSettings>
{
public:
    using type = NotificationsSettings;

    // The bounds of a settings file that is read. Real settings hold a few
    // recipients; these are far above any real use, and keep a crafted
    // file from holding up the program or filling its memory.
    static constexpr int maximumRecipients = 1000;
    static constexpr qint64 maximumFileBytes = 4 * 1024 * 1024;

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
    // The server and address of every recipient taken so far.
    QSet<QPair<QString, QString>> m_recipientKeys;
    // The recipients taken, added to the target once all are read.
    std::vector<EmailSettings> m_recipients;
    // The recipient elements met, taken or not.
    int m_recipientElements = 0;
};
