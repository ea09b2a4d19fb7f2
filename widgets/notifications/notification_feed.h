#pragma once

#include <gorvik_widgets/notifications/notification_controller.h>

#include <QPointer>
#include <QScrollArea>
#include <QUuid>

#include <cstddef>
#include <functional>
#include <map>

class NotificationWidget;
class QVBoxLayout;

// A scrollable column with one row per notification, kept in step with the
// controller from construction on (notifications raised earlier are not
// shown), optionally filtered; notifications kept out of feeds never show.
// GUI thread only.
class NotificationFeed : public QScrollArea
{
    Q_OBJECT

public:
    explicit NotificationFeed(QWidget* parent = nullptr);
    NotificationFeed(std::function<bool(QUuid const&)> const& filter, QWidget* parent);
    ~NotificationFeed() override;

    std::size_t count() const { return m_entries.size(); }
    // The row showing that notification, null when none.
    NotificationWidget* entry(QUuid const& id) const;

    void processNotificationChange(QUuid const& id, NotificationController::SignalType type);
    static void notificationCallback(QUuid const& id, NotificationController::SignalType type, void* feed);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void countChanged(std::size_t count);

private:
    bool accepts(QUuid const& id) const;
    void add(QUuid const& id);
    void update(QUuid const& id);
    void remove(QUuid const& id);

    std::function<bool(QUuid const&)> m_filter;
    unsigned int m_callbackHandle = 0;
    std::map<QUuid, QPointer<NotificationWidget>> m_entries;
    QWidget* m_container;
    QVBoxLayout* m_column;
};
