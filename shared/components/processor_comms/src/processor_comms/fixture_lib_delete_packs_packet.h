#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

#include <vector>

// Deletes fixture packs from the processor's library. False on reading when
// the pack count announces more than the payload holds.
class FixtureLibDeletePacksPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 170;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    enum Mode : quint32 { DeleteOne = 0, DeleteListed = 1, DeleteBuiltIns = 2 };

    // A Mode; the list is empty when deleting the built-in packs.
    quint32 mode = DeleteOne;
    std::vector<FixturePackId> packs;
};
