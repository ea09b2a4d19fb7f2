#pragma once

#include <QMargins>
#include <QWidget>

#include <memory>

class NotificationFeed;
class NotificationTickerWidget;
class PopoverWidgetAction;

// The strip of a page that shows the current notifications one after another
// in a ticker widget with its own ticker and, once asked for, a button that
// opens a feed of all notifications in a popover (enabled while the feed
// has rows). GUI thread only.
class NotificationToolBar : public QWidget
{
public:
    explicit NotificationToolBar(QWidget* parent = nullptr);
    ~NotificationToolBar() override;

    // The ticker widget's margins; other pages use them to line up with it.
    QMargins getTickerMargins() const;
    // Adds the feed and its button once.
    void addNotficationFeed();

    NotificationTickerWidget* tickerWidget() const { return m_tickerWidget; }
    NotificationFeed* feed() const { return m_feed.get(); }
    PopoverWidgetAction* feedAction() const { return m_feedAction; }

private:
    NotificationTickerWidget* m_tickerWidget;
    std::unique_ptr<NotificationFeed> m_feed;
    PopoverWidgetAction* m_feedAction = nullptr;
};
