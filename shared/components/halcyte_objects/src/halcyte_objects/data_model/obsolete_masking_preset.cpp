/*
 * Wraps the mask properties in their own tag frame and registers a factory for the outer part. The
 * frame for the preset's own tag is left to whoever calls load or save.
 */
#include "obsolete_masking_preset.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_obsoleteMaskingPresetFactory(ObsoleteMaskingPreset::_getClassTag(),
                                                         &createObsoleteMaskingPreset,
                                                         &typeid(ObsoleteMaskingPreset));

} // namespace

void ObsoleteMaskingPreset::load(InStream& in)
{
    // The properties stream no frame themselves, so the start and end tags must enclose the call
    // here, with the same tag 201 on both sides.
    in.readStartTag(ObsoleteMaskProperties::_getClassTag());
    properties.load(in);
    in.readEndTag(ObsoleteMaskProperties::_getClassTag());
}

void ObsoleteMaskingPreset::save(OutStream& out) const
{
    out.writeStartTag(ObsoleteMaskProperties::_getClassTag(), true);
    properties.save(out);
    out.writeEndTag(ObsoleteMaskProperties::_getClassTag());
}

bool operator==(ObsoleteMaskingPreset const& a, ObsoleteMaskingPreset const& b)
{
    return a.properties == b.properties;
}

void* createObsoleteMaskingPreset()
{
    return new ObsoleteMaskingPreset;
}
