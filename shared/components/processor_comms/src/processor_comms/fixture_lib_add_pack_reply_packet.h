#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

#include <QString>

// The processor's answer to a pack sent to it: a text about the outcome, an
// outcome code and the pack concerned. Its arrival completes the add.
class FixtureLibAddPackReplyPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 198;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    QString message;
    quint8 result = 1;
    FixturePackId pack;
};
