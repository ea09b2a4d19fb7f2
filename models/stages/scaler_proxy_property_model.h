#pragma once

#include <models/live_control/live_control_proxy_property_model.h>

class CanvasProperties;
class ScalerPropertyModel;

// The model a platform configuration registers for the scaler: the scaler
// model with the live-control overlay on the active area's position and size
// (properties 11 to 14), which global live controls can drive; a driven
// width or height stays within 1 and the canvas's. Owned by the
// configuration; GUI thread only.
class ScalerProxyPropertyModel : public LiveControlProxyPropertyModel
{
    Q_OBJECT

public:
    ScalerProxyPropertyModel(ScalerPropertyModel* source, QObject* parent);
    ~ScalerProxyPropertyModel() override;

    // Reads the canvas size, then sets up the overlay.
    void onProjectOpened() override;
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void refreshCanvasProperties(CanvasProperties const& properties);

protected:
    void cacheControlIds() override;
    void resetControlValues() override;
    QVariant applyControlValue(int propertyId, QVariant const& sourceValue, double controlValue) const override;
    void emitAll() override;
    int propertyIdToIndex(int propertyId) const override;
    int controllableToPropertyId(Controllable::Property property) const override;

private:
    int m_canvasWidth = -1;
    int m_canvasHeight = -1;
};
