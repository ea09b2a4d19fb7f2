/*
 * Streams a single rectangle for the processor's pipeline area and registers the class under tag
 * 181, so that the archive can create the object from its tag.
 */
#include "video_pipeline_state.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_videoPipelineStateFactory(VideoPipelineState::_getClassTag(),
                                                      &createAs<Archive::ObjectBase, VideoPipelineState>, &typeid(Archive::ObjectBase));

} // namespace

void VideoPipelineState::load(InStream& in)
{
    // Must run before the rectangle is read, because the area starts after any such block.
    Halcyte::skipLegacyObjectBaseBlock(in);
    in >> pipelineArea;
}

void VideoPipelineState::save(OutStream& out) const
{
    out << pipelineArea;
}

VideoPipelineState* VideoPipelineState::clone() const
{
    return new VideoPipelineState(*this);
}
