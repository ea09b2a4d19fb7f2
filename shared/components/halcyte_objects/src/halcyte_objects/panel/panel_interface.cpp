#include "panel_interface.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_panelInterfaceFactory(PanelInterface::_getClassTag(), &createPanel_Interface,
                                                  &typeid(PanelInterface));

} // namespace

void PanelInterface::load(InStream& in)
{
    in >> output >> quibIndex;
}

void PanelInterface::save(OutStream& out) const
{
    out << output << quibIndex;
}

void* createPanel_Interface()
{
    return new PanelInterface;
}
