/*
 * Streams one calibration entry as plain values in a fixed order and supplies a factory for
 * creating it.
 */
#include "col_cal_entry.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

namespace {

// The first stream format version that carries the module-level data flag.
constexpr quint16 mlcDataVersion = 408;

} // namespace

void ColCalEntry::load(InStream& in)
{
    // Both enums travel as 32-bit integers, scope first, although the struct declares format
    // first.
    qint32 storedScope = 0;
    qint32 storedFormat = 0;
    in >> id >> name >> storedScope >> storedFormat;
    scope = ScopeType(storedScope);
    format = CalibrationType(storedFormat);
    if (in.version() >= mlcDataVersion)
        in >> hasMlcData;
}

void ColCalEntry::save(OutStream& out) const
{
    out << id << name << qint32(scope) << qint32(format) << hasMlcData;
}

void* createColCalEntry()
{
    // The struct has no common base, so the caller must cast back to ColCalEntry before deleting.
    return new ColCalEntry;
}
