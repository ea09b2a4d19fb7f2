#pragma once

#include "processor_comms_packet.h"

#include <QStringList>

// A packet whose payload is one list of texts in the stream's list form
// (tag 7, count, the texts in order). Each such type is one instance, named
// by an alias after its type.
template <ProcessorCommsPacket::Type Code>
class StringListPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = Code;

    StringListPacket() = default;
    explicit StringListPacket(QStringList v)
        : items(std::move(v))
    {
    }

    Type packetType() const override { return Code; }
    // False when the count announces more texts than the payload can hold.
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;

    static ProcessorCommsPacket* create() { return new StringListPacket; }

    QStringList items;
};

// Reads and writes the list form for StringListPacket.
bool readStringListPayload(InStream& in, QStringList& items);
void writeStringListPayload(OutStream& out, QStringList const& items);

template <ProcessorCommsPacket::Type Code>
bool StringListPacket<Code>::read(InStream& in)
{
    return readStringListPayload(in, items);
}

template <ProcessorCommsPacket::Type Code>
bool StringListPacket<Code>::write(OutStream& out) const
{
    writeStringListPayload(out, items);
    return true;
}

// The names of the processor projects to delete, in the order given.
using DeleteProjectsPacket = StringListPacket<142>;
// The paths of the firmware images on the processor to delete.
using DeleteProcessorFirmwarePacket = StringListPacket<147>;
