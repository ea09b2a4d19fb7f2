#pragma once

#include <models/live_control/live_control_proxy_property_model.h>

#include <halcyte_objects/video/video_input_key.h>

class VideoInputPropertyModel;

// The model a platform configuration registers for one video input: its
// input's property model with the live-control overlay on the ten picture
// adjustments (properties 32 to 41), which live controls targeting this
// input can drive. Owned by the configuration; GUI thread only.
class VideoInputProxyPropertyModel : public LiveControlProxyPropertyModel
{
    Q_OBJECT

public:
    VideoInputProxyPropertyModel(VideoInputPropertyModel* source, QObject* parent);
    ~VideoInputProxyPropertyModel() override;

    // Refreshes the overlay when the preset's input moves to or away from this input.
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal);

    VideoInputKey const& key() const { return m_key; }

protected:
    void cacheControlIds() override;
    void resetControlValues() override;
    QVariant applyControlValue(int propertyId, QVariant const& sourceValue, double controlValue) const override;
    void emitAll() override;
    int propertyIdToIndex(int propertyId) const override;
    int controllableToPropertyId(Controllable::Property property) const override;

private:
    VideoInputKey m_key;
};
