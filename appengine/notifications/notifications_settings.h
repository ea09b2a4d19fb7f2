#pragma once

#include <halcyte_session_data/database_wrapper/session_object_id.h>
#include <halcyte_session_data/notifications_settings_data.h>

#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class InStream;
class OutStream;
class SessionNotificationsSettings;

namespace Archive {
template <typename T>
struct ArrayChange;
} // namespace Archive

namespace DatabaseWrapper {
template <typename T>
class ReadAccessorInterface;
template <typename T>
class WriteAccessorInterface;
template <typename T>
class SessionTransaction;
} // namespace DatabaseWrapper

// The client's copy of the settings with which the processor mails its
// notifications: the recipients and, per condition, a delay and whether its
// clearing is mailed too. The processor keeps the authoritative value in its
// session database; once connected the client takes it over from there and
// writes every edit back. The one store behind the e-mail settings model,
// the notification settings model and the settings file. The application
// engine owns it; GUI thread only.
//
// Fine-grained edits change the value in place and signal nothing: the
// models that make them tell their views. Only replacing the whole value
// emits `changed`.
class NotificationsSettings : public QObject
{
    Q_OBJECT

public:
    // A recipient edit the user typed that cannot be taken.
    enum class ErrorType : int {
        Empty = 0,
        AlreadyExists = 1,
        FormatInvalid = 2,
    };
    Q_ENUM(ErrorType)

    using ReadInterface = DatabaseWrapper::ReadAccessorInterface<SessionNotificationsSettings>;
    using WriteInterface = DatabaseWrapper::WriteAccessorInterface<SessionNotificationsSettings>;
    using Transaction = DatabaseWrapper::SessionTransaction<SessionNotificationsSettings>;
    using ObjectId = DatabaseWrapper::SessionObjectId<SessionNotificationsSettings>;
    using EmailSettingsList = std::vector<EmailSettings>;

    NotificationsSettings();
    // Takes everything over, leaving the source empty and detached.
    NotificationsSettings(NotificationsSettings&& other) noexcept;
    ~NotificationsSettings() override;

    bool operator==(NotificationsSettings const& other) const { return m_data == other.m_data; }
    bool operator!=(NotificationsSettings const& other) const { return !(*this == other); }

    NotificationsSettingsData const& data() const { return m_data; }

    // The engine's listeners: called after the value was replaced.
    virtual void addChangeListener(std::function<void()> listener);
    // The connected processor's session database (its id): the value is
    // taken from it and edits are written to it; 0xFFFFFFFF detaches the
    // writer when the connection ends, keeping the value.
    virtual void setSessionDatabase(unsigned int databaseId);

    // Exchanges the two values when they differ (emitting `changed`); false
    // when they were equal.
    bool replaceData(NotificationsSettingsData& current, NotificationsSettingsData& replacement);
    bool replaceData(NotificationsSettings& other);
    bool setData(NotificationsSettingsData&& data);
    // Replaces the value by other's and commits it when it changed; other
    // keeps the previous value.
    void importData(NotificationsSettings& other);
    void resetToDefaults();
    // Every condition 0 to 9 gets an entry and every time-based one a delay
    // (5 s when it had none); the test condition's entry goes.
    void fixupData();
    void addMissingData();

    // Recipients, by position in the list.
    std::optional<std::reference_wrapper<EmailSettings>> getEmailSetting(int index);
    std::optional<std::reference_wrapper<EmailSettings>> getEmailSetting(QString const& smtpServer,
                                                                         QString const& emailAddress);
    EmailSettingsList::const_iterator findEmailSetting(QString const& smtpServer, QString const& emailAddress) const;
    // Whether a recipient other than the one at exceptIndex (-1: none) has
    // candidate's server and address.
    bool emailSettingExists(EmailSettings const& candidate, int exceptIndex) const;
    int emailSettingCount() const { return int(m_data.emailSettings.size()); }
    // Appends a new recipient; an exact copy of an existing one gets the
    // first free "_n" suffix and lands right after it.
    void insertEmailSetting(EmailSettings&& settings);
    // Erases [first, last); out of range: nothing.
    void removeEmailSettings(int first, int last);
    std::optional<ErrorType> validateEmailInput(QString const& input, EmailSettings&& candidate) const;
    std::optional<ErrorType> setSmtpServer(EmailSettings const& current, QString const& smtpServer);
    std::optional<ErrorType> setEmailAddress(EmailSettings const& current, QString const& emailAddress);

    // Conditions, by row: the condition numbered row (0 to 10).
    std::optional<Condition> getCondition(int row) const;
    QString getConditionString(Condition condition) const;
    bool containsSettingsForCondition(Condition condition) const;
    int conditionEntryCount() const { return int(m_data.notificationSettings.size()); }
    void addNotificationSetting(Condition condition, NotificationsSystem::Settings&& settings);
    std::optional<std::chrono::seconds> getNotifyAfter(Condition condition) const;
    void setNotifyAfter(std::optional<std::chrono::seconds> notifyAfter, Condition condition);
    bool getNotifyOnErrorCleared(Condition condition) const;
    void setNotifyOnErrorCleared(bool notify, Condition condition);

    // The session database link.
    void initialiseFromSessionArchive(std::unique_ptr<ReadInterface> reader);
    void setDatabaseReadInterface(std::unique_ptr<ReadInterface> reader);
    void setDatabaseWriteInterface(std::unique_ptr<WriteInterface> writer);
    // The reader's change callback; a change reported on another thread (the
    // session database's synchronisation thread) is taken on this object's
    // thread, later.
    void updateNotificationsSettingsFromSessionArchiveData(
        Archive::ArrayChange<SessionNotificationsSettings> const& change);
    // Writes the whole value to the session object; nothing without a writer.
    void commit() const { updateSessionArchive(); }
    void updateSessionArchive() const;
    void updateNotificationsSettingsInSessionArchive(Transaction& transaction) const;
    ObjectId sessionObjectId() const { return m_sessionObjectId; }

    // The settings file. Loading gives the settings read and the messages
    // about what was left out; saving is atomic and says whether it wrote.
    static std::pair<std::unique_ptr<NotificationsSettings>, QStringList> loadFromFile(QString const& path);
    bool saveToFile(QString const& path) const;

signals:
    void changed(NotificationsSettingsData oldData, NotificationsSettingsData newData);
    // The value was written to the session object.
    void committed();

private:
    NotificationsSettingsData m_data;
    std::unique_ptr<ReadInterface> m_readInterface;
    std::unique_ptr<WriteInterface> m_writeInterface;
    ObjectId m_sessionObjectId;
};

OutStream& operator<<(OutStream& out, NotificationsSettings const& settings);
// Fixes the value up after reading it.
InStream& operator>>(InStream& in, NotificationsSettings& settings);

Q_DECLARE_METATYPE(NotificationsSettingsData)
