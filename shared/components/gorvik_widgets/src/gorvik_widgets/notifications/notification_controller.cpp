#include "notification_controller.h"

#include <gorvik_core/transponder_list.h>

#include <QHash>
#include <QRandomGenerator>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <list>
#include <memory_resource>
#include <set>
#include <unordered_map>
#include <vector>

namespace {

struct InstalledCallback {
    unsigned int handle;
    NotificationController::Callback fn;
    void* data;
};

// QUuid's own order (the variant, then the fields in turn), worked out
// inline: the stores are searched on every notification.
struct UuidOrder {
    static int variant(QUuid const& id)
    {
        bool const null = id.data1 == 0 && id.data2 == 0 && id.data3 == 0 &&
                          std::all_of(std::begin(id.data4), std::end(id.data4), [](uchar b) { return b == 0; });
        if (null)
            return QUuid::VarUnknown;
        uchar const top = id.data4[0];
        if ((top & 0x80) == 0x00)
            return QUuid::NCS;
        if ((top & 0xC0) == 0x80)
            return QUuid::DCE;
        if ((top & 0xE0) == 0xC0)
            return QUuid::Microsoft;
        return QUuid::Reserved;
    }

    bool operator()(QUuid const& a, QUuid const& b) const
    {
        int const va = variant(a);
        int const vb = variant(b);
        if (va != vb)
            return va < vb;
        if (a.data1 != b.data1)
            return a.data1 < b.data1;
        if (a.data2 != b.data2)
            return a.data2 < b.data2;
        if (a.data3 != b.data3)
            return a.data3 < b.data3;
        return std::lexicographical_compare(std::begin(a.data4), std::end(a.data4), std::begin(b.data4),
                                            std::end(b.data4));
    }
};

struct UuidHash {
    std::size_t operator()(QUuid const& id) const { return qHash(id); }
};

struct ControllerState {
    // The store's nodes and the shared records come from a pool that keeps
    // what is freed for the next ones: a project opens with a notification
    // per panel in error and closes with as many removals. Unsynchronised,
    // as the records are released on the GUI thread too.
    std::pmr::unsynchronized_pool_resource nodes;
    // Hashed, since a project opens with a notification per panel in error;
    // walks over every notification go in QUuid's order (storedIds).
    std::pmr::unordered_map<QUuid, std::shared_ptr<Notification>, UuidHash> notifications{&nodes};
    std::set<QUuid, UuidOrder> ignored;
    std::list<InstalledCallback> callbacks;
    unsigned int nextCallbackId = 1;
    TransponderList transponders;
    QIcon icons[3];
};

// Never destroyed: transponders and tickers that outlive main() may still
// leave the lists at exit.
ControllerState& state()
{
    static ControllerState* const s = new ControllerState;
    return *s;
}

bool isKnownType(Notification::Type type)
{
    return type >= Notification::Tip && type <= Notification::Error;
}

// An id with QUuid's order worked out once: the variant, then the fields
// read as two big numbers (data4's bytes big-endian, so that they compare as
// the bytes do in turn).
struct UuidSortKey {
    explicit UuidSortKey(QUuid const& uuid)
        : variant(UuidOrder::variant(uuid))
        , fields(quint64(uuid.data1) << 32 | quint64(uuid.data2) << 16 | uuid.data3)
        , id(uuid)
    {
        for (uchar const byte : uuid.data4)
            bytes = bytes << 8 | byte;
    }

    bool operator<(UuidSortKey const& other) const
    {
        if (variant != other.variant)
            return variant < other.variant;
        if (fields != other.fields)
            return fields < other.fields;
        return bytes < other.bytes;
    }

    int variant;
    quint64 fields;
    quint64 bytes = 0;
    QUuid id;
};

// In QUuid's order, the order in which listeners hear of a clearing.
std::vector<QUuid> storedIds()
{
    std::vector<UuidSortKey> keys;
    keys.reserve(state().notifications.size());
    for (auto const& entry : state().notifications)
        keys.emplace_back(entry.first);
    std::sort(keys.begin(), keys.end());
    std::vector<QUuid> ids;
    ids.reserve(keys.size());
    for (UuidSortKey const& key : keys)
        ids.push_back(key.id);
    return ids;
}

// A random (version 4) id made of four random words.
QUuid notificationIdFromWords(quint32 const* words)
{
    QUuid id;
    id.data1 = words[0];
    id.data2 = ushort(words[1]);
    id.data3 = ushort(((words[1] >> 16) & 0x0FFF) | 0x4000);
    std::memcpy(id.data4, &words[2], sizeof id.data4);
    id.data4[0] = uchar((id.data4[0] & 0x3F) | 0x80);
    return id;
}

} // namespace

NotificationController::Signal::Signal(QUuid const& id, SignalType type)
    : id(id)
    , type(type)
{
}

NotificationController::Transponder::Transponder(Callback fn, void* data)
    : Transponder(QUuid(), AllSignals, std::move(fn), data)
{
}

NotificationController::Transponder::Transponder(QUuid const& id, SignalMask mask, Callback fn, void* data)
    : m_id(id)
    , m_mask(mask)
    , m_fn(std::move(fn))
    , m_data(data)
{
    connect(state().transponders);
}

NotificationController::Transponder::~Transponder() = default;

