/*
 * Lays live control values over the scaler's active area ids 11 to 14: left, top, width and
 * height. cacheControlIds names the controls to follow, controllableToPropertyId maps a control to
 * the id it drives, and applyControlValue combines the source value with the control value. The
 * canvas size held here limits the resulting width and height.
 */
#include "scaler_proxy_property_model.h"

#include "scaler_property_model.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/live_control/live_control_value.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace {

constexpr int scalerProxyFirstId = ScalerPropertyModel::ActiveAreaLeftProperty;
constexpr int scalerProxyLastId = ScalerPropertyModel::ActiveAreaHeightProperty;

} // namespace

ScalerProxyPropertyModel::ScalerProxyPropertyModel(ScalerPropertyModel* source, QObject* parent)
    : LiveControlProxyPropertyModel(parent)
{
    setSourceModel(source);
}

ScalerProxyPropertyModel::~ScalerProxyPropertyModel() = default;

void ScalerProxyPropertyModel::onProjectOpened()
{
    // The canvas size is read before the base class's step, so the limits for width and height are
    // current by then.
    if (Archive::ConstObjectPtr<CanvasProperties> const canvas{Archive::get(Halcyte::canvasPropertiesTag)})
        refreshCanvasProperties(*canvas);
    LiveControlProxyPropertyModel::onProjectOpened();
}

void ScalerProxyPropertyModel::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* canvas = dynamic_cast<CanvasProperties const*>(signal.newObject.object()))
        refreshCanvasProperties(*canvas);
}

void ScalerProxyPropertyModel::refreshCanvasProperties(CanvasProperties const& properties)
{
    m_canvasWidth = properties.capacity.size.width();
    m_canvasHeight = properties.capacity.size.height();
}

void ScalerProxyPropertyModel::cacheControlIds()
{
    setControlledFrom(Halcyte::CONTROL_ARRAY_ID,
                      [](LiveControlValue const& value) { return value.target == Controllable::Global; });
}

void ScalerProxyPropertyModel::resetControlValues()
{
    // Infinity marks an id without a control value; applyControlValue returns the source value for
    // it.
    for (int id = scalerProxyFirstId; id <= scalerProxyLastId; ++id)
        resetControlValue(id, std::numeric_limits<double>::infinity());
}

QVariant ScalerProxyPropertyModel::applyControlValue(int propertyId, QVariant const& sourceValue,
                                                     double controlValue) const
{
    // The negated comparison lets NaN, like positive infinity, leave the source value as it is.
    if (!(controlValue < std::numeric_limits<double>::infinity()))
        return sourceValue;
    int const sum = addControlValue(sourceValue.toInt(), controlValue);
    switch (propertyId) {
    case ScalerPropertyModel::ActiveAreaLeftProperty:
    case ScalerPropertyModel::ActiveAreaTopProperty:
        return sum;
    // Clamped between 1 and the canvas width: on a canvas 1920 wide a sum of 2500 gives 1920 and
    // one of -30 gives 1. While the canvas width is 0 or less the result is 1. Left and top above
    // are not limited.
    case ScalerPropertyModel::ActiveAreaWidthProperty:
        return std::max(std::min(sum, m_canvasWidth), 1);
    case ScalerPropertyModel::ActiveAreaHeightProperty:
        return std::max(std::min(sum, m_canvasHeight), 1);
    default:
        return sourceValue;
    }
}

void ScalerProxyPropertyModel::emitAll()
{
    for (int id = scalerProxyFirstId; id <= scalerProxyLastId; ++id)
        emitValueChanged(id);
    for (int id = scalerProxyFirstId; id <= scalerProxyLastId; ++id)
        emitFlagsChanged(id);
}

int ScalerProxyPropertyModel::propertyIdToIndex(int propertyId) const
{
    // Ids 11 to 14 become indexes 0 to 3; others, such as 10 for the whole active area, give -1.
    return propertyId >= scalerProxyFirstId && propertyId <= scalerProxyLastId ? propertyId - scalerProxyFirstId
                                                                              : -1;
}

int ScalerProxyPropertyModel::controllableToPropertyId(Controllable::Property property) const
{
    // The controls drive the ids as the processor applies them: "Active Area
    // Top" the left edge (11) and "Active Area Left" the top edge (12).
    if (property >= Controllable::ActiveAreaTop && property <= Controllable::ActiveAreaHeight)
        return int(property) + 1;
    return -1;
}
