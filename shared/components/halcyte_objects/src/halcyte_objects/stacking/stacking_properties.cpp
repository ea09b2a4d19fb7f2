/*
 * Streams this processor's stacking choices and keeps the set of shared groups. load follows the
 * stream's version, while save writes the full current layout.
 */
#include "stacking_properties.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

// The first format version that carries the name: at 428 load stops after the groups, at 429 it
// reads on.
constexpr quint16 stackingNameVersion = 429;

TagFactoryRegistrar const s_stackingPropertiesFactory(StackingProperties::_getClassTag(), &createStackingProperties,
                                                      &typeid(Archive::ObjectBase));

} // namespace

void StackingProperties::load(InStream& in)
{
    in >> stackingMode >> stackId >> enabledGroups;
    // An older stream must clear the name as well, or loading into an object already filled would
    // keep the previous one.
    if (in.version() >= stackingNameVersion)
        in >> stackingName;
    else
        stackingName = QString();
}

void StackingProperties::save(OutStream& out) const
{
    // The name comes last, so that both layouts share the same beginning and load needs a single
    // branch.
    out << stackingMode << stackId << enabledGroups << stackingName;
}

StackingProperties* StackingProperties::clone() const
{
    return new StackingProperties(*this);
}

bool StackingProperties::stackingEnabled(StackGroup group) const
{
    return enabledGroups.count(group) != 0;
}

void StackingProperties::setStackingEnabled(StackGroup group, bool enabled)
{
    if (enabled)
        enabledGroups.insert(group);
    else
        enabledGroups.erase(group);
}

void* createStackingProperties()
{
    return static_cast<Archive::ObjectBase*>(new StackingProperties);
}
