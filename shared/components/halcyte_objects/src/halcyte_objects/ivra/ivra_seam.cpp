/*
 * Streams, compares and registers the plain seam record, whose load and save must keep the same
 * field order.
 */
#include "ivra_seam.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_ivraSeamFactory(IvraSeam::_getClassTag(), &createIvraSeam, &typeid(IvraSeam));

} // namespace

void IvraSeam::load(InStream& in)
{
    in >> x >> y >> id >> selected >> highlighted >> vertical >> visible >> enabled >> edge;
}

void IvraSeam::save(OutStream& out) const
{
    out << x << y << id << selected << highlighted << vertical << visible << enabled << edge;
}

bool operator==(IvraSeam const& a, IvraSeam const& b)
{
    // Compares the state flags as well as place and id, so a seam that was only highlighted or
    // hidden differs from its earlier copy. A new field must be added here too.
    return a.x == b.x && a.y == b.y && a.id == b.id && a.selected == b.selected && a.highlighted == b.highlighted &&
           a.vertical == b.vertical && a.visible == b.visible && a.enabled == b.enabled && a.edge == b.edge;
}

bool operator!=(IvraSeam const& a, IvraSeam const& b)
{
    return !(a == b);
}

void* createIvraSeam()
{
    return new IvraSeam;
}
