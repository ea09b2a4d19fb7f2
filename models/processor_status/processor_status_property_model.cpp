/*
 * Keeps the processor's status record and turns it into the property values, flags and change
 * signals that the processor models share, along with warnings about heat and fans. A whole record
 * enters through setProcessorStatus(), which announces everything; between records, refresh()
 * updates the held one and sends the shorter emitChanges(). Subclasses can extend value(), flags()
 * and emitAll(), falling back to the versions here, and supply fan readings through fanHealth().
 * The helpers at the end give them common fault rules and signal loops.
 */
#include "processor_status_property_model.h"

#include "processor_status_property.h"

#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <halcyte_objects/processor/fan_health.h>
#include <halcyte_objects/processor/hardware.h>
#include <halcyte_objects/processor/processor_status_texts.h>
#include <processor_comms/processor_status.h>

#include <QCoreApplication>

namespace P = ProcessorStatusProperty;

namespace {

// A fan turning slower than this is failing.
constexpr unsigned int minimumFanSpeed = 1000;

constexpr unsigned int overtemp = 3;

AbstractPropertyModel::Flags shown()
{
    return AbstractPropertyModel::Editable | AbstractPropertyModel::Visible;
}

AbstractPropertyModel::Flags faulty()
{
    return shown() | AbstractPropertyModel::Flags(QFlag(int(ProcessorStatusPropertyModel::Fault)));
}

} // namespace

QUuid const ProcessorStatusPropertyModel::overtempStatusNotificationId = NotificationController::createNotificationId();
// Shared by the model's instances, so that a fan warning raised in one call can be found and
// cleared in a later one.
QUuid const ProcessorStatusPropertyModel::fanStatusNotificationId = NotificationController::createNotificationId();

ProcessorStatusPropertyModel::ProcessorStatusPropertyModel(ProcessorStatus& status, QObject* parent)
    : AbstractPropertyModel(parent)
    , m_status(status)
{
}

ProcessorStatusPropertyModel::~ProcessorStatusPropertyModel() = default;

void ProcessorStatusPropertyModel::setProcessorStatus(ProcessorStatus const& received)
{
    m_status = received;
    // Stamped after the copy, which would otherwise overwrite it with the received record's own
    // field.
    m_status.receivedAt = ProcessorStatus::now();
    emitAll();
}

QVariant ProcessorStatusPropertyModel::value(int propertyId) const
{
    ProcessorStatus const& s = m_status;
    switch (propertyId) {
    case P::FirmwareVersion:
        return QVariant::fromValue(s.firmwareVersion);
    case P::FirmwareBuildRevision:
        return s.buildRevision.toString();
    case P::ProductType:
        return int(s.productType);
    case P::SerialNumber:
        return s.serialNumber.toString();
    case P::DipSwitches:
        return uint(s.dipSwitches);
    case P::BootSource:
        return uint(s.bootSource);
    case P::BootReason:
        return uint(s.bootReason);
    case P::Uptime:
        return s.uptimeToString();
    case P::UserStorageCapacity:
        return uint(s.userStorageCapacity);
    case P::UserStorageAvailable:
        return uint(s.userStorageAvailable);
    case P::SystemStorageCapacity:
        return uint(s.systemStorageCapacity);
    case P::SystemStorageAvailable:
        return uint(s.systemStorageAvailable);
    case P::CryptoStatus:
        return s.cryptoProgrammed;
    case P::IpAddress:
        return uint(s.ipAddress);
    case P::SubnetMask:
        return uint(s.subnetMask);
    case P::DefaultGateway:
        return uint(s.defaultGateway);
    case P::OvertempState:
        return QVariant::fromValue(Hardware::OvertempState{s.overtempState});
    // Overrides also end here for ids they do not handle; the invalid QVariant says that there is
    // no value.
    default:
        return QVariant();
    }
}

// Takes just the three network addresses and changes the held record. It returns true only when
// the value differs, so writing the same address again emits no signal. A variant that does not
// convert to a number counts as 0.
bool ProcessorStatusPropertyModel::setValue(int propertyId, QVariant const& value)
{
    quint32* field = nullptr;
    switch (propertyId) {
    case P::IpAddress:
        field = &m_status.ipAddress;
        break;
    case P::SubnetMask:
        field = &m_status.subnetMask;
        break;
    case P::DefaultGateway:
        field = &m_status.defaultGateway;
        break;
    default:
        return false;
    }
    quint32 const address = value.toUInt();
    if (address == *field)
        return false;
    *field = address;
    emitValueChanged(propertyId);
    return true;
}

// Gives the same answer for every id. Editable does not mean that setValue() accepts the id;
// faults and hidden rows come from overrides.
AbstractPropertyModel::Flags ProcessorStatusPropertyModel::flags(int) const
{
    return shown();
}

void ProcessorStatusPropertyModel::retranslate()
{
    emitAll();
}

