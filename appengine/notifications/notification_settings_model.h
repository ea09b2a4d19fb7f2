#pragma once

#include "delayed_settings_commit.h"
#include "notifications_settings.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>

// The table of the per-condition notification settings: one row per
// condition (row r is condition r) with its text, its delay, whether its
// clearing is mailed, and one check column per e-mail recipient. The
// recipient columns are only announced here; the recipients themselves are
// edited through the e-mail settings model. Also imports and exports the
// settings file. Made by the settings page; GUI thread only.
class NotificationSettingsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int defaultCommitDelayMs = 1500;

    NotificationSettingsModel(NotificationsSettings& settings, QObject* parent);
    // Commits a change still waiting for its delay, when the settings hold
    // any condition entry.
    ~NotificationSettingsModel() override;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    bool setData(QModelIndex const& index, QVariant const& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(QModelIndex const& index) const override;
    bool insertColumns(int column, int count, QModelIndex const& parent = QModelIndex()) override;
    bool removeColumns(int column, int count, QModelIndex const& parent = QModelIndex()) override;

    // False, with the file's messages logged and given in messages (when not
    // null), when the file gave any message; the settings are then left as
    // they were.
    bool importNotificationsSettings(QString const& path, QStringList* messages = nullptr);
    // False, logged, when the file could not be written.
    bool exportNotificationsSettings(QString const& path) const;

    std::optional<EmailSettings> getEmailSetting(int index) const;
    bool isColumnAnEmailAddress(int column) const;
    bool isEventTimeBased(Condition condition) const;
    // For tests: the delay between the last change and the commit.
    void setCommitDelay(int milliseconds);

    int const notifyOnErrorClearedColumn = 2;
    int const firstEmailColumn = 3;
    int const notifyAfterColumn = 1;

public slots:
    void resetIfDataChanged(NotificationsSettingsData const& oldData, NotificationsSettingsData const& newData);

private:
    // The condition of a cell that data and setData serve; none otherwise.
    std::optional<Condition> cellCondition(QModelIndex const& index) const;

    NotificationsSettings& m_settings;
    DelayedSettingsCommit m_commit;
    bool m_importing = false;
};
