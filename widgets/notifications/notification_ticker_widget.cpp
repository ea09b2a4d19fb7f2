/*
 * Shows the notification a ticker points at and paints a tint behind it. A change of the ticker's
 * current notification arrives in showCurrent(), which fills the row through the base class and
 * starts the flash; the animation merely triggers repaints, and paintEvent() reads its state and
 * value. Hover events drive a one-second timer that pauses the ticker, and the wheel moves it
 * directly.
 */
#include "notification_ticker_widget.h"

#include <widgets/style/halcyte_style.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <QEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

NotificationTickerWidget::NotificationTickerWidget(QWidget* parent)
    : NotificationWidget(parent)
    , m_flashAnimation(HalcyteStyle::makeFlashAnimation(this))
{
    connect(m_flashAnimation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // The repaint at the end wipes the tint of the last step, as the animation is no longer
    // running by then.
    connect(m_flashAnimation, &QVariantAnimation::finished, this, [this] { update(); });
    setAttribute(Qt::WA_Hover);
    setStatusTip(tr("Use the mouse wheel to scroll through notifications"));
}

NotificationTickerWidget::~NotificationTickerWidget() = default;

void NotificationTickerWidget::setTicker(NotificationController::Ticker* ticker)
{
    if (ticker == m_ticker)
        return;
    // Cuts just the old ticker's connections to this widget. A ticker that was destroyed already
    // reads as null here and needs no disconnecting.
    if (m_ticker)
        disconnect(m_ticker, nullptr, this, nullptr);
    m_ticker = ticker;
    if (ticker)
        connect(ticker, &NotificationController::Ticker::currentChanged, this, &NotificationTickerWidget::showCurrent);
}

void NotificationTickerWidget::flash()
{
    m_flashAnimation->stop();
    m_flashAnimation->start();
}

void NotificationTickerWidget::showCurrent(NotificationId const& id)
{
    setNotificationId(id);
    // An empty row has nothing to flash for, but needs one repaint to lose the previous
    // notification's tint.
    if (id.isNull())
        update();
    else
        flash();
}

bool NotificationTickerWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
        m_pausedByHover = false;
        if (m_hoverTimer != -1)
            killTimer(m_hoverTimer);
        m_hoverTimer = startTimer(1000, Qt::CoarseTimer);
        return true;
    case QEvent::HoverLeave:
        if (m_hoverTimer != -1) {
            killTimer(m_hoverTimer);
            m_hoverTimer = -1;
        }
        // Resumes only what this hover has paused: leaving after half a second kills the timer and
        // doesn't touch the ticker.
        if (m_pausedByHover) {
            if (m_ticker)
                m_ticker->setPaused(false);
            m_pausedByHover = false;
        }
        return true;
    default:
        return NotificationWidget::event(event);
    }
}

void NotificationTickerWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_hoverTimer || m_hoverTimer == -1) {
        NotificationWidget::timerEvent(event);
        return;
    }
    // Qt timers repeat, so the timer is killed at its first shot to act once per hover. Setting
    // the id to -1 tells event() that none is pending.
    killTimer(m_hoverTimer);
    m_hoverTimer = -1;
    m_pausedByHover = true;
    if (m_ticker)
        m_ticker->setPaused(true);
}

void NotificationTickerWidget::wheelEvent(QWheelEvent* event)
{
    // Without a ticker the event is passed on, so that a parent can still scroll.
    if (!m_ticker) {
        event->ignore();
        return;
    }
    m_ticker->advance(event->angleDelta().y() > 0 ? -1 : 1);
    event->accept();
}

void NotificationTickerWidget::paintEvent(QPaintEvent*)
{
    std::shared_ptr<Notification> const shown = NotificationController::notification(notificationId());
    QColor tint = shown && shown->type == Notification::Error ? HalcyteColours::red : HalcyteColours::blue;
    QPainter painter(this);
    // A steady tint wins over a running flash and is painted at full strength.
    if (shown && (shown->flags & Notification::SteadyTint)) {
        painter.fillRect(rect(), tint);
    } else if (m_flashAnimation->state() == QAbstractAnimation::Running) {
        // The animation's value counts in twentieths of full opacity: 5 gives 0.25 and 20 gives
        // 1.0.
        tint.setAlphaF(m_flashAnimation->currentValue().toUInt() / 20.0);
        painter.fillRect(rect(), tint);
    }
}
