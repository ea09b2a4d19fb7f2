#pragma once

#include "ivra_record_stream.h"
#include "payloadless_packet.h"
#include "processor_comms_packet.h"
#include "single_value_packet.h"

// A packet that carries one on-screen adjustment record. Each such type is
// one instance, named by an alias after its type; `data` holds the record's
// defaults until set.
template <ProcessorCommsPacket::Type Code, typename Record>
class IvraRecordPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = Code;

    IvraRecordPacket() = default;
    explicit IvraRecordPacket(Record const& record)
        : data(record)
    {
    }

    Type packetType() const override { return Code; }
    bool read(InStream& in) override
    {
        IvraRecordStream::read(in, data);
        return true;
    }
    bool write(OutStream& out) const override
    {
        IvraRecordStream::write(out, data);
        return true;
    }

    static ProcessorCommsPacket* create() { return new IvraRecordPacket; }

    Record data;
};

using IvraRedrawPacket = IvraRecordPacket<181, IvraRedrawData>;
using IvraSeamAdjustmentPacket = IvraRecordPacket<182, IvraSeamAdjustmentData>;
using IvraModuleAdjustmentPacket = IvraRecordPacket<183, IvraModuleAdjustmentData>;
using IvraFinaliseAdjustmentPacket = IvraRecordPacket<184, IvraFinaliseAdjustmentData>;
using IvraResetAdjustmentPacket = IvraRecordPacket<185, IvraResetAdjustmentData>;
using IvraResetPacket = IvraRecordPacket<186, IvraResetData>;
using IvraInterruptPacket = IvraRecordPacket<187, IvraInterruptData>;

// Asks for the adjustment data of the current selection; the processor
// answers with the data packet.
using IvraCopyRequestPacket = PayloadlessPacket<188>;
// Adjustment data: from the processor the copied data, from the client the
// data to apply to the selected modules.
using IvraCopyDataPacket = SingleValuePacket<189, QByteArray>;
