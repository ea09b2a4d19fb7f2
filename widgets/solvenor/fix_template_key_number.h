#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QtGlobal>

// A fixture-type key as one 32-bit number, as the profile pages pass it
// around: manufacturer × 65536 + family × 256 + product. 0xFFFFFFFF stands
// for no type, and a family or product of 0xFF for every type of the
// manufacturer.
namespace Solvenor::KeyNumbers {

constexpr quint32 noType = 0xFFFFFFFFu;

constexpr quint32 fromKey(FixTemplateKey const& key)
{
    return quint32(key.manufacturerId) << 16 | quint32(key.familyId) << 8 | quint32(key.productId);
}

constexpr FixTemplateKey toKey(quint32 number)
{
    return FixTemplateKey(quint16(number >> 16), quint8(number >> 8), quint8(number));
}

// Whether a profile of the key shows under the filter.
constexpr bool filterAccepts(quint32 filter, FixTemplateKey const& key)
{
    if (filter == noType)
        return true;
    FixTemplateKey const wanted = toKey(filter);
    if (wanted.manufacturerId == 0xFFFF || wanted.familyId == 0xFF || wanted.productId == 0xFF)
        return key.manufacturerId == wanted.manufacturerId;
    return fromKey(key) == filter;
}

} // namespace Solvenor::KeyNumbers
