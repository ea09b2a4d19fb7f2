#pragma once

#include <QMetaType>
#include <QtGlobal>

class InStream;
class OutStream;

// Where a device sits in the processor's panel network: the processor output
// that reaches it and, behind that output, the index of the data-distribution
// unit (0 when the device hangs on the output itself). A plain value, known
// to the rest of the program as Panel::Interface; ordered by output, then
// index, both unsigned.
struct PanelInterface {
    // Names no output.
    static constexpr quint32 noOutput = 0xFFFFFFFF;

    constexpr PanelInterface() = default;
    constexpr PanelInterface(quint32 output, quint8 quibIndex)
        : output(output)
        , quibIndex(quibIndex)
    {
    }

    static unsigned int _getClassTag() { return 173; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The output (32-bit), then the index (8-bit), untagged: an owner frames
    // them in the class tag.
    void load(InStream& in);
    void save(OutStream& out) const;

    quint32 output = noOutput;
    quint8 quibIndex = 0;
};

constexpr bool operator==(PanelInterface const& a, PanelInterface const& b)
{
    return a.output == b.output && a.quibIndex == b.quibIndex;
}

constexpr bool operator!=(PanelInterface const& a, PanelInterface const& b)
{
    return !(a == b);
}

constexpr bool operator<(PanelInterface const& a, PanelInterface const& b)
{
    return a.output != b.output ? a.output < b.output : a.quibIndex < b.quibIndex;
}

// The type registry's factory: a new interface of no output, owned by the caller.
void* createPanel_Interface();

Q_DECLARE_METATYPE(PanelInterface)
