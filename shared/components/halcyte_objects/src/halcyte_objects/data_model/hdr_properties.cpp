/*
 * Streams the HDR properties as nine consecutive fields, adding no tag or count, so both operators
 * must keep the same order.
 */
#include "hdr_properties.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

InStream& operator>>(InStream& in, HdrProperties& value)
{
    // Fields are read straight into the caller's object; those already read keep their new values
    // if a later one fails.
    return in >> value.hdrFormat >> value.minDisplayMasteringLuminance >> value.maxDisplayMasteringLuminance
              >> value.maxContentLightLevel >> value.maxFrameAverageLightLevel >> value.redPrimary
              >> value.greenPrimary >> value.bluePrimary >> value.whitePoint;
}

OutStream& operator<<(OutStream& out, HdrProperties const& value)
{
    return out << value.hdrFormat << value.minDisplayMasteringLuminance << value.maxDisplayMasteringLuminance
               << value.maxContentLightLevel << value.maxFrameAverageLightLevel << value.redPrimary
               << value.greenPrimary << value.bluePrimary << value.whitePoint;
}
