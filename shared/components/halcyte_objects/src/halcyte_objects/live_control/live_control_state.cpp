/*
 * Registers, streams and copies an object made of two flags. Loading and saving use the same order
 * and no version check, so the two must change together.
 */
#include "live_control_state.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_liveControlStateFactory(LiveControlState::_getClassTag(), &createLiveControlState,
                                                    &typeid(Archive::ObjectBase));

} // namespace

void LiveControlState::load(InStream& in)
{
    in >> inputIndicator >> inputNotice;
}

void LiveControlState::save(OutStream& out) const
{
    out << inputIndicator << inputNotice;
}

LiveControlState* LiveControlState::clone() const
{
    return new LiveControlState(*this);
}

void* createLiveControlState()
{
    // Cast first, since the void pointer keeps no type and the registration names ObjectBase.
    return static_cast<Archive::ObjectBase*>(new LiveControlState);
}
