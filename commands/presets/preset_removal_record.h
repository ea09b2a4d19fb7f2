#pragma once

#include <halcyte_objects/preset/preset.h>

#include <archive/directory_base.h>
#include <archive/object_ptr.h>

// One preset that a deletion takes out with its number: the number and id
// are fixed when the deletion is made; the handle holds the object between a
// redo and the next undo.
struct PresetRemovalRecord {
    decimal number = 0;
    unsigned int presetId = 0xFFFFFFFF;
    Archive::ConstObjectPtr<Preset> preset;
};
