#pragma once

#include "notification_widget.h"

#include <gorvik_widgets/notifications/notification_ticker.h>

#include <QPointer>

class QVariantAnimation;

// The notification widget of a tool bar: follows a ticker, flashes in the
// notification's colour (red for errors, blue otherwise) whenever the shown
// notification changes, or keeps a steady tint for a notification that asks
// for it. Resting the mouse on it for a second pauses the ticker until the
// mouse leaves; the wheel steps through the notifications. GUI thread only.
class NotificationTickerWidget : public NotificationWidget
{
    Q_OBJECT

public:
    explicit NotificationTickerWidget(QWidget* parent = nullptr);
    ~NotificationTickerWidget() override;

    // Follows another ticker (not owned); the same ticker changes nothing.
    void setTicker(NotificationController::Ticker* ticker);
    NotificationController::Ticker* ticker() const { return m_ticker; }
    // Restarts the flash.
    void flash();
    QVariantAnimation* flashAnimation() const { return m_flashAnimation; }

protected:
    bool event(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showCurrent(NotificationId const& id);

    QVariantAnimation* m_flashAnimation;
    QPointer<NotificationController::Ticker> m_ticker;
    int m_hoverTimer = -1;
    bool m_pausedByHover = false;
};
