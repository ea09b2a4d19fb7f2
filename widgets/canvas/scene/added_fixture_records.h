#pragma once

#include <QtGlobal>

#include <vector>

// The fixtures added since the add-fixture state began, in recording order
// (ids are unique), with what the fixture painter chains new fixtures and
// fills root-node ports by: each fixture's class, pixels and, for a root
// node, its ports' sub-fixtures, pixels and sub-device group; for a
// sub-fixture, the root node and port it hangs on. Owned by the fixture
// painter. GUI thread only.
class AddedFixtureRecords
{
public:
    static constexpr unsigned int noId = 0xFFFFFFFF;
    static constexpr quint8 noPort = 255;

    // One fixture recorded since the add-fixture state began.
    struct Record {
        unsigned int id = noId;
        quint32 fixtureClass = 0;
        quint32 portCount = 0;
        quint32 pixelCount = 0;
        quint8 selectedPort = noPort;
        quint32 subFixtureCount = 0;
        std::vector<quint32> subFixturesPerPort;
        std::vector<quint32> pixelsPerPort;
        std::vector<quint32> groupPerPort;
        unsigned int rootNode = noId;
        quint8 rootPort = noPort;
    };

    std::vector<Record> const& all() const { return m_records; }
    Record const* find(unsigned int fixtureId) const;
    Record* find(unsigned int fixtureId);
    void append(Record record) { m_records.push_back(std::move(record)); }
    // Forgets the fixture; a sub-fixture's share of its root node's port is
    // taken off the root node's record.
    void remove(unsigned int fixtureId);
    void clear() { m_records.clear(); }

private:
    std::vector<Record> m_records;
};
