/*
 * Fills a fixed row of icon, text, action and dismiss button from the notification with a given
 * id. setNotificationId() is the one way in: it looks the id up at the controller, keeps the
 * result and sets every part anew, so a row can be reused for another notification or refreshed by
 * passing the same id again. retranslate() works from the kept notification without another
 * lookup.
 */
#include "notification_widget.h"

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/tool_widget.h>
#include <gorvik_widgets/display/elided_label.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

NotificationWidget::NotificationWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_iconLabel(new QLabel(this))
    , m_textLabel(new ElidedLabel(this))
    , m_actionWidget(new ToolWidget(this))
    , m_dismissButton(new QToolButton(this))
{
    m_iconLabel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_textLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_actionWidget->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_actionWidget->setAutoRaise(false);

    m_dismissButton->setObjectName(QStringLiteral("dismissButton"));
    m_dismissButton->setAutoRaise(true);
    m_dismissButton->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/cancel_22x22.png")}));
    QSizePolicy dismissPolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The hidden button keeps its space, so text and action end at the same place in rows with and
    // without it.
    dismissPolicy.setRetainSizeWhenHidden(true);
    m_dismissButton->setSizePolicy(dismissPolicy);
    connect(m_dismissButton, &QToolButton::clicked, this, &NotificationWidget::dismiss);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_textLabel, 1);
    layout->addWidget(m_actionWidget);
    layout->addWidget(m_dismissButton);

    // Runs while no notification is held, so it sets just the button's tooltip; the null id then
    // brings the row into its empty state.
    retranslate();
    setNotificationId(QUuid());
}

NotificationWidget::~NotificationWidget() = default;

void NotificationWidget::setTextAlignment(Qt::Alignment alignment)
{
    m_textLabel->setAlignment(alignment);
}

int NotificationWidget::getIconSize() const
{
    return static_cast<int>(Gorvik::dpiScaled(22));
}

QSize NotificationWidget::sizeHint() const
{
    return layout()->sizeHint();
}

QSize NotificationWidget::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void NotificationWidget::setNotificationId(QUuid const& id)
{
    m_id = id;
    // Holding the shared pointer keeps the notification alive for retranslate(), even if the
    // controller drops it in the meantime.
    m_notification = NotificationController::notification(id);
    // The row may have shown another notification before, so each part is emptied, including the
    // action, which would otherwise stay clickable.
    if (!m_notification) {
        m_iconLabel->hide();
        m_textLabel->clear();
        m_actionWidget->swapDefaultAction(nullptr);
        m_dismissButton->hide();
        setToolTip(QString());
        return;
    }

    QIcon icon = m_notification->icon;
    // The notification's own icon comes first, then the default for its type. If both are null the
    // label is hidden and the text moves into its place.
    if (icon.isNull())
        icon = NotificationController::getDefaultIcon(m_notification->type);
    if (icon.isNull()) {
        m_iconLabel->hide();
    } else {
        int const edge = getIconSize();
        m_iconLabel->setPixmap(icon.pixmap(QSize(edge, edge), QIcon::Normal, QIcon::Off));
        m_iconLabel->show();
    }
    m_textLabel->setText(m_notification->text());
    m_actionWidget->swapDefaultAction(m_notification->action);
    m_dismissButton->setVisible(!(m_notification->flags & Notification::NotDismissable));
    setToolTip(m_notification->tooltip());
}

void NotificationWidget::retranslate()
{
    m_dismissButton->setToolTip(tr("Don't show this notification again"));
    // Text and tooltip are asked for again because they may come out differently in the new
    // language. An empty row has neither.
    if (m_notification) {
        m_textLabel->setText(m_notification->text());
        setToolTip(m_notification->tooltip());
    }
}

// Reports the id to the controller and leaves the row as it is; the display changes when whoever
// follows the controller passes on the change.
void NotificationWidget::dismiss()
{
    NotificationController::ignore(m_id, true);
}
