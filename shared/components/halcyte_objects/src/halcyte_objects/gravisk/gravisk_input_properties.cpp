/*
 * Registers, streams and compares the record that pairs one input's targets with its override
 * flag. The flag is written bare after the tagged targets, so load and save have to keep the same
 * order.
 */
#include "gravisk_input_properties.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace Gravisk {

namespace {

void* createInputProperties()
{
    return new InputProperties;
}

TagFactoryRegistrar const s_graviskInputPropertiesFactory(InputProperties::_getClassTag(), &createInputProperties,
                                                          &typeid(InputProperties));

} // namespace

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const without one would be private to this source.
InputProperties const defaultInputProperties;

void InputProperties::load(InStream& in)
{
    readTaggedValue(in, targets);
    in >> inputOverridesTargets;
}

void InputProperties::save(OutStream& out) const
{
    writeTaggedValue(out, targets);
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
