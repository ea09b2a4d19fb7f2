#pragma once

#include <models/live_control/live_control_proxy_property_model.h>

// The live-control overlay of a colour property model: ten of its
// properties (luminance, the four gains, temperature, gamma, low-end boost,
// Nightveil and uniformity) can be driven by live controls. While live
// control is enabled a gain shows the stored gain scaled by the control's
// percentage, the others the control's value in the model's units, and the
// two switches their check state (partly checked when several controls
// disagree). The subclass chooses the controls that apply. Owned by the
// platform configuration; GUI thread only.
class ColourProxyPropertyModel : public LiveControlProxyPropertyModel
{
    Q_OBJECT

public:
    // The driven properties, in the order of their entries.
    static constexpr int ControlledProperties[] = {4, 21, 22, 23, 24, 25, 26, 27, 28, 30};
    static constexpr int ControlledCount = 10;

    explicit ColourProxyPropertyModel(QObject* parent);
    ~ColourProxyPropertyModel() override;

    QVariant value(int propertyId) const override;

protected:
    // The four gains, which live control scales rather than replaces.
    static bool isGainProperty(int propertyId) { return propertyId >= 21 && propertyId <= 24; }

    void resetControlValues() override;
    QVariant applyControlValue(int propertyId, QVariant const& sourceValue, double controlValue) const override;
    // The ten values, then the ten flags.
    void emitAll() override;
    int propertyIdToIndex(int propertyId) const override;
    int controllableToPropertyId(Controllable::Property property) const override;
};
