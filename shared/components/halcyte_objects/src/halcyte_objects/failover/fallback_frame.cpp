#include "fallback_frame.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_fallbackFrameFactory(FallbackFrame::_getClassTag(), &createFallbackFrame,
                                                 &typeid(Archive::ObjectBase));

} // namespace

void FallbackFrame::load(InStream& in)
{
    in >> enabled >> frame;
}

void FallbackFrame::save(OutStream& out) const
{
    out << enabled << frame;
}

unsigned int FallbackFrame::getInstanceTag() const
{
    return _getClassTag();
}

FallbackFrame* FallbackFrame::clone() const
{
    return new FallbackFrame(*this);
}

void* createFallbackFrame()
{
    return createAs<Archive::ObjectBase, FallbackFrame>();
}
