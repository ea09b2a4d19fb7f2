/*
 * Reads the background image and placement that old canvas settings carry, and registers a factory
 * for the class tag. CanvasProperties::load fills a temporary object from the stream and takes its
 * fields over.
 */
#include "canvas_background.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_canvasBackgroundFactory(CanvasBackground::_getClassTag(), &createCanvasBackground,
                                                    &typeid(Archive::ObjectBase));

} // namespace

void CanvasBackground::load(InStream& in)
{
    // Unlike in ArchiveImageData, the block is skipped by the call that does not depend on the
    // version.
    Halcyte::skipObjectBaseBlock(in);
    in >> imageData >> backgroundScale >> backgroundPosition;
}

void CanvasBackground::save(OutStream&) const
{
}

unsigned int CanvasBackground::getInstanceTag() const
{
    return _getClassTag();
}

CanvasBackground* CanvasBackground::clone() const
{
    return new CanvasBackground(*this);
}

void* createCanvasBackground()
{
    return createAs<Archive::ObjectBase, CanvasBackground>();
}
