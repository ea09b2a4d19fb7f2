/*
 * Turns each adjustment record into its stream form and back. The functions come in pairs, and the
 * stream carries no field names, so a read must take the same fields, in the same order and width,
 * as its write puts out. Positions and adjustment kinds change type on the way: they pass through
 * a local of the stream's type before they reach the record.
 */
#include "ivra_record_stream.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <algorithm>
#include <limits>

using Halcyte::IvraAdjustmentType;

namespace {

// A double beyond float's range has no float value; it goes as the largest
// one of its sign (a NaN stays a NaN).
float narrowed(double value)
{
    // The clamp comes before the cast because converting an out-of-range double to float is
    // undefined. For example, 1e300 becomes about 3.4e38, and minus infinity becomes the lowest
    // finite float.
    double const largest = std::numeric_limits<float>::max();
    return float(std::clamp(value, -largest, largest));
}

} // namespace

namespace IvraRecordStream {

// The position travels in the stream's float form: narrowed to float, then
// widened to eight bytes again.
void read(InStream& in, IvraRedrawData& data)
{
    // The type of these locals selects the float overload of the stream operator. Reading straight
    // into the record's doubles would bypass that form.
    float x = 0;
    float y = 0;
    in >> x >> y >> data.red >> data.green >> data.blue >> data.buttonDown >> data.reentered >> data.pitch;
    data.x = x;
    data.y = y;
}

void write(OutStream& out, IvraRedrawData const& data)
{
    out << narrowed(data.x) << narrowed(data.y) << data.red << data.green << data.blue << data.buttonDown
        << data.reentered << data.pitch;
}

void read(InStream& in, IvraSeamAdjustmentData& data)
{
    // The kind is an unsigned 16-bit number here and in the module adjustment.
    quint16 adjustment = 0;
    in >> data.amount >> adjustment;
    data.adjustment = IvraAdjustmentType(adjustment);
}

void write(OutStream& out, IvraSeamAdjustmentData const& data)
{
    out << data.amount << quint16(data.adjustment);
}

void read(InStream& in, IvraModuleAdjustmentData& data)
{
    quint16 adjustment = 0;
    in >> data.amount >> data.red >> data.green >> data.blue >> adjustment;
    data.adjustment = IvraAdjustmentType(adjustment);
}

void write(OutStream& out, IvraModuleAdjustmentData const& data)
{
    out << data.amount << data.red << data.green << data.blue << quint16(data.adjustment);
}

void read(InStream& in, IvraFinaliseAdjustmentData& data)
{
    in >> data.commit;
}

void write(OutStream& out, IvraFinaliseAdjustmentData const& data)
{
    out << data.commit;
}

void read(InStream& in, IvraResetAdjustmentData& data)
{
    // Here the kind is a signed 32-bit number and comes first; using the 16-bit form of the other
    // records would shift the colour flags after it.
    qint32 adjustment = 0;
    in >> adjustment >> data.red >> data.green >> data.blue;
    data.adjustment = IvraAdjustmentType(adjustment);
}

void write(OutStream& out, IvraResetAdjustmentData const& data)
{
    out << qint32(data.adjustment) << data.red << data.green << data.blue;
}

void read(InStream& in, IvraResetData& data)
{
    in >> data.seams;
}

void write(OutStream& out, IvraResetData const& data)
{
    out << data.seams;
}

void read(InStream& in, IvraInterruptData& data)
{
    in >> data.interrupt;
}

void write(OutStream& out, IvraInterruptData const& data)
{
    out << data.interrupt;
}

} // namespace IvraRecordStream
