/*
 * Streams, clones and registers the two live mode flags; load and save must keep the same field
 * order, as there is no version check.
 */
#include "ivra_mode_state.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_ivraModeStateFactory(IvraModeState::_getClassTag(), &createIvraModeState,
                                                 &typeid(Archive::ObjectBase));

} // namespace

void IvraModeState::load(InStream& in)
{
    in >> active >> patternMapFull;
}

void IvraModeState::save(OutStream& out) const
{
    out << active << patternMapFull;
}

IvraModeState* IvraModeState::clone() const
{
    return new IvraModeState(*this);
}

void* createIvraModeState()
{
    // The ObjectBase conversion matches the type given to the registrar above.
    return static_cast<Archive::ObjectBase*>(new IvraModeState);
}
