/*
 * Keeps the ordered list of open editors and the set of pinned ids, and turns selections and three
 * global actions into changes of them. The operations that alter the list take the scope lock;
 * locked copies the list as it stands, and unlocked compares that copy with the result and emits
 * the difference. Locks nest, so handleSelection can call clearSelection, push and remove and
 * still report once. Pins live beside the list and matter when clearSelection decides what stays.
 */
#include "property_widget_list.h"

#include <appengine/failover_actions.h>
#include <appengine/halcyte_actions.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <utility>

namespace {

// Holds the list's scope lock for one operation, also on the exceptional path.
class PropertyWidgetListLock
{
public:
    explicit PropertyWidgetListLock(ScopeLockable& lockable)
        : m_lockable(lockable)
    {
        m_lockable.lock();
    }
    ~PropertyWidgetListLock() { m_lockable.unlock(); }
    PropertyWidgetListLock(PropertyWidgetListLock const&) = delete;
    PropertyWidgetListLock& operator=(PropertyWidgetListLock const&) = delete;

private:
    ScopeLockable& m_lockable;
};

unsigned int propertyWidgetKey(PropertyId id)
{
    return static_cast<unsigned int>(id);
}

bool selectsOnly(PropertyWidgetList::SelectFlags flags)
{
    return flags.testFlag(PropertyWidgetList::Select) && !flags.testFlag(PropertyWidgetList::Deselect);
}

// Sets the global to the action and returns it.
QAction* makePropertyWidgetListAction(QObject* owner, QAction*& global)
{
    global = new QAction(owner);
    return global;
}

// Sets a global back to null, unless another owner has taken it over since.
void releasePropertyWidgetListAction(QAction*& global, QAction* own)
{
    if (global == own)
        global = nullptr;
}

} // namespace

// The range is inclusive at both ends: 7 and 21 are pinnable, while 6 or 22 would pass only by
// being one of the four ids named after it.
bool Halcyte::isPropertyWidgetPinnable(PropertyId id)
{
    unsigned int const value = static_cast<unsigned int>(id);
    return (value >= 7 && value <= 21) || id == PropertyId::LiveControlProfile || id == PropertyId::Failover
           || id == PropertyId::NetworkEditor || id == PropertyId::CameraEditor;
}

PropertyWidgetList::PropertyWidgetList(StateMachine& machine, QObject* parent)
    : QObject(parent)
    , m_machine(machine)
    , m_showNetwork(makePropertyWidgetListAction(this, HalcyteActions::showPanelNetworkProperties))
    , m_showFailover(makePropertyWidgetListAction(this, HalcyteActions::showFailoverProperties))
    , m_showLiveControl(makePropertyWidgetListAction(this, HalcyteActions::showLiveControlProperties))
{
    qRegisterMetaType<PropertyId>();
    // Registered by type so that the signals' arguments can also travel through queued
    // connections.
    qRegisterMetaType<PropertyWidgetIdList>();
    connect(m_showNetwork, &QAction::triggered, this, [this] { showFromAction(PropertyId::NetworkEditor); });
    connect(m_showFailover, &QAction::triggered, this, [this] { showFromAction(PropertyId::Failover); });
    connect(m_showLiveControl, &QAction::triggered, this,
            [this] { showFromAction(PropertyId::LiveControlProfile); });
    // Inside the constructor this virtual call runs this class's version, not an override. The
    // actions must already exist, since their texts are set here.
    retranslate();
}

// The actions are children of this object and are deleted by the QObject base destructor after
// this body, so the globals must let go of them here or they would dangle.
PropertyWidgetList::~PropertyWidgetList()
{
    releasePropertyWidgetListAction(HalcyteActions::showPanelNetworkProperties, m_showNetwork);
    releasePropertyWidgetListAction(HalcyteActions::showFailoverProperties, m_showFailover);
    releasePropertyWidgetListAction(HalcyteActions::showLiveControlProperties, m_showLiveControl);
}

void PropertyWidgetList::retranslate()
{
    struct Text
    {
        QAction* action;
        char const* text;
    };
    // The macro only marks the strings for extraction; the lookup happens in the loop below, whose
    // context name must match the one given here.
    Text const texts[] = {
        {m_showNetwork, QT_TRANSLATE_NOOP("PropertyWidgetList", "Show Network Settings")},
        {m_showFailover, QT_TRANSLATE_NOOP("PropertyWidgetList", "Show Failover Settings")},
        {m_showLiveControl, QT_TRANSLATE_NOOP("PropertyWidgetList", "Show Control Settings")},
    };
    for (Text const& entry : texts) {
        QString const translated = QCoreApplication::translate("PropertyWidgetList", entry.text);
        entry.action->setText(translated);
        entry.action->setToolTip(translated);
    }
}

