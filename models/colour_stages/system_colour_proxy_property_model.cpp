/*
 * Overlays the global colour model with the live controls aimed at the whole canvas.
 * cacheControlIds() rebuilds the overlay from the project's control array, and closing the project
 * clears the values.
 */
#include "system_colour_proxy_property_model.h"

#include "system_colour_property_model.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <commands/live_control_tracker.h>

#include <halcyte_objects/live_control/live_control_value.h>

#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

SystemColourProxyPropertyModel::SystemColourProxyPropertyModel(SystemColourPropertyModel* source, QObject* parent)
    : ColourProxyPropertyModel(parent)
{
    setSourceModel(source);
}

SystemColourProxyPropertyModel::~SystemColourProxyPropertyModel() = default;

void SystemColourProxyPropertyModel::onProjectClosed()
{
    resetControlValues();
}

void SystemColourProxyPropertyModel::cacheControlIds()
{
    // Old values and callbacks go first, so that a control deleted or retargeted since the last
    // pass leaves nothing behind.
    resetControlValues();
    LiveControlTracker::get().clearCallbacks(this);
    Archive::TypedObjectIterator<LiveControlValue> values(
        Archive::getIterator(Halcyte::CONTROL_ARRAY_ID, Archive::CurrentDatabase));
    while (values.next()) {
        if (values->target != Controllable::Global)
            continue;
        int const propertyId = controllableToPropertyId(Controllable::Property(values->property));
        // Controls whose property has no counterpart in this model map to -1 and are skipped.
        if (propertyId != -1)
            setControlled(propertyId, values->value, values->getObjectId());
    }
}
