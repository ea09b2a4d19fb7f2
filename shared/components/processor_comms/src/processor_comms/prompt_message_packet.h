#pragma once

#include "processor_comms_packet.h"

#include <QString>

// A question from the processor for the user.
class PromptMessagePacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 195;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    // Window title of the question.
    QString title;
    // Question text.
    QString text;
};
