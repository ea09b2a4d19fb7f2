#include "panel_output_state.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_panelOutputStateFactory(PanelOutputState::_getClassTag(), &createPanelOutputState,
                                                    &typeid(Archive::ObjectBase));

} // namespace

void PanelOutputState::load(InStream& in)
{
    in >> m_hdrUnsupported >> m_blinkwardUnsupported;
}

void PanelOutputState::save(OutStream& out) const
{
    out << m_hdrUnsupported << m_blinkwardUnsupported;
}

unsigned int PanelOutputState::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* PanelOutputState::clone() const
{
    return new PanelOutputState(*this);
}

void* createPanelOutputState()
{
    return createAs<Archive::ObjectBase, PanelOutputState>();
}
