#include "gui_state.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_guiStateFactory(GuiState::_getClassTag(), &createGuiState, &typeid(Archive::ObjectBase));

} // namespace

void GuiState::load(InStream& in)
{
    in >> zoomLevel >> viewCentre;
}

void GuiState::save(OutStream& out) const
{
    out << zoomLevel << viewCentre;
}

unsigned int GuiState::getInstanceTag() const
{
    return _getClassTag();
}

GuiState* GuiState::clone() const
{
    return new GuiState(*this);
}

void* createGuiState()
{
    return createAs<Archive::ObjectBase, GuiState>();
}
