#pragma once

#include "notification.h"

#include <gorvik_core/transponder.h>

#include <QIcon>
#include <QUuid>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// The process-wide store of the notifications that report standing
// conditions. Producers raise or update a notification under their own id
// with notify() and withdraw it with clear(); an ignored notification stays
// stored but is hidden from every listener. Listeners are told of each
// addition, change and removal, first through the installed callbacks (in
// installation order), then through the controller's transponders.
// All operations are static; GUI thread only.
class NotificationController
{
public:
    enum SignalType : unsigned int {
        Added = 0,   // added, or shown again after being ignored
        Changed = 1,
        Removed = 2, // removed, or ignored
    };
    // Bit (1 << type) for each signal type wanted.
    using SignalMask = unsigned int;
    static constexpr SignalMask AllSignals = 0x7;

    using Callback = std::function<void(QUuid const& id, SignalType type, void* data)>;

    // What the controller's transponders receive.
    class Signal : public ::Transponder::Signal
    {
    public:
        Signal(QUuid const& id, SignalType type);
        QUuid id;
        SignalType type;
    };

    // A listener for one notification, or all of them, and some signal types.
    // Joins the controller's list when built and leaves it when destroyed.
    class Transponder : public ::Transponder
    {
    public:
        // Every notification, every signal type.
        Transponder(Callback fn, void* data);
        // One notification (every one when `id` is null) and the masked types.
        Transponder(QUuid const& id, SignalMask mask, Callback fn, void* data);
        ~Transponder() override;

        void test(::Transponder::Signal const& signal) override;

    private:
        QUuid m_id;
        SignalMask m_mask;
        Callback m_fn;
        void* m_data;
    };

    class Ticker;

    NotificationController() = delete;

    static QUuid createNotificationId();
    // `count` fresh ids, as createNotificationId() makes them, drawn in one
    // go: for a producer about to raise many notifications.
    static std::vector<QUuid> createNotificationIds(std::size_t count);
    // Makes room for `count` notifications more than are stored, so that
    // the store does not grow step by step while a producer raises them.
    static void reserve(std::size_t count);
    // Adds, or updates in place, the notification under `id` (a new random id
    // when null); returns the id used.
    static QUuid notify(Notification const& notification, QUuid const& id);
    static QUuid notify(Notification&& notification, QUuid const& id);
    static bool exists(QUuid const& id);
    static bool isIgnored(QUuid const& id);
    // The shared stored record, which shows later updates; null when absent.
    static std::shared_ptr<Notification> notification(QUuid const& id);
    static void ignore(QUuid const& id, bool ignore);
    // One notification, or all when `id` is null. Ignoring outlives clearing.
    static void clear(QUuid const& id);

    // Handles start at 1; removing an unknown handle changes nothing.
    static unsigned int installCallback(Callback fn, void* data);
    static void removeCallback(unsigned int handle);

    // A null icon for a type outside 1 to 3, where setting is ignored too.
    static QIcon getDefaultIcon(Notification::Type type);
    static void setDefaultIcon(Notification::Type type, QIcon const& icon);

    // Removes every notification (ignored ones too) with a removal signal
    // each, and forgets what was ignored; listeners stay installed.
    static void cleanup();

private:
    static void callCallbacks(QUuid const& id, SignalType type);
};
