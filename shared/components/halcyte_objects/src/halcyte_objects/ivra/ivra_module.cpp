/*
 * Streams, compares and registers the plain module record.
 */
#include "ivra_module.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

// Registered under its own type, as the record has no ObjectBase base and its factory returns the
// pointer unconverted.
TagFactoryRegistrar const s_ivraModuleFactory(IvraModule::_getClassTag(), &createIvraModule, &typeid(IvraModule));

} // namespace

void IvraModule::load(InStream& in)
{
    in >> x >> y >> id >> selected >> highlighted;
}

void IvraModule::save(OutStream& out) const
{
    out << x << y << id << selected << highlighted;
}

bool operator==(IvraModule const& a, IvraModule const& b)
{
    // Selection and highlight count too, so the same module compares unequal after being selected.
    return a.x == b.x && a.y == b.y && a.id == b.id && a.selected == b.selected && a.highlighted == b.highlighted;
}

bool operator!=(IvraModule const& a, IvraModule const& b)
{
    return !(a == b);
}

void* createIvraModule()
{
    return new IvraModule;
}
