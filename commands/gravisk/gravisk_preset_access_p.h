#pragma once

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

// The dynamic-calibration part of the edit preset, for the commands that
// edit it: read-only (null without the preset or the part) or, inside an
// open edit context, for modification (a missing one ends the run as the
// database's find error).
namespace GraviskPresetAccess {

inline GraviskPreset const* committed(Archive::ConstObjectPtr<Preset>& holder)
{
    holder = Archive::ConstObjectPtr<Preset>(Archive::get(Halcyte::editPresetTag));
    return holder ? holder->graviskPreset() : nullptr;
}

inline GraviskPreset& modifiable(Archive::ObjectPtr<Preset>& holder)
{
    holder = Archive::ObjectPtr<Preset>(Archive::getMod(Halcyte::editPresetTag));
    if (!holder || !holder->graviskPreset())
        throw Archive::archive_exception(Archive::FindError, Halcyte::editPresetTag.getObjId(),
                                         Halcyte::editPresetTag.getArrayId(), Halcyte::editPresetTag.getDbId());
    return *holder->graviskPreset();
}

} // namespace GraviskPresetAccess
