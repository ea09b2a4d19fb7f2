#pragma once

#include "delayed_settings_commit.h"
#include "notifications_settings.h"

#include <QAbstractTableModel>

#include <optional>

// The table of the e-mail recipients on the notification settings page: the
// SMTP server, the address and a test column per recipient. Every edit is
// validated by the settings object; refused input is reported through
// invalidDataEntered, and an edit of the test column asks for a test e-mail.
// The settings are committed to the session database a moment after the
// last change. Owned by the platform configuration that made it; GUI thread
// only.
class EmailSettingsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column : int { SmtpServerColumn = 0, EmailAddressColumn = 1, TestColumn = 2, ColumnCount = 3 };
    static constexpr int defaultCommitDelayMs = 1500;

    EmailSettingsModel(NotificationsSettings& settings, QObject* parent);
    // Commits a change still waiting for its delay.
    ~EmailSettingsModel() override;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    bool setData(QModelIndex const& index, QVariant const& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;
    // One row: a blank recipient at the end, or a copy of a valid recipient,
    // which lands right after the recipient it copies.
    bool insertRows(int row, int count, QModelIndex const& parent = QModelIndex()) override;
    bool removeRows(int row, int count, QModelIndex const& parent = QModelIndex()) override;

    std::optional<EmailSettings> getEmailSetting(int row) const;
    // For tests: the delay between the last change and the commit.
    void setCommitDelay(int milliseconds);

public slots:
    void resetIfDataChanged(NotificationsSettingsData const& oldData, NotificationsSettingsData const& newData);

signals:
    void testNotificationEventRequested(QString smtpServer, QString emailAddress);
    void invalidDataEntered(NotificationsSettings::ErrorType error);

private:
    bool validCell(QModelIndex const& index) const;

    NotificationsSettings& m_settings;
    DelayedSettingsCommit m_commit;
};
