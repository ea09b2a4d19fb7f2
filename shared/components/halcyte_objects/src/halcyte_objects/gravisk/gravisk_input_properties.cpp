#include "gravisk_input_properties.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace Gravisk {

namespace {

void* createInputProperties()
{
    return new InputProperties;
}

TagFactoryRegistrar const s_factory(InputProperties::_getClassTag(), &createInputProperties,
                                    &typeid(InputProperties));

} // namespace

InputProperties const defaultInputProperties;

void InputProperties::load(InStream& in)
{
    in.readStartTag(Targets::_getClassTag());
    targets.load(in);
    in.readEndTag(Targets::_getClassTag());
    in >> inputOverridesTargets;
}

void InputProperties::save(OutStream& out) const
{
    out.writeStartTag(Targets::_getClassTag(), true);
    targets.save(out);
    out.writeEndTag(Targets::_getClassTag());
    out << inputOverridesTargets;
}

bool operator==(InputProperties const& a, InputProperties const& b)
{
    return a.targets == b.targets && a.inputOverridesTargets == b.inputOverridesTargets;
}

bool operator!=(InputProperties const& a, InputProperties const& b)
{
    return !(a == b);
}

} // namespace Gravisk
