#pragma once

#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <QUuid>
#include <QWidget>

#include <memory>

class ElidedLabel;
class QLabel;
class QToolButton;
class ToolWidget;

// One notification of the controller in one row: its icon, its text elided
// to the width, a button for its action and a button with which the user
// dismisses it for good (absent for notifications that may not be
// dismissed, whose row keeps the button's space). GUI thread only.
class NotificationWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit NotificationWidget(QWidget* parent = nullptr);
    ~NotificationWidget() override;

    void setTextAlignment(Qt::Alignment alignment);
    // The edge of the icon in pixels.
    int getIconSize() const;

    QUuid notificationId() const { return m_id; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    // Shows the notification of that id; an unknown id shows an empty row.
    void setNotificationId(QUuid const& id);

protected:
    void retranslate() override;

private:
    void dismiss();

    QLabel* m_iconLabel;
    ElidedLabel* m_textLabel;
    ToolWidget* m_actionWidget;
    QToolButton* m_dismissButton;
    QUuid m_id;
    std::shared_ptr<Notification const> m_notification;
};
