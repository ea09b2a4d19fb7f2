#include "panel_progress.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_panelProgressFactory(PanelProgress::_getClassTag(), &createPanelProgress,
                                                 &typeid(Archive::ObjectBase));

} // namespace

PanelProgress::PanelProgress()
    : m_blockProgress(panelSlots, idle)
{
}

void PanelProgress::load(InStream& in)
{
    Halcyte::skipLegacyObjectBaseBlock(in);
    in >> m_blockProgress;
}

void PanelProgress::save(OutStream& out) const
{
    out << m_blockProgress;
}

unsigned int PanelProgress::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* PanelProgress::clone() const
{
    return new PanelProgress(*this);
}

void* createPanelProgress()
{
    return createAs<Archive::ObjectBase, PanelProgress>();
}