void PropertyWidgetList::clear()
{
    // Pins go first, because clearSelection keeps pinned editors. Unpinning emits nothing, so
    // listeners see a single change.
    clearPinned();
    clearSelection();
}

void PropertyWidgetList::handleSelection(PropertyId id, SelectFlags flags)
{
    if (id == PropertyId::None)
        return;
    PropertyWidgetListLock const hold(*this);
    // A listed id is settled here, before Replace is looked at, so asking again for an open editor
    // leaves the other editors open.
    if (contains(id)) {
        if (selectsOnly(flags))
            emit activated(id);
        else
            remove(id);
        return;
    }
    if (flags.testFlag(Replace))
        clearSelection();
    push(id);
}

// Replace acts even for an empty list, which makes that call a plain close of the unpinned
// editors. Unlike the single form, an id that is not listed is added only for Select without
// Deselect. The activated signals go out while the lock is held, so they arrive before the changed
// signal of the same call.
void PropertyWidgetList::handleSelection(std::list<PropertyId> const& ids, SelectFlags flags)
{
    PropertyWidgetListLock const hold(*this);
    if (flags.testFlag(Replace))
        clearSelection();
    if (ids.empty())
        return;
    // Toggle is settled once for the whole list, before anything changes. With A open and B
    // closed, Deselect is dropped, so A is announced and B is added; with both open, the flags
    // stay and both are removed.
    if (flags.testFlag(Select) && flags.testFlag(Deselect)) {
        bool const anyMissing = std::any_of(ids.begin(), ids.end(),
                                            [this](PropertyId id) { return id != PropertyId::None && !contains(id); });
        if (anyMissing)
            flags &= ~SelectFlags(Deselect);
    }
    bool const selecting = selectsOnly(flags);
    for (PropertyId id : ids) {
        if (id == PropertyId::None)
            continue;
        if (contains(id)) {
            if (selecting)
                emit activated(id);
            else
                remove(id);
        } else if (selecting) {
            push(id);
        }
    }
}

bool PropertyWidgetList::contains(PropertyId id) const
{
    return m_ids.contains(id);
}

bool PropertyWidgetList::isPinned(PropertyId id) const
{
    return m_pinned.count(propertyWidgetKey(id)) != 0;
}

void PropertyWidgetList::activate(PropertyId id)
{
    emit activated(id);
}

void PropertyWidgetList::push(PropertyId id)
{
    PropertyWidgetListLock const hold(*this);
    if (!contains(id))
        m_ids.append(id);
}

void PropertyWidgetList::remove(PropertyId id)
{
    PropertyWidgetListLock const hold(*this);
    // No caller passes an id that is not listed; should one, nothing changes, its pin included.
    if (m_ids.removeOne(id))
        m_pinned.erase(propertyWidgetKey(id));
}

void PropertyWidgetList::clearSelection()
{
    PropertyWidgetListLock const hold(*this);
    // remove_if moves the pinned ids forward in their old order, and erase then cuts off the tail.
    m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(), [this](PropertyId id) { return !isPinned(id); }),
                m_ids.end());
}

// The id need not be listed: a pin set beforehand takes effect once the editor is opened.
void PropertyWidgetList::setPinned(PropertyId id, bool pinned)
{
    if (pinned)
        m_pinned.insert(propertyWidgetKey(id));
    else
        m_pinned.erase(propertyWidgetKey(id));
}

void PropertyWidgetList::clearPinned()
{
    m_pinned.clear();
}

void PropertyWidgetList::locked()
{
    m_snapshot = m_ids;
}

void PropertyWidgetList::unlocked()
{
    // The snapshot is moved out before emitting, so a listener that changes the list and thereby
    // takes a new snapshot cannot disturb the values reported here.
    PropertyWidgetIdList const before = std::exchange(m_snapshot, {});
    // A copy, so that a listener that changes the list again does not change what later listeners are told.
    PropertyWidgetIdList const after = m_ids;
    if (before != after)
        emit changed(before, after);
}

void PropertyWidgetList::showFromAction(PropertyId id)
{
    m_machine.postEvent(new QEvent(EnterIdleModeEventType));
    clearSelection();
    push(id);
}
