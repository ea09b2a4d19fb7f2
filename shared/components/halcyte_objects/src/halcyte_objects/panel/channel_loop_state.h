#pragma once

#include "panel_interface.h"

#include <map>
#include <set>

class InStream;
class OutStream;
class QString;

// Which interfaces of the panel network received what each interface sent:
// for every transmitting interface, the set of interfaces on which its
// transmission arrived (empty when it arrived nowhere). The processor works
// it out and the platform definitions judge loop (cable) redundancy from it.
// A plain value, kept in PanelNetworkState; no lock.
class ChannelLoopState
{
public:
    using InterfaceSet = std::set<PanelInterface>;
    using LoopMap = std::map<PanelInterface, InterfaceSet>;

    static unsigned int _getClassTag() { return 182; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // Records the transmitting interface, with nothing received yet when it is
    // new. An interface without output is ignored.
    void insert(PanelInterface const& tx);
    // Records that rx received what tx sent; ignored when either has no output.
    void insert(PanelInterface const& tx, PanelInterface const& rx);
    // The interfaces that received tx, or an empty set that lives as long as
    // the program.
    InterfaceSet const& getRxInterfaces(PanelInterface const& tx) const;

    // "Channel Loop State Now:" and a line per transmitting interface followed
    // by a line per receiver, without a final newline; numbers are printed
    // signed, so an interface without output shows -1.
    QString debugDump() const;

    LoopMap const& loops() const { return m_loops; }

    // A map (tag 8) from tagged interface to a set (tag 9) of tagged
    // interfaces; load empties the map first and a repeated key keeps the
    // set read last.
    void load(InStream& in);
    void save(OutStream& out) const;

private:
    LoopMap m_loops;
};

bool operator==(ChannelLoopState const& a, ChannelLoopState const& b);
bool operator!=(ChannelLoopState const& a, ChannelLoopState const& b);

// The type registry's factory: a new empty state owned by the caller.
void* createChannelLoopState();
