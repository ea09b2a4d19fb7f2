/*
 * Streams the reported stacking errors followed by the known members, and turns the members into
 * display labels.
 */
#include "stacking_communication_state.h"

#include "stacking_label.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_stackingCommunicationStateFactory(StackingCommunicationState::_getClassTag(),
                                                              &createStackingCommunicationState,
                                                              &typeid(Archive::ObjectBase));

} // namespace

void StackingCommunicationState::load(InStream& in)
{
    in >> errors >> members;
}

void StackingCommunicationState::save(OutStream& out) const
{
    out << errors << members;
}

StackingCommunicationState* StackingCommunicationState::clone() const
{
    return new StackingCommunicationState(*this);
}

QStringList StackingCommunicationState::memberLabels() const
{
    QStringList labels;
    // The map runs from identifier to name while processorLabel takes the name first, hence second
    // before first: "A1" mapped to "Left" gives "Left (A1)".
    for (auto const& member : members)
        labels << Stacking::processorLabel(member.second, member.first);
    return labels;
}

void* createStackingCommunicationState()
{
    // The pointer must become an ObjectBase pointer before it turns into void, as that is the type
    // given to the registrar.
    return static_cast<Archive::ObjectBase*>(new StackingCommunicationState);
}
