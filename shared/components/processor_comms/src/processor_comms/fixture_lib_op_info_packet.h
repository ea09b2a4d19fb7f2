#pragma once

#include "processor_comms_packet.h"

#include <QString>

// Progress text and subtext of the running fixture-library operation.
class FixtureLibOpInfoPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 222;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    QString text;
    QString subtext;
};
