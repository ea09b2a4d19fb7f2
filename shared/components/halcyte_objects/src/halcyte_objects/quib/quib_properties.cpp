#include "quib_properties.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_quibPropertiesFactory(QuibProperties::_getClassTag(), &createQuibProperties,
                                                  &typeid(QuibProperties));

} // namespace

void QuibProperties::load(InStream& in)
{
    in >> name >> screenBrightness >> showIdTimeout >> blackoutTimeout >> ledBlackoutLinked;
}

void QuibProperties::save(OutStream& out) const
{
    out << name << screenBrightness << showIdTimeout << blackoutTimeout << ledBlackoutLinked;
}

bool operator==(QuibProperties const& a, QuibProperties const& b)
{
    return a.name == b.name && a.screenBrightness == b.screenBrightness && a.showIdTimeout == b.showIdTimeout
           && a.blackoutTimeout == b.blackoutTimeout && a.ledBlackoutLinked == b.ledBlackoutLinked;
}

bool operator!=(QuibProperties const& a, QuibProperties const& b)
{
    return !(a == b);
}

void* createQuibProperties()
{
    return new QuibProperties;
}
