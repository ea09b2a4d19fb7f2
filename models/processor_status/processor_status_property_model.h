#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QUuid>

#include <initializer_list>

#include <vector>

class ProcessorStatus;

namespace Hardware {
struct OvertempState;
struct SingleFanHealth;
} // namespace Hardware

// Presents the processor status record to the status pages as read-only
// properties (ids in processor_status_property.h): the values common to
// every processor family here, each family's hardware in a subclass. Flags
// mark faults (Fault) and hide rows the fitted hardware lacks (Visible
// cleared). The model refers to the engine's record and keeps no state of
// its own; every value is read from the record when asked. It also raises
// the over-temperature and fan notifications. A QObject child of the
// platform configuration that makes it; GUI thread only.
class ProcessorStatusPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    // Set on a value that shows a fault: little free storage, a slow or failed fan.
    static constexpr unsigned int Fault = 0x1000;

    // The notifications every status model raises and clears, made once per
    // run so that one configuration's model replaces or clears what an
    // earlier one raised.
    static QUuid const overtempStatusNotificationId;
    static QUuid const fanStatusNotificationId;

    // `status` is the engine's record; it must outlive the model.
    ProcessorStatusPropertyModel(ProcessorStatus& status, QObject* parent);
    ~ProcessorStatusPropertyModel() override;

    // Copies a record received from the processor over the referenced one,
    // stamps its arrival by this machine's boot clock and lets the views
    // re-read every property. Raises no notification.
    void setProcessorStatus(ProcessorStatus const& received);

    QVariant value(int propertyId) const override;
    // Only the management addresses (IpAddress, SubnetMask, DefaultGateway)
    // can be set, and only in the local record until the next one arrives:
    // true when the value changed.
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;
    // Re-emits every property so that views re-read their texts.
    void retranslate() override;

    // Signals every property of the family and the flags that can change.
    virtual void emitAll();
    // Signals the properties that change while a processor runs.
    virtual void emitChanges() = 0;
    // One entry per fan, in fan order.
    virtual std::vector<Hardware::SingleFanHealth> fanHealth() const = 0;

    // Monitoring of a record that reads local hardware: the record's own
    // refresh, the over-temperature state, the changing values and the fan
    // notification. The desktop program's record changes only through
    // setProcessorStatus.
    void refresh();
    void refreshOvertempState();
    // Raises or clears the fan notification by fanHealth(); an existing one
    // is left as it is.
    void refreshFanNotification();
    // Raises the over-temperature warning only when the state rises; mandatory
    // (not dismissable) at Overtemp. A falling state changes nothing.
    void refreshOvertempNotification(Hardware::OvertempState previous, Hardware::OvertempState current);

protected:
    ProcessorStatus& status() const { return m_status; }

    // A fan-speed row's flags: a fault below the speed a healthy fan keeps.
    static Flags fanSpeedFlags(unsigned int rpm);
    static Flags fanStatusFlags(bool ok);
    // The free-storage rows' flags, shared by the families.
    Flags storageFlags(int propertyId) const;
    static bool isSlow(unsigned int rpm);

    // Signal ids in the order given.
    void emitValues(std::initializer_list<int> ids);
    void emitValueRange(int first, int last);
    void emitFlags(std::initializer_list<int> ids);
    void emitFlagRange(int first, int last);

private:
    ProcessorStatus& m_status;
};
