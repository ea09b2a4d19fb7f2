#pragma once

#include <halcyte_objects/panel/panel_interface.h>

#include <QMetaType>
#include <QtGlobal>

#include <variant>

// The output a strings page shows: the interface, and whether the chip stood
// for the two outputs of an enabled redundant loop.
struct DiscoveredOutputKey {
    PanelInterface interface{0, 0};
    bool redundantLoop = false;

    bool operator==(DiscoveredOutputKey const& other) const
    {
        return interface == other.interface && redundantLoop == other.redundantLoop;
    }
};

// A root-node panel (its object id in the panel array) and its port count.
struct DiscoveredRootNodeKey {
    quint32 panelId = 0;
    quint8 portCount = 0;

    bool operator==(DiscoveredRootNodeKey const& other) const
    {
        return panelId == other.panelId && portCount == other.portCount;
    }
};

// A discovered string, the root-node port it hangs behind (255: straight on
// an output) and its colour as ARGB (0xFFFFFFFF: no colour of its own).
struct DiscoveredStringKey {
    static constexpr quint8 onOutput = 255;

    quint32 stringId = 0;
    quint8 port = onOutput;
    quint32 argb = 0xFFFFFFFF;

    bool operator==(DiscoveredStringKey const& other) const
    {
        return stringId == other.stringId && port == other.port && argb == other.argb;
    }
};

// What one page of the discovered panels browser shows: its kind and the key
// of that kind (nothing, a trunk index, an output, a root node or a string).
// Travels in QVariants as crumb and chip data; equal when kind and key are.
struct DiscoveredPanelPageData {
    enum Type : quint32 {
        Trunks = 0,
        Outputs = 1,
        Strings = 2,
        RootNodes = 3,
        RootNodePorts = 4,
        String = 5,
    };
    using Key = std::variant<std::monostate, quint32, DiscoveredOutputKey, DiscoveredRootNodeKey, DiscoveredStringKey>;

    quint32 type = Trunks;
    Key key;

    static DiscoveredPanelPageData trunks() { return {Trunks, {}}; }
    static DiscoveredPanelPageData outputs(quint32 trunk) { return {Outputs, Key(trunk)}; }
    static DiscoveredPanelPageData strings(DiscoveredOutputKey const& output) { return {Strings, Key(output)}; }
    static DiscoveredPanelPageData rootNodes(DiscoveredStringKey const& string) { return {RootNodes, Key(string)}; }
    static DiscoveredPanelPageData rootNodePorts(DiscoveredRootNodeKey const& rootNode)
    {
        return {RootNodePorts, Key(rootNode)};
    }
    static DiscoveredPanelPageData string(DiscoveredStringKey const& string) { return {String, Key(string)}; }

    // The key of the page's kind; a default value when the key holds another.
    quint32 trunk() const { return valueOr<quint32>(); }
    DiscoveredOutputKey output() const { return valueOr<DiscoveredOutputKey>(); }
    DiscoveredRootNodeKey rootNode() const { return valueOr<DiscoveredRootNodeKey>(); }
    DiscoveredStringKey stringKey() const { return valueOr<DiscoveredStringKey>(); }

    bool operator==(DiscoveredPanelPageData const& other) const { return type == other.type && key == other.key; }
    bool operator!=(DiscoveredPanelPageData const& other) const { return !(*this == other); }

private:
    template <typename T>
    T valueOr() const
    {
        T const* const value = std::get_if<T>(&key);
        return value ? *value : T{};
    }
};

Q_DECLARE_METATYPE(DiscoveredPanelPageData)