void NotificationController::Transponder::test(::Transponder::Signal const& signal)
{
    auto const* notificationSignal = dynamic_cast<NotificationController::Signal const*>(&signal);
    if (!notificationSignal || !m_fn)
        return;
    if (!m_id.isNull() && m_id != notificationSignal->id)
        return;
    if (m_mask & (1u << notificationSignal->type))
        m_fn(notificationSignal->id, notificationSignal->type, m_data);
}

QUuid NotificationController::createNotificationId()
{
    // A random (version 4) id, as QUuid::createUuid makes, drawn from the
    // securely seeded global generator instead of the system's: the ids only
    // key this process's notifications, and a project opens with one per
    // panel in error.
    quint32 words[4];
    QRandomGenerator::global()->fillRange(words);
    return notificationIdFromWords(words);
}

std::vector<QUuid> NotificationController::createNotificationIds(std::size_t count)
{
    if (count == 0)
        return {};
    // One draw: the global generator locks on each.
    std::vector<quint32> words(4 * count);
    QRandomGenerator::global()->fillRange(words.data(), qsizetype(words.size()));
    std::vector<QUuid> ids;
    ids.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        ids.push_back(notificationIdFromWords(&words[4 * i]));
    return ids;
}

void NotificationController::reserve(std::size_t count)
{
    // Never shrinks: a smaller reservation would rehash what is stored.
    ControllerState& s = state();
    std::size_t const wanted = s.notifications.size() + count;
    if (double(wanted) > double(s.notifications.bucket_count()) * double(s.notifications.max_load_factor()))
        s.notifications.reserve(wanted);
}

QUuid NotificationController::notify(Notification const& notification, QUuid const& id)
{
    return notify(Notification(notification), id);
}

QUuid NotificationController::notify(Notification&& notification, QUuid const& id)
{
    QUuid const used = id.isNull() ? createNotificationId() : id;
    ControllerState& s = state();
    SignalType type = Changed;
    // One look-up for both cases.
    auto const [found, added] = s.notifications.try_emplace(used);
    if (!added) {
        // In place, so that holders of the shared record see the update.
        *found->second = std::move(notification);
    } else {
        try {
            found->second = std::allocate_shared<Notification>(
                std::pmr::polymorphic_allocator<Notification>(&s.nodes), std::move(notification));
        } catch (...) {
            s.notifications.erase(found);
            throw;
        }
        type = Added;
    }
    if (!isIgnored(used))
        callCallbacks(used, type);
    return used;
}

bool NotificationController::exists(QUuid const& id)
{
    return state().notifications.count(id) != 0;
}

bool NotificationController::isIgnored(QUuid const& id)
{
    return state().ignored.count(id) != 0;
}

std::shared_ptr<Notification> NotificationController::notification(QUuid const& id)
{
    auto const found = state().notifications.find(id);
    return found == state().notifications.end() ? nullptr : found->second;
}

void NotificationController::ignore(QUuid const& id, bool ignore)
{
    ControllerState& s = state();
    if (ignore) {
        if (!s.ignored.insert(id).second)
            return;
        if (exists(id))
            callCallbacks(id, Removed);
    } else {
        if (s.ignored.erase(id) == 0)
            return;
        if (exists(id))
            callCallbacks(id, Added);
    }
}

void NotificationController::clear(QUuid const& id)
{
    // Listeners may notify or clear in turn, so ids are taken one by one from
    // a snapshot rather than by walking the live map.
    std::vector<QUuid> const ids = id.isNull() ? storedIds() : std::vector<QUuid>{id};
    for (QUuid const& each : ids) {
        if (state().notifications.erase(each) == 0)
            continue;
        if (!isIgnored(each))
            callCallbacks(each, Removed);
    }
}

unsigned int NotificationController::installCallback(Callback fn, void* data)
{
    ControllerState& s = state();
    unsigned int const handle = s.nextCallbackId++;
    s.callbacks.push_back({handle, std::move(fn), data});
    return handle;
}

void NotificationController::removeCallback(unsigned int handle)
{
    state().callbacks.remove_if([handle](InstalledCallback const& c) { return c.handle == handle; });
}

QIcon NotificationController::getDefaultIcon(Notification::Type type)
{
    return isKnownType(type) ? state().icons[type - 1] : QIcon();
}

void NotificationController::setDefaultIcon(Notification::Type type, QIcon const& icon)
{
    if (isKnownType(type))
        state().icons[type - 1] = icon;
}

void NotificationController::cleanup()
{
    for (QUuid const& id : storedIds())
        callCallbacks(id, Removed);
    state().notifications.clear();
    state().ignored.clear();
}

void NotificationController::callCallbacks(QUuid const& id, SignalType type)
{
    // Handles ascend in installation order. The next callback is looked up
    // after each call, so that a callback may remove itself or others (a
    // ticker destroyed from a callback) without a dangling iterator.
    std::list<InstalledCallback>& callbacks = state().callbacks;
    unsigned int lastHandle = 0;
    for (;;) {
        auto const next = std::find_if(callbacks.begin(), callbacks.end(),
                                       [lastHandle](InstalledCallback const& c) { return c.handle > lastHandle; });
        if (next == callbacks.end())
            break;
        lastHandle = next->handle;
        // A copy: the callback may remove its own entry while it runs.
        Callback const fn = next->fn;
        fn(id, type, next->data);
    }
    state().transponders.signal(Signal(id, type));
}
