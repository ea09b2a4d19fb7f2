/*
 * Keeps both sides mirror images of each other: insert checks each before changing either.
 */
#include "manufacturer_map.h"

std::pair<ManufacturerMap::left_map::const_iterator, bool> ManufacturerMap::insert(value_type const& pair)
{
    auto const byId = left.m_entries.find(pair.first);
    if (byId != left.m_entries.end())
        return {byId, false};
    // A name held by another id yields the end iterator, not that other entry.
    if (right.m_entries.count(pair.second) != 0)
        return {left.m_entries.end(), false};
    right.m_entries.emplace(pair.second, pair.first);
    return {left.m_entries.emplace(pair.first, pair.second).first, true};
}

void ManufacturerMap::clear()
{
    left.m_entries.clear();
    right.m_entries.clear();
}
