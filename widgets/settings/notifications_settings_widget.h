#pragma once

#include "notifications_settings_widget_form.h"

#include <appengine/notifications/notifications_settings.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <QMetaObject>
#include <QVariant>

#include <memory>
#include <vector>

class EmailSettingsModel;
class NotificationSettingsModel;
class NotificationSettingsProxyModel;
class PlatformConfiguration;
class QItemSelection;
class QModelIndex;

// The "Notifications" page: which processor conditions are mailed, to which
// recipients (an SMTP server and an address each), after how long and
// whether their clearing is mailed too; a test e-mail per recipient; export
// to and import from an XML file. Two tables over the notification settings'
// models, kept in step: column 3 + r of the conditions table belongs to
// recipient r. The selection is kept across model resets. The recipients
// model belongs to the platform configuration and changes with it. GUI
// thread only.
class NotificationsSettingsWidget : public TranslatableWidget<QWidget, Ui::NotificationsSettingsWidget>
{
    Q_OBJECT

public:
    NotificationsSettingsWidget(NotificationsSettings& settings, QWidget* parent = nullptr);
    ~NotificationsSettingsWidget() override;

    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> configuration);
    // The previous model's connections are dropped first, so that a model
    // given again is not served twice.
    void setEmailSettingsModel(EmailSettingsModel* model);
    bool settingsEmpty() const;
    void refreshDuplicateButton(QItemSelection const& selection);

    void bookmarkSelectedNotificationSetting();
    void restoreSelectedNotificationSetting();
    void refreshNotificationSettingsUi();
    void resizeNotificationSettingsColumns(QModelIndex const& parent, int first, int last);
    void exportNotificationsSettings();
    void importNotificationsSettings();
    void addEmailSetting();
    void duplicateEmailSetting();
    void removeEmailSettings();
    void resizeEmailSettingsColumns();
    void refreshEmailSettingsUi();
    void restoreSelectedEmailSetting();
    void refreshEmailSettingsButtons();
    void bookmarkSelectedEmailSetting();
    void resizeSettingsViewsColumns(QModelIndex const& topLeft, QModelIndex const& bottomRight,
                                    QVector<int> const& roles);
    void showInvalidEmailSettingsMessage(NotificationsSettings::ErrorType error);

    NotificationSettingsModel* notificationsModel() const { return m_notificationsModel; }
    NotificationSettingsProxyModel* notificationsProxy() const { return m_proxy; }
    EmailSettingsModel* emailSettingsModel() const { return m_emailModel; }

public slots:
    void handleTestEmailResult(QString const& smtpServer, QString const& emailAddress, bool result);

private:
    // Opens the "Send Test" button of every recipient row.
    void openTestButtons();
    bool singleRowSelected(QItemSelection const& selection, int* row) const;

    NotificationsSettings& m_settings;
    NotificationSettingsModel* m_notificationsModel;
    NotificationSettingsProxyModel* m_proxy;
    EmailSettingsModel* m_emailModel = nullptr;
    std::vector<QMetaObject::Connection> m_emailConnections;
    QVariant m_conditionBookmark;
    QVariant m_serverBookmark;
    QVariant m_addressBookmark;
};
