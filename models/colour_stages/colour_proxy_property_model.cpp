/*
 * Lays live-control values over the colour properties of a source model. The base class supplies
 * the stored and the control values, and applyControlValue() combines them by one of four rules:
 * scale a gain, convert the low-end boost, turn a switch into a check state, or pass the number
 * through. The index and id mappings tie the control table to the property ids, so an added
 * property needs an entry in each of them as well as a start value.
 */
#include "colour_proxy_property_model.h"

#include <cmath>
#include <limits>

namespace {

// Infinity marks a control that has delivered nothing yet. It fails std::isfinite(), which makes
// applyControlValue() fall back to the stored value.
constexpr double colourProxyNoValue = std::numeric_limits<double>::infinity();

bool isColourProxySwitch(int propertyId)
{
    return propertyId == 28 || propertyId == 30;
}

} // namespace

ColourProxyPropertyModel::ColourProxyPropertyModel(QObject* parent)
    : LiveControlProxyPropertyModel(parent)
{
    // The virtual call resolves to this class's version while the constructor runs, so the table
    // is filled before any subclass constructor body starts.
    resetControlValues();
}

ColourProxyPropertyModel::~ColourProxyPropertyModel() = default;

QVariant ColourProxyPropertyModel::value(int propertyId) const
{
    QVariant const shown = LiveControlProxyPropertyModel::value(propertyId);
    // Several controls disagree on a switch: partly checked rather than
    // nothing, so the view still shows a check box.
    if (!shown.isValid() && isColourProxySwitch(propertyId) && isLiveControlEnabled()
        && AbstractProxyPropertyModel::value(propertyId).isValid())
        return 1;
    return shown;
}

void ColourProxyPropertyModel::resetControlValues()
{
    // Ascending, so that the table ends up holding exactly the ten entries.
    for (int const id : ControlledProperties) {
        // Start values differ by kind: 100 percent leaves a gain as stored, 0 gives no boost or an
        // unchecked switch, and the remaining properties start without a value.
        double initial = colourProxyNoValue;
        if (isGainProperty(id))
            initial = 100.0;
        else if (id == 27 || isColourProxySwitch(id))
            initial = 0.0;
        resetControlValue(id, initial);
    }
}

QVariant ColourProxyPropertyModel::applyControlValue(int propertyId, QVariant const& sourceValue,
                                                     double controlValue) const
{
    if (isGainProperty(propertyId)) {
        // A percentage of the stored gain; a control value that is no number
        // (none has arrived) leaves the stored gain.
        if (!std::isfinite(controlValue))
            return sourceValue;
        // Fractions are cut off, not rounded: a stored gain of 333 at 50 percent gives 166.5 and
        // so 166. The two bounds that follow are needed because converting a double outside the
        // range of quint32 is undefined.
        double const scaled = std::trunc(double(sourceValue.toUInt()) * controlValue / 100.0);
        if (scaled <= 0.0)
            return quint32(0);
        if (scaled >= double(std::numeric_limits<quint32>::max()))
            return std::numeric_limits<quint32>::max();
        return quint32(scaled);
    }
    if (!std::isfinite(controlValue))
        return sourceValue;
    // The control delivers a percentage and the model counts in ten-thousandths, so 50 becomes
    // 5000.
    if (propertyId == 27)
        return controlValue * 10000.0 / 100.0;
    // These are Qt check states, 2 for checked and 0 for unchecked; the partly checked 1 comes
    // only from value().
    if (isColourProxySwitch(propertyId))
        return controlValue > 0.0 ? 2 : 0;
    return controlValue;
}

void ColourProxyPropertyModel::emitAll()
{
    for (int const id : ControlledProperties)
        emitValueChanged(id);
    for (int const id : ControlledProperties)
        emitFlagsChanged(id);
}

int ColourProxyPropertyModel::propertyIdToIndex(int propertyId) const
{
    for (int index = 0; index < ControlledCount; ++index) {
        if (ControlledProperties[index] == propertyId)
            return index;
    }
    return -1;
}

int ColourProxyPropertyModel::controllableToPropertyId(Controllable::Property property) const
{
    // The enumerator numbers are not property ids: Unnamed27 drives property 28, while Unnamed30
    // happens to match 30. A control without a colour property gives -1.
    switch (property) {
    case Controllable::Brightness:
        return 4;
    case Controllable::IntensityGain:
        return 21;
    case Controllable::RedGain:
        return 22;
    case Controllable::GreenGain:
        return 23;
    case Controllable::BlueGain:
        return 24;
    case Controllable::Temperature:
        return 25;
    case Controllable::Gamma:
        return 26;
    case Controllable::Unnamed26:
        return 27;
    case Controllable::Unnamed27:
        return 28;
    case Controllable::Unnamed30:
        return 30;
    default:
        return -1;
    }
}
