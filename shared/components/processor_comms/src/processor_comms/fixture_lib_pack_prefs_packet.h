#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <map>

// The preferred pack of each fixture type, from the processor. False on
// reading when the entry count announces more than the payload holds.
class FixtureLibPackPrefsPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 177;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    std::map<FixTemplateKey, FixturePackId> preferences;
};
