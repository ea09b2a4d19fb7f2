#include "live_control_proxy_property_model.h"

#include <commands/live_control_tracker.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <cmath>
#include <limits>
#include <map>

namespace {

constexpr double liveControlProxyNoValue = std::numeric_limits<double>::infinity();
constexpr unsigned int liveControlProxyUnfollowed = 0xFFFFFFFF;

} // namespace

LiveControlProxyPropertyModel::LiveControlProxyPropertyModel(QObject* parent)
    : AbstractProxyPropertyModel(parent)
{
}

LiveControlProxyPropertyModel::LiveControlProxyPropertyModel(QObject* parent, unsigned int controlledFlag,
                                                             unsigned int activeFlag)
    : AbstractProxyPropertyModel(parent)
    , m_controlledFlag(controlledFlag)
    , m_activeFlag(activeFlag)
{
}

LiveControlProxyPropertyModel::~LiveControlProxyPropertyModel()
{
    // The tracker outlives every model; a callback left behind would call a
    // destroyed object at the control's next value.
    LiveControlTracker::get().clearCallbacks(this);
}

QVariant LiveControlProxyPropertyModel::value(int propertyId) const
{
    QVariant const sourceValue = AbstractProxyPropertyModel::value(propertyId);
    if (!m_liveControlEnabled || !sourceValue.isValid())
        return sourceValue;
    ControlEntry const* const entry = entryOf(propertyId);
    if (!entry)
        return sourceValue;
    switch (entry->state) {
    case DrivenSeveral:
        // The controls disagree: no one value is in force.
        return QVariant();
    case DrivenOnce:
        return applyControlValue(propertyId, sourceValue, entry->value);
    default:
        return sourceValue;
    }
}

AbstractPropertyModel::Flags LiveControlProxyPropertyModel::flags(int propertyId) const
{
    Flags result = AbstractProxyPropertyModel::flags(propertyId);
    ControlEntry const* const entry = entryOf(propertyId);
    if (!entry || entry->state == NotDriven)
        return result;
    result |= AbstractPropertyModel::Flag(m_controlledFlag);
    if (m_liveControlEnabled) {
        result |= AbstractPropertyModel::Flag(m_activeFlag);
        result &= ~Flags(Editable);
    }
    return result;
}

void LiveControlProxyPropertyModel::retranslate()
{
    AbstractProxyPropertyModel::retranslate();
    emitAll();
}

void LiveControlProxyPropertyModel::onProjectOpened()
{
    Archive::ConstObjectPtr<LiveControlProfile> const profile(Archive::get(Halcyte::liveControlProfileTag));
    if (profile)
        refresh(*profile);
}

void LiveControlProxyPropertyModel::onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* profile = dynamic_cast<LiveControlProfile const*>(signal.newObject.object()))
        refresh(*profile);
}

void LiveControlProxyPropertyModel::refresh(LiveControlProfile const& profile)
{
    m_liveControlEnabled = profile.enabled;
    rebuild();
}

void LiveControlProxyPropertyModel::rebuild()
{
    resetControlValues();
    LiveControlTracker::get().clearCallbacks(this);
    cacheControlIds();
    emitAll();
}

void LiveControlProxyPropertyModel::setControlled(int propertyId, double value, unsigned int controlId)
{
    ControlEntry* const entry = entryOf(propertyId);
    if (!entry)
        return;
    if (controlId != liveControlProxyUnfollowed) {
        follow(propertyId, controlId);
        if (m_liveControlEnabled && value < liveControlProxyNoValue)
            entry->value = value;
    }
    entry->state = DrivenOnce;
}

void LiveControlProxyPropertyModel::setControlled(int propertyId,
                                                  std::set<std::pair<double, unsigned int>> const& drivers)
{
    ControlEntry* const entry = entryOf(propertyId);
    if (!entry)
        return;
    if (drivers.size() != 1) {
        entry->state = DrivenSeveral;
        return;
    }
    auto const& [value, controlId] = *drivers.begin();
    follow(propertyId, controlId);
    entry->state = DrivenOnce;
    if (m_liveControlEnabled && value < liveControlProxyNoValue)
        entry->value = value;
}

void LiveControlProxyPropertyModel::resetControlValue(int propertyId, double value)
{
    int const index = propertyIdToIndex(propertyId);
    if (index < 0)
        return;
    // Grows (or trims) the table to end at this entry: the subclasses reset
    // their entries in ascending order from 0, so the table ends up holding
    // exactly their drivable properties.
    m_controlEntries.resize(std::size_t(index) + 1);
    m_controlEntries[std::size_t(index)] = ControlEntry{NotDriven, value};
}

void LiveControlProxyPropertyModel::controlValueChanged(int propertyId, double value)
{
    ControlEntry* const entry = entryOf(propertyId);
    if (!entry)
        return;
    entry->value = value;
    if (m_liveControlEnabled)
        emitValueChanged(propertyId);
}

int LiveControlProxyPropertyModel::addControlValue(int storedValue, double controlValue)
{
    if (std::isnan(controlValue))
        return storedValue;
    double const sum = double(storedValue) + std::trunc(controlValue);
    if (sum <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (sum >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(sum);
}

LiveControlProxyPropertyModel::ControlEntry* LiveControlProxyPropertyModel::entryOf(int propertyId)
{
    int const index = propertyIdToIndex(propertyId);
    if (index < 0 || std::size_t(index) >= m_controlEntries.size())
        return nullptr;
    return &m_controlEntries[std::size_t(index)];
}

LiveControlProxyPropertyModel::ControlEntry const* LiveControlProxyPropertyModel::entryOf(int propertyId) const
{
    return const_cast<LiveControlProxyPropertyModel*>(this)->entryOf(propertyId);
}

void LiveControlProxyPropertyModel::follow(int propertyId, unsigned int controlId)
{
    LiveControlTracker::get().setCallback(this, controlId,
                                          [this, propertyId](double value) { controlValueChanged(propertyId, value); });
}

void LiveControlProxyPropertyModel::setControlledFrom(unsigned int arrayId,
                                                      std::function<bool(LiveControlValue const&)> const& accepts)
{
    Archive::TypedObjectIterator<LiveControlValue> values(Archive::getIterator(arrayId, Archive::CurrentDatabase));
    std::map<int, std::set<std::pair<double, unsigned int>>> drivers;
    while (values.next()) {
        if (!accepts(*values))
            continue;
        int const id = controllableToPropertyId(Controllable::Property(values->property));
        if (id != -1)
            drivers[id].insert({values->value, values->getObjectId()});
    }
    for (auto const& [id, controls] : drivers)
        setControlled(id, controls);
}