void ProcessorStatusPropertyModel::emitAll()
{
    emitValues({P::FirmwareVersion, P::FirmwareBuildRevision, P::ProductType, P::SerialNumber, P::DipSwitches,
        P::BootSource, P::BootReason, P::Uptime, P::UserStorageCapacity, P::UserStorageAvailable,
        P::SystemStorageCapacity, P::SystemStorageAvailable, P::CryptoStatus, P::MainBoardRevision, P::CexVendor,
        P::CexModel, P::IpAddress, P::SubnetMask, P::DefaultGateway, P::OvertempState});
    // These flags never vary in this class, but overrides that use storageFlags() make them depend
    // on the record.
    emitFlags({P::UserStorageAvailable, P::SystemStorageAvailable});
}

// The order matters: the record is updated first and the overheating state stored next, so that
// views reading back during emitChanges() get current values. The fan check follows the update
// too, since fanHealth() may read the record.
void ProcessorStatusPropertyModel::refresh()
{
    m_status.refresh();
    refreshOvertempState();
    emitChanges();
    refreshFanNotification();
}

void ProcessorStatusPropertyModel::refreshOvertempState()
{
    Hardware::OvertempState const current = Hardware::getOvertempState();
    Hardware::OvertempState const previous{m_status.overtempState};
    if (current.state == previous.state)
        return;
    // Stored on a fall as well as a rise, so going 3, 2, 3 warns again at the second rise.
    m_status.overtempState = current.state;
    refreshOvertempNotification(previous, current);
}

void ProcessorStatusPropertyModel::refreshFanNotification()
{
    // Asking the controller each time avoids raising a standing warning again and lets recovery
    // clear it, with no state kept here.
    bool const raised = NotificationController::exists(fanStatusNotificationId);
    bool const failing = Hardware::hasError(fanHealth());
    if (failing && !raised) {
        Notification notification;
        notification.type = Notification::Warning;
        notification.flags = Notification::NotDismissable;
        notification.text = [] {
            return QCoreApplication::translate(
                "ProcessorStatusPropertyModel", "There is a problem with the fans. There is a risk of overheating.");
        };
        NotificationController::notify(notification, fanStatusNotificationId);
    } else if (raised && !failing) {
        NotificationController::clear(fanStatusNotificationId);
    }
}

// A rise from 1 to 2 gives a warning without NotDismissable, a rise from 2 to 3 one with it, and a
// fall from 3 to 2 none.
void ProcessorStatusPropertyModel::refreshOvertempNotification(
    Hardware::OvertempState previous, Hardware::OvertempState current)
{
    // A cooling processor leaves the earlier warning standing.
    if (current.state <= previous.state)
        return;
    Notification notification;
    notification.type = Notification::Warning;
    // At Overtemp the user cannot switch the warning off.
    if (current.state == overtemp)
        notification.flags = Notification::NotDismissable;
    // The states are captured by value because the text function can run after this call has
    // returned.
    notification.text = [previous, current] {
        return QCoreApplication::translate(
            "ProcessorStatusPropertyModel", "The temperature state of the processor increased from %1 to %2.")
            .arg(Hardware::overtempStateToQString(previous), Hardware::overtempStateToQString(current));
    };
    NotificationController::notify(notification, overtempStatusNotificationId);
}

AbstractPropertyModel::Flags ProcessorStatusPropertyModel::fanSpeedFlags(unsigned int rpm)
{
    return isSlow(rpm) ? faulty() : shown();
}

AbstractPropertyModel::Flags ProcessorStatusPropertyModel::fanStatusFlags(bool ok)
{
    return ok ? shown() : faulty();
}

// At 1000 a fan passes and at 999 it is slow; a stopped fan at 0 counts as slow too.
bool ProcessorStatusPropertyModel::isSlow(unsigned int rpm)
{
    return rpm < minimumFanSpeed;
}

AbstractPropertyModel::Flags ProcessorStatusPropertyModel::storageFlags(int propertyId) const
{
    bool const user = propertyId == P::UserStorageAvailable;
    // Doubles keep the fraction: with a capacity of 15 and 1 free, 1.5 > 1 is a fault, where whole
    // tenths would compare 1 > 1 and miss it.
    double const capacity = user ? m_status.userStorageCapacity : m_status.systemStorageCapacity;
    double const available = user ? m_status.userStorageAvailable : m_status.systemStorageAvailable;
    // Less than a tenth free is a fault; an unknown (zero) capacity never is.
    return capacity * 0.1 > available ? faulty() : shown();
}

void ProcessorStatusPropertyModel::emitValues(std::initializer_list<int> ids)
{
    for (int id : ids)
        emitValueChanged(id);
}

// Both ends are included, so the ids between them must be consecutive; a last below first sends
// nothing.
void ProcessorStatusPropertyModel::emitValueRange(int first, int last)
{
    for (int id = first; id <= last; ++id)
        emitValueChanged(id);
}

void ProcessorStatusPropertyModel::emitFlags(std::initializer_list<int> ids)
{
    for (int id : ids)
        emitFlagsChanged(id);
}

void ProcessorStatusPropertyModel::emitFlagRange(int first, int last)
{
    for (int id = first; id <= last; ++id)
        emitFlagsChanged(id);
}
