#pragma once

#include "processor_comms_packet.h"

#include <QString>

class SLPServiceAttributes;

// A directly addressed processor's answer to an attributes request: the
// attributes that discovery would give, in their attribute-list text form.
class ProcessorAtrributesResponsePacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 212;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    // The text form of the attribute map, and the map parsed from the text
    // (empty for an empty text).
    void setAttributes(SLPServiceAttributes const& map);
    SLPServiceAttributes getAttributes() const;

    QString attributes;
};
