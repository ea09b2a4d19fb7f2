/*
 * Streams, compares and registers one control definition; load adapts to older formats, while save
 * writes the full current layout.
 */
#include "live_control_def.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_liveControlDefFactory(LiveControlDef::_getClassTag(), &createLiveControlDef,
                                                  &typeid(LiveControlDef));

constexpr quint16 firstVersionWithTarget = 34;
constexpr quint16 firstVersionWithByteOrder = 40;

} // namespace

void LiveControlDef::load(InStream& in)
{
    in >> property >> size;
    // The byte order sits between size and minimum in the stream, so it must be read or skipped
    // exactly here. The fallback is set explicitly because the member's own default is BigEndian.
    if (in.version() >= firstVersionWithByteOrder)
        in >> byteOrder;
    else
        byteOrder = LittleEndian;
    in >> minimum >> maximum >> instance;
    if (in.version() >= firstVersionWithTarget)
        in >> target;
}

void LiveControlDef::save(OutStream& out) const
{
    // Written without conditions, so the order here must equal what load reads for the newest
    // version.
    out << property << size << byteOrder << minimum << maximum << instance << target;
}

bool operator==(LiveControlDef const& a, LiveControlDef const& b)
{
    return a.property == b.property && a.size == b.size && a.byteOrder == b.byteOrder && a.minimum == b.minimum
        && a.maximum == b.maximum && a.instance == b.instance && a.target == b.target;
}

bool operator!=(LiveControlDef const& a, LiveControlDef const& b)
{
    return !(a == b);
}

void* createLiveControlDef()
{
    return new LiveControlDef;
}
