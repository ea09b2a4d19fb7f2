#pragma once

#include <halcyte_session_data/notification_condition.h>

#include <QSortFilterProxyModel>

#include <memory>

class NotificationsSettings;
class PlatformContext;

// The view of the notification settings model that the page shows: the test
// condition and the conditions the open project's processor platform cannot
// raise are hidden. Made by the settings page; GUI thread only.
class NotificationSettingsProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    NotificationSettingsProxyModel(NotificationsSettings const& settings, QObject* parent);
    ~NotificationSettingsProxyModel() override;

    // Null: every condition but the test one shows.
    void setPlatformConfiguration(std::shared_ptr<PlatformContext> configuration);
    bool platformSupportsCondition(Condition condition) const;

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;

private:
    NotificationsSettings const& m_settings;
    std::shared_ptr<PlatformContext> m_platformConfiguration;
};
