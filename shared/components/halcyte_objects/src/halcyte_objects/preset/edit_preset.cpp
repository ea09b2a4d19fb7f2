/*
 * Extends a preset's stream with the id of the active preset and registers the type so that it can
 * be created from its class tag; load must read in the order save writes.
 */
#include "edit_preset.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_editPresetFactory(EditPreset::_getClassTag(), &createAs<Archive::ObjectBase, EditPreset>,
                                              &typeid(Archive::ObjectBase));

} // namespace

EditPreset::EditPreset(Preset const& preset)
    : Preset(preset)
{
}

EditPreset* EditPreset::clone() const
{
    EditPreset* const copy = new EditPreset(*this);
    // The copy constructor carries the id over, so it is cleared afterwards.
    copy->activePresetId = noActivePreset;
    return copy;
}

void EditPreset::load(InStream& in)
{
    // One flag governs both tags, so the start and end tag are read as a pair.
    bool const wrapped = in.version() < Halcyte::untaggedObjectBaseVersion;
    if (wrapped)
        in.readStartTag(Preset::_getClassTag());
    Preset::load(in);
    if (wrapped)
        in.readEndTag(Preset::_getClassTag());
    in >> activePresetId;
}

void EditPreset::save(OutStream& out) const
{
    Preset::save(out);
    out << activePresetId;
}
