#pragma once

#include <halcyte_objects/vocabulary/node_address.h>

#include <archive/array_change.h>

#include <QObject>

#include <map>

class Fixture;
class Panel;

// Keeps the project's associations valid when Z7 receiver cards come back
// under their newer block of device addresses: a panel discovered at an
// address of the new block takes over the fixture of the same type that is
// associated with the matching address of the old block. Keeps its own index
// of associated addresses, follows the fixture array to keep it current, and
// edits from a queued call so that it never edits inside the handling of a
// panel change. Its owner feeds it the fixture and panel array changes; GUI
// thread only, no locks.
class Z7MacRemapper : public QObject
{
    Q_OBJECT

public:
    // The first three bytes of the receiver cards' device addresses, which
    // both address blocks share.
    static constexpr quint32 vendorPrefix = 0x027A37;

    explicit Z7MacRemapper(QObject* parent = nullptr);

    // Whether the address's device lies in the new block.
    static bool isInNewBlock(NodeAddress address);
    // The matching address of the old block, sub-address kept; only for an
    // address of the new block.
    static NodeAddress oldBlockAddress(NodeAddress address);

    // Indexes every associated fixture of the current database.
    void start();
    void stop();
    void addFixture(Fixture const& fixture);
    void removeFixture(Fixture const& fixture);
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change);
    // Queues the processing of the change for the next turn of the event loop.
    void onPanelArrayChange(Archive::ArrayChange<Panel> const& change);

    // The fixture indexed at the address, 0xFFFFFFFF when none.
    unsigned int fixtureAt(NodeAddress address) const;
    std::size_t indexSize() const { return m_index.size(); }

private:
    // One edit over the whole change; a failure drops the edit and goes to the debug output.
    void onPanelArrayChangeInternal(Archive::ArrayChange<Panel> const& change) const;
    void processPanelArrayChanges(Archive::ArrayChange<Panel> const& change) const;

    std::map<NodeAddress, unsigned int> m_index;
};
