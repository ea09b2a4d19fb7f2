#pragma once

#include <halcyte_objects/ivra/ivra_adjustment_data.h>

class InStream;
class OutStream;

// The payload forms of the on-screen adjustment records. Several write their
// fields in an order other than the record's: the module adjustment writes
// its kind last, after the colour.
namespace IvraRecordStream {

void read(InStream& in, IvraRedrawData& data);
void write(OutStream& out, IvraRedrawData const& data);
void read(InStream& in, IvraSeamAdjustmentData& data);
void write(OutStream& out, IvraSeamAdjustmentData const& data);
void read(InStream& in, IvraModuleAdjustmentData& data);
void write(OutStream& out, IvraModuleAdjustmentData const& data);
void read(InStream& in, IvraFinaliseAdjustmentData& data);
void write(OutStream& out, IvraFinaliseAdjustmentData const& data);
void read(InStream& in, IvraResetAdjustmentData& data);
void write(OutStream& out, IvraResetAdjustmentData const& data);
void read(InStream& in, IvraResetData& data);
void write(OutStream& out, IvraResetData const& data);
void read(InStream& in, IvraInterruptData& data);
void write(OutStream& out, IvraInterruptData const& data);

} // namespace IvraRecordStream
