/*
 * Lays live-control values over the ten picture adjustments of one video input and passes its
 * other properties through unchanged. The base class holds the control values; the overrides here
 * tell it which controls belong to this input, how their ids map to properties, and how a value
 * combines with the source model's setting. Infinity marks a property with no control value.
 */
#include "video_input_proxy_property_model.h"

#include "video_input_property_model.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <limits>
#include <map>
#include <set>
#include <utility>

namespace {

// The live-control values, one per control of the profile.
constexpr int videoInputProxyFirstId = VideoInputPropertyModel::BlackLevelProperty;
constexpr int videoInputProxyLastId = VideoInputPropertyModel::BlueHighlightProperty;

} // namespace

// The key is copied from the source before the source is attached; a null source leaves the
// placeholder key Internal, 255.
VideoInputProxyPropertyModel::VideoInputProxyPropertyModel(VideoInputPropertyModel* source, QObject* parent)
    : LiveControlProxyPropertyModel(parent)
    , m_key(source ? source->key() : VideoInputKey{VideoInputType::Internal, 255})
{
    setSourceModel(source);
}

VideoInputProxyPropertyModel::~VideoInputProxyPropertyModel() = default;

// Compares whether this input was the preset's current input before and after the change. A
// missing preset counts as not current, so a first preset that selects this input also triggers a
// refresh.
void VideoInputProxyPropertyModel::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    auto const* before = dynamic_cast<Preset const*>(signal.oldObject.object());
    auto const* after = dynamic_cast<Preset const*>(signal.newObject.object());
    bool const wasSource = before && before->currentInputKey() == m_key;
    bool const isSource = after && after->currentInputKey() == m_key;
    if (wasSource == isSource)
        return;
    if (Archive::ConstObjectPtr<LiveControlProfile> const profile{Archive::get(Halcyte::liveControlProfileTag)})
        refresh(*profile);
}

void VideoInputProxyPropertyModel::cacheControlIds()
{
    setControlledFrom(Halcyte::CONTROL_ARRAY_ID, [this](LiveControlValue const& value) {
        return value.target == Controllable::VideoInput && value.sourceKey == m_key;
    });
}

void VideoInputProxyPropertyModel::resetControlValues()
{
    for (int id = videoInputProxyFirstId; id <= videoInputProxyLastId; ++id)
        resetControlValue(id, std::numeric_limits<double>::infinity());
}

QVariant VideoInputProxyPropertyModel::applyControlValue(int propertyId, QVariant const& sourceValue,
                                                         double controlValue) const
{
    // The negated comparison turns away NaN as well as infinity, leaving the source value as it
    // is.
    if (propertyIdToIndex(propertyId) < 0 || !(controlValue < std::numeric_limits<double>::infinity()))
        return sourceValue;
    return addControlValue(sourceValue.toInt(), controlValue);
}

void VideoInputProxyPropertyModel::emitAll()
{
    for (int id = videoInputProxyFirstId; id <= videoInputProxyLastId; ++id)
        emitValueChanged(id);
    for (int id = videoInputProxyFirstId; id <= videoInputProxyLastId; ++id)
        emitFlagsChanged(id);
}

int VideoInputProxyPropertyModel::propertyIdToIndex(int propertyId) const
{
    // Indices are zero-based: property 32 gives 0, 41 gives 9, and 42 gives -1.
    return propertyId >= videoInputProxyFirstId && propertyId <= videoInputProxyLastId
               ? propertyId - videoInputProxyFirstId
               : -1;
}

int VideoInputProxyPropertyModel::controllableToPropertyId(Controllable::Property property) const
{
    // Relies on the controllable enumerators following the order of the property ids: value 3
    // becomes property 35.
    return property <= Controllable::BlueHighlight ? int(property) + videoInputProxyFirstId : -1;
}
