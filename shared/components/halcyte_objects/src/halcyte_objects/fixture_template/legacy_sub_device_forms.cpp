#include "legacy_sub_device_forms.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/stream_tags.h>

namespace {

FixTemplateKey readBareKey(InStream& in)
{
    quint16 manufacturerId = 0;
    quint8 familyId = 0;
    quint8 productId = 0;
    in >> manufacturerId >> familyId >> productId;
    return FixTemplateKey(manufacturerId, familyId, productId);
}

} // namespace

InStream& operator>>(InStream& in, OldShowsPreVersion35& form)
{
    form.keys.clear();
    in.readStartTag(_TAG_set);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i)
        form.keys.insert(readBareKey(in));
    in.readEndTag(_TAG_set);
    return in;
}

InStream& operator>>(InStream& in, OldShowsPreVersion201& form)
{
    form.subDevices.clear();
    in.readStartTag(_TAG_map);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        FixTemplateKey const key = readBareKey(in);
        quint32 group = 0;
        in >> group;
        form.subDevices[key] = group;
    }
    in.readEndTag(_TAG_map);
    return in;
}
