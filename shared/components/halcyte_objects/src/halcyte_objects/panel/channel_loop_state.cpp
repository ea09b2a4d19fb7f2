/*
 * Maps each transmitting interface to the ordered set of interfaces that receive from it. The
 * insert methods build the map and ignore interfaces without an output, and lookups of an unknown
 * transmitter share one empty set. Streaming nests a tagged set inside a tagged map, each led by
 * its element count, so load and save must change together.
 */
#include "channel_loop_state.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <QString>
#include <QStringList>

namespace {

// Names the class itself and not a base, matching the factory, which returns its new object
// unconverted.
TagFactoryRegistrar const s_channelLoopStateFactory(ChannelLoopState::_getClassTag(), &createChannelLoopState,
                                                    &typeid(ChannelLoopState));

// Gives getRxInterfaces something lasting to refer to when it finds no entry.
ChannelLoopState::InterfaceSet const& emptySet()
{
    static ChannelLoopState::InterfaceSet const none;
    return none;
}

// Made before main, so that no reader is the first to make it.
[[maybe_unused]] ChannelLoopState::InterfaceSet const& s_emptySet = emptySet();

// The format must take exactly two int arguments, the output and then the quib index.
QString interfaceLine(char const* format, PanelInterface const& interface)
{
    return QString::asprintf(format, int(interface.output), int(interface.quibIndex));
}

} // namespace

void ChannelLoopState::insert(PanelInterface const& tx)
{
    // Records a transmitter even before it has receivers. If it is already there, try_emplace
    // leaves its receivers untouched.
    if (tx.output != PanelInterface::noOutput)
        m_loops.try_emplace(tx);
}

void ChannelLoopState::insert(PanelInterface const& tx, PanelInterface const& rx)
{
    // Both ends need an output. If the receiver has none, the transmitter is not entered either. A
    // repeated pair changes nothing, as receivers form a set.
    if (tx.output != PanelInterface::noOutput && rx.output != PanelInterface::noOutput)
        m_loops[tx].insert(rx);
}

// Uses find so that a lookup adds no entry. The result refers to the live set inside the map, so
// it must not be kept across a load, which clears the map.
ChannelLoopState::InterfaceSet const& ChannelLoopState::getRxInterfaces(PanelInterface const& tx) const
{
    auto const found = m_loops.find(tx);
    return found == m_loops.end() ? emptySet() : found->second;
}

QString ChannelLoopState::debugDump() const
{
    QStringList lines{QStringLiteral("Channel Loop State Now:")};
    for (auto const& [tx, receivers] : m_loops) {
        lines << interfaceLine("    Output %d quib index %d", tx);
        for (PanelInterface const& rx : receivers)
            lines << interfaceLine("        -> Output %d quib index %d", rx);
    }
    return lines.join(QLatin1Char('\n'));
}

void ChannelLoopState::load(InStream& in)
{
    m_loops.clear();
    in.readStartTag(_TAG_map);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        PanelInterface tx;
        readTaggedValue(in, tx);
        InterfaceSet& receivers = m_loops[tx];
        // If a stream names the same transmitter twice, the later set replaces the earlier one
        // instead of merging with it.
        receivers.clear();
        in.readStartTag(_TAG_set);
        quint32 receiverCount = 0;
        in >> receiverCount;
        for (quint32 j = 0; j < receiverCount; ++j) {
            PanelInterface rx;
            readTaggedValue(in, rx);
            receivers.insert(rx);
        }
        in.readEndTag(_TAG_set);
    }
    in.readEndTag(_TAG_map);
}

void ChannelLoopState::save(OutStream& out) const
{
    out.writeStartTag(_TAG_map, true);
    // The count precedes the entries because load relies on it to know how many to read.
    out << quint32(m_loops.size());
    for (auto const& [tx, receivers] : m_loops) {
        writeTaggedValue(out, tx);
        out.writeStartTag(_TAG_set, true);
        out << quint32(receivers.size());
        for (PanelInterface const& rx : receivers)
            writeTaggedValue(out, rx);
        out.writeEndTag(_TAG_set);
    }
    out.writeEndTag(_TAG_map);
}

bool operator==(ChannelLoopState const& a, ChannelLoopState const& b)
{
    return a.loops() == b.loops();
}

bool operator!=(ChannelLoopState const& a, ChannelLoopState const& b)
{
    return !(a == b);
}

void* createChannelLoopState()
{
    return new ChannelLoopState;
}
