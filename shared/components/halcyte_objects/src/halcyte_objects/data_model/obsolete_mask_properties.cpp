/*
 * Streams the eight fields of the old masking settings without a version check. The order is
 * firstByte, flag, area, id and so on, so sorting it to match the class declaration would misread
 * old presets; load and save must keep the same order.
 */
#include "obsolete_mask_properties.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

void ObsoleteMaskProperties::load(InStream& in)
{
    in >> firstByte >> flag >> area >> id >> secondByte >> firstInt >> secondInt >> word;
}

void ObsoleteMaskProperties::save(OutStream& out) const
{
    out << firstByte << flag << area << id << secondByte << firstInt << secondInt << word;
}

bool operator==(ObsoleteMaskProperties const& a, ObsoleteMaskProperties const& b)
{
    return a.flag == b.flag && a.firstByte == b.firstByte && a.id == b.id && a.area == b.area
        && a.secondByte == b.secondByte && a.firstInt == b.firstInt && a.secondInt == b.secondInt
        && a.word == b.word;
}

bool operator!=(ObsoleteMaskProperties const& a, ObsoleteMaskProperties const& b)
{
    return !(a == b);
}
