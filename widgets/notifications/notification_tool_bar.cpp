/*
 * Sets up a row with a ticker widget that takes all spare width, and on request appends a button
 * whose popover shows a feed. The feed's row count switches the button's action on and off. The
 * margins and the minimum height share the same scaled lengths.
 */
#include "notification_tool_bar.h"

#include "notification_feed.h"
#include "notification_ticker_widget.h"

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/popover_widget_action.h>

#include <QHBoxLayout>
#include <QToolButton>

namespace {

// Cuts off the fraction: a scaled length of 7.5 becomes 7.
int scaled(double length)
{
    return static_cast<int>(Gorvik::dpiScaled(length));
}

} // namespace

NotificationToolBar::NotificationToolBar(QWidget* parent)
    : QWidget(parent)
    , m_tickerWidget(new NotificationTickerWidget(this))
{
    m_tickerWidget->setTicker(new NotificationController::Ticker(m_tickerWidget));
    m_tickerWidget->setContentsMargins(getTickerMargins());
    // Room for an icon edge of 22 plus the margins of 3 above and below, 28 at scale 1. Each part
    // is scaled and cut separately, so the sum matches getTickerMargins().
    m_tickerWidget->setMinimumHeight(scaled(22) + 2 * scaled(3));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tickerWidget, 1);
}

NotificationToolBar::~NotificationToolBar() = default;

QMargins NotificationToolBar::getTickerMargins() const
{
    return QMargins(scaled(5), scaled(3), scaled(5), scaled(3));
}

void NotificationToolBar::addNotficationFeed()
{
    if (m_feed)
        return;
    m_feed = std::make_unique<NotificationFeed>();
    int const margin = scaled(4);
    m_feed->setContentsMargins(margin, margin, margin, margin);

    m_feedAction = new PopoverWidgetAction(m_feed.get(), this);
    m_feedAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/layers_22x22.png")}));
    m_feedAction->setEdge(Qt::LeftEdge);
    // A new feed has no rows yet, so the action starts disabled and waits for the first
    // countChanged.
    m_feedAction->setEnabled(false);
    connect(m_feed.get(), &NotificationFeed::countChanged, m_feedAction,
            [action = m_feedAction](std::size_t count) { action->setEnabled(count != 0); });

    auto* button = qobject_cast<QToolButton*>(m_feedAction->requestWidget(this));
    // If the action hands out no tool button, nothing is added to the layout, though the feed and
    // its action exist.
    if (button) {
        button->setAutoRaise(true);
        layout()->addWidget(button);
    }
}
