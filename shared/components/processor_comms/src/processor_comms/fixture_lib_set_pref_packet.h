#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <set>

// Makes one pack the preferred pack of the listed fixture types; the invalid
// pack id clears their preference. False on reading when the type count
// announces more than the payload holds.
class FixtureLibSetPrefPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 174;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    FixturePackId pack;
    std::set<FixTemplateKey> types;
};
