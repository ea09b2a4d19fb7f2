/*
 * Moves one histogram between memory and the stream. The input key goes first, and the counts
 * follow as one fixed-size block. No flag says whether the block is there: the reader decides by
 * whether bytes remain after the key, so both directions must keep the same order and size.
 */
#include "histogram_data_packet.h"

#include "payload_in_stream.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QtEndian>

bool HistogramDataPacket::read(InStream& in)
{
    in >> input;
    // A packet object that is read again must not keep its previous counts when only the input
    // arrives.
    histogram.reset();
    if (!PayloadInStream::holds(in, 1))
        return true;
    // A full block is (4 * 256 + 4) * 4 = 4112 bytes.
    if (!PayloadInStream::holds(in, Histogram::ByteSize))
        return false;
    std::array<unsigned char, Histogram::ByteSize> block;
    in.readRawData(block.data(), Histogram::ByteSize);
    Histogram h;
    unsigned char const* at = block.data();
    for (auto& channel : h.bins) {
        for (quint32& count : channel) {
            count = qFromLittleEndian<quint32>(at);
            at += 4;
        }
    }
    for (quint32& maximum : h.maxima) {
        maximum = qFromLittleEndian<quint32>(at);
        at += 4;
    }
    histogram = h;
    return true;
}

bool HistogramDataPacket::write(OutStream& out) const
{
    out << input;
    if (!histogram)
        return true;
    std::array<unsigned char, Histogram::ByteSize> block;
    unsigned char* at = block.data();
    for (auto const& channel : histogram->bins) {
        for (quint32 count : channel) {
            qToLittleEndian(count, at);
            at += 4;
        }
    }
    for (quint32 maximum : histogram->maxima) {
        qToLittleEndian(maximum, at);
        at += 4;
    }
    out.writeRawData(block.data(), Histogram::ByteSize);
    return true;
}

ProcessorCommsPacket* HistogramDataPacket::create()
{
    return new HistogramDataPacket;
}
