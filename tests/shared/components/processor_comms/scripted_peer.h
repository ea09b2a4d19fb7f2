#pragma once

#include <processor_comms/packet_builder.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>

// A peer whose bytes arrive as the test says: at most `perRead` bytes per
// read; when they are used up, reads would block, or report the peer gone
// once `closed` is set.
struct ScriptedPeer
{
    QByteArray bytes;
    int perRead = 1 << 20;
    bool closed = false;
    int position = 0;
    int reads = 0;

    PacketBuilder::Receive receive()
    {
        return [this](unsigned char* data, unsigned long length, bool* wouldBlock) -> long {
            ++reads;
            int const left = bytes.size() - position;
            if (left == 0) {
                *wouldBlock = !closed;
                return 0;
            }
            int const n = std::min({left, perRead, int(length)});
            std::memcpy(data, bytes.constData() + position, std::size_t(n));
            position += n;
            *wouldBlock = false;
            return n;
        };
    }
};
