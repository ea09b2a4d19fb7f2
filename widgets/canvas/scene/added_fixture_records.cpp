/*
 * Finds fixture records by id with a linear search, and keeps a root node's port totals right when
 * one of its sub-fixtures goes. Both lookups return pointers into the vector, valid only until a
 * record is appended or removed.
 */
#include "added_fixture_records.h"

#include <algorithm>

AddedFixtureRecords::Record const* AddedFixtureRecords::find(unsigned int fixtureId) const
{
    auto const it = std::find_if(m_records.begin(), m_records.end(),
                                 [fixtureId](Record const& record) { return record.id == fixtureId; });
    return it == m_records.end() ? nullptr : &*it;
}

AddedFixtureRecords::Record* AddedFixtureRecords::find(unsigned int fixtureId)
{
    auto const it = std::find_if(m_records.begin(), m_records.end(),
                                 [fixtureId](Record const& record) { return record.id == fixtureId; });
    return it == m_records.end() ? nullptr : &*it;
}

void AddedFixtureRecords::remove(unsigned int fixtureId)
{
    Record const* const record = find(fixtureId);
    // The root node is settled before the erase, which shifts the records and would leave both
    // pointers stale.
    if (record && record->rootNode != noId && record->rootPort != noPort) {
        Record* const root = find(record->rootNode);
        quint8 const q = record->rootPort;
        if (root && q < root->portCount) {
            --root->subFixtureCount;
            // Going from 3 sub-fixtures to 2 keeps the port's group; going from 1 to 0 clears it.
            if (--root->subFixturesPerPort[q] == 0)
                root->groupPerPort[q] = noId;
            root->pixelsPerPort[q] -= record->pixelCount;
        }
    }
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [fixtureId](Record const& record) { return record.id == fixtureId; }),
                    m_records.end());
}
