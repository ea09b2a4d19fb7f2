#pragma once

#include "cable_redundancy_state.h"

#include <halcyte_objects/panel/panel_interface.h>

#include <set>

class ChannelLoopState;

// The loopback rules of cable redundancy: outputs 2k and 2k+1 are partners,
// and the far end of the string on one is cabled back to the other, so what
// one sends must come back on its partner alone. Only the output index of an
// interface takes part; the data-distribution index is ignored. Stateless,
// callable from any thread.
class LoopbackCableRedundancy
{
public:
    LoopbackCableRedundancy() = delete;

    // Whether two output indices form a loop (0 and 1, 2 and 3, ...).
    static bool arePartners(quint32 a, quint32 b);

    // The state of tx from the interfaces that received it.
    static CableRedundancyState getLoopbackCableRedundancyState(PanelInterface const& tx,
                                                                std::set<PanelInterface> const& rx);
    // The same with the receivers taken from the channel loop state; a tx
    // without entry received nothing.
    static CableRedundancyState getLoopbackCableRedundancyState(PanelInterface const& tx,
                                                                ChannelLoopState const& loopState);
    // The state of loop k from its interfaces 2k and 2k+1: theirs when they
    // agree, else an incorrect loop.
    static CableRedundancyState getLoopbackCableRedundancyState(unsigned int loop,
                                                                ChannelLoopState const& loopState);
};
