#include "failover_properties.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_failoverPropertiesFactory(FailoverProperties::_getClassTag(), &createFailoverProperties,
                                                      &typeid(Archive::ObjectBase));

// From this format version on fixed arrays carry a count.
constexpr quint16 countedArrayVersion = 404;
// Older streams framed fixed arrays in this tag, without a count.
constexpr unsigned int legacyArrayTag = 33;

} // namespace

void FailoverProperties::load(InStream& in)
{
    in >> enabled >> role;
    if (in.version() >= countedArrayVersion) {
        // The array form keeps the elements past a short count and drops
        // those past the fourth.
        in >> modes;
    } else {
        in.readStartTag(legacyArrayTag);
        for (bool& on : modes)
            in >> on;
        in.readEndTag(legacyArrayTag);
    }
    in >> partnerFailTimeout >> partnerVideoFailTimeout;
}

void FailoverProperties::save(OutStream& out) const
{
    out << enabled << role << modes << partnerFailTimeout << partnerVideoFailTimeout;
}

unsigned int FailoverProperties::getInstanceTag() const
{
    return _getClassTag();
}

FailoverProperties* FailoverProperties::clone() const
{
    return new FailoverProperties(*this);
}

void* createFailoverProperties()
{
    return createAs<Archive::ObjectBase, FailoverProperties>();
}
