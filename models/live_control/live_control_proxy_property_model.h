#pragma once

#include <gorvik_widgets/models/abstract_proxy_property_model.h>

#include <halcyte_objects/live_control/controllable.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

class LiveControlProfile;
class LiveControlValue;
namespace Archive {
class ObjectChangeSignal;
}

// The base of the proxies that show processing properties which live
// controls of the project's profile can drive. It forwards everything to its
// source model and overlays, per drivable property, whether controls drive
// it and the last value a control sent: while the profile's live control is
// enabled a property driven by one control shows the subclass's combination
// of stored and control value (invalid when several controls drive it), and
// its flags gain 0x1000 (driven) and 0x2000 (in force, not editable), or the
// two flags the subclass names. The
// subclass maps its properties to entries and registers the controls; the
// base follows each control's value through the live-control tracker, whose
// callbacks it drops at every refresh and when it is destroyed. Owned by its
// platform configuration; GUI thread only.
class LiveControlProxyPropertyModel : public AbstractProxyPropertyModel
{
    Q_OBJECT

public:
    enum LiveControlFlag : unsigned int {
        LiveControlledFlag = 0x1000,
        LiveControlActiveFlag = 0x2000,
    };

    explicit LiveControlProxyPropertyModel(QObject* parent);
    // Marks driven properties with controlledFlag and, while live control is
    // enabled, with activeFlag.
    LiveControlProxyPropertyModel(QObject* parent, unsigned int controlledFlag, unsigned int activeFlag);
    ~LiveControlProxyPropertyModel() override;

    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;
    // The source's texts, then every property signalled again.
    void retranslate() override;

    // Hooks of the platform configuration: read the project's profile (the
    // changed one) and refresh. Virtual, because a subclass may follow the
    // profile in its own way and may be called through this base.
    virtual void onProjectOpened();
    virtual void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal);
    // Takes the profile's enable flag, rebuilds every entry from nothing,
    // registers the driving controls again and signals every property.
    void refresh(LiveControlProfile const& profile);

    // For cacheControlIds: the property is driven by the control (0xFFFFFFFF:
    // by a control whose value is not followed), whose current value is
    // given (+infinity while none is known).
    void setControlled(int propertyId, double value, unsigned int controlId);
    // By several controls at once: the property then shows no value while
    // live control is enabled; a set of one is the single form.
    void setControlled(int propertyId, std::set<std::pair<double, unsigned int>> const& drivers);
    // For resetControlValues: the property is not driven; the entries grow
    // to hold it.
    void resetControlValue(int propertyId, double value);
    // A control sent a new value; signalled only while live control is enabled.
    void controlValueChanged(int propertyId, double value);

    bool isLiveControlEnabled() const { return m_liveControlEnabled; }

protected:
    virtual void cacheControlIds() = 0;
    virtual void resetControlValues() = 0;
    // The value shown for a property driven by one control; the source's
    // value unchanged while the control's value is +infinity.
    virtual QVariant applyControlValue(int propertyId, QVariant const& sourceValue, double controlValue) const = 0;
    virtual void emitAll() = 0;
    // The entry of a property; -1 for properties no control can drive.
    virtual int propertyIdToIndex(int propertyId) const = 0;
    // -1 for a controllable property the subclass does not show.
    virtual int controllableToPropertyId(Controllable::Property property) const = 0;

    // Keeps the enable flag: rebuilds every entry from nothing, registers the
    // driving controls again and signals every property.
    void rebuild();
    void setLiveControlEnabled(bool enabled) { m_liveControlEnabled = enabled; }

    // For cacheControlIds: every control of the array that the filter
    // accepts drives the property its controllable maps to. All controls of a
    // property are gathered first, so that several controls of one property
    // show as such.
    void setControlledFrom(unsigned int arrayId, std::function<bool(LiveControlValue const&)> const& accepts);

    // The stored integer plus the control value truncated toward zero,
    // clamped to the int range; the stored value for a control value that is
    // not a number.
    static int addControlValue(int storedValue, double controlValue);

private:
    enum State : unsigned int {
        NotDriven = 0,
        DrivenOnce = 1,
        DrivenSeveral = 2,
    };
    struct ControlEntry {
        unsigned int state = NotDriven;
        double value = 0.0;
    };

    // Null for an id without an entry inside the table.
    ControlEntry* entryOf(int propertyId);
    ControlEntry const* entryOf(int propertyId) const;
    void follow(int propertyId, unsigned int controlId);

    std::vector<ControlEntry> m_controlEntries;
    unsigned int m_controlledFlag = LiveControlledFlag;
    unsigned int m_activeFlag = LiveControlActiveFlag;
    bool m_liveControlEnabled = false;
};
