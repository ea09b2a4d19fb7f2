#pragma once

#include <gorvik_core/bitvector.h>

#include <QMetaType>

#include <map>

// Per array id, a set of object ids of that array: the payload of every
// selection change. Arrays are kept in ascending id order. A plain value,
// copied freely; any thread, though the selection uses it on the GUI thread.
class IdChangeSet
{
public:
    using ArrayMap = std::map<unsigned int, bitvector>;

    // Walks a change set (see visit()).
    class Visitor
    {
    public:
        virtual ~Visitor() = default;
        // Whether the ids of this array are wanted.
        virtual bool visit(unsigned int arrayId) = 0;
        // One id of a wanted array, in ascending order.
        virtual void visit(unsigned int arrayId, unsigned int objectId) = 0;
    };

    IdChangeSet() = default;

    // True when no array is present (an array present with no set bit counts).
    bool isEmpty() const { return m_arrays.empty(); }
    bool contains(unsigned int arrayId) const;
    // The ids of one array; an empty vector for an array that is not present.
    bitvector const& ids(unsigned int arrayId) const;
    // The ids of one array, adding it (with no bits) when not present.
    bitvector& modIds(unsigned int arrayId);
    void remove(unsigned int arrayId);
    // Drops every array that has no set bit.
    void removeEmptyArrays();
    ArrayMap const& arrays() const { return m_arrays; }

    void visit(Visitor& visitor) const;

    bool operator==(IdChangeSet const& other) const { return m_arrays == other.m_arrays; }
    bool operator!=(IdChangeSet const& other) const { return !(*this == other); }

private:
    ArrayMap m_arrays;
};

Q_DECLARE_METATYPE(IdChangeSet)
