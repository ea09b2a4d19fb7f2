#pragma once

#include "archive_types.h"

#include <map>

class InStream;
class OutStream;

// The type of directory numbers.
using decimal = double;

// A two-way numbering of the objects of one array by decimal numbers. The
// typed directories of the data model derive from it.
class DirectoryBase
{
public:
    DirectoryBase() = default;
    virtual ~DirectoryBase();

    // The id stored under exactly that number, or 0xFFFFFFFF.
    Archive::ObjectId getId(decimal number) const;

    // Two map elements: number to id in ascending number order, then id to
    // number in ascending id order. Loading clears each map before reading it.
    void load(InStream& in);
    void save(OutStream& out) const;
    unsigned int getInstanceTag() const;
    static unsigned int _getClassTag();

    std::map<decimal, Archive::ObjectId> const& numberToId() const { return m_numberToId; }
    std::map<Archive::ObjectId, decimal> const& idToNumber() const { return m_idToNumber; }

protected:
    std::map<decimal, Archive::ObjectId> m_numberToId;
    std::map<Archive::ObjectId, decimal> m_idToNumber;
};
