#pragma once

#include <functional>
#include <vector>

class ProcessorCommsPacket;

// One filled packet of each processor packet class (two or more where the
// layout branches): the unit tests round-trip them and the seed writer
// writes them as the packet fuzz target's seeds.
struct ProcessorPacketSample
{
    char const* name;
    // A new packet; the caller owns it.
    std::function<ProcessorCommsPacket*()> make;
};

std::vector<ProcessorPacketSample> const& processorPacketSamples();
