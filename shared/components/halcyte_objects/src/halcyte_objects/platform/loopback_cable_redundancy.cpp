/*
 * Judges a loop in layers: the overload for a whole loop asks for the state of both its
 * interfaces, each of these looks up its receivers in the channel loop state, and the overload
 * taking a set decides by their number and by arePartners().
 */
#include "loopback_cable_redundancy.h"

#include <halcyte_objects/panel/channel_loop_state.h>

#include <algorithm>

bool LoopbackCableRedundancy::arePartners(quint32 a, quint32 b)
{
    // Sorting first makes the answer independent of the argument order. Outputs 1 and 2 are
    // adjacent but not partners, because the lower one is odd.
    quint32 const low = std::min(a, b);
    quint32 const high = std::max(a, b);
    // An even index is never the largest one, so low + 1 cannot wrap.
    return low % 2 == 0 && high == low + 1;
}

CableRedundancyState LoopbackCableRedundancy::getLoopbackCableRedundancyState(PanelInterface const& tx,
                                                                              std::set<PanelInterface> const& rx)
{
    // The empty case must come first, since the last step dereferences rx.begin().
    if (rx.empty())
        return CableRedundancyState::NoLoop;
    if (rx.size() > 1)
        return CableRedundancyState::OneToMany;
    // An interface that receives itself is not looped to its partner.
    return arePartners(tx.output, rx.begin()->output) ? CableRedundancyState::Loop
                                                      : CableRedundancyState::IncorrectLoop;
}

CableRedundancyState LoopbackCableRedundancy::getLoopbackCableRedundancyState(PanelInterface const& tx,
                                                                              ChannelLoopState const& loopState)
{
    return getLoopbackCableRedundancyState(tx, loopState.getRxInterfaces(tx));
}

CableRedundancyState LoopbackCableRedundancy::getLoopbackCableRedundancyState(unsigned int loop,
                                                                              ChannelLoopState const& loopState)
{
    PanelInterface const first(2 * quint32(loop), 0);
    PanelInterface const second(2 * quint32(loop) + 1, 0);
    CableRedundancyState const a = getLoopbackCableRedundancyState(first, loopState);
    CableRedundancyState const b = getLoopbackCableRedundancyState(second, loopState);
    // If output 2 comes back on 3 but nothing sent by 3 comes back, loop 1 has Loop against NoLoop
    // and counts as incorrect.
    return a == b ? a : CableRedundancyState::IncorrectLoop;
}
