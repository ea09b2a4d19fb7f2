#include "canvas_capacity.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

CanvasCapacity::CanvasCapacity(QSize const& size, FrameRate const& frameRate)
    : size(size)
    , frameRate(frameRate)
{
}

void CanvasCapacity::load(InStream& in)
{
    in >> size >> custom >> frameRate >> ultraLowLatency;
}

void CanvasCapacity::save(OutStream& out) const
{
    out << size << custom << frameRate << ultraLowLatency;
}

bool CanvasCapacity::operator==(CanvasCapacity const& other) const
{
    return size == other.size && custom == other.custom && frameRate.rate == other.frameRate.rate
        && frameRate.fractional == other.frameRate.fractional && ultraLowLatency == other.ultraLowLatency;
}
