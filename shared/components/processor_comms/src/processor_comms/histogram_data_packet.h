#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/video/video_input_key.h>

#include <array>
#include <optional>

// The counts of one video input's histogram: luminance, red, green and blue,
// 256 bins each, with each channel's largest count for scaling the drawing.
struct Histogram {
    static constexpr int Channels = 4;
    static constexpr int Bins = 256;
    // The block's size on the wire: the bins, then the maxima.
    static constexpr int ByteSize = (Channels * Bins + Channels) * 4;

    std::array<std::array<quint32, Bins>, Channels> bins{};
    std::array<quint32, Channels> maxima{};

    friend bool operator==(Histogram const& a, Histogram const& b)
    {
        return a.bins == b.bins && a.maxima == b.maxima;
    }
};

// A histogram of one video input; without a histogram only the input travels.
// The counts travel as one raw block of little-endian numbers.
class HistogramDataPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 155;

    Type packetType() const override { return TypeCode; }
    // The input alone reads as a packet without histogram; a partial block
    // is refused.
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    VideoInputKey input;
    std::optional<Histogram> histogram;
};
