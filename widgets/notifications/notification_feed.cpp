/*
 * Turns the controller's callbacks into rows of a scrolling column. Each report enters through the
 * static callback, which passes it to the instance, where it adds, refreshes or removes a row
 * according to its type and accepts(). The map from id to row is the record of what is shown, and
 * countChanged goes out after the map has changed, so count() already agrees with the signal.
 */
#include "notification_feed.h"

#include "notification_widget.h"

#include <QVBoxLayout>

NotificationFeed::NotificationFeed(QWidget* parent)
    : NotificationFeed(std::function<bool(QUuid const&)>(), parent)
{
}

NotificationFeed::NotificationFeed(std::function<bool(QUuid const&)> const& filter, QWidget* parent)
    : QScrollArea(parent)
    , m_filter(filter)
    , m_container(new QWidget)
    , m_column(new QVBoxLayout(m_container))
{
    // Queued connections can carry countChanged only if its argument type is registered under this
    // name.
    qRegisterMetaType<std::size_t>("std::size_t");
    m_column->setContentsMargins(0, 0, 0, 0);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    setWidget(m_container);
    // The controller gets a bare pointer to this feed, so installation comes last, when the column
    // is ready, and the destructor has to remove the callback by its handle.
    m_callbackHandle = NotificationController::installCallback(&NotificationFeed::notificationCallback, this);
}

NotificationFeed::~NotificationFeed()
{
    NotificationController::removeCallback(m_callbackHandle);
}

NotificationWidget* NotificationFeed::entry(QUuid const& id) const
{
    auto const found = m_entries.find(id);
    return found == m_entries.end() ? nullptr : found->second.data();
}

void NotificationFeed::notificationCallback(QUuid const& id, NotificationController::SignalType type, void* feed)
{
    static_cast<NotificationFeed*>(feed)->processNotificationChange(id, type);
}

void NotificationFeed::processNotificationChange(QUuid const& id, NotificationController::SignalType type)
{
    switch (type) {
    case NotificationController::Added:
        if (accepts(id))
            add(id);
        break;
    case NotificationController::Removed:
        remove(id);
        break;
    default:
        // Any other change tests the notification again, as its flags or the filter's answer may
        // differ now; one that no longer passes loses its row.
        if (accepts(id))
            update(id);
        else
            remove(id);
        break;
    }
}

bool NotificationFeed::accepts(QUuid const& id) const
{
    // An unset filter lets everything through. An id the controller doesn't know is refused even
    // if the filter takes it.
    if (m_filter && !m_filter(id))
        return false;
    std::shared_ptr<Notification> const stored = NotificationController::notification(id);
    return stored && !(stored->flags & Notification::HiddenFromFeeds);
}

void NotificationFeed::add(QUuid const& id)
{
    // A repeated report of one notification refreshes its row.
    if (m_entries.count(id) != 0) {
        update(id);
        return;
    }
    auto* row = new NotificationWidget(m_container);
    row->setNotificationId(id);
    m_entries[id] = row;
    m_column->addWidget(row);
    updateGeometry();
    emit countChanged(m_entries.size());
}

void NotificationFeed::update(QUuid const& id)
{
    auto const found = m_entries.find(id);
    if (found != m_entries.end() && found->second)
        found->second->setNotificationId(id);
}

void NotificationFeed::remove(QUuid const& id)
{
    auto const found = m_entries.find(id);
    if (found == m_entries.end())
        return;
    // The pointer is null if the row was destroyed elsewhere; the entry still has to go. A living
    // row leaves the column at once but is deleted only from the event loop, so a removal started
    // from one of its own slots doesn't destroy it under that slot.
    if (NotificationWidget* row = found->second) {
        m_column->removeWidget(row);
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
        updateGeometry();
    }
    m_entries.erase(found);
    emit countChanged(m_entries.size());
}

// With the Maximum vertical policy this hint is also the upper limit, so the feed doesn't stretch
// beyond what its rows ask for.
QSize NotificationFeed::sizeHint() const
{
    return m_container->sizeHint();
}

QSize NotificationFeed::minimumSizeHint() const
{
    if (m_entries.empty())
        return QSize(0, 0);
    QSize const hint = m_container->sizeHint();
    // One row's current height is enough, the rest can be scrolled to. The map is ordered by id,
    // so this need not be the topmost row.
    NotificationWidget const* first = m_entries.begin()->second;
    return QSize(hint.width(), first ? first->height() : hint.height());
}
